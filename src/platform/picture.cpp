/*
 * Loads picture files and supplies the program's icons by name. programIcon keeps finished icons
 * in a static cache; on a miss it looks the name up in glyphs, asks the desktop theme, and if that
 * gives nothing paints the icon in several sizes with drawGlyph. "nophoto" bypasses table and
 * theme and comes from drawNoPhoto. Figures are given in a unit square that drawGlyph scales, so
 * one set of coordinates serves each size. The cache has no lock and pixmaps need a running
 * QGuiApplication, so call from the GUI thread.
 */
#include "platform/picture.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "platform/errors.h"

namespace platform {

QPixmap loadPicture(const QString &path)
{
    const QString invalid = QStringLiteral("Arquivo de imagem inválido ou inexistente: %1").arg(path);
    // An empty path, a folder and a missing file fail with the same message as a file that cannot
    // be decoded, so callers handle one error.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw Error(invalid);
    QImageReader reader(path);
    // The format is taken from the file's bytes, so a JPEG that is named .bmp still loads.
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(invalid);
    return QPixmap::fromImage(image);
}

QIcon noIcon()
{
    // A default QIcon would be null and count as no icon; one holding a pixmap, even a fully
    // transparent one, does not.
    QPixmap empty(16, 16);
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

namespace {

// A new value needs a case in drawShape, which has no default: without one the icon shows just its
// coloured tile.
enum class Shape { Letter, Person, People, Calendar, Lines, Padlock, Handset, Tag, Heart, Check, Cross };

struct Glyph {
    const char *themeName; // freedesktop icon name, "" for none
    QColor color;
    Shape shape;
    // Read only when shape is Letter.
    QChar letter = QChar('?');
};

// The program's own pictures when the desktop's theme has no fitting one.
const QHash<QString, Glyph> &glyphs()
{
    static const QHash<QString, Glyph> table = {
        {"contact", {"x-office-address-book", QColor(52, 101, 164), Shape::Person}},
        {"people", {"system-users", QColor(52, 101, 164), Shape::People}},
        {"note", {"accessories-text-editor", QColor(196, 160, 0), Shape::Lines}},
        {"password", {"dialog-password", QColor(117, 80, 123), Shape::Padlock}},
        {"phone", {"phone", QColor(78, 154, 6), Shape::Handset}},
        {"appointment", {"appointment-new", QColor(204, 0, 0), Shape::Calendar}},
        {"label", {"", QColor(206, 92, 0), Shape::Tag}},
        {"donate", {"emblem-favorite", QColor(204, 0, 0), Shape::Heart}},
        {"manual", {"help-contents", QColor(32, 74, 135), Shape::Letter, QChar('?')}},
        {"ok", {"dialog-ok", QColor(78, 154, 6), Shape::Check}},
        {"cancel", {"dialog-cancel", QColor(164, 0, 0), Shape::Cross}},
        {"dexlo", {"", QColor(32, 74, 135), Shape::Letter, QChar('D')}},
    };
    return table;
}

// Draws the white figure of a glyph in a 0..1 square.
void drawShape(QPainter &p, const Glyph &g, int size)
{
    const QColor ink = Qt::white;
    const qreal px = 1.0 / size; // one pixel in the unit square
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (g.shape) {
    case Shape::Letter: // drawn in pixels, see drawGlyph
        break;
    case Shape::Person:
        p.drawEllipse(QPointF(0.5, 0.36), 0.15, 0.15);
        // Qt counts angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the
        // ellipse: the shoulders. The box reaches down to 1.06, but the drawn half ends at 0.81.
        p.drawChord(QRectF(0.22, 0.56, 0.56, 0.5), 0, 180 * 16);
        break;
    case Shape::People:
        // The rear figure is partly see-through and drawn first, so the front one stands out
        // against it.
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(0.66, 0.34), 0.12, 0.12);
        p.drawChord(QRectF(0.46, 0.52, 0.42, 0.42), 0, 180 * 16);
        p.setBrush(ink);
        p.drawEllipse(QPointF(0.38, 0.40), 0.14, 0.14);
        p.drawChord(QRectF(0.14, 0.6, 0.48, 0.46), 0, 180 * 16);
        break;
    case Shape::Calendar:
        p.drawRect(QRectF(0.2, 0.25, 0.6, 0.55));
        p.setBrush(g.color.darker(140));
        p.drawRect(QRectF(0.2, 0.25, 0.6, 0.14));
        // The cells start at x 0.28, 0.45 and 0.62; the last ends at 0.72, inside the sheet's
        // right edge at 0.8.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(0.28 + c * 0.17, 0.48 + r * 0.15, 0.1, 0.08));
        break;
    case Shape::Lines:
        p.drawRect(QRectF(0.24, 0.18, 0.52, 0.64));
        p.setBrush(g.color.darker(130));
        // The bars are at least one pixel high: at size 16 a pixel is 0.0625 and wins over 0.05,
        // at 64 it is about 0.016 and 0.05 wins.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(0.31, 0.3 + i * 0.12, 0.38, qMax(px, 0.05)));
        break;
    case Shape::Padlock:
        p.setPen(QPen(ink, qMax(px * 1.5, 0.08)));
        p.setBrush(Qt::NoBrush);
        // The half arc ends at y 0.4, the middle of its box; the two lines carry it on to 0.48,
        // just below the body's top edge at 0.46, so no gap shows.
        p.drawArc(QRectF(0.33, 0.2, 0.34, 0.4), 0, 180 * 16);
        p.drawLine(QPointF(0.33, 0.4), QPointF(0.33, 0.48));
        p.drawLine(QPointF(0.67, 0.4), QPointF(0.67, 0.48));
        // The shackle was stroked, the rest is filled; with the pen left on, body and keyhole
        // would get a thick white outline.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(0.24, 0.46, 0.52, 0.36), 0.05, 0.05);
        p.setBrush(g.color);
        p.drawEllipse(QPointF(0.5, 0.62), 0.05, 0.05);
        break;
    case Shape::Handset:
        p.drawRoundedRect(QRectF(0.32, 0.16, 0.36, 0.68), 0.07, 0.07);
        p.setBrush(g.color.darker(130));
        p.drawRect(QRectF(0.37, 0.25, 0.26, 0.4));
        p.drawEllipse(QPointF(0.5, 0.74), 0.04, 0.04);
        break;
    case Shape::Tag: {
        QPainterPath tag;
        tag.moveTo(0.18, 0.3);
        tag.lineTo(0.62, 0.3);
        tag.lineTo(0.84, 0.5);
        tag.lineTo(0.62, 0.7);
        tag.lineTo(0.18, 0.7);
        tag.closeSubpath();
        tag.addEllipse(QPointF(0.64, 0.5), 0.055, 0.055);
        // Odd-even filling leaves the circle inside the outline unpainted, so the tile shows
        // through it as the tag's hole.
        tag.setFillRule(Qt::OddEvenFill);
        p.drawPath(tag);
        break;
    }
    case Shape::Heart: {
        QPainterPath heart;
        // Starts and ends at the bottom tip. The last two curves mirror the first two about x =
        // 0.5, so change them in pairs.
        heart.moveTo(0.5, 0.8);
        heart.cubicTo(0.1, 0.52, 0.16, 0.2, 0.36, 0.22);
        heart.cubicTo(0.44, 0.22, 0.5, 0.3, 0.5, 0.34);
        heart.cubicTo(0.5, 0.3, 0.56, 0.22, 0.64, 0.22);
        heart.cubicTo(0.84, 0.2, 0.9, 0.52, 0.5, 0.8);
        p.drawPath(heart);
        break;
    }
    case Shape::Check:
        p.setPen(QPen(ink, qMax(px * 2, 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(0.26, 0.52), QPointF(0.43, 0.68), QPointF(0.75, 0.33)}));
        break;
    case Shape::Cross:
        p.setPen(QPen(ink, qMax(px * 2, 0.12), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.3, 0.3), QPointF(0.7, 0.7));
        p.drawLine(QPointF(0.7, 0.3), QPointF(0.3, 0.7));
        break;
    }
}

QPixmap drawGlyph(const Glyph &g, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Inset by half a pixel so the one-pixel border stays inside the pixmap: at size 16 its centre
    // runs from 0.5 to 15.5 and the stroke covers 0 to 16.
    const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, g.color.lighter(135));
    grad.setColorAt(1, g.color);
    p.setPen(QPen(g.color.darker(135), 1));
    p.setBrush(grad);
    p.drawRoundedRect(r, size * 0.2, size * 0.2);
    if (g.shape == Shape::Letter) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(qMax(6, int(size * 0.62)));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString(g.letter));
        return pm;
    }
    // Scaled only now, because the tile above and the letter's font are measured in pixels.
    p.scale(size, size);
    drawShape(p, g, size);
    return pm;
}

