#include "boardlib/rendering/rounded_rectangle.h"

#include <cstdint>
#include <utility>

#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_target.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

// Quarter arcs as seen on the device (counter-clockwise), in double and single precision; a
// tiny angle stands in for the full turn.
struct Quarter {
  double start, end;
  float startS, endS;
};
constexpr Quarter kRightTop{0, kHalfPiD, 0, kHalfPiS};
constexpr Quarter kLeftTop{kHalfPiD, kPiD, kHalfPiS, kPiS};
constexpr Quarter kLeftBottom{kPiD, kThreeHalfPiD, kPiS, kThreeHalfPiS};
constexpr Quarter kRightBottom{kThreeHalfPiD, 0.000000001, kThreeHalfPiS, 0.000000001f};

// The quarter of a corner circle that faces outwards as seen: a corner on the low-X side is on
// the left unless X is mirrored; one on the low-Y side is at the bottom unless Y runs down.
const Quarter& Facing(bool lowX, bool lowY, bool xMirrored, bool yDown) {
  const bool left = lowX != xMirrored, bottom = lowY != yDown;
  if (left) return bottom ? kLeftBottom : kLeftTop;
  return bottom ? kRightBottom : kRightTop;
}

}  // namespace

void gsClampPairToRange(float& A, float& B, float low, float high) {
  for (float* v : {&A, &B}) {
    if (*v < low)
      *v = low;
    else if (*v > high)
      *v = high;
  }
}

void gsDrawRoundedRectangle(platform::DrawingSurface& surface, bool onScreen, bool xMirrored, bool yDown,
                            float X1, float Y1, float X2, float Y2, float radius, float winX1, float winY1,
                            float winX2, float winY2, bool filled, int32_t colour) {
  try {
    // Corners in any order: the geometry below works on the low and high corner.
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    if (winX1 > winX2) std::swap(winX1, winX2);
    if (winY1 > winY2) std::swap(winY1, winY2);
    if (X1 > winX2 || X2 < winX1 || Y1 > winY2 || Y2 < winY1) return;
    platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
    const float IX1 = X1 + radius, IY1 = Y1 + radius, IX2 = X2 - radius, IY2 = Y2 - radius;
    const int32_t outline = t.ForeColor();
    const int32_t entryWidth = t.DrawWidth();
    if (filled) {
      const bool colours = gfMayChangeColour(onScreen);
      if (colours) {
        t.SetForeColor(colour);
        t.SetFillColor(colour);
      }
      t.SetFillStyle(platform::FillStyle::Solid);
      t.Circle(IX1, IY1, radius);
      t.Circle(IX2, IY1, radius);
      t.Circle(IX2, IY2, radius);
      t.Circle(IX1, IY2, radius);
      t.Box(IX1, Y1, IX2, Y2, true);
      t.Box(X1, IY1, X2, IY2, true);
      if (colours) t.SetForeColor(outline);
    }
    struct Corner {
      float x, y;
      const Quarter& q;
    } corners[4] = {{IX1, IY1, Facing(true, true, xMirrored, yDown)},
                    {IX2, IY1, Facing(false, true, xMirrored, yDown)},
                    {IX1, IY2, Facing(true, false, xMirrored, yDown)},
                    {IX2, IY2, Facing(false, false, xMirrored, yDown)}};
    if (onScreen) {
      float cX1 = X1, cX2 = X2, cIX1 = IX1, cIX2 = IX2, cY1 = Y1, cY2 = Y2, cIY1 = IY1, cIY2 = IY2;
      gsClampPairToRange(cX1, cX2, winX1, winX2);
      gsClampPairToRange(cIX1, cIX2, winX1, winX2);
      gsClampPairToRange(cY1, cY2, winY1, winY2);
      gsClampPairToRange(cIY1, cIY2, winY1, winY2);
      if (winY1 <= Y1 && Y1 <= winY2) t.Line(cIX1, Y1, cIX2, Y1);
      if (winY1 <= Y2 && Y2 <= winY2) t.Line(cIX1, Y2, cIX2, Y2);
      if (winX1 <= X1 && X1 <= winX2) t.Line(X1, cIY1, X1, cIY2);
      if (winX1 <= X2 && X2 <= winX2) t.Line(X2, cIY1, X2, cIY2);
      for (const Corner& c : corners) t.Arc(c.x, c.y, radius, c.q.start, c.q.end);
    } else {
      const auto width = static_cast<int16_t>(entryWidth);
      gsPrintLine(IX1, Y1, IX2, Y1, outline, width);
      gsPrintLine(IX1, Y2, IX2, Y2, outline, width);
      gsPrintLine(X1, IY1, X1, IY2, outline, width);
      gsPrintLine(X2, IY1, X2, IY2, outline, width);
      for (const Corner& c : corners) gsPrintArc(c.x, c.y, radius, c.q.startS, c.q.endS);
    }
  } catch (const platform::Error&) {
  }
}

}  // namespace qsb
