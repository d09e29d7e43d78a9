#pragma once
// The control's pictures, made in code at their stored sizes.
#include <QImage>

namespace footrail {

// 9 x 28, 24-bit: one colour per pixel row, the XP status bar's face.
QImage backgroundStrip();
// 11 x 11, 24-bit: the size grip's six dots against the lower right corner.
QImage sizeGrip();
// 128 x 88 with a transparent ground: Dexlo's notebook.
QImage logo();
// 16 x 15, 24-bit: the control in a design environment's toolbox.
QImage toolboxBitmap();

} // namespace footrail