// A sheet with a red cross: no photograph.
QPixmap drawNoPhoto(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size * 0.7, h = size * 0.9;
    const QRectF page((size - w) / 2, (size - h) / 2, w, h);
    const qreal fold = w * 0.25;
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(136, 138, 133), qMax(1.0, size / 48.0)));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(220, 220, 216));
    p.drawPolygon(QPolygonF({QPointF(page.right() - fold, page.top()),
                             QPointF(page.right() - fold, page.top() + fold),
                             QPointF(page.right(), page.top() + fold)}));
    p.setPen(QPen(QColor(204, 0, 0), qMax(2.0, size / 10.0), Qt::SolidLine, Qt::RoundCap));
    const qreal m = w * 0.24;
    // The top is inset further so the cross starts below the fold: at size 48 the fold is 8.4 high
    // and the inset about 11.5.
    const QRectF inner = page.adjusted(m, m + h * 0.08, -m, -m);
    p.drawLine(inner.topLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomLeft());
    return pm;
}

} // namespace

QIcon programIcon(const QString &name)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;

    QIcon icon;
    if (name == QLatin1String("nophoto")) {
        for (int s : {16, 24, 32, 48, 96, 128})
            icon.addPixmap(drawNoPhoto(s));
    } else {
        // An unknown name still gets an icon: a grey tile with its first letter in upper case, or
        // '?' for an empty name.
        const auto g = glyphs().constFind(name);
        const Glyph glyph = g != glyphs().constEnd()
                                ? *g
                                : Glyph{"", QColor(85, 87, 83), Shape::Letter,
                                        name.isEmpty() ? QChar('?') : name.at(0).toUpper()};
        if (*glyph.themeName)
            icon = QIcon::fromTheme(QString::fromLatin1(glyph.themeName));
        // Null when the entry has no theme name or the theme lacks the icon; both end in the drawn
        // one.
        if (icon.isNull()) {
            icon = QIcon();
            for (int s : {16, 24, 32, 48, 64})
                icon.addPixmap(drawGlyph(glyph, s));
        }
    }
    cache.insert(name, icon);
    return icon;
}

} // namespace platform
