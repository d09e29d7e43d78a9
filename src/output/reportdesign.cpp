/*
 * Builds the pieces the reports share: fonts, placed fields, the printable width and two closing
 * lines. The closing lines are created empty by linhasFinais and get their texts later from
 * textosFinais, which needs both pointers set.
 */
#include "output/reportdesign.h"

#include <QApplication>
#include <QPalette>

#include "platform/fonts.h"
#include "store/config.h"

namespace output {

namespace rep = platform::report;

QFont fonteRelatorio(const char *face, double tamanho, bool negrito, bool italico, bool sublinhado)
{
    QFont f = platform::designFont(QString::fromLatin1(face), tamanho, negrito, sublinhado);
    f.setItalic(italico);
    return f;
}

rep::ReportField &campoRelatorio(rep::ReportMain &r, const char *nome, rep::ReportSection &s, int indice,
                                 double left, double top, double width, double height, const QFont &f)
{
    // Index 0 already makes an array element; only a negative index makes a single field.
    rep::ReportField &c = indice < 0 ? r.addField(QString::fromLatin1(nome), s)
                                     : r.addField(QString::fromLatin1(nome), s, indice);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.font = f;
    // The colour is read once, when the field is built, so the application object must exist by
    // then.
    c.foreColor = QApplication::palette().color(QPalette::ButtonText);
    return c;
}

double larguraImprimivel(const rep::ReportMain &r)
{
    // Paper 200 mm wide with two margins of 10 mm leaves 180 mm, about 10205 twips.
    return rep::mmToTwips(r.largurapapel - r.margemdireita - r.margemesquerda);
}

LinhasFinais linhasFinais(rep::ReportMain &r, rep::ReportSection &s, double left, double width)
{
    LinhasFinais l;
    // This line ends at 120 + 240 = 360, exactly where the next one starts.
    l.aviso = &campoRelatorio(r, "lblsumario1", s, -1, left, 120, width, 240, fonteRelatorio("Arial", 9.75, true));
    l.aviso->alignment = rep::AlignCentre;
    l.site = &campoRelatorio(r, "lblsumario2", s, -1, left, 360, width, 240, fonteRelatorio("Arial", 9.75, true));
    l.site->alignment = rep::AlignCentre;
    return l;
}

void textosFinais(const LinhasFinais &l)
{
    l.aviso->caption = config::avisoAutoria();
    l.site->caption = QStringLiteral("Visite nosso site: ") + config::enderecoSite();
}

} // namespace output
