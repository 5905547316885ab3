#pragma once
// The base of the Qt widgets that host a view control (board view, overview, package viewer):
// it turns Qt's pointer, key, resize and tool-tip events into the controls' terms (buttons 1/2/4,
// Shift bits, key codes, twips), keeps the pointer's last place, and refreshes the widget after
// every event it hands on. A host says what each event does to its control, how it paints, and
// what brings it up to the control's state (Refresh).
#include <cstdint>
#include <functional>
#include <memory>

#include <QPoint>
#include <QString>
#include <QWidget>

#include "app/views/qt/host_input.h"

namespace qx {

class ViewHost : public QWidget {
 public:
  explicit ViewHost(QWidget* parent = nullptr);

  // Brings the Qt side up to the control's state and repaints.
  virtual void Refresh() = 0;
  // The tool tip at a point of the widget; none by default.
  virtual QString ToolTipAt(const QPoint& at) const;

 protected:
  // A pointer event in the controls' terms.
  struct Pointer {
    QPoint at;         // widget pixels
    QPointF position;  // widget pixels, unrounded
    int32_t button;    // the button that changed (1 left, 2 right, 4 middle)
    int32_t buttons;   // the buttons held after the event
    int32_t shift;     // 1 Shift, 2 Ctrl, 4 Alt
    bool allUp;        // no button is held after the event
  };
  virtual void PointerDown(const Pointer& p) = 0;
  virtual void PointerMove(const Pointer& p) = 0;
  virtual void PointerUp(const Pointer& p) = 0;
  virtual void PointerDoubleClick(const Pointer& p) = 0;
  // A key with a control key code; true when the control took it (the event goes no further).
  virtual bool KeyDown(int32_t code, int32_t shift) = 0;
  // The widget's new size in twips.
  virtual void ControlResized(float widthTwips, float heightTwips) = 0;

  // A tool tip that is up follows a changed text (an empty one takes it away); showHere false
  // leaves a shown tip alone.
  void FollowToolTip(const QString& tip, bool showHere = true);
  // Sets the widget's pointer shape when it differs.
  void ShowPointer(Qt::CursorShape shape);
  // A call that refreshes this widget while it exists: for the control's events and timers, which
  // may outlive the widget.
  std::function<void()> Refresher();
  QPoint LastPos() const { return lastPos_; }

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) final;
  void mouseMoveEvent(QMouseEvent* event) final;
  void mouseReleaseEvent(QMouseEvent* event) final;
  void mouseDoubleClickEvent(QMouseEvent* event) final;
  void keyPressEvent(QKeyEvent* event) final;

 private:
  Pointer Take(QMouseEvent* event);

  QPoint lastPos_;     // the pointer's last place in the widget
  QPoint lastGlobal_;  // and on the screen
  QString shownTip_;   // the tool tip text followed last
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qx
