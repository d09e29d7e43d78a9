#pragma once
class QWidget;

namespace platform {

// Puts a window into the top-most band or takes it out; the window keeps its
// place and size, and when visible is raised in its band and activated,
// also when it was in that band already. Failures are silent.
void setTopMost(QWidget *window, bool topMost);
bool isTopMost(const QWidget *window);

// Centres a window, frame included, on the available area of its screen;
// one larger than that area keeps to the area's top-left.
void centerOnScreen(QWidget *window);

} // namespace platform
