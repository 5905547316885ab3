#pragma once
// A scroll bar of a control, as state. Min may exceed Max (the bar then runs backwards); a value
// outside the range between them is refused with invalid-property-value. Setting a value that
// differs raises Change; a range that no longer holds the value moves the value to its nearest
// end (and raises Change).
#include <cstdint>
#include <functional>

namespace platform {

class ScrollBar {
 public:
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetMin(int32_t v);
  void SetMax(int32_t v);
  int32_t Value() const { return value_; }
  void SetValue(int32_t v);
  int32_t SmallChange() const { return small_; }
  int32_t LargeChange() const { return large_; }
  // Steps from 1 to 32767; others raise invalid-property-value.
  void SetSmallChange(int32_t v);
  void SetLargeChange(int32_t v);

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  // Place and size in the control's twips.
  float Left = 0, Top = 0, Width = 255, Height = 255;

  // A changed value, and a thumb being dragged (the host calls DragThumb).
  std::function<void()> Change;
  std::function<void()> Scroll;
  // The user drags the thumb to a value: Scroll events while it moves, Change when released.
  void DragThumb(int32_t v, bool released);

 private:
  void Clamp();
  int32_t min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
  bool visible_ = true, enabled_ = true;
};

}  // namespace platform
