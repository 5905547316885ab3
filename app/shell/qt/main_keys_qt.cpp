#include "app/shell/qt/main_keys_qt.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QKeyEvent>
#include <QWidget>

#include "app/shell/help_tips.h"
#include "app/shell/main_keys.h"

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
    default: return 0;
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

// A key press that a QAction of the window takes as its shortcut: Qt fires the action in place of
// the press, so the press never comes.
bool IsWindowShortcut(const QWidget* window, const QKeyEvent& key) {
  const QKeySequence pressed(key.keyCombination());
  for (const QAction* action : window->findChildren<QAction*>())
    if (action->isEnabled())
      for (const QKeySequence& shortcut : action->shortcuts())
        if (shortcut == pressed) return true;
  return false;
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
  if (notesBox_ && (widget == notesBox_ || notesBox_->isAncestorOf(widget))) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyRelease) {
    if (!key->isAutoRepeat()) KeyUp();
    return false;
  }
  int32_t code = gfQtKeyCode(key->key());
  int32_t shift = gfQtShift(key->modifiers());
  if (code == 0) return false;
  if (type == QEvent::KeyPress && swallowPress_) {
    swallowPress_ = false;  // KeyDown consumed it when it came as a shortcut
    return true;
  }
  // The probes compare grid beeps at its own Right Arrow.
  if (code == keys::kRight && widget->objectName() == QLatin1String("dbgCompare(0)")) return false;
  if (type == QEvent::ShortcutOverride) {
    // A menu short cut: KeyDown sees it first; a key it consumed runs no menu entry.
    if (!IsWindowShortcut(top, *key)) return false;
    qsb::Quorvex* view = toolView ? (*toolView)() : activeView_ ? activeView_() : nullptr;
    KeyDown(*targets_, view, code, shift);
    if (code != 0) return false;
    key->accept();
    swallowPress_ = true;
    return true;
  }
  qsb::Quorvex* view = toolView ? (*toolView)() : activeView_ ? activeView_() : nullptr;
  KeyDown(*targets_, view, code, shift);
  if (code == keys::kF1 && shift == 0) {
    gsShowHelpContents(window_->windowTitle().toStdString());  // the menu short cut of Help > Contents
    return true;
  }
  return code == 0;
}

}  // namespace qx
