#pragma once
// What the reports build alike: their fields and fonts; the list and
// contact reports' printable width and closing lines.
#include <QFont>

#include "platform/report/report.h"

namespace output {

QFont fonteRelatorio(const char *face, double tamanho, bool negrito = false, bool italico = false,
                     bool sublinhado = false);

// A field at its designed place (twips) with its font, in the system's
// button-text colour; indice < 0 makes a single field, else an array
// element.
platform::report::ReportField &campoRelatorio(platform::report::ReportMain &r, const char *nome,
                                              platform::report::ReportSection &s, int indice,
                                              double left, double top, double width, double height,
                                              const QFont &f);

// The paper width less both margins, in twips, as read during a run.
double larguraImprimivel(const platform::report::ReportMain &r);

// The two closing lines, the notice and the site's address, centred at
// tops 120 and 360 of the closing section.
struct LinhasFinais {
    platform::report::ReportField *aviso = nullptr;
    platform::report::ReportField *site = nullptr;
};
LinhasFinais linhasFinais(platform::report::ReportMain &r, platform::report::ReportSection &s,
                          double left, double width);
// Their texts, from the settings, when the window is loaded.
void textosFinais(const LinhasFinais &l);

} // namespace output
