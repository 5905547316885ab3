#include "boardlib/shapes/polygon_offsets.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "platform/core/conversions.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

using VT = qviPolyGonElementType;

bool IsCorner(const PolyGonVertex& v) {
  return v.VertexType == VT::qvPGDStartAt || v.VertexType == VT::qvPGDLINETO ||
         v.VertexType == VT::qvPGDCIRCARCTO;
}

// The least distance from the point to the list's edges (arcs taken as chords).
double DistanceToEdges(const VertexList& list, double x, double y) {
  double best = 1e300, curX = 0, curY = 0, startX = 0, startY = 0;
  for (const auto& v : list) {
    double tx, ty;
    if (v.VertexType == VT::qvPGDStartAt) {
      curX = startX = v.EndX;
      curY = startY = v.EndY;
      continue;
    }
    if (v.VertexType == VT::qvPGDLINETO || v.VertexType == VT::qvPGDCIRCARCTO) {
      tx = v.EndX, ty = v.EndY;
    } else if (v.VertexType == VT::qvPGDENDLINE || v.VertexType == VT::qvPGDENDCIRCARC) {
      tx = startX, ty = startY;
    } else {
      continue;
    }
    const double dx = tx - curX, dy = ty - curY, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - curX) * dx + (y - curY) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(x - (curX + t * dx), y - (curY + t * dy)));
    curX = tx, curY = ty;
  }
  return best;
}

// Even-odd with one ray to the right and half-open edges (an edge counts when one end lies above
// the point and the other not), arcs as chords: a ray through a vertex counts once.
bool InsideByOneRay(const VertexList& list, float x, float y) {
  bool inside = false;
  PolyGonEdgeWalk walk(list, false);
  for (PolyGonEdge e; walk.Next(e);) {
    if ((e.FromY > y) == (e.ToY > y)) continue;
    const double crossX =
        e.FromX + (static_cast<double>(y) - e.FromY) * (static_cast<double>(e.ToX) - e.FromX) / (e.ToY - e.FromY);
    if (x < crossX) inside = !inside;
  }
  return inside;
}

float Round5(float v) { return static_cast<float>(platform::RoundHalfEven(v * 100000.0) / 100000.0); }

