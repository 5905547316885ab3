#include "boardlib/rendering/mask_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qsb {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The angle of the turn from `start` to `a`, counter-clockwise, in [0, 2 pi).
double TurnFrom(double start, double a) {
  double t = std::fmod(a - start, kTwoPi);
  if (t < 0) t += kTwoPi;
  return t;
}

// The counter-clockwise span from start to end; equal angles make a full turn.
double Span(double start, double end) {
  double span = end - start;
  while (span <= 0) span += kTwoPi;
  while (span > kTwoPi) span -= kTwoPi;
  return span;
}

}  // namespace

MaskSurface::MaskSurface(const platform::DrawingSurface& target, double x1, double y1, double x2, double y2)
    : width_(target.PixelWidth()),
      height_(target.PixelHeight()),
      dpi_(target.PixelsPerInch()),
      mask_(target, x1, y1, x2, y2) {
  SetBackColor(0);
  if (target.UserScale())
    Scale(target.ScaleLeft(), target.ScaleTop(), target.ScaleLeft() + target.ScaleWidth(),
          target.ScaleTop() + target.ScaleHeight());
}

int32_t MaskSurface::PixelColor(int32_t, int32_t) const { return BackColor(); }

template <class Inside>
void MaskSurface::Pixels(double i0, double j0, double i1, double j1, bool on, const Inside& inside) {
  if (mask_.Empty() || !(i1 >= i0) || !(j1 >= j0)) return;
  // The box from the first pixel's corner to the last one's far corner holds exactly their centres.
  i0 = std::clamp(std::floor(i0), -1.0, static_cast<double>(width_));
  i1 = std::clamp(std::ceil(i1), -1.0, static_cast<double>(width_));
  j0 = std::clamp(std::floor(j0), -1.0, static_cast<double>(height_));
  j1 = std::clamp(std::ceil(j1), -1.0, static_cast<double>(height_));
  mask_.Figure(PixelToUserX(i0), PixelToUserY(j0), PixelToUserX(i1 + 1), PixelToUserY(j1 + 1), on,
               [&](double x, double y) {
                 return inside(std::floor(UserToPixelX(x)), std::floor(UserToPixelY(y)));
               });
}

void MaskSurface::Segment(double ax, double ay, double bx, double by, double radius, bool on) {
  radius = std::max(radius, 0.5);
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy, r2 = radius * radius + 1e-9;
  Pixels(std::min(ax, bx) - radius, std::min(ay, by) - radius, std::max(ax, bx) + radius,
         std::max(ay, by) + radius, on, [&](double i, double j) {
           double t = length2 > 0 ? ((i - ax) * dx + (j - ay) * dy) / length2 : 0;
           t = std::clamp(t, 0.0, 1.0);
           const double ex = ax + t * dx - i, ey = ay + t * dy - j;
           return ex * ex + ey * ey <= r2;
         });
}

void MaskSurface::Ellipse(double cx, double cy, double rx, double ry, bool disc, double halfWidth, bool on,
                          bool sector, double start, double end) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const double reach = std::max(rx, ry) + halfWidth + 1;
  const double span = Span(start, end);
  Pixels(cx - reach, cy - reach, cx + reach, cy + reach, on, [&](double i, double j) {
    const double dx = i - cx, dy = j - cy;
    if (sector && (dx != 0 || dy != 0) && TurnFrom(start, std::atan2(-dy, dx)) > span + 1e-9) return false;
    if (rx == 0 || ry == 0) return std::fabs(dx) <= halfWidth && std::fabs(dy) <= halfWidth;
    // The distance from the rim along the radius, measured in the larger radius's pixels.
    const double e = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    const double beyond = (e - 1) * std::max(rx, ry);
    return disc ? beyond <= 1e-9 : std::fabs(beyond) <= halfWidth + 1e-9;
  });
}

