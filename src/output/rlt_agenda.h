#pragma once
// The contact report: every contact of the database, ordered by name, one
// striped row each, with the title, the column captions, the issue date
// and "page n of m". One shared window; Config runs the report and closes
// the window again.
#include <memory>

#include "platform/forms.h"
#include "platform/report/report.h"
#include "store/connection.h"

namespace output {

class rlt_agenda : public platform::Form {
    Q_OBJECT
public:
    rlt_agenda();
    ~rlt_agenda() override;

    void Form_Load() override;

    // Reads the contacts, runs the report and closes the window. A failure
    // outside the engine (the query) throws, with no report run.
    void Config();

    void Relatorio_Inicio();
    void Relatorio_ProximoRegistro();
    void Relatorio_Secao(int tipo);
    void Relatorio_Erro(int Number);

    platform::report::ReportMain Relatorio;
    platform::report::ReportSection *Cab = nullptr;
    platform::report::ReportSection *Det = nullptr;
    platform::report::ReportSection *Rod = nullptr;
    platform::report::ReportSection *ReportSection1 = nullptr;
    platform::report::ReportField *rpfTitulo = nullptr;
    platform::report::ReportField *rpfRod = nullptr;
    platform::report::ReportField *lblsumario1 = nullptr;
    platform::report::ReportField *lblsumario2 = nullptr;
    platform::report::ReportLine *lneCab = nullptr;
    platform::report::ReportLine *lneRod = nullptr;
    platform::report::ReportLine *Line1 = nullptr;

private:
    std::shared_ptr<store::Recordset> m_rs;
};

} // namespace output
