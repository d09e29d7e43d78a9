#include "platform/windowplacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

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

void centerOnScreen(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                 area.top() + std::max(0, (area.height() - size.height()) / 2));
}

} // namespace platform
