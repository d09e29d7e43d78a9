#include "platform/mousepointer.h"

#include <QApplication>
#include <QCursor>

namespace platform {

namespace {
MousePointer g_pointer = MousePointer::Default;
}

void setMousePointer(MousePointer p)
{
    if (p == g_pointer)
        return;
    // One override at most, so Default always takes off exactly what was put on.
    if (p == MousePointer::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    g_pointer = p;
}

MousePointer mousePointer() { return g_pointer; }

} // namespace platform
