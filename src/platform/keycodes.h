#pragma once
// Windows virtual-key codes, as the key events of the windows hand them on.
class QKeyEvent;

namespace platform {

// The Windows key code of a Qt key event (backspace 8, tab 9, enter 13,
// shift 16, ..., letters 65-90 as capitals, digits 48-57, ...), 0 if none.
int windowsKeyCode(const QKeyEvent *event);
// Shift state as Windows gives it: 1 shift, 2 ctrl, 4 alt.
int windowsShiftState(const QKeyEvent *event);

} // namespace platform
