/*
 * Keeps a value within two bounds that may stand in either order, and tells the host of changes
 * through optional callbacks. The value is stored before a callback runs, so a handler reads the
 * new one.
 */
#include "platform/ui/scroll_bar.h"

#include <algorithm>

#include "platform/core/error.h"

namespace platform {

void ScrollBar::SetMin(int32_t v) {
  min_ = v;
  Clamp();
}

void ScrollBar::SetMax(int32_t v) {
  max_ = v;
  Clamp();
}

void ScrollBar::Clamp() {
  // With Min 100 and Max 0 the range is still 0 to 100, as std::clamp needs its lower bound first.
  const int32_t v = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  if (v != value_) {
    value_ = v;
    if (Change) Change();
  }
}

void ScrollBar::SetValue(int32_t v) {
  if (v < std::min(min_, max_) || v > std::max(min_, max_)) Raise(err::kInvalidPropertyValue, "ScrollBar");
  if (v == value_) return;
  value_ = v;
  if (Change) Change();
}

void ScrollBar::SetSmallChange(int32_t v) {
  if (v < 1 || v > 32767) Raise(err::kInvalidPropertyValue, "ScrollBar");
  small_ = v;
}

void ScrollBar::SetLargeChange(int32_t v) {
  if (v < 1 || v > 32767) Raise(err::kInvalidPropertyValue, "ScrollBar");
  large_ = v;
}

void ScrollBar::DragThumb(int32_t v, bool released) {
  // A drag past the end stops there, where SetValue would raise.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (!released) {
    value_ = v;
    if (Scroll) Scroll();
    return;
  }
  value_ = v;
  // Raised without comparing values, since the moves before the release have usually stored this
  // value already.
  if (Change) Change();
}

}  // namespace platform
