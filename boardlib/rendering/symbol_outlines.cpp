#include "boardlib/rendering/symbol_outlines.h"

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
                       float height, float X, float Y, float rotation) {
  try {
    CornerList c;
    gsGetRotatedRectCorners(X, Y, width, height, rotation, c);
    if (c.size() < 4) return;
    CornerPoint s1a, s1b, s2a, s2b;  // the two long sides
    struct End {
      CornerPoint from, to;
      float cx, cy;
      bool clockwise;
    } e1, e2;
    if (width >= height) {
      s1a = c[0], s1b = c[1], s2a = c[3], s2b = c[2];
      const float midY = gfGetMidValue(c[0].Y, c[3].Y);
      e1 = {c[0], c[3], c[0].X, midY, true};
      e2 = {c[1], c[2], c[1].X, midY, false};
    } else {
      s1a = c[0], s1b = c[3], s2a = c[1], s2b = c[2];
      const float midX = gfGetMidValue(c[0].X, c[1].X);
      e1 = {c[0], c[1], midX, c[0].Y, false};
      e2 = {c[3], c[2], midX, c[3].Y, true};
    }
    if (onScreen) {
      surface.Line(s1a.X, s1a.Y, s1b.X, s1b.Y);
      surface.Line(s2a.X, s2a.Y, s2b.X, s2b.Y);
    } else {
      const int32_t colour = gfDrawTarget(surface, false).ForeColor();
      gsPrintLine(s1a.X, s1a.Y, s1b.X, s1b.Y, colour, 1);
      gsPrintLine(s2a.X, s2a.Y, s2b.X, s2b.Y, colour, 1);
    }
    for (const End& e : {e1, e2})
      gsDrawArc(surface, onScreen, e.from.X, e.from.Y, e.cx, e.cy, e.to.X, e.to.Y, e.clockwise, flipX, flipY,
                false);
  } catch (const platform::Error&) {
  }
}

}  // namespace qsb
