/*
 * Reads and sets the background of input widgets. A date picker goes through its own colour
 * methods, other widgets through the Base role of their palette.
 */
#include "platform/colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "platform/datepicker.h"

namespace platform {

QColor focusColor() { return QColor(255, 255, 192); }

QColor systemWindowColor() { return QApplication::palette().color(QPalette::Base); }

void setBackColor(QWidget *w, const QColor &c)
{
    if (!w)
        return;
    if (auto *dp = qobject_cast<DatePicker *>(w)) {
        dp->setBackColor(c);
        return;
    }
    QPalette p = w->palette();
    // Only Base changes in the copied palette, so the widget's other colours stay.
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

QColor backColor(const QWidget *w)
{
    if (!w)
        return {};
    if (auto *dp = qobject_cast<const DatePicker *>(w))
        return dp->backColor();
    return w->palette().color(QPalette::Base);
}

} // namespace platform
