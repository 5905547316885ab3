/*
 * Each Qt input handler here packs its event into the control's terms, hands it to one virtual of
 * the derived class and then calls Refresh, so the repaint sees the control's changed state. Tool
 * tips take their own path: event() asks ToolTipAt when Qt wants a tip, while FollowToolTip
 * changes a tip already up, at the screen position Take stored last.
 */
#include "app/views/qt/view_host.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolTip>

namespace qx {

ViewHost::ViewHost(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);  // moves without a button carry pop-up texts and readouts
  setFocusPolicy(Qt::StrongFocus);
}

QString ViewHost::ToolTipAt(const QPoint&) const { return {}; }

void ViewHost::FollowToolTip(const QString& tip, bool showHere) {
  if (tip == shownTip_) return;
  // Remembered even when no tip is up, so a repeated call with the same text does nothing.
  shownTip_ = tip;
  if (!QToolTip::isVisible()) return;
  if (tip.isEmpty())
    QToolTip::hideText();
  else if (showHere)
    QToolTip::showText(lastGlobal_, tip, this);
}

void ViewHost::ShowPointer(Qt::CursorShape shape) {
  if (cursor().shape() != shape) setCursor(shape);
}

std::function<void()> ViewHost::Refresher() {
  // The shared flag dies with the widget, so a late call finds the weak pointer empty and never
  // touches `this`.
  return [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) Refresh();
  };
}

bool ViewHost::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      // Ignored, so that Qt can offer the event to the parent widget for a tip of its own.
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void ViewHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ControlResized(static_cast<float>(width() * kTwipsPerHostPixel),
                 static_cast<float>(height() * kTwipsPerHostPixel));
  Refresh();
}

// Releasing left while right stays held gives button 1, buttons 2 and allUp false.
ViewHost::Pointer ViewHost::Take(QMouseEvent* event) {
  lastPos_ = event->position().toPoint();
  lastGlobal_ = event->globalPosition().toPoint();
  return Pointer{lastPos_,
                 event->position(),
                 ButtonOf(event->button()),
                 ButtonsOf(event->buttons()),
                 ShiftOf(event->modifiers()),
                 event->buttons() == Qt::NoButton};
}

void ViewHost::mousePressEvent(QMouseEvent* event) {
  PointerDown(Take(event));
  event->accept();
  Refresh();
}

void ViewHost::mouseMoveEvent(QMouseEvent* event) {
  PointerMove(Take(event));
  event->accept();
  Refresh();
}

void ViewHost::mouseReleaseEvent(QMouseEvent* event) {
  PointerUp(Take(event));
  event->accept();
  Refresh();
}

// A double click stands in for the second press: the release after it is a release as usual.
void ViewHost::mouseDoubleClickEvent(QMouseEvent* event) {
  PointerDoubleClick(Take(event));
  event->accept();
  Refresh();
}

// The control sees the keys first; a key it took goes no further.
void ViewHost::keyPressEvent(QKeyEvent* event) {
  const int32_t code = KeyCodeOf(*event);
  // A key without a control code keeps QWidget's handling and causes no Refresh.
  if (code == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (KeyDown(code, ShiftOf(event->modifiers())))
    event->accept();
  else
    event->ignore();
  Refresh();
}

}  // namespace qx
