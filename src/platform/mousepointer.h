#pragma once
namespace platform {

enum class MousePointer { Default, Hourglass };
// The program-wide mouse pointer.
void setMousePointer(MousePointer p);
MousePointer mousePointer();

} // namespace platform
