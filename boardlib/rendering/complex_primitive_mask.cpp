// A complex primitive flashed through a pixel mask: its clear parts cut holes in the flash only.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/complex_primitive.h"
#include "boardlib/rendering/pixel_mask.h"

namespace qsb {

namespace {

constexpr double kDegToRad = kPiExact / 180.0;

template <class T>
const T* MaskEntry(const std::vector<T>& table, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)]
                                                                 : nullptr;
}

// A point relative to a figure's centre, turned back by the figure's rotation.
struct Local {
  double c = 1, s = 0;
  explicit Local(double radians) : c(std::cos(radians)), s(std::sin(radians)) {}
  void operator()(double dx, double dy, double& u, double& v) const {
    u = dx * c + dy * s;
    v = -dx * s + dy * c;
  }
};

// One part as the mask draws it: a figure about (x, y) with its extent (a half-size that holds
// it at any rotation), or polygon contours.
struct MaskPart {
  bool clear = false;
  const Primitive1Entry* p1 = nullptr;
  const Primitive2Entry* thermal = nullptr;
  const Primitive3Entry* moire = nullptr;
  std::vector<double> xy;
  std::vector<size_t> starts;
  double x = 0, y = 0, reach = 0;
  double holeX = 0, holeY = 0;  // the hole of a flashed aperture (diameter, or width and height)
};

// The hole of a flashed aperture, cleared in the mask about the figure's centre.
void ClearHole(PixelMask& mask, const MaskPart& m) {
  if (!(m.holeX > 0)) return;
  if (!(m.holeY > 0)) return mask.Disc(m.x, m.y, m.holeX / 2, false);
  const double hw = m.holeX / 2, hh = m.holeY / 2;
  mask.Polygon({m.x - hw, m.y - hh, m.x + hw, m.y - hh, m.x + hw, m.y + hh, m.x - hw, m.y + hh}, {0}, false);
}

// The part as a mask figure; false for a kind the mask does not draw.
bool Prepare(int32_t code, const ShapeTables& tables, double x, double y, MaskPart& m) {
  using namespace shapecode;
  m.x = x;
  m.y = y;
  if (code >= kPrimitives1 && code < kPrimitives2) {
    const auto* e = MaskEntry(tables.Primitives1, int64_t(code) - kPrimitives1);
    if (!e || (e->Kind != primkind::kCircle && e->Kind != primkind::kCentredRectangle &&
               e->Kind != primkind::kOval))
      return false;
    m.p1 = e;
    m.holeX = e->HoleX;
    m.holeY = e->HoleY;
    m.reach = std::hypot(e->D1, e->Kind == primkind::kCircle ? 0.0f : e->D2) / 2;
    if (e->Kind == primkind::kCircle) m.reach = e->D1 / 2.0;
    return true;
  }
  if (code >= kPrimitives2 && code < kPrimitives3) {
    const auto* e = MaskEntry(tables.Primitives2, int64_t(code) - kPrimitives2);
    if (!e || e->Kind != primkind::kThermal || e->I1 != 0) return false;
    m.thermal = e;
    m.reach = std::max(e->D1, e->D2) / 2.0;
    return true;
  }
  if (code >= kPrimitives3 && code < kColors) {
    const auto* e = MaskEntry(tables.Primitives3, int64_t(code) - kPrimitives3);
    if (!e || e->Kind != primkind::kMoire) return false;
    m.moire = e;
    m.reach = std::max(e->D1 / 2.0, std::hypot(double(e->D4), double(e->D5)) / 2);
    return true;
  }
  if (code >= kPolyDefs && code < kComplexPrimitives) {
    const auto* e = MaskEntry(tables.PolyDefs, int64_t(code) - kPolyDefs);
    if (!e) return false;
    m.holeX = e->HoleX;
    m.holeY = e->HoleY;
    for (const PolyDefElement& el : e->Elements) {
      if (el.VertexType == qviPolyGonElementType::qvPGDStartAt) {
        m.starts.push_back(m.xy.size() / 2);
      } else if (el.VertexType != qviPolyGonElementType::qvPGDLINETO &&
                 el.VertexType != qviPolyGonElementType::qvPGDENDLINE) {
        return false;  // arcs are drawn part by part
      }
      if (m.starts.empty()) m.starts.push_back(0);
      m.xy.push_back(m.x + el.EndX);
      m.xy.push_back(m.y + el.EndY);
      m.reach = std::max(m.reach, static_cast<double>(std::max(std::fabs(el.EndX), std::fabs(el.EndY))));
    }
    m.reach *= std::numbers::sqrt2;
    return true;
  }
  return false;
}

// A centred rectangle as a polygon: its edges then cover pixel centres the way the rest of the
// artwork's do.
std::vector<double> RectangleCorners(const MaskPart& m) {
  const double hw = m.p1->D1 / 2.0, hh = m.p1->D2 / 2.0, c = std::cos(m.p1->D3), s = std::sin(m.p1->D3);
  std::vector<double> xy;
  xy.reserve(8);
  for (const auto& [u, v] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}) {
    xy.push_back(m.x + u * c - v * s);
    xy.push_back(m.y + u * s + v * c);
  }
  return xy;
}

// Paints what Draw lights in `mask` straight on the surface as runs (`mask` holding no pixels);
// false, with nothing drawn, for a figure drawn only through the mask's pixels or a surface that
// takes no runs.
bool PaintStraight(const PixelMask& mask, platform::DrawingSurface& surface, const MaskPart& m,
                   int32_t colour) {
  if (m.clear || (m.holeX > 0 && m.holeY > 0)) return false;  // a rectangular hole goes through the mask
  PixelMask::RoundHole hole;
  if (m.holeX > 0) hole = {m.x, m.y, m.holeX / 2};
  if (!m.xy.empty()) return mask.PaintPolygon(surface, m.xy, m.starts, colour, hole);
  if (m.p1 && m.p1->Kind == primkind::kCircle)
    return mask.PaintDisc(surface, m.x, m.y, m.p1->D1 / 2.0, colour, hole);
  if (m.p1 && m.p1->Kind == primkind::kCentredRectangle)
    return mask.PaintPolygon(surface, RectangleCorners(m), {0}, colour, hole);
  return false;
}

