#include "statusbar/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace footrail {

namespace {

struct Rows {
    int count;
    QRgb colour;
};

// The strip from the top: the light edge, the shadow line and the face.
const std::vector<QRgb> &stripRows()
{
    static const std::vector<QRgb> rows = [] {
        const Rows runs[] = {
            {1, qRgb(241, 239, 226)}, {1, qRgb(255, 255, 255)}, {1, qRgb(138, 139, 143)},
            {1, qRgb(181, 182, 186)}, {1, qRgb(203, 204, 208)}, {1, qRgb(219, 220, 225)},
            {1, qRgb(224, 225, 230)}, {9, qRgb(223, 224, 229)}, {2, qRgb(221, 222, 227)},
            {1, qRgb(220, 221, 227)}, {1, qRgb(219, 220, 226)}, {1, qRgb(216, 217, 223)},
            {1, qRgb(212, 213, 219)}, {1, qRgb(206, 207, 213)}, {1, qRgb(200, 201, 208)},
            {1, qRgb(209, 210, 215)}, {3, qRgb(255, 255, 255)},
        };
        std::vector<QRgb> r;
        for (const Rows &run : runs)
            r.insert(r.end(), run.count, run.colour);
        return r;
    }();
    return rows;
}

int mix(int a, int b, int step, int steps)
{
    return a + ((b - a) * step + steps / 2) / steps;
}

// The logo's D outline: a straight back at x = left, flat to x = 66 at top
// and bottom, and a round bow that reaches out towards x = bow.
QPainterPath letterD(qreal left, qreal top, qreal bottom, qreal bow)
{
    QPainterPath d;
    d.moveTo(left, top);
    d.lineTo(66, top);
    d.cubicTo(bow, top, bow, bottom, 66, bottom);
    d.lineTo(left, bottom);
    d.closeSubpath();
    return d;
}

} // namespace

QImage backgroundStrip()
{
    const std::vector<QRgb> &rows = stripRows();
    QImage img(9, int(rows.size()), QImage::Format_RGB888);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, rows[y]);
    return img;
}

QImage sizeGrip()
{
    constexpr int size = 11;
    QImage img(size, size, QImage::Format_RGB888);
    // The strip's blue-grey, darkening downwards.
    for (int y = 0; y < size; ++y) {
        const QRgb c = qRgb(mix(221, 200, y, size - 1), mix(222, 201, y, size - 1), mix(228, 208, y, size - 1));
        for (int x = 0; x < size; ++x)
            img.setPixel(x, y, c);
    }
    // Rows of one, two and three dots, right-aligned, 4 pixels apart; each
    // dot lit from the lower right by white pixels just below and beside it.
    const QRgb dot = qRgb(184, 180, 163);
    const QRgb light = qRgb(255, 255, 255);
    for (int row = 0; row < 3; ++row) {
        const int y = row * 4;
        for (int n = 0; n <= row; ++n) {
            const int x = 8 - n * 4;
            for (int dy = 1; dy <= 2; ++dy)
                for (int dx = 1; dx <= 2; ++dx)
                    img.setPixel(x + dx, y + dy, light);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    img.setPixel(x + dx, y + dy, dot);
        }
    }
    return img;
}

QImage logo()
{
    QImage img(128, 88, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The notebook's cover.
    const QRectF cover(12, 6, 104, 76);
    QLinearGradient face(cover.topLeft(), cover.bottomRight());
    face.setColorAt(0.0, QColor(70, 124, 190));
    face.setColorAt(1.0, QColor(28, 64, 122));
    p.setPen(QPen(QColor(20, 46, 92), 2));
    p.setBrush(face);
    p.drawRoundedRect(cover, 10, 10);

    // Its binding, darker, with the wire rings.
    QPainterPath binding;
    binding.addRoundedRect(cover, 10, 10);
    QPainterPath band;
    band.addRect(QRectF(cover.left(), cover.top(), 24, cover.height()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 46, 92, 150));
    p.drawPath(binding.intersected(band));
    p.setPen(QPen(QColor(236, 240, 246), 3));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        const qreal y = cover.top() + 11 + i * 13.5;
        p.drawArc(QRectF(cover.left() - 6, y - 4, 16, 8), 270 * 16, 180 * 16);
    }

    // The bookmark ribbon.
    QPainterPath ribbon;
    ribbon.moveTo(94, 5);
    ribbon.lineTo(104, 5);
    ribbon.lineTo(104, 34);
    ribbon.lineTo(99, 28);
    ribbon.lineTo(94, 34);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 40, 32));
    p.drawPath(ribbon);

    // A bold white D on the cover.
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(letterD(48, 20, 70, 98).subtracted(letterD(60, 31, 59, 83)));
    p.end();
    return img;
}

QImage toolboxBitmap()
{
    QImage img(16, 15, QImage::Format_RGB888);
    img.fill(qRgb(236, 233, 216));
    QPainter p(&img);
    // A window's frame with a status bar along its foot.
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(0, 1, 15, 13);
    const std::vector<QRgb> &rows = stripRows();
    for (int y = 0; y < 5; ++y) {
        p.setPen(QColor::fromRgb(rows[size_t(y * 5)]));
        p.drawLine(1, 9 + y, 14, 9 + y);
    }
    // Its caption and its grip.
    p.setPen(QColor(0, 0, 0));
    p.drawLine(3, 11, 8, 11);
    p.setPen(QColor(184, 180, 163));
    p.drawPoint(13, 11);
    p.drawPoint(11, 12);
    p.drawPoint(13, 12);
    p.end();
    return img;
}

} // namespace footrail
