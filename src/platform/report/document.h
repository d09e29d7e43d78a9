#pragma once
// The laid-out pages of a report: what the preview shows, the printer
// prints and the tests look at. Every place is in twips from the paper's
// top-left corner.
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace platform::report {

struct PageText {
    QRectF box;        // the field's box; the text is clipped to it
    QString text;      // one line
    QFont font;        // point size as designed
    QColor color;
    QColor backColor;  // what is behind the text: the field's, the section's or white
    int alignment = 0; // 0 left, 1 right, 2 centre
    double padding = 0; // twips kept clear inside the box's left and right edges
    QString field;     // the field's name, "rpfDet(3)"
};

struct PageRule {
    QLineF line;
    QColor color;
    double width = 15; // twips
    int style = 0;     // 0 solid, 1 dotted, 2 dashed
};

struct PageFill {
    QRectF box;
    QColor color;
};

struct Page {
    std::vector<PageFill> fills;  // painted first
    std::vector<PageRule> rules;  // then the rules and borders
    std::vector<PageText> texts;  // then the texts
};

struct Document {
    QString title;
    QPageLayout pageLayout; // the paper, margins none: places are from the paper's edge
    std::vector<Page> pages;
    qint32 copies = 1;

    bool empty() const { return pages.empty(); }
    // Every text of a page (tests), in the order laid out.
    std::vector<const PageText *> textsOf(int pageIndex, const QString &fieldPrefix = {}) const;
};

// Paints one page; the painter's coordinates are twips (see
// twipsTransform).
void paintPage(QPainter &painter, const Page &page);
// Scales a painter on a device so that one unit is one twip.
void twipsTransform(QPainter &painter);
// Paints every page on a paged device (printer, PDF writer), one page each;
// returns false when the device refused.
bool paintDocument(QPagedPaintDevice &device, const Document &doc);
// Writes the document to a PDF file; false when it cannot be written.
bool writePdf(const Document &doc, const QString &path);

// The paper of A4 and Letter, portrait.
QPageLayout paperLayout(double widthMm, double heightMm);

} // namespace platform::report
