#include "app/shell/qt/main_keys_qt.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QKeyEvent>
#include <QWidget>

#include "app/shell/help_tips.h"
#include "app/shell/main_keys.h"
#include "app/views/qt/host_input.h"

namespace qx {

int32_t gfQtKeyCode(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // 'A' to 'Z'
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;  // '0' to '9'
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return keys::kF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return keys::kBack;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::kEnter;
    case Qt::Key_Shift: return keys::kShift;
    case Qt::Key_Control: return keys::kControl;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return keys::kEscape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return keys::kPageUp;
    case Qt::Key_PageDown: return keys::kPageDown;
    case Qt::Key_End: return keys::kEnd;
    case Qt::Key_Home: return keys::kHome;
    case Qt::Key_Left: return keys::kLeft;
    case Qt::Key_Up: return keys::kUp;
    case Qt::Key_Right: return keys::kRight;
    case Qt::Key_Down: return keys::kDown;
    case Qt::Key_Insert: return keys::kInsert;
    case Qt::Key_Delete: return keys::kDelete;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Print: return 44;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return PunctuationKeyCode(k);
  }
}

int32_t gfQtShift(Qt::KeyboardModifiers m) {
  return (m.testFlag(Qt::ShiftModifier) ? keys::kShiftMask : 0) |
         (m.testFlag(Qt::ControlModifier) ? keys::kCtrlMask : 0) |
         (m.testFlag(Qt::AltModifier) ? keys::kAltMask : 0);
}

MainKeyFilter::MainKeyFilter(QWidget* window, std::function<qsb::Quorvex*()> activeView, QObject* parent)
    : QObject(parent),
      window_(window),
      activeView_(std::move(activeView)),
      targets_(std::make_unique<KeyTargets>()) {}

MainKeyFilter::~MainKeyFilter() = default;

namespace {

// The window's own menu entry whose short cut the key is; null when none is.
QAction* WindowShortcut(const QWidget* window, const QKeyEvent& key) {
  const QKeySequence pressed(key.keyCombination());
  for (QAction* action : window->findChildren<QAction*>()) {
    if (!action->isEnabled()) continue;
    // The entry is the window's own (its menus included), not one of a tool window it owns.
    bool own = false;
    for (const QObject* o = action->parent(); o && !own; o = o->parent()) {
      if (o == window) own = true;
      const auto* w = qobject_cast<const QWidget*>(o);
      if (w && w->isWindow() && !qobject_cast<const QMenu*>(w)) break;
    }
    if (!own) continue;
    for (const QKeySequence& shortcut : action->shortcuts())
      if (shortcut == pressed) return action;
  }
  return nullptr;
}

}  // namespace

bool MainKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  QWidget* top = widget->window();
  const std::function<qsb::Quorvex*()>* toolView = nullptr;
  for (const auto& [tool, view] : toolWindows_)
    if (tool && tool == top) toolView = &view;
  if (top != window_ && !toolView) return false;
  // One key event reaches the filter once per widget on its way up: take it at the focus only.
  const QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() == top && widget != focus) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // A key let go anywhere ends the held Shift state, also in the notes box.
  if (type == QEvent::KeyRelease) {
    if (!key->isAutoRepeat()) KeyUp();
    return false;
  }
  if (notesBox_ && (widget == notesBox_ || notesBox_->isAncestorOf(widget))) return false;
  // Every key goes to KeyDown; one without a key code of its own (a shifted digit's mark on
  // another layout, an accented letter) goes as 0 and is never taken from the focused control.
  int32_t code = gfQtKeyCode(key->key());
  const int32_t given = code;
  int32_t shift = gfQtShift(key->modifiers());
  // The probes compare grid beeps at its own Right Arrow.
  if (code == keys::kRight && widget->objectName() == QLatin1String("dbgCompare(0)")) return false;
  // A menu short cut comes as a key press, so that KeyDown sees it first; a key it does not
  // consume then runs its menu entry.
  QAction* shortcut = top == window_ ? WindowShortcut(top, *key) : nullptr;
  if (type == QEvent::ShortcutOverride) {
    if (!shortcut) return false;
    key->accept();
    return true;
  }
  qsb::Quorvex* view = toolView ? (*toolView)() : activeView_ ? activeView_() : nullptr;
  KeyDown(*targets_, view, code, shift);
  const bool consumed = given != 0 && code == 0;
  if (!consumed && shortcut) {
    shortcut->trigger();
    return true;
  }
  if (code == keys::kF1 && shift == 0) {
    gsShowHelpContents(window_->windowTitle().toStdString());  // the menu short cut of Help > Contents
    return true;
  }
  return consumed;
}

}  // namespace qx