void Draw(PixelMask& mask, const MaskPart& m) {
  const bool on = !m.clear;
  const double x = m.x, y = m.y, r = m.reach;
  if (!m.xy.empty()) return mask.Polygon(m.xy, m.starts, on);
  if (m.p1 && m.p1->Kind == primkind::kCircle) return mask.Disc(x, y, m.p1->D1 / 2.0, on);
  if (m.p1 && m.p1->Kind == primkind::kCentredRectangle) return mask.Polygon(RectangleCorners(m), {0}, on);
  if (m.p1) {
    const Local local(m.p1->D3);
    const double hw = m.p1->D1 / 2.0, hh = m.p1->D2 / 2.0;
    mask.Figure(x - r, y - r, x + r, y + r, on, [&](double px, double py) {
      double u = 0, v = 0;
      local(px - x, py - y, u, v);
      // An oval: the points within half its smaller side of its middle line.
      const double radius = std::min(hw, hh);
      const double du = std::max(0.0, std::fabs(u) - (hw - radius)),
                   dv = std::max(0.0, std::fabs(v) - (hh - radius));
      return du * du + dv * dv < radius * radius;
    });
    return;
  }
  if (m.thermal) {
    const Local local(m.thermal->D4 * kDegToRad);
    const double ro = m.thermal->D1 / 2.0, ri = m.thermal->D2 / 2.0, gap = m.thermal->D3 / 2.0;
    mask.Figure(x - r, y - r, x + r, y + r, on, [&](double px, double py) {
      const double d2 = (px - x) * (px - x) + (py - y) * (py - y);
      if (!(d2 < ro * ro && d2 > ri * ri)) return false;
      double u = 0, v = 0;
      local(px - x, py - y, u, v);
      return std::fabs(u) >= gap && std::fabs(v) >= gap;
    });
    return;
  }
  if (m.moire) {
    const Primitive3Entry& e = *m.moire;
    const Local local(e.D6 * kDegToRad);
    const double outer = e.D1 / 2.0, thickness = e.D2, pitch = static_cast<double>(e.D2) + e.D3;
    const double barHalfWidth = e.D4 / 2.0, barHalfLength = e.D5 / 2.0;
    const int rings = std::max<int>(0, e.I1);
    mask.Figure(x - r, y - r, x + r, y + r, on, [&](double px, double py) {
      double u = 0, v = 0;
      local(px - x, py - y, u, v);
      if ((std::fabs(u) < barHalfLength && std::fabs(v) < barHalfWidth) ||
          (std::fabs(v) < barHalfLength && std::fabs(u) < barHalfWidth))
        return true;
      const double d = std::hypot(u, v);
      if (!(d < outer) || pitch <= 0) return false;
      // The ring (from the outside in) whose band the point lies in, if any.
      const double k = std::floor((outer - d) / pitch);
      if (k >= rings) return false;
      return outer - k * pitch - d < thickness;
    });
  }
}

}  // namespace

bool gfFlashComplexPrimitiveMask(platform::DrawingSurface& surface, double X, double Y,
                                 const ComplexPrimitiveEntry& primitive, const ShapeTables& tables,
                                 int32_t colour) {
  std::vector<MaskPart> parts;
  double minX = X, minY = Y, maxX = X, maxY = Y;
  for (size_t i = 1; i < primitive.Parts.size(); ++i) {
    const ComplexPart& part = primitive.Parts[i];
    MaskPart m;
    m.clear = part.Clear;
    if (!Prepare(part.ShapeCode, tables, X + part.X, Y + part.Y, m)) return false;
    if (!(std::isfinite(m.reach) && std::isfinite(m.x) && std::isfinite(m.y))) return false;
    if (!m.clear) {
      minX = std::min(minX, m.x - m.reach);
      maxX = std::max(maxX, m.x + m.reach);
      minY = std::min(minY, m.y - m.reach);
      maxY = std::max(maxY, m.y + m.reach);
    }
    parts.push_back(std::move(m));
  }
  PixelMask mask(surface, minX, minY, maxX, maxY);
  if (mask.Empty()) return true;
  for (const MaskPart& m : parts) Draw(mask, m);
  mask.Paint(surface, colour);
  return true;
}

bool gfFlashShapeMask(platform::DrawingSurface& surface, double X, double Y, int32_t shapeCode,
                      const ShapeTables& tables, int32_t colour, int32_t edgeColour) {
  MaskPart m;
  if (!Prepare(shapeCode, tables, X, Y, m) || m.thermal || m.moire) return false;
  if (!(std::isfinite(m.reach) && std::isfinite(m.x) && std::isfinite(m.y))) return false;
  // A figure without a hole or with a round one, painted in one colour, goes straight to a
  // surface that takes runs of pixels.
  if (colour == edgeColour &&
      PaintStraight(PixelMask(surface, X - m.reach, Y - m.reach, X + m.reach, Y + m.reach, false), surface, m,
                    colour))
    return true;
  PixelMask mask(surface, X - m.reach, Y - m.reach, X + m.reach, Y + m.reach);
  Draw(mask, m);
  ClearHole(mask, m);
  mask.Paint(surface, colour, edgeColour);
  return true;
}

}  // namespace qsb