void MaskSurface::Render(const platform::DrawCall& call) {
  using platform::DrawKind;
  for (double v : call.args)
    if (!std::isfinite(v)) return;
  if (mask_.Empty() || call.state.drawMode == platform::DrawMode::Nop) return;
  const platform::DrawCall c = InPixels(call);
  const auto& a = c.args;
  const int32_t back = call.state.backColor;
  const bool penOn = c.color != back, fillOn = call.state.fillColor != back;
  const bool pen = call.state.drawStyle != platform::DrawStyle::Transparent;
  const bool fill = call.state.fillStyle != platform::FillStyle::Transparent;
  const int32_t w = std::max(1, call.state.drawWidth);
  const double half = std::max(0.5, w / 2.0);
  switch (c.kind) {
    case DrawKind::Line:
      if (a.size() >= 4 && pen) Segment(a[0], a[1], a[2], a[3], w / 2.0, penOn);
      return;
    case DrawKind::Point:
      if (a.size() >= 2) Segment(a[0], a[1], a[0], a[1], w / 2.0, penOn);
      return;
    case DrawKind::Box: {
      if (a.size() < 4) return;
      const double x0 = std::min(a[0], a[2]), x1 = std::max(a[0], a[2]);
      const double y0 = std::min(a[1], a[3]), y1 = std::max(a[1], a[3]);
      if (c.filled) return Pixels(x0, y0, x1, y1, penOn, [](double, double) { return true; });
      if (fill && x1 - x0 > 1 && y1 - y0 > 1)
        Pixels(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fillOn, [](double, double) { return true; });
      if (!pen) return;
      // The frame: w pixels wide, the extra pixel of an even pen outside.
      const double lo = w / 2, l = x0 - lo, t = y0 - lo, r = x1 + (w - 1 - lo), b = y1 + (w - 1 - lo);
      Pixels(l, t, r, b, penOn, [&](double i, double j) {
        return i < l + w || i > r - w || j < t + w || j > b - w;
      });
      return;
    }
    case DrawKind::Circle:
      if (a.size() < 4) return;
      if (fill) Ellipse(a[0], a[1], a[2], a[2] * a[3], true, 0, fillOn, false, 0, 0);
      if (pen) Ellipse(a[0], a[1], a[2], a[2] * a[3], false, half, penOn, false, 0, 0);
      return;
    case DrawKind::Arc: {
      if (a.size() < 8 || !pen) return;
      const double rx = a[2], ry = a[2] * a[7];
      Ellipse(a[0], a[1], rx, ry, false, half, penOn, true, a[3], a[4]);
      // Radii to the ends the call asks for.
      if (a[5] != 0) Segment(a[0], a[1], a[0] + rx * std::cos(a[3]), a[1] - ry * std::sin(a[3]), w / 2.0, penOn);
      if (a[6] != 0) Segment(a[0], a[1], a[0] + rx * std::cos(a[4]), a[1] - ry * std::sin(a[4]), w / 2.0, penOn);
      return;
    }
    case DrawKind::Pie: {
      if (a.size() < 6) return;
      const double rx = a[2], ry = a[2] * a[5];
      if (fill) Ellipse(a[0], a[1], rx, ry, true, 0, fillOn, true, a[3], a[4]);
      if (!pen) return;
      Ellipse(a[0], a[1], rx, ry, false, half, penOn, true, a[3], a[4]);
      Segment(a[0], a[1], a[0] + rx * std::cos(a[3]), a[1] - ry * std::sin(a[3]), w / 2.0, penOn);
      Segment(a[0], a[1], a[0] + rx * std::cos(a[4]), a[1] - ry * std::sin(a[4]), w / 2.0, penOn);
      return;
    }
    case DrawKind::Polygon: {
      const size_t points = a.size() / 2;
      if (points == 0) return;
      if (c.filled && fill && points >= 3) mask_.Polygon(call.args, {0}, fillOn);
      if (!pen) return;
      for (size_t k = 0; k < points; ++k) {
        const size_t n = (k + 1) % points;
        Segment(a[2 * k], a[2 * k + 1], a[2 * n], a[2 * n + 1], w / 2.0, penOn);
      }
      return;
    }
    case DrawKind::Cls:
      Pixels(0, 0, width_ - 1, height_ - 1, false, [](double, double) { return true; });
      return;
    default: return;
  }
}

}  // namespace qsb
