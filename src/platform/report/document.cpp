/*
 * Paints a finished report document onto a paged Qt device, such as a PDF writer. paintDocument
 * sets the page layout, scales the painter to twips once and sends the pages in order through
 * paintPage, which therefore expects a painter already scaled by twipsTransform. writePdf is the
 * same path with a PDF writer as the device.
 */
#include "platform/report/document.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace platform::report {

// The pointers lead into this document's pages and hold only while those stay unchanged. An empty
// prefix matches each text; an index out of range gives an empty list.
std::vector<const PageText *> Document::textsOf(int pageIndex, const QString &fieldPrefix) const
{
    std::vector<const PageText *> out;
    if (pageIndex < 0 || pageIndex >= int(pages.size()))
        return out;
    for (const PageText &t : pages[size_t(pageIndex)].texts)
        if (fieldPrefix.isEmpty() || t.field.startsWith(fieldPrefix))
            out.push_back(&t);
    return out;
}

QPageLayout paperLayout(double widthMm, double heightMm)
{
    // The size is kept upright and the orientation apart: 297 x 210 becomes 210 x 297 in
    // landscape.
    const bool landscape = widthMm > heightMm;
    const QSizeF portrait = landscape ? QSizeF(heightMm, widthMm) : QSizeF(widthMm, heightMm);
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // Fuzzy matching names A4 and Letter, but a size it matched must be
    // the one asked for, not merely a near one.
    const QSizeF got = size.size(QPageSize::Millimeter);
    const QPageSize exact = (qAbs(got.width() - portrait.width()) < 0.5
                             && qAbs(got.height() - portrait.height()) < 0.5)
                                ? size
                                : QPageSize(portrait, QPageSize::Millimeter, QString(),
                                            QPageSize::ExactMatch);
    return QPageLayout(exact, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

void twipsTransform(QPainter &painter)
{
    const QPaintDevice *d = painter.device();
    // An inch is 1440 twips, so at 1200 dpi one twip is 0.833 dots.
    painter.scale(d->logicalDpiX() / 1440.0, d->logicalDpiY() / 1440.0);
}

namespace {

Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case 1: return Qt::DotLine;
    case 2: return Qt::DashLine;
    default: return Qt::SolidLine;
    }
}

int textFlags(int alignment)
{
    int a = Qt::AlignLeft;
    if (alignment == 1)
        a = Qt::AlignRight;
    else if (alignment == 2)
        a = Qt::AlignHCenter;
    return a | Qt::AlignTop | Qt::TextSingleLine;
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Fills go first so that rules and text lie on top of them.
    for (const PageFill &f : page.fills)
        painter.fillRect(f.box, f.color);
    for (const PageRule &r : page.rules) {
        QPen pen(r.color);
        pen.setWidthF(r.width);
        pen.setStyle(penStyle(r.style));
        // Flat caps end a rule exactly at its end points; square ones would lengthen it by half
        // its width at each end.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(r.line);
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Point sizes become twips (20 to the point) in the painter's scale.
    QFont last;
    bool haveFont = false;
    QColor lastColor;
    for (const PageText &t : page.texts) {
        if (!haveFont || !(t.font == last)) {
            QFont f = t.font;
            // 10 points become 200 units, which at 1200 dpi scale to about 167 dots, 10 points
            // again. A font sized in pixels reports -1 points, hence the minimum of 1.
            f.setPixelSize(qMax(1, qRound(t.font.pointSizeF() * 20.0)));
            painter.setFont(f);
            // Keeps the page's own font, not the resized copy, or the comparison above would not
            // match the next text.
            last = t.font;
            haveFont = true;
        }
        if (t.color != lastColor || !lastColor.isValid()) {
            painter.setPen(t.color);
            lastColor = t.color;
        }
        painter.drawText(t.padding > 0 ? t.box.adjusted(t.padding, 0, -t.padding, 0) : t.box,
                         textFlags(t.alignment), t.text);
    }
    painter.restore();
}

bool paintDocument(QPagedPaintDevice &device, const Document &doc)
{
    device.setPageLayout(doc.pageLayout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    twipsTransform(painter);
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        // begin has already opened the first page, so a new one is asked for only between pages.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, doc.pages[i]);
    }
    return painter.end();
}

bool writePdf(const Document &doc, const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Dexlo"));
    // Must come before painting, since twipsTransform reads the device's resolution.
    writer.setResolution(1200);
    return paintDocument(writer, doc);
}

} // namespace platform::report
