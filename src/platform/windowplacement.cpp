#include "platform/windowplacement.h"

#include <QWidget>

namespace platform {

void setTopMost(QWidget *window, bool topMost)
{
    if (!window)
        return;
    QWidget *top = window->window();
    if (isTopMost(top) == topMost)
        return;
    const bool wasVisible = top->isVisible();
    const QRect geometry = top->geometry();
    // Changing the flags re-creates the native window, which hides it.
    top->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    top->setGeometry(geometry);
    if (wasVisible) {
        top->show();
        top->raise();
        top->activateWindow();
    }
}

bool isTopMost(const QWidget *window)
{
    if (!window)
        return false;
    return window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace platform
