// GCPolyGon: extents, measures, point tests, searches, transforms, joining and cut line.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "platform/core/conversions.h"

namespace qsb {

namespace {

using VT = qviPolyGonElementType;

constexpr float kFar = 1000000.0f;

double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

bool IsGeometryAxis(qviAxes axis) { return axis == qviAxes::qvXAxis || axis == qviAxes::qvYAxis; }

// The largest (or the smallest) stored coordinate on the axis of the ends of start, line and arc
// records (types 1 to 4); empty when the list has none.
std::optional<float> ExtremeEnd(const VertexList& vertices, qviAxes axis, bool largest) {
  std::optional<float> best;
  for (const auto& v : vertices) {
    const auto t = static_cast<int32_t>(v.VertexType);
    if (t < 1 || t > 4) continue;
    const float value = axis == qviAxes::qvXAxis ? v.EndX : v.EndY;
    if (!best || (largest ? value > *best : value < *best)) best = value;
  }
  return best;
}

qviRotateDirection Swapped(qviRotateDirection d) {
  if (d == qviRotateDirection::qvDCLKW) return qviRotateDirection::qvDCCLKW;
  if (d == qviRotateDirection::qvDCCLKW) return qviRotateDirection::qvDCLKW;
  return d;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Extents and measures

float GCPolyGon::Max(qviAxes axis) const {
  if (!IsGeometryAxis(axis)) return 0;
  const std::optional<float> best = ExtremeEnd(vertices_, axis, true);
  return best ? *best + pfGetOwnerOffset(axis) : 0;
}

float GCPolyGon::Min(qviAxes axis) const {
  if (!IsGeometryAxis(axis)) return 0;
  const std::optional<float> best = ExtremeEnd(vertices_, axis, false);
  return best ? *best + pfGetOwnerOffset(axis) : 0;
}

void GCPolyGon::psGetPolyGonBounds(float& minX, float& minY, float& maxX, float& maxY) const {
  minX = minY = kFar;
  maxX = maxY = -kFar;
  for (const auto& v : vertices_) {
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO:
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:
        minX = std::min(minX, v.EndX);
        minY = std::min(minY, v.EndY);
        maxX = std::max(maxX, v.EndX);
        maxY = std::max(maxY, v.EndY);
        break;
      default: break;
    }
  }
}

float GCPolyGon::Center(qviAxes axis) const {
  if (!IsGeometryAxis(axis)) return 0;
  float minX, minY, maxX, maxY;
  psGetPolyGonBounds(minX, minY, maxX, maxY);
  return axis == qviAxes::qvXAxis ? minX + (maxX - minX) / 2 : minY + (maxY - minY) / 2;
}

void GCPolyGon::SetCenter(qviAxes axis, float) {
  if (axis == qviAxes::qvXAxis)
    Move(-Center(axis), 0);
  else if (axis == qviAxes::qvYAxis)
    Move(0, -Center(axis));
  else
    Move(0, 0);
}

float GCPolyGon::pfGetLength() {
  if (lengthCache_ != 0) return lengthCache_;
  double sum = 0;
  float curX = 0, curY = 0, startX = 0, startY = 0;
  for (const auto& v : vertices_) {
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
        curX = startX = v.EndX;
        curY = startY = v.EndY;
        break;
      case VT::qvPGDLINETO:
      case VT::qvPGDCIRCARCTO:
        sum += Dist(curX, curY, v.EndX, v.EndY);
        curX = v.EndX;
        curY = v.EndY;
        break;
      case VT::qvPGDENDLINE:
        sum += Dist(curX, curY, startX, startY);
        curX = startX;
        curY = startY;
        break;
      default: break;
    }
  }
  lengthCache_ = static_cast<float>(sum);
  return lengthCache_;
}

float GCPolyGon::pfGetPolyGonArea() const { return gfGetPolyGonArea(vertices_); }

float GCPolyGon::Metric(qviMetric which, qviAxes axis) {
  switch (which) {
    case qviMetric::qvMEMin: return Min(axis);
    case qviMetric::qvMEMax: return Max(axis);
    case qviMetric::qvMECenter: return Center(axis);
    case qviMetric::qvMEWidth: return Max(axis) - Min(axis);
    case qviMetric::qvMELength: return pfGetLength();
    case qviMetric::qvMEArea: return pfGetPolyGonArea();
    default: return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Point tests and searches

bool GCPolyGon::PointInside(float x, float y, float allowance) const {
  return gfPointInPolyGon(vertices_, x, y, OffsetX(), OffsetY(), allowance);
}

bool GCPolyGon::pfPointInsideAt(float x, float y, float offsetX, float offsetY) const {
  return gfPointInPolyGon(vertices_, x, y, offsetX, offsetY, 0);
}

float GCPolyGon::pfGetShortestStep() const {
  double best = kFar;
  float prevX = 0, prevY = 0, startX = 0, startY = 0;
  for (const auto& v : vertices_) {
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
        prevX = startX = v.EndX;
        prevY = startY = v.EndY;
        break;
      case VT::qvPGDLINETO:
        best = std::min(best, Dist(prevX, prevY, v.EndX, v.EndY));
        prevX = v.EndX;
        prevY = v.EndY;
        break;
      case VT::qvPGDENDLINE:
        best = std::min(best, Dist(prevX, prevY, startX, startY));
        prevX = startX;
        prevY = startY;
        break;
      default: break;
    }
  }
  return static_cast<float>(best);
}

float GCPolyGon::pfGetLongestStep() const {
  double best = 0;
  const int32_t ub = gfUpperBound(vertices_);
  for (int32_t i = 2; i <= ub; ++i) {
    const auto& v = vertices_[static_cast<size_t>(i)];
    const auto& prev = vertices_[static_cast<size_t>(i - 1)];
    if (v.VertexType == VT::qvPGDLINETO)
      best = std::max(best, Dist(prev.EndX, prev.EndY, v.EndX, v.EndY));
    else if (v.VertexType == VT::qvPGDENDLINE)
      best = std::max(best, Dist(prev.EndX, prev.EndY, vertices_[1].EndX, vertices_[1].EndY));
  }
  return static_cast<float>(best);
}

int32_t GCPolyGon::FindVertex(float x, float y) const {
  float radius;
  if (viewScale_ > 0 && viewScale_ < 0.1f)
    radius = 2 * viewScale_;
  else
    radius = std::max(pfGetShortestStep() / 10, 0.05f);
  const float ox = OffsetX(), oy = OffsetY();
  int32_t found = 0;
  double best = kFar;
  for (int32_t i = 1; i <= gfUpperBound(vertices_); ++i) {
    const auto& v = vertices_[static_cast<size_t>(i)];
    if (v.VertexType != VT::qvPGDStartAt && v.VertexType != VT::qvPGDLINETO &&
        v.VertexType != VT::qvPGDCIRCARCTO)
      continue;
    const float px = v.EndX + ox, py = v.EndY + oy;
    if (std::fabs(px - x) > radius || std::fabs(py - y) > radius) continue;
    const double d = Dist(x, y, px, py);
    if (d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

int32_t GCPolyGon::FindLine(float x, float y, float& lineX, float& lineY) const {
  const int32_t slot = gfFindPolyGonLine(vertices_, x, y, OffsetX(), OffsetY(), lineX, lineY);
  return slot > 1 ? slot : 0;
}

int32_t GCPolyGon::HasSegment(float startX, float startY, float endX, float endY) const {
  auto same = [](float a, float b) { return std::fabs(a - b) <= 0.0005f; };
  auto matches = [&](float ax, float ay, float bx, float by) {
    return (same(ax, startX) && same(ay, startY) && same(bx, endX) && same(by, endY)) ||
           (same(ax, endX) && same(ay, endY) && same(bx, startX) && same(by, startY));
  };
  bool haveStart = false;
  float listStartX = 0, listStartY = 0, curX = 0, curY = 0;
  for (int32_t i = 1; i <= gfUpperBound(vertices_); ++i) {
    const auto& v = vertices_[static_cast<size_t>(i)];
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
        if (!haveStart) {
          listStartX = v.EndX;
          listStartY = v.EndY;
          haveStart = true;
        }
        curX = v.EndX;
        curY = v.EndY;
        break;
      case VT::qvPGDLINETO:
        if (matches(curX, curY, v.EndX, v.EndY)) return i - 1;
        curX = v.EndX;
        curY = v.EndY;
        break;
      case VT::qvPGDENDLINE:
        if (matches(curX, curY, listStartX, listStartY)) return i - 1;
        curX = listStartX;
        curY = listStartY;
        break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:
      case VT::qvPGDELLIPARCTO:
        curX = v.EndX;
        curY = v.EndY;
        break;
      default: break;
    }
  }
  return 0;
}

bool GCPolyGon::pfFindSelectedVertexAt(float x, float y, float offsetX, float offsetY, float& pointX,
                                       float& pointY, int32_t& index) const {
  for (int32_t i = 1; i <= gfUpperBound(vertices_); ++i) {
    const auto& v = vertices_[static_cast<size_t>(i)];
    if (v.VertexType != VT::qvPGDStartAt && v.VertexType != VT::qvPGDLINETO) continue;
    if (!v.Selected) continue;
    const float px = v.EndX + offsetX, py = v.EndY + offsetY;
    if (std::fabs(px - x) <= viewScale_ && std::fabs(py - y) <= viewScale_) {
      pointX = px;
      pointY = py;
      index = i;
      return true;
    }
  }
  return false;
}

namespace {

// Twice the signed area of the closed contours (positive counter-clockwise): the chords by the
// shoelace sum, each arc adding the signed segment between its chord and itself.
double TwiceSignedArea(const VertexList& list) {
  constexpr double kTwoPi = 2 * kPiExact;
  double sum = 0;
  PolyGonEdgeWalk walk(list, true);
  for (PolyGonEdge e; walk.Next(e);) {
    sum += double(e.FromX) * e.ToY - double(e.ToX) * e.FromY;
    if (!e.IsArc()) continue;
    const auto& v = list[static_cast<size_t>(e.Index)];
    const double ax = e.FromX - double(v.CenterX), ay = e.FromY - double(v.CenterY);
    const double bx = e.ToX - double(v.CenterX), by = e.ToY - double(v.CenterY);
    double sweep = std::atan2(by, bx) - std::atan2(ay, ax);  // counter-clockwise sweep in (0, 2 pi]
    while (sweep <= 1e-12) sweep += kTwoPi;
    while (sweep > kTwoPi) sweep -= kTwoPi;
    if (v.Dir == qviRotateDirection::qvDCLKW) sweep -= kTwoPi;  // the clockwise way round
    if (v.Dir == qviRotateDirection::qvDCLKW && sweep == 0) sweep = -kTwoPi;
    const double r2 = ax * ax + ay * ay;
    sum += r2 * (sweep - std::sin(sweep));
  }
  return sum;
}

}  // namespace

qviRotateDirection GCPolyGon::VertexDir() const {
  if (!pfIsClosed()) return qviRotateDirection::qvDNone;
  // Counter-clockwise exactly when the enclosed area lies to the left, whatever the outline's
  // width or the kind of its first edge.
  return TwiceSignedArea(vertices_) > 0 ? qviRotateDirection::qvDCCLKW : qviRotateDirection::qvDCLKW;
}

// ---------------------------------------------------------------------------------------------
// Transforms

void GCPolyGon::Move(float shiftX, float shiftY) {
  gsMoveVertices(vertices_, shiftX, shiftY);
  if (polyDefIndex_ <= 0) return;
  auto& tables = State().gencam;
  if (polyDefIndex_ >= static_cast<int32_t>(tables.polyDefs.size())) return;
  const auto& def = tables.polyDefs[static_cast<size_t>(polyDefIndex_)];
  if (!(def.FirstElement < def.LastElement)) return;
  // Every point the definition names moves once, however many elements name it; the origin
  // (point 0) is shared by everything and never moves.
  std::set<int32_t> moved;
  for (int32_t e = def.FirstElement; e <= def.LastElement; ++e) {
    if (e <= 0 || e >= static_cast<int32_t>(tables.polyDefElements.size())) return;
    const auto& el = tables.polyDefElements[static_cast<size_t>(e)];
    const auto kind = static_cast<VT>(el.Kind);
    std::vector<int32_t> points;
    if (kind == VT::qvPGDStartAt || kind == VT::qvPGDLINETO)
      points = {el.Point};
    else if (kind == VT::qvPGDCIRCARCTO)
      points = {el.Point, el.Point2};
    else if (kind == VT::qvPGDENDCIRCARC)
      points = {el.Point};
    for (int32_t p : points) {
      if (p <= 0 || p >= static_cast<int32_t>(tables.points.size()) || !moved.insert(p).second) continue;
      tables.points[static_cast<size_t>(p)].X += shiftX;
      tables.points[static_cast<size_t>(p)].Y += shiftY;
    }
  }
}

void GCPolyGon::MirrorVertices(bool topToBottom) {
  for (auto& v : vertices_) {
    float& end = topToBottom ? v.EndY : v.EndX;
    float& centre = topToBottom ? v.CenterY : v.CenterX;
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO:
      case VT::qvPGDENDLINE: end = -end; break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:  // the closing arc mirrors with the rest of the outline
        end = -end;
        centre = -centre;
        v.Dir = Swapped(v.Dir);
        break;
      default: break;
    }
  }
}

void GCPolyGon::fsMirrorTopToBottom() { MirrorVertices(true); }
void GCPolyGon::fsMirrorLeftToRight() { MirrorVertices(false); }

void GCPolyGon::psSwapPolyGonXY() {
  gsSwapVerticesXY(vertices_, 1, gfUpperBound(vertices_), true);
  // The transposition reverses every arc, the closing one included.
  for (auto& v : vertices_)
    if (v.VertexType == VT::qvPGDENDCIRCARC) v.Dir = Swapped(v.Dir);
}

void GCPolyGon::psShiftVertices(float dx, float dy) {
  for (auto& v : vertices_) {
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO:
      case VT::qvPGDENDLINE:
        v.EndX += dx;
        v.EndY += dy;
        break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:  // the closing arc moves with the rest of the outline
        v.EndX += dx;
        v.EndY += dy;
        v.CenterX += dx;
        v.CenterY += dy;
        break;
      default: break;
    }
  }
}

void GCPolyGon::psTruncateVertices(int32_t count) {
  if (count >= 0 && count < gfUpperBound(vertices_)) {
    vertices_.resize(static_cast<size_t>(count) + 1);
    GeometryChanged();
  }
}

bool GCPolyGon::Resize(float resizeValue) {
  const int32_t count = VertexCount();
  const int32_t ub = gfUpperBound(vertices_);
  // Only outlines of straight steps can be scaled step by step.
  for (const auto& v : vertices_) {
    const auto t = v.VertexType;
    if (t != VT::qvPGDStartAt && t != VT::qvPGDLINETO && t != VT::qvPGDENDLINE &&
        t != qviPolyGonElementType{})
      return false;
  }
  if (count < 2) return false;
  const float longest = pfGetLongestStep();
  if (longest <= 0) return false;
  if (resizeValue < 0 && -resizeValue > longest / 2) return false;

  float minX, minY, maxX, maxY;
  psGetPolyGonBounds(minX, minY, maxX, maxY);
  const double midX = minX + (maxX - minX) / 2.0, midY = minY + (maxY - minY) / 2.0;

  struct Entry {
    float px = 0, py = 0, x = 0, y = 0, nx = 0, ny = 0;
  };
  std::vector<Entry> table(static_cast<size_t>(count) + 1);
  auto entry = [&](int32_t k) -> Entry* {
    return k >= 1 && k <= count ? &table[static_cast<size_t>(k)] : nullptr;
  };
  for (int32_t k = 1; k <= ub; ++k) {
    const auto& v = vertices_[static_cast<size_t>(k)];
    if (v.VertexType == VT::qvPGDStartAt) {
      if (auto* e = entry(k)) e->x = v.EndX, e->y = v.EndY;
    } else if (v.VertexType == VT::qvPGDLINETO) {
      if (auto* e = entry(k)) {
        e->x = v.EndX, e->y = v.EndY;
        e->px = vertices_[static_cast<size_t>(k - 1)].EndX;
        e->py = vertices_[static_cast<size_t>(k - 1)].EndY;
      }
      if (auto* e = entry(k - 1)) e->nx = v.EndX, e->ny = v.EndY;
    } else if (v.VertexType == VT::qvPGDENDLINE) {
      if (auto* e = entry(k - 1)) {
        e->nx = vertices_[1].EndX, e->ny = vertices_[1].EndY;
        table[1].px = e->x, table[1].py = e->y;
      }
    }
  }
  const double factor = resizeValue / static_cast<double>(longest) + 1;
  std::vector<float> newX(static_cast<size_t>(count) + 1), newY(static_cast<size_t>(count) + 1);
  newX[1] = table[1].x;
  newY[1] = table[1].y;
  auto round5 = [](float v) { return static_cast<float>(platform::RoundHalfEven(v * 100000.0) / 100000.0); };
  for (int32_t k = 1; k < count; ++k) {
    const auto& e = table[static_cast<size_t>(k)];
    const double dx = static_cast<double>(e.nx) - e.x, dy = static_cast<double>(e.ny) - e.y;
    float ox, oy;
    gsGetXYFromAngleAndRadius(std::hypot(dx, dy) * factor, gfGetVectorAngle(dx, dy), ox, oy);
    newX[static_cast<size_t>(k) + 1] = newX[static_cast<size_t>(k)] + round5(ox);
    newY[static_cast<size_t>(k) + 1] = newY[static_cast<size_t>(k)] + round5(oy);
  }
  for (int32_t k = 1; k <= count; ++k) {
    vertices_[static_cast<size_t>(k)].EndX = newX[static_cast<size_t>(k)];
    vertices_[static_cast<size_t>(k)].EndY = newY[static_cast<size_t>(k)];
  }
  // An outline closed by repeating its start point keeps its last point on the start.
  if (ub == count + 1 && vertices_[static_cast<size_t>(ub)].VertexType == VT::qvPGDLINETO) {
    vertices_[static_cast<size_t>(ub)].EndX = newX[1];
    vertices_[static_cast<size_t>(ub)].EndY = newY[1];
  }
  psGetPolyGonBounds(minX, minY, maxX, maxY);
  const float shiftX = static_cast<float>(midX - (minX + (maxX - minX) / 2.0));
  const float shiftY = static_cast<float>(midY - (minY + (maxY - minY) / 2.0));
  for (int32_t k = 1; k <= ub; ++k) {
    auto& v = vertices_[static_cast<size_t>(k)];
    if (v.VertexType == VT::qvPGDENDLINE) continue;
    v.EndX += shiftX;
    v.EndY += shiftY;
  }
  GeometryChanged();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Joining pieces

namespace {

struct Contour {
  VertexList records;  // slot 0 placeholder, then the contour's records
  float startX = 0, startY = 0, endX = 0, endY = 0;
};

int32_t FindGCPoint(float x, float y) {
  if (x == 0 && y == 0) return 0;
  const auto& points = State().gencam.points;
  for (size_t i = 1; i < points.size(); ++i)
    if (std::fabs(points[i].X - x) < 0.0000001f && std::fabs(points[i].Y - y) < 0.0000001f)
      return static_cast<int32_t>(i);
  return 0;
}

}  // namespace

bool GCPolyGon::FixContinuity() {
  std::vector<Contour> contours;
  for (int32_t i = 1; i <= gfUpperBound(vertices_); ++i) {
    const auto& v = vertices_[static_cast<size_t>(i)];
    if (v.VertexType == VT::qvPGDStartAt) {
      Contour c;
      c.records = gfEmptyVertexList();
      c.records.push_back(v);
      c.startX = c.endX = v.EndX;
      c.startY = c.endY = v.EndY;
      contours.push_back(std::move(c));
    } else if (!contours.empty()) {
      auto& c = contours.back();
      c.records.push_back(v);
      if (v.VertexType == VT::qvPGDENDLINE) {
        c.endX = c.startX;
        c.endY = c.startY;
      } else {
        c.endX = v.EndX;
        c.endY = v.EndY;
      }
    }
  }
  if (contours.size() < 2) return false;

  auto near = [](float a, float b) { return std::fabs(a - b) < 0.00001f; };
  std::vector<bool> taken(contours.size(), false);
  std::vector<size_t> order{0};
  taken[0] = true;
  float curX = contours[0].endX, curY = contours[0].endY;
  bool progress = true;
  while (progress) {
    progress = false;
    for (size_t j = 1; j < contours.size(); ++j) {
      if (taken[j]) continue;
      auto& c = contours[j];
      if (near(c.startX, curX) && near(c.startY, curY)) {
        curX = c.endX;
        curY = c.endY;
      } else if (near(c.endX, curX) && near(c.endY, curY)) {
        // A piece that ends where the path stands is taken the other way round. Its end is
        // tested whenever its start does not match (also when only the start's X agrees).
        gsReverseVertices(c.records);
        curX = c.startX;
        curY = c.startY;
      } else {
        continue;
      }
      taken[j] = true;
      order.push_back(j);
      progress = true;
      break;
    }
  }
  if (order.size() != contours.size()) return false;

  VertexList joined = gfEmptyVertexList();
  for (size_t n = 0; n < order.size(); ++n) {
    const auto& recs = contours[order[n]].records;
    for (size_t r = n == 0 ? 1 : 2; r < recs.size(); ++r) joined.push_back(recs[r]);
  }
  vertices_ = std::move(joined);
  GeometryChanged();

  auto& tables = State().gencam;
  const int32_t ub = gfUpperBound(vertices_);
  if (polyDefIndex_ >= 1 && polyDefIndex_ < static_cast<int32_t>(tables.polyDefs.size())) {
    auto& def = tables.polyDefs[static_cast<size_t>(polyDefIndex_)];
    if (def.FirstElement < def.LastElement && def.LastElement - def.FirstElement >= ub &&
        def.FirstElement + ub - 1 < static_cast<int32_t>(tables.polyDefElements.size())) {
      def.LastElement = def.FirstElement + ub - 1;
      for (int32_t k = 1; k <= ub; ++k) {
        const auto& v = vertices_[static_cast<size_t>(k)];
        auto& el = tables.polyDefElements[static_cast<size_t>(def.FirstElement + k - 1)];
        el.Kind = static_cast<int32_t>(v.VertexType);
        el.Direction = static_cast<int32_t>(v.Dir);
        el.Point = FindGCPoint(v.EndX, v.EndY);
        el.Point2 = FindGCPoint(v.CenterX, v.CenterY);
        el.Point3 = FindGCPoint(v.Focus2X, v.Focus2Y);
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Cut line

void GCPolyGon::SetCutLine(qviCutLineType cutType, float toolDiam, bool value) {
  if (value) {
    cutLineValid_ = gfBuildCutLine(cutLineVertices_, vertices_, toolDiam, cutType);
  } else {
    cutLineVertices_ = gfEmptyVertexList();
    cutLineValid_ = false;
  }
}

float GCPolyGon::CutLineVertexLoc(qviAxes axis, int32_t index) const {
  if (index < 0 || index > gfUpperBound(cutLineVertices_) || !IsGeometryAxis(axis)) return 0;
  const auto& v = cutLineVertices_[static_cast<size_t>(index)];
  return (axis == qviAxes::qvXAxis ? v.EndX : v.EndY) + pfGetOwnerOffset(axis);
}

// ---------------------------------------------------------------- angle helpers

void GCPolyGon::psGetBisector(float x0, float y0, float x1, float y1, float x2, float y2, float& angle,
                              float& bisector) {
  constexpr double kPi = 3.14159265358979323846;
  const double a1 = std::atan2(static_cast<double>(y1) - y0, static_cast<double>(x1) - x0);
  const double a2 = std::atan2(static_cast<double>(y2) - y0, static_cast<double>(x2) - x0);
  angle = static_cast<float>(std::fabs(a2 - a1));
  double half = (a1 + a2) / 2;
  while (half < 0) half += 2 * kPi;
  while (half >= 2 * kPi) half -= 2 * kPi;
  bisector = static_cast<float>(half);
}

float GCPolyGon::pfGetMiterDistance(float angle, float distance) {
  constexpr double kPi = 3.14159265358979323846;
  double folded = std::fmod(std::fabs(static_cast<double>(angle)), 2 * kPi);
  if (folded > kPi) folded = 2 * kPi - folded;
  const double sine = std::sin(folded / 2);
  if (folded == 0 || std::fabs(folded - kPi) < 1e-12 || sine == 0) return distance;
  return static_cast<float>(distance / sine);
}

}  // namespace qsb
