/*
 * Moves a window in and out of the top-most band with Qt's stay-on-top flag and centres it on its
 * screen; a null window is passed over.
 */
#include "platform/windowplacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

void setTopMost(QWidget *window, bool topMost)
{
    if (!window)
        return;
    // A widget inside a window may be passed too: the flag belongs to its top-level window.
    QWidget *top = window->window();
    const bool wasVisible = top->isVisible();
    if (isTopMost(top) == topMost) {
        // Already in that band: still brought to its top and activated.
        if (wasVisible) {
            top->raise();
            top->activateWindow();
        }
        return;
    }
    const QRect geometry = top->geometry();
    // Changing the flags re-creates the native window, which hides it.
    top->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    top->setGeometry(geometry);
    // A window that was hidden stays hidden and only carries the new flag.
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
    // A frame 800 wide on an area of 1920 is moved 560 in; one of 2000 would give -40, which is
    // raised to 0.
    window->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                 area.top() + std::max(0, (area.height() - size.height()) / 2));
}

} // namespace platform
