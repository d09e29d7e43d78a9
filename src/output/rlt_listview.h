#pragma once
// The list report: prints what a list view shows, one report column per
// list column that fits across the page, with the title, the issue date
// and the page number. A new window for every print; it closes itself when
// its run is over.
#include <QPointer>
#include <QString>

#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/report/report.h"

namespace output {

class rlt_ListView : public platform::Form {
    Q_OBJECT
public:
    rlt_ListView();
    ~rlt_ListView() override;

    void Form_Load() override;

    void setGrid(platform::ListView *lista);
    platform::ListView *Grid() const { return m_grid; }
    QString Titulo() const { return m_titulo; }
    void setTitulo(const QString &t) { m_titulo = t; }
    qint16 GapColunas() const { return m_gap; }
    void setGapColunas(qint16 g) { m_gap = g; }

    // Builds the report from the list, runs it and closes the window.
    void Executar();
    // Width and height of Cab and Det, in millimetres.
    void Largura(double valor);
    void Altura(double valor);

    // Engine events.
    void Relatorio_Inicio(bool flag);
    void Relatorio_ValorCampo(const QString &FieldName, QVariant &Value);
    void Relatorio_ProximoRegistro();
    void Relatorio_Secao(int tipo);
    void Relatorio_Erro(int Number);

    platform::report::ReportMain Relatorio;
    platform::report::ReportSection *Cab = nullptr;
    platform::report::ReportSection *Det = nullptr;
    platform::report::ReportSection *ReportSection2 = nullptr; // footer
    platform::report::ReportSection *ReportSection1 = nullptr; // closing
    platform::report::ReportField *rpf_Titulo = nullptr;
    platform::report::ReportField *rpfCab1 = nullptr;
    platform::report::ReportField *rpfRod2 = nullptr;
    platform::report::ReportField *lblsumario1 = nullptr;
    platform::report::ReportField *lblsumario2 = nullptr;
    platform::report::ReportLine *lneRod = nullptr;

private:
    void Form_Unload();
    void textoPagina();

    QPointer<platform::ListView> m_grid;
    QString m_titulo;
    qint16 m_gap = 0;
    qint32 m_linha = 0; // the list item being printed, from 1
};

// "Emitido em dd/mm/yyyy às " and the time in the system's time format.
QString textoEmissao(const QDateTime &agora);

} // namespace output
