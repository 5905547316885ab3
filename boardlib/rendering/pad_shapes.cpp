#include "boardlib/rendering/pad_shapes.h"

#include <algorithm>
#include <cmath>

#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/render_target.h"

namespace qsb {

namespace {

constexpr double kSin60 = 0.8660254037844;
// Nested-outline fills stop after this many rings, whatever sizes a file gives.
constexpr int kMaxRings = 20000;
// Fill lines of a turned rectangle stop after this many lines.
constexpr int kMaxFillLines = 100000;

void ClosedPath(platform::DrawingSurface& s, const double (*pts)[2], int n, double X, double Y) {
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    s.Line(X + pts[i][0], Y + pts[i][1], X + pts[j][0], Y + pts[j][1]);
  }
}

// What the three nested-outline shapes share: the pen protocol around the outline and its fill.
template <class Outline, class Fill>
void NestedShape(platform::DrawingSurface& surface, bool onScreen, float scale, int32_t penColor,
                 int32_t fillColor, Outline outline, Fill fill) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  const int32_t oldWidth = surface.DrawWidth();
  t.SetDrawWidth(2);
  outline();
  bool filled = false;
  if (scale > 0 && surface.FillStyle() == platform::FillStyle::Solid) {
    if (gfMayChangeColour(onScreen)) t.SetForeColor(fillColor);
    t.SetDrawWidth(3);
    fill(4.5 / static_cast<double>(scale));
    filled = true;
  }
  // The fore colour was changed only for a fill; outline-only callers keep theirs.
  if (filled && gfMayChangeColour(onScreen)) t.SetForeColor(penColor);
  t.SetDrawWidth(onScreen ? oldWidth : 1);
}

}  // namespace

void gsDrawHexagonOutline(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y) {
  const double R = size / 2.0, h = R * kSin60;
  const double pts[6][2] = {{-R, 0}, {-R / 2, h}, {R / 2, h}, {R, 0}, {R / 2, -h}, {-R / 2, -h}};
  ClosedPath(gfDrawTarget(surface, onScreen), pts, 6, X, Y);
}

void gsDrawOctagonOutline(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y) {
  const double a = size * kSin60 / 2, g = a / 1.207 / 2;
  const double pts[8][2] = {{-g, a}, {g, a}, {a, g}, {a, -g}, {g, -a}, {-g, -a}, {-a, -g}, {-a, g}};
  ClosedPath(gfDrawTarget(surface, onScreen), pts, 8, X, Y);
}

void gsDrawDiamondOutline(platform::DrawingSurface& surface, bool onScreen, float width, float height,
                          float X, float Y, float rotation) {
  double pts[4][2] = {{-width / 2.0, 0}, {0, height / 2.0}, {width / 2.0, 0}, {0, -height / 2.0}};
  if (rotation != 0) {
    for (auto& p : pts) {
      float nx, ny;
      gsRotatePointAbout(static_cast<float>(p[0]), static_cast<float>(p[1]), rotation, nx, ny, 0, 0);
      p[0] = nx;
      p[1] = ny;
    }
  }
  ClosedPath(gfDrawTarget(surface, onScreen), pts, 4, X, Y);
}

void gsDrawHexagon(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y,
                   float scale, int32_t penColor, int32_t fillColor) {
  NestedShape(
      surface, onScreen, scale, penColor, fillColor,
      [&] { gsDrawHexagonOutline(surface, onScreen, size, X, Y); },
      [&](double step) {
        for (int i = 1; i <= kMaxRings; ++i) {
          const double s = size - i * step;
          if (!(s > 0)) break;
          gsDrawHexagonOutline(surface, onScreen, static_cast<float>(s), X, Y);
        }
      });
}

void gsDrawOctagon(platform::DrawingSurface& surface, bool onScreen, float size, float X, float Y,
                   float scale, int32_t penColor, int32_t fillColor) {
  NestedShape(
      surface, onScreen, scale, penColor, fillColor,
      [&] { gsDrawOctagonOutline(surface, onScreen, size, X, Y); },
      [&](double step) {
        double d = size - step;
        if (!(d > 0)) return;
        // The circle covers the middle; the outlines fill the band out to the edge.
        gfDrawTarget(surface, onScreen).Circle(X, Y, d * kSin60 / 2);
        for (int i = 1; i <= kMaxRings && d > 0.7 * size; ++i, d = size - i * step)
          gsDrawOctagonOutline(surface, onScreen, static_cast<float>(d), X, Y);
      });
}

