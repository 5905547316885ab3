#include "boardlib/rendering/symbol_outlines.h"

#include <algorithm>
#include <cmath>

#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/view_helpers.h"
#include "platform/core/error.h"

namespace qsb {

namespace {
constexpr double kOutlineSin60 = 0.8660254037844, kSin45 = 0.7071067811865;

void Path(platform::DrawingSurface& t, const double (*pts)[2], int n, double X, double Y) {
  for (int i = 0; i + 1 < n; ++i) t.Line(X + pts[i][0], Y + pts[i][1], X + pts[i + 1][0], Y + pts[i + 1][1]);
}
}  // namespace

void gsDrawTriangle(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y) {
  const double b = size / 2.0, c = size * kOutlineSin60 / 2;
  const double pts[4][2] = {{-b, -c}, {0, c}, {b, -c}, {-b, -c}};
  Path(gfDrawTarget(surface, onScreen), pts, 4, X, Y);
}

void gsDrawCross(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  const double b = size / 2.0;
  t.Line(X - b, Y, X + b, Y);
  t.Line(X, Y + b, X, Y - b);
}

void gsDrawOctagonAngledCross(platform::DrawingSurface& surface, bool onScreen, float size, float X,
                              float Y) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  const double b = size / 2.0, c = b * kSin45;
  const double pts[9][2] = {{-b, 0}, {-c, c}, {0, b}, {c, c}, {b, 0}, {c, -c}, {0, -b}, {-c, -c}, {-b, 0}};
  Path(t, pts, 9, X, Y);
  t.Line(X - c, Y + c, X + c, Y - c);
  t.Line(X + c, Y + c, X - c, Y - c);
}

void gsDrawOvalOutline(platform::DrawingSurface& surface, bool onScreen, bool flipX, bool flipY, float width,
                       float height, float X, float Y, float rotation, float /*winMinX*/, float /*winMinY*/,
                       float /*winMaxX*/, float /*winMaxY*/, int32_t /*colour*/) {
  try {
    CornerList c;
    gsGetRotatedRectCorners(X, Y, width, height, rotation, c);
    if (c.size() < 4) return;
    // The long sides a0-a1 and b0-b1, a0 and b0 on one short side. The half circles have the
    // radius of half the shorter side and keep the oval inside its width x height box, where the
    // closed shape is hit, sized and handled: their centres lie that radius in from the short
    // sides, and the sides are shortened by it at each end.
    const bool lying = width >= height;
    const CornerPoint a0 = c[0], a1 = lying ? c[1] : c[3], b0 = lying ? c[3] : c[1], b1 = c[2];
    const double r = std::min(std::fabs(width), std::fabs(height)) / 2;
    const double lx = a1.X - a0.X, ly = a1.Y - a0.Y, length = std::hypot(lx, ly);
    const double inX = length > 0 ? r * lx / length : 0, inY = length > 0 ? r * ly / length : 0;
    auto moved = [](CornerPoint p, double dx, double dy) {
      return CornerPoint{static_cast<float>(p.X + dx), static_cast<float>(p.Y + dy)};
    };
    const CornerPoint s1a = moved(a0, inX, inY), s1b = moved(a1, -inX, -inY);
    const CornerPoint s2a = moved(b0, inX, inY), s2b = moved(b1, -inX, -inY);
    if (onScreen) {
      surface.Line(s1a.X, s1a.Y, s1b.X, s1b.Y);
      surface.Line(s2a.X, s2a.Y, s2b.X, s2b.Y);
    } else {
      const int32_t foreColour = gfDrawTarget(surface, false).ForeColor();
      gsPrintLine(s1a.X, s1a.Y, s1b.X, s1b.Y, foreColour, 1);
      gsPrintLine(s2a.X, s2a.Y, s2b.X, s2b.Y, foreColour, 1);
    }
    // The end at a0-b0, then the one at a1-b1; a lying oval turns clockwise round its first end.
    gsDrawArc(surface, onScreen, s1a.X, s1a.Y, gfGetMidValue(s1a.X, s2a.X), gfGetMidValue(s1a.Y, s2a.Y), s2a.X,
              s2a.Y, lying, flipX, flipY, false);
    gsDrawArc(surface, onScreen, s1b.X, s1b.Y, gfGetMidValue(s1b.X, s2b.X), gfGetMidValue(s1b.Y, s2b.Y), s2b.X,
              s2b.Y, !lying, flipX, flipY, false);
  } catch (const platform::Error&) {
  }
}

}  // namespace qsb