// Shared body of the outside and inside offsets and the keepout outline. `distanceOf` gives the
// offset along a corner's bisector for its corner angle.
template <typename DistanceOf>
bool BuildOffset(VertexList& result, const VertexList& source, qviCutLineType cutType,
                 DistanceOf distanceOf) {
  std::vector<CornerRecord> corners;
  gsBuildCornerList(source, corners);
  result = source.empty() ? gfEmptyVertexList() : source;
  const int32_t first = gfGetFirstStartIndex(source);
  const int32_t last = static_cast<int32_t>(corners.size()) - 1;
  for (int32_t k = first; k <= last; ++k) {
    auto& rec = result[static_cast<size_t>(k)];
    rec.Selected = false;
    const auto& c = corners[static_cast<size_t>(k)];
    float alpha = 0;
    const float h = gfGetCornerBisector(c.PrevX, c.PrevY, c.X, c.Y, c.NextX, c.NextY, alpha);
    const float hOpp = gfGetOppositeAngle(h);
    const float distance = distanceOf(alpha);
    float ax, ay, bx, by;
    gsGetXYFromAngleAndRadius(distance, h, ax, ay);
    gsGetXYFromAngleAndRadius(distance, hOpp, bx, by);
    ax = Round5(ax), ay = Round5(ay), bx = Round5(bx), by = Round5(by);
    if (cutType == qviCutLineType::qvCLInside) {
      if (gfPointInVertices(source, c.X + ax, c.Y + ay, 0, 0)) {
        rec.EndX = c.X + ax, rec.EndY = c.Y + ay;
      } else if (gfPointInVertices(source, c.X + bx, c.Y + by, 0, 0)) {
        rec.EndX = c.X + bx, rec.EndY = c.Y + by;
      } else if (InsideByOneRay(source, c.X + ax, c.Y + ay)) {
        // The four-ray test counts a ray through a vertex twice: a candidate straight above,
        // below or beside a vertex (the bisector of a symmetric corner) is tested once more.
        rec.EndX = c.X + ax, rec.EndY = c.Y + ay;
      } else if (InsideByOneRay(source, c.X + bx, c.Y + by)) {
        rec.EndX = c.X + bx, rec.EndY = c.Y + by;
      } else {
        result = gfEmptyVertexList();
        return false;
      }
    } else if (cutType == qviCutLineType::qvCLOutside) {
      if (gfPointInVertices(source, c.X + ax / 10, c.Y + ay / 10, 0, 0)) {
        rec.EndX = c.X + bx, rec.EndY = c.Y + by;
      } else if (gfPointInVertices(source, c.X + bx / 10, c.Y + by / 10, 0, 0)) {
        rec.EndX = c.X + ax, rec.EndY = c.Y + ay;
      }
    }
    if (k == last && gfUpperBound(result) > last) {
      auto& closing = result.back();
      closing.EndX = result[static_cast<size_t>(first)].EndX;
      closing.EndY = result[static_cast<size_t>(first)].EndY;
    }
  }
  // A corner inside the outline can still lie nearer to another edge than the tool's radius
  // when the tool is wider than the outline there: the tool does not fit.
  if (cutType == qviCutLineType::qvCLInside) {
    const double radius = distanceOf(kPiS);
    for (int32_t k = first; k <= last; ++k) {
      const auto& rec = result[static_cast<size_t>(k)];
      if (DistanceToEdges(source, rec.EndX, rec.EndY) < radius * (1 - 1e-3) - 1e-5) {
        result = gfEmptyVertexList();
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void gsBuildCornerList(const VertexList& source, std::vector<CornerRecord>& corners) {
  corners.clear();
  const int32_t first = gfGetFirstStartIndex(source);
  const int32_t count = gfGetVertexCount(source);
  if (count <= 0) return;
  // The corner slots, from the first StartAt on, as many as the contour has vertices.
  std::vector<int32_t> slots;
  for (int32_t i = first; i <= gfUpperBound(source) && static_cast<int32_t>(slots.size()) < count; ++i)
    if (IsCorner(source[static_cast<size_t>(i)])) slots.push_back(i);
  if (slots.empty()) return;
  corners.resize(static_cast<size_t>(slots.back()) + 1);
  const size_t n = slots.size();
  auto pointOf = [&](size_t j) -> const PolyGonVertex& { return source[static_cast<size_t>(slots[j % n])]; };
  for (size_t j = 0; j < n; ++j) {
    const auto& own = pointOf(j);
    auto& c = corners[static_cast<size_t>(slots[j])];
    c.X = own.EndX;
    c.Y = own.EndY;
    // The neighbours are the nearest corners at another point, so that a repeated point does not
    // leave its corner without a direction.
    c.PrevX = c.NextX = own.EndX;
    c.PrevY = c.NextY = own.EndY;
    for (size_t step = 1; step < n; ++step) {
      const auto& p = pointOf(j + n - step);
      if (p.EndX != own.EndX || p.EndY != own.EndY) {
        c.PrevX = p.EndX, c.PrevY = p.EndY;
        break;
      }
    }
    for (size_t step = 1; step < n; ++step) {
      const auto& p = pointOf(j + step);
      if (p.EndX != own.EndX || p.EndY != own.EndY) {
        c.NextX = p.EndX, c.NextY = p.EndY;
        break;
      }
    }
  }
}

float gfGetOppositeAngle(float angle) {
  return static_cast<float>(angle < kPiS ? angle + kPiD : angle - kPiD);
}

float gfGetCornerOffset(float cornerAngle, float distance) {
  const double a = cornerAngle <= kPiS ? cornerAngle : kTwoPiD - cornerAngle;
  if (static_cast<float>(a) != kPiS && a / 2 != 0) return static_cast<float>(distance / std::sin(a / 2));
  return distance;
}

bool gfBuildCutLine(VertexList& result, const VertexList& source, float toolDiam, qviCutLineType cutType) {
  if (cutType == qviCutLineType::qvCLCenter) {
    result = source.empty() ? gfEmptyVertexList() : source;
    return true;
  }
  const float half = std::fabs(toolDiam) / 2;
  return BuildOffset(result, source, cutType, [half](float alpha) { return gfGetCornerOffset(alpha, half); });
}

bool gsBuildKeepoutVertices(VertexList& result, const VertexList& source, float xDistance, float yDistance) {
  if (xDistance == 0 && yDistance == 0) {
    result = source.empty() ? gfEmptyVertexList() : source;
    return true;
  }
  BuildOffset(result, source, qviCutLineType::qvCLOutside,
              [xDistance](float alpha) { return gfGetCornerOffset(alpha, xDistance); });
  return true;
}

bool gfPointInPolyGon(const VertexList& list, float x, float y, float offsetX, float offsetY,
                      float allowance) {
  if (allowance != 0) {
    VertexList grown;
    gfBuildCutLine(grown, list, 2 * allowance, qviCutLineType::qvCLOutside);
    return gfPointInVertices(grown, x, y, offsetX, offsetY);
  }
  return gfPointInVertices(list, x, y, offsetX, offsetY);
}

namespace {

// The fill, for either kind of cancel flag; the flag is read through the caller's reference.
template <typename Flag>
void FillHatch(const Flag& cancel, platform::DrawingSurface& surface, bool toScreen, float spacing,
               VertexList& list, float offsetX, float offsetY, int32_t color, bool xFlipped, bool yFlipped) {
  if (!(spacing > 0)) return;
  const bool fixedColor = State().fixedColorDraw;
  const platform::FillStyle savedStyle = surface.FillStyle();
  const int32_t savedFill = surface.FillColor();
  if (savedStyle != platform::FillStyle::Solid) surface.SetFillStyle(platform::FillStyle::Solid);
  if (!fixedColor) {
    if (surface.FillColor() != color) surface.SetFillColor(color);
    if (surface.ForeColor() != color) surface.SetForeColor(color);
  }
  int32_t steps = 0;
  PolyGonEdgeWalk walk(list, offsetX, offsetY, true);
  for (PolyGonEdge edge; walk.Next(edge);) {
    const int32_t i = edge.Index;
    auto& v = list[static_cast<size_t>(i)];
    const float curX = edge.FromX, curY = edge.FromY, tx = edge.ToX, ty = edge.ToY;
    const bool arc = edge.IsArc();
    const double dx = static_cast<double>(tx) - curX, dy = static_cast<double>(ty) - curY;
    const double len = std::hypot(dx, dy);
    const float theta = gfGetVectorAngle(dx, dy);
    const double s = std::sin(static_cast<double>(theta));
    const double m = s == 0 ? spacing : 0.9 * std::fabs(spacing / s);
    if (arc) {
      if (v.CenterSide == 0) v.CenterSide = gfPointInPolyGon(list, v.CenterX, v.CenterY, 0, 0, 0) ? 2 : 1;
      gsDrawArc(surface, toScreen, curX, curY, offsetX + v.CenterX, offsetY + v.CenterY, tx, ty,
                v.Dir == qviRotateDirection::qvDCLKW, xFlipped, yFlipped, v.CenterSide == 2);
      ++steps;
    } else if (!(theta == 0.0f || std::fabs(theta - kPiD) <= 0.0001)) {
      auto sample = [&](double t) {
        float ox, oy;
        gsGetXYFromAngleAndRadius(t, theta, ox, oy);
        const float sx = curX + ox, sy = curY + oy;
        float nx, ny;
        if (gfGetHorizontalCrossings(list, sx, sy, offsetX, offsetY, 1, nx, ny, i) % 2 == 1) {
          if (toScreen)
            surface.Line(sx, sy, nx, sy);
          else
            gfDrawTarget(surface, false).Line(sx, sy, nx, sy, color);
        }
        ++steps;
      };
      // Samples are indexed by count so that rounding cannot stall the walk along a long edge.
      for (double k = 0; m / 2 + k * m < len; ++k) sample(m / 2 + k * m);
      sample(len - m / 2);
    }
    if (steps > 100) {
      platform::DoEvents();
      if (cancel) return;
      steps = 0;
    }
  }
  if (!fixedColor) {
    surface.SetFillStyle(savedStyle);
    surface.SetFillColor(savedFill);
  }
}

}  // namespace

void gsFillPolyGonHatch(const bool& cancel, platform::DrawingSurface& surface, bool toScreen, float spacing,
                        VertexList& list, float offsetX, float offsetY, int32_t color, bool xFlipped,
                        bool yFlipped) {
  FillHatch(cancel, surface, toScreen, spacing, list, offsetX, offsetY, color, xFlipped, yFlipped);
}

void gsFillPolyGonHatch(const int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                        float spacing, VertexList& list, float offsetX, float offsetY, int32_t color,
                        bool xFlipped, bool yFlipped) {
  FillHatch(cancel, surface, toScreen, spacing, list, offsetX, offsetY, color, xFlipped, yFlipped);
}

}  // namespace qsb
