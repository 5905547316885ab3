#pragma once
// What the panel asks of its window: the program sets `refresh`; only a test sets `showCount`.
#include <functional>

namespace qx {

struct PanelHooks {
  std::function<void()> refresh;
  std::function<void(int count)> showCount;
};

// What the panel asks of the window beyond its hooks.
class PanelCalls {
 public:
  virtual ~PanelCalls() = default;
  virtual void Relayout() {}
  virtual bool Busy() const { return false; }
};

}  // namespace qx
