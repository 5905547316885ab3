#pragma once
// Ctrl as the only shift key of a key press, as the tool windows that hand the keyboard to the
// main board view take it.
#include <QKeyEvent>

namespace qx {

// Ctrl held without Shift or Alt. Qt reports the Ctrl key's own press without the Ctrl modifier;
// that press counts as Ctrl held, as a key pressed with Ctrl does. The keypad flag is not a shift
// key.
inline bool gfCtrlIsTheOnlyShift(const QKeyEvent& event) {
  Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
  if (event.key() == Qt::Key_Control) held |= Qt::ControlModifier;
  return held == Qt::ControlModifier;
}

}  // namespace qx
