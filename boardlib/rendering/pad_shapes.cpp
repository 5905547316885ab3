#include "boardlib/rendering/pad_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/fill_window.h"
#include "boardlib/rendering/render_target.h"

namespace qsb {

namespace {

constexpr double kSin60 = 0.8660254037844;
// A nested-outline fill with more rings than this draws only those that reach the window; at most
// this many rings are drawn, a guard against absurd sizes.
constexpr int64_t kMaxRings = 20000;

// The rings 1 .. lastRing of a nested-outline fill (step apart, about X, Y) that reach the window
// of the surface drawn on; all of them when they are few. The margin covers the 3-pixel pen.
void VisibleRings(platform::DrawingSurface& surface, bool onScreen, double X, double Y, double step,
                  double extent, const std::function<double(int64_t, double, double)>& gauge, int64_t& first,
                  int64_t& lastRing) {
  const double count = std::ceil(extent / step);
  first = 1;
  lastRing = count > 0 ? static_cast<int64_t>(std::min(count, 1e15)) : 0;
  if (lastRing <= kMaxRings) return;
  gsVisibleOutlines(gfFillWindow(gfDrawTarget(surface, onScreen), 3 * step / 4.5), X, Y, lastRing, gauge, first,
                    lastRing);
}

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
        // Against ring i: the hexagon's half size through the point over the ring's.
        auto gauge = [&](int64_t i, double x, double y) {
          const double R = (size - i * step) / 2, dx = std::fabs(x - X), dy = std::fabs(y - Y);
          return R > 0 ? std::max(dy / kSin60, dx + dy / (2 * kSin60)) / R : INFINITY;
        };
        int64_t first, last;
        VisibleRings(surface, onScreen, X, Y, step, size, gauge, first, last);
        for (int64_t i = first; i <= last && i - first < kMaxRings; ++i) {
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
        // Against ring i: the distance of the octagon's flat edge through the point over the ring's.
        auto gauge = [&](int64_t i, double x, double y) {
          const double a = (size - i * step) * kSin60 / 2, dx = std::fabs(x - X), dy = std::fabs(y - Y);
          return a > 0 ? std::max({dx, dy, (dx + dy) / (1 + 1 / (2 * 1.207))}) / a : INFINITY;
        };
        int64_t first, last;
        VisibleRings(surface, onScreen, X, Y, step, 0.3 * size, gauge, first, last);
        for (int64_t i = first; i <= last && i - first < kMaxRings; ++i) {
          d = size - i * step;
          if (!(d > 0.7 * size)) break;
          gsDrawOctagonOutline(surface, onScreen, static_cast<float>(d), X, Y);
        }
      });
}

void gsDrawDiamond(platform::DrawingSurface& surface, bool onScreen, float width, float height, float X,
                   float Y, float rotation, float scale, int32_t penColor, int32_t fillColor) {
  NestedShape(
      surface, onScreen, scale, penColor, fillColor,
      [&] { gsDrawDiamondOutline(surface, onScreen, width, height, X, Y, rotation); },
      [&](double step) {
        // Against ring i: the diamond's own measure of the point, turned back into its axes.
        const double c = std::cos(rotation), sn = std::sin(rotation);
        auto gauge = [&](int64_t i, double x, double y) {
          const double w = (width - i * step) / 2, h = (height - i * step) / 2;
          const double u = std::fabs((x - X) * c + (y - Y) * sn), v = std::fabs((y - Y) * c - (x - X) * sn);
          return w > 0 && h > 0 ? u / w + v / h : INFINITY;
        };
        int64_t first, last;
        VisibleRings(surface, onScreen, X, Y, step, std::min(width, height), gauge, first, last);
        for (int64_t i = first; i <= last && i - first < kMaxRings; ++i) {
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
    // Only the lines that can reach the window (the margin covers the pen): a large pad at deep
    // zoom is filled wherever it shows.
    double lo, hi;
    gsWindowProjection(gfFillWindow(t, 2 / p), cx[0], cy[0], std::cos(rotation), std::sin(rotation), lo, hi);
    const double firstK = std::max(1.0, std::floor(lo * p)), lastK = std::ceil(hi * p);
    int64_t drawn = 0;
    for (double k = firstK; k <= lastK && k / p < width && drawn < kMaxFillStrokes; ++k, ++drawn) {
      float dx, dy;
      gsGetXYFromAngleAndRadius(static_cast<float>(k / p), rotation, dx, dy);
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
