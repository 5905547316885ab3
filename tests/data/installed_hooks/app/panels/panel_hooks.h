#pragma once
// What the panel asks of its window: the program sets `refresh`; only a test sets `showCount`;
// `rowCount` and `closed` are given only functions that do nothing.
#include <functional>

namespace qx {

struct PanelHooks {
  std::function<void()> refresh;
  std::function<void(int count)> showCount;
  std::function<int()> rowCount;
  std::function<void()> closed;
};

// What the panel asks of the window beyond its hooks.
class PanelCalls {
 public:
  virtual ~PanelCalls() = default;
  virtual void Relayout() {}
  virtual bool Busy() const { return false; }
  virtual void Scroll(int rows) {}
  virtual bool Wide() const { return false; }
};

// The panel's view: its click hook is only ever cleared.
class PanelView {
 public:
  ~PanelView();
  std::function<void(int row)> clicked;
};

}  // namespace qx
