#pragma once
// The desktop's event pump: long loops call it between items so that the window repaints and a
// waiting Esc or Cancel reaches the run. While it lets events run, the user's other input (clicks,
// keys other than Esc, wheel, menus) is held back, so no second command starts inside a run;
// widgets marked with the property kAllowDuringRun (a progress bar's Cancel button) and a modal
// box or pop-up the run shows still take the user's input.
#include <QElapsedTimer>

#include "platform/ui/event_pump.h"

class QObject;
class QEvent;

namespace platform {

// The dynamic property that lets a widget (and its children) take the user's input during a run.
inline constexpr char kAllowDuringRun[] = "allowDuringRun";

class QtEventPump final : public EventPump {
 public:
  // Events run at most once per `intervalMs` (a tight loop calls the pump far more often).
  explicit QtEventPump(int intervalMs = 25);
  void DoEvents() override;
  void WaitForUser() override;

 private:
  int intervalMs_;
  QElapsedTimer sinceLast_;
  bool pumping_ = false;
  QObject* heldBack_ = nullptr;  // the input filter while DoEvents runs
};

// True when the user's event to this object is held back while a run lets events through.
bool HeldBackDuringRun(QObject* receiver, QEvent* event);

}  // namespace platform
