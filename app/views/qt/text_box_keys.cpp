#include "app/views/qt/text_box_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "translator/editor/panel_handlers.h"

namespace qx {

TextBoxKeys::TextBoxKeys(QWidget* box, std::string name, std::function<std::string()> text)
    : QObject(box), name_(std::move(name)), text_(std::move(text)) {
  box->installEventFilter(this);
}

bool TextBoxKeys::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Tab and Backtab move the focus on: the box never takes them.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  const std::string text = text_();
  if (event->type() == QEvent::KeyPress) {
    held_ = true;
    ventrix::gsPanelEvent(name_, ventrix::PanelEvent::KeyDown, text);
  } else if (!key->isAutoRepeat()) {
    held_ = false;
    ventrix::gsPanelEvent(name_, ventrix::PanelEvent::KeyUp, text);
  }
  return false;
}

}  // namespace qx
