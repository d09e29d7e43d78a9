#pragma once
// The label report: one address label per contact of the database, laid
// out by the report engine on a sheet of labels, row by row. A window that
// is never shown; it holds the report and lives through one Config.
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

#include "platform/forms.h"
#include "platform/report/report.h"

namespace store {
class Recordset;
}

namespace output {

class rlt_Etiquetas : public platform::Form {
    Q_OBJECT
public:
    rlt_Etiquetas();
    ~rlt_Etiquetas() override;

    // Label columns, 0 to 255; anything else fails with an overflow.
    void Colunas(qint16 valor);
    void LinhaInicio(qint16 valor) { m_linhaInicio = valor; }
    void ColunaInicio(qint16 valor) { m_colunaInicio = valor; }
    void Largura(double valor);  // mm
    void Altura(double valor);   // mm
    void MargemEsquerda(double valor);
    void MargemSuperior(double valor);
    void MargemInferior(double valor);

    // Reads the contacts, runs the report (preview or print) and unloads
    // the window. Failures are thrown to the caller.
    void Config();

    // The labels to leave empty before the first contact, for a first label
    // at row linha and column coluna of a sheet of colunas columns; 16-bit
    // arithmetic, an overflow fails. Values below 1 count as 1, so every
    // contact always gets a label of its own.
    static qint16 salto(qint16 linha, qint16 coluna, int colunas);

    platform::report::ReportMain Relatorio;
    platform::report::ReportSection *Det = nullptr;
    std::array<platform::report::ReportField *, 5> rpfDet{};

    void Relatorio_Inicio(bool flag);
    void Relatorio_ProximoRegistro();
    void Relatorio_ValorCampo(const QString &campo, QVariant &valor);
    void Relatorio_Erro(int numero);

private:
    qint16 m_linhaInicio = 0;
    qint16 m_colunaInicio = 0;
    qint16 m_salto = 0;
    std::shared_ptr<store::Recordset> m_rs;
};

} // namespace output
