#pragma once
// A control's place in twips, as the window's layout functions hand it out.
#include <algorithm>
#include <cstdint>

namespace ventrix {

struct TwipRect {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t Right() const { return Left + Width; }
  int32_t Bottom() const { return Top + Height; }
  // A placement of a negative width or height cannot be made.
  bool Fails() const { return Width < 0 || Height < 0; }
  bool operator==(const TwipRect&) const = default;
};

// A place as computed, negative sizes kept: the caller skips a placement that fails.
inline TwipRect Placement(int32_t left, int32_t top, int32_t width, int32_t height) {
  return TwipRect{left, top, width, height};
}

// A place whose computed width or height is below 0 (a window smaller than the layout needs)
// gets 0 instead.
inline TwipRect Place(int32_t left, int32_t top, int32_t width, int32_t height) {
  return TwipRect{left, top, std::max<int32_t>(width, 0), std::max<int32_t>(height, 0)};
}

}  // namespace ventrix
