#pragma once
// The hourglass pointer for a scope's life, taken off however the scope ends. Scopes nest: the
// pointer goes back to normal only when the outermost one ends, so a step that shows the hourglass
// inside a longer run (a count, a colouring) leaves the run's hourglass on.
#include "app/base/main_window_services.h"

namespace qx {

class BusyPointerScope {
 public:
  BusyPointerScope() {
    if (Depth() == 0) MainWindow().SetWaitCursor(true);
    ++Depth();
  }
  ~BusyPointerScope() {
    if (--Depth() == 0) MainWindow().SetWaitCursor(false);
  }
  BusyPointerScope(const BusyPointerScope&) = delete;
  BusyPointerScope& operator=(const BusyPointerScope&) = delete;

 private:
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
};

}  // namespace qx
