#pragma once
// Window coordinates are designed in twips (1440 to the inch); they are
// turned into pixels with the screen's logical DPI (15 twips a pixel at 96).
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

int twipsPerPixelX();
int twipsPerPixelY();
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
QRect twipsRect(int left, int top, int width, int height);

// Places a widget at its designed place in its parent's coordinates.
void placeTwips(QWidget *w, int left, int top, int width, int height);
// Sizes a top-level window's client area in twips.
void resizeClientTwips(QWidget *w, int width, int height);

} // namespace platform
