#pragma once
// Horizontal scrolling of the test programmer's preview list: the scroll value (0 to 100) widens
// the list by that share of its box and shifts it left by the same amount, so at 100 the list is
// twice the box's width and its right half is shown.
#include <algorithm>
#include <cstdint>

namespace qx {

struct PreviewListSpan {
  int32_t left = 0;
  int32_t width = 0;
};

inline constexpr int32_t kPreviewScrollMax = 100;
inline constexpr int32_t kPreviewScrollSmallChange = 5;
inline constexpr int32_t kPreviewScrollLargeChange = 20;

// The left edge and width of the list in a box `boxWidth` wide; out-of-range values are clamped.
inline PreviewListSpan gfPreviewListSpan(int32_t boxWidth, int32_t scrollValue) {
  const int64_t w = std::max<int32_t>(boxWidth, 0);
  const int64_t v = std::clamp<int32_t>(scrollValue, 0, kPreviewScrollMax);
  const int64_t shift = v * w / kPreviewScrollMax;
  return {static_cast<int32_t>(-shift), static_cast<int32_t>(w + shift)};
}

}  // namespace qx
