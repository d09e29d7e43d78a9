/*
 * Turns twips into pixels and back, each axis by itself, with the primary screen's logical DPI
 * read anew at each call, and places and sizes widgets with the results.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {

double logicalDpiX()
{
    // 96 stands in when there is no screen or its DPI is not positive, so the divisions by DPI
    // never meet a zero.
    if (auto *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
    return 96.0;
}

double logicalDpiY()
{
    if (auto *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
    return 96.0;
}

// At 120 DPI 525 twips are 43.75 pixels, rounded to 44; toTwips makes 528 of those, so a round
// trip need not give the same number back.
int toPixels(int twips, double dpi) { return int(std::lround(twips * dpi / 1440.0)); }
int toTwips(int pixels, double dpi) { return int(std::lround(pixels * 1440.0 / dpi)); }

} // namespace

int twipsPerPixelX() { return int(std::lround(1440.0 / logicalDpiX())); }
int twipsPerPixelY() { return int(std::lround(1440.0 / logicalDpiY())); }
int twipsToPixelsX(int twips) { return toPixels(twips, logicalDpiX()); }
int twipsToPixelsY(int twips) { return toPixels(twips, logicalDpiY()); }
int pixelsToTwipsX(int pixels) { return toTwips(pixels, logicalDpiX()); }
int pixelsToTwipsY(int pixels) { return toTwips(pixels, logicalDpiY()); }

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                 twipsToPixelsY(height));
}

void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    if (!w)
        return;
    w->setGeometry(twipsRect(left, top, width, height));
}

void resizeClientTwips(QWidget *w, int width, int height)
{
    if (!w)
        return;
    w->resize(twipsToPixelsX(width), twipsToPixelsY(height));
}

} // namespace platform
