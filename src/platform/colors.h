#pragma once
#include <QColor>

class QWidget;

namespace platform {

// Light yellow of the focus highlight (255, 255, 192).
QColor focusColor();
// The system window colour (a text box's normal background).
QColor systemWindowColor();

// Background colour of a text box, combo box or date picker.
void setBackColor(QWidget *w, const QColor &c);
QColor backColor(const QWidget *w);

} // namespace platform
