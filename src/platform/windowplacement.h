#pragma once
class QWidget;

namespace platform {

// Puts a window into the top-most band or takes it out; the window keeps its
// place and size and is activated. Failures are silent.
void setTopMost(QWidget *window, bool topMost);
bool isTopMost(const QWidget *window);

} // namespace platform
