#pragma once
// Keys and colours between Qt and the window interfaces: Windows virtual-key numbers and the
// Shift bits 1 Shift, 2 Ctrl, 4 Alt; colour numbers with red in the low byte, or system colours.
#include <QColor>
#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace platform {

int32_t ShiftBitsOf(Qt::KeyboardModifiers modifiers);
// The virtual-key number of a key: letters, digits, F1-F24, the editing and moving keys; 0 for
// keys without one here.
int32_t VirtualKeyOf(int qtKey);
// A colour number as a Qt colour (system colours through the desktop scheme).
QColor QtColorOf(int32_t color);

}  // namespace platform