void gsDrawDiamond(platform::DrawingSurface& surface, bool onScreen, float width, float height, float X,
                   float Y, float rotation, float scale, int32_t penColor, int32_t fillColor) {
  NestedShape(
      surface, onScreen, scale, penColor, fillColor,
      [&] { gsDrawDiamondOutline(surface, onScreen, width, height, X, Y, rotation); },
      [&](double step) {
        for (int i = 1; i <= kMaxRings; ++i) {
          const double w = width - i * step, h = height - i * step;
          if (!((width > height ? h : w) > 0)) break;
          gsDrawDiamondOutline(surface, onScreen, static_cast<float>(w), static_cast<float>(h), X, Y,
                               rotation);
        }
      });
}

void gsDrawRectPad(platform::DrawingSurface& surface, bool onScreen, float width, float height, float X,
                   float Y, float rotation, int32_t penColor, int32_t fillColor) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  const double hw = width / 2.0, hh = height / 2.0;
  if (rotation == 0) {
    t.Box(X - hw, Y - hh, X + hw, Y + hh, false);
    return;
  }
  const double p = std::fabs(t.PixelWidth() / t.ScaleWidth());
  if (gfMayChangeColour(onScreen)) t.SetForeColor(fillColor);
  t.SetDrawWidth(2);
  float cx[4], cy[4];
  const double corner[4][2] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  for (int i = 0; i < 4; ++i)
    gsRotatePointAbout(static_cast<float>(X + corner[i][0]), static_cast<float>(Y + corner[i][1]), rotation,
                       cx[i], cy[i], X, Y);
  if (surface.FillStyle() == platform::FillStyle::Solid && p > 0) {
    for (int k = 1; k <= kMaxFillLines && k / p < width; ++k) {
      float dx, dy;
      gsGetXYFromAngleAndRadius(k / p, rotation, dx, dy);
      if (onScreen)
        t.Line(cx[0] + dx, cy[0] + dy, cx[1] + dx, cy[1] + dy);
      else
        t.Line(cx[0] + dx, cy[0] + dy, cx[1] + dx, cy[1] + dy, fillColor);
    }
  }
  if (gfMayChangeColour(onScreen)) t.SetForeColor(penColor);
  for (int i = 0; i < 4; ++i) t.Line(cx[i], cy[i], cx[(i + 1) % 4], cy[(i + 1) % 4]);
}

void gsGetOblongStroke(float width, float height, float rotation, int16_t& penWidth, float& halfDX,
                       float& halfDY, float scale) {
  float vx, vy;
  if (width > height) {
    penWidth = gfSaturatedPenWidth(static_cast<double>(height * scale));
    vx = (width - height) / 2;
    vy = 0;
  } else {
    penWidth = gfSaturatedPenWidth(static_cast<double>(width * scale));
    vx = 0;
    vy = (height - width) / 2;
  }
  gsRotatePointAbout(vx, vy, rotation, halfDX, halfDY, 0, 0);
}

void gsDrawPrimitiveShape(platform::DrawingSurface& surface, bool onScreen, const Primitive1Entry& entry,
                          float X, float Y, int32_t penColor, int32_t fillColor) {
  switch (entry.Kind) {
    case primkind::kCircle: gfDrawTarget(surface, onScreen).Circle(X, Y, entry.D1 / 2.0); break;
    case primkind::kCentredRectangle:
      gsDrawRectPad(surface, onScreen, entry.D1, entry.D2, X, Y, entry.D3, penColor, fillColor);
      break;
    case primkind::kDiamond:
      gsDrawDiamond(surface, onScreen, entry.D1, entry.D2, X, Y, entry.D3, 0, 0, 0);
      break;
    case primkind::kHexagon: gsDrawHexagon(surface, onScreen, entry.D1, X, Y, 0, 0, 0); break;
    case primkind::kOctagon: gsDrawOctagon(surface, onScreen, entry.D1, X, Y, 0, 0, 0); break;
    default: break;
  }
}

}  // namespace qsb
