#pragma once
// The shift state of a key event as the windows' key handlers take it: Shift 1, Ctrl 2, Alt 4.
#include <QKeyEvent>

#include <cstdint>

namespace qx {

// The key itself is counted when it is one of them: Qt leaves a modifier key out of its own
// event's modifiers, and letting Ctrl go must end what holding it began.
inline int32_t gfKeyShiftState(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  const int key = event.key();
  return (held & Qt::ShiftModifier || key == Qt::Key_Shift ? 1 : 0) |
         (held & Qt::ControlModifier || key == Qt::Key_Control ? 2 : 0) |
         (held & Qt::AltModifier || key == Qt::Key_Alt ? 4 : 0);
}

}  // namespace qx
