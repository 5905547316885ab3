// What a layer derives from its traces: the polyline table, trace lengths, the trace searches
// at a point, across a line and at corners, the shorts between the two highlighted nets, the
// count of draw records and a polygon outline drawn into the layer.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr int32_t kRemovedFrom = 268435455;  // pen codes from here on are removed records

void Put(float* out, float value) {
  if (out) *out = value;
}

bool Between(float v, float a, float b) { return (v >= a && v <= b) || (v >= b && v <= a); }

}  // namespace

// ---------------------------------------------------------------- polylines

void Layer::psBuildPolyLineTable() {
  // Entry 0 is a blank lead record, so back() is valid from the first record on. A move opens an
  // entry; a draw joins the last entry only while the aperture in force is the one that entry was
  // opened with. With a select of A at 0, a move at 1, draws at 2 and 3, a select of B at 4 and a
  // draw at 5, the table gets A with 1, 2, 3 and B with 5.
  polyLineTable_.assign(1, PolyLineRecord{});
  polyLineTable_.reserve(101);
  int32_t aperture = 0;
  for (int32_t i = 0; i <= UpperBound(lines_); ++i) {
    const int32_t code = lines_[static_cast<size_t>(i)].Pen;
    if (code == pen::kMove) {
      polyLineTable_.push_back(PolyLineRecord{aperture, {i}});
    } else if (code == pen::kDraw) {
      if (polyLineTable_.back().ApertureCode == aperture)
        polyLineTable_.back().Records.push_back(i);
      else
        polyLineTable_.push_back(PolyLineRecord{aperture, {i}});
    } else if (code >= 8001 && code <= 8191) {
      polyLineTable_.back().Records.push_back(i);
    } else if (pen::IsApertureSelect(code)) {
      aperture = code;
    }
  }
}

// ---------------------------------------------------------------- lengths and counts

float Layer::TraceLength(int32_t netID) {
  // The list is brought up to date first: a stale list would measure records that have moved.
  if (indexListsStale_) psBuildPadTraceIndex();
  double length = 0.0;
  float curX = 0.0f, curY = 0.0f;
  for (const int32_t i : traceList_) {
    if (i < 0 || i > UpperBound(lines_)) continue;
    const LineRecord& r = lines_[static_cast<size_t>(i)];
    if (r.Pen != pen::kDraw && r.Pen != pen::kMove) continue;
    // A draw on another net adds nothing but still moves the current point, since the next segment
    // starts where it ended. After a move to (1, 1), a draw of the net to (4, 5) adds hypot(3, 4)
    // = 5.
    if (r.Pen == pen::kDraw && r.NetID == netID) length += std::hypot(r.X - curX, r.Y - curY);
    curX = r.X;
    curY = r.Y;
  }
  return static_cast<float>(length);
}

int32_t Layer::pfCountDrawRecords() const {
  int32_t count = 0;
  for (const LineRecord& r : lines_)
    if (r.Pen == pen::kDraw) ++count;
  return count;
}

// ---------------------------------------------------------------- trace searches

bool Layer::LineThruPoint(float x, float y, float diameter, float* traceWidth, float* xs, float* ys,
                          float* xe, float* ye) {
  // The search takes a radius, so the diameter is halved. Its find is read from the shared hit
  // record and copied out at once, before another search can overwrite it; on a miss the caller's
  // outputs stay as they were.
  if (gfFindTraceThroughPoint(lines_, x, y, board_, nullptr, diameter / 2) == 0) return false;
  const HitRecord& hit = LayersState().hit;
  Put(traceWidth, hit.TraceWidth);
  Put(xs, hit.SegStartX);
  Put(ys, hit.SegStartY);
  Put(xe, hit.SegEndX);
  Put(ye, hit.SegEndY);
  return true;
}

bool Layer::FindTraceIntersept(float x, float y, float& xIntercept, float& yIntercept, float& traceWidth,
                               int32_t& netID, float* xs, float* ys, float* xe, float* ye) {
  // Unlike LineThruPoint, this searches with a radius of 0 and marks the hit as Kind 1 in the
  // shared record.
  if (gfFindTraceThroughPoint(lines_, x, y, board_, nullptr, 0.0f) == 0) return false;
  HitRecord& hit = LayersState().hit;
  hit.Kind = 1;
  xIntercept = hit.HitX;
  yIntercept = hit.HitY;
  traceWidth = hit.TraceWidth;
  netID = pen::NetOf(hit.HitNet);
  Put(xs, hit.SegStartX);
  Put(ys, hit.SegStartY);
  Put(xe, hit.SegEndX);
  Put(ye, hit.SegEndY);
  return true;
}

bool Layer::FindCrossingLine(float xs, float ys, float xe, float ye, float* traceWidth, float* xls,
                             float* yls, float* xle, float* yle) {
  if (indexListsStale_) psBuildPadTraceIndex();
  if (gfFindCrossingTrace(lines_, traceList_, xs, ys, xe, ye, board_, nullptr) == 0) return false;
  HitRecord& hit = LayersState().hit;
  hit.Kind = 1;
  Put(traceWidth, hit.TraceWidth);
  Put(xls, hit.SegStartX);
  Put(yls, hit.SegStartY);
  Put(xle, hit.SegEndX);
  Put(yle, hit.SegEndY);
  return true;
}

bool Layer::FindTraceCornerOnNet(float x, float y, float searchRadius, float& xCorner, float& yCorner,
                                 int32_t netID) {
  if (indexListsStale_) psBuildPadTraceIndex();
  // The corner goes into locals first, so xCorner and yCorner change only when one is found.
  float cx = 0, cy = 0;
  if (gfFindTraceCorner(lines_, traceList_, x, y, searchRadius, cx, cy, netID) == 0) return false;
  xCorner = cx;
  yCorner = cy;
  return true;
}

bool Layer::FindTraceCorner(float x, float y, float searchRadius, float& xCorner, float& yCorner) {
  return FindTraceCornerOnNet(x, y, searchRadius, xCorner, yCorner, 0);
}

int32_t Layer::FindTraceCornerNetID(float x, float y, float searchRadius) {
  float cx = 0, cy = 0;
  return FindTraceCornerOnNet(x, y, searchRadius, cx, cy, 0) ? LayersState().hit.HitNet : 0;
}

// ---------------------------------------------------------------- shorts

int32_t Layer::ShortsCount(float maxShortSeparation, float excludeMultipleInRadius) {
  // A search runs when a separation strictly between 0.001 and 1.0 differs from the stored one, or
  // when this layer has no result yet; a value outside that range leaves the stored one in force.
  // The exclusion radius is renewed only together with the separation: 0.01 with a radius of 0
  // gives 5 * 0.01 = 0.05.
  LayerModuleState& s = LayersState();
  if (maxShortSeparation > 0.001f && maxShortSeparation < 1.0f && maxShortSeparation != s.shortSeparation) {
    s.shortSeparation = maxShortSeparation;
    s.shortExclusionRadius =
        excludeMultipleInRadius != 0.0f ? excludeMultipleInRadius : 5 * maxShortSeparation;
    pfSearchShorts();
  } else if (!shortsComputed_) {
    pfSearchShorts();
  }
  return shortsCount_;
}

void Layer::ShortGet(int32_t index, float& x1, float& y1, float& x2, float& y2) const {
  // Indexes count from 1 while the vector counts from 0. Outside the range the outputs are left as
  // they are.
  if (index < 1 || static_cast<size_t>(index) > shorts_.size()) return;
  const ShortRecord& r = shorts_[static_cast<size_t>(index) - 1];
  x1 = r.X1;
  y1 = r.Y1;
  x2 = r.X2;
  y2 = r.Y2;
}

bool Layer::pfSearchShorts() {
  // Needs both highlighted nets and loaded artwork; otherwise the earlier count and list stay, and
  // shortsComputed_ is left as it was.
  if (!highlight_[0].Valid || !highlight_[1].Valid || !loaded_) return false;
  LayerModuleState& s = LayersState();
  if (s.shortExclusionRadius == 0.0f) s.shortExclusionRadius = 0.2f;
  const float radius = s.shortExclusionRadius;
  // The small margin lets a gap equal to the separation count in spite of float rounding.
  const float limit = s.shortSeparation + 0.00001f;
  std::vector<ShortRecord> found;
  // A find is dropped when its second-net point lies in a box of this radius around the first
  // point of a record already kept, so one narrow gap is not reported again for each vertex along
  // it.
  auto repeats = [&](float net2X, float net2Y) {
    for (const ShortRecord& r : found)
      if (std::fabs(r.X1 - net2X) <= radius && std::fabs(r.Y1 - net2Y) < radius) return true;
    return false;
  };
  float p0x = 0.0f, p0y = 0.0f;
  for (const int32_t i : highlight_[0].List) {
    if (i < 0 || i > UpperBound(lines_)) continue;
    const LineRecord& r = lines_[static_cast<size_t>(i)];
    if (r.Pen < pen::kDraw || r.Pen > pen::kFlash) continue;
    if (r.X != 0.0f && r.Y != 0.0f) {
      float nx = 0, ny = 0;
      if (pfNearestOtherNetPoint(r.X, r.Y, nx, ny, r.NetID) <= limit && !repeats(nx, ny))
        found.push_back(ShortRecord{r.X, r.Y, nx, ny});
      if (r.Pen == pen::kDraw) {
        float fx = 0, fy = 0;
        // Both ends may be far from the other net while the middle is close, so a draw is also
        // checked along its length, from the previous record's point. Without a find the call
        // returns the separation itself and the strict comparison fails.
        if (pfNearestPointBesideSegment(p0x, p0y, r.X, r.Y, nx, ny, fx, fy, r.NetID) < s.shortSeparation &&
            !repeats(nx, ny))
          found.push_back(ShortRecord{nx, ny, fx, fy});
      }
    }
    p0x = r.X;
    p0y = r.Y;
  }
  shortsCount_ = static_cast<int32_t>(found.size());
  // The list keeps one blank record when nothing is found, so shortsCount_, not the size of
  // shorts_, tells how many there are.
  if (found.empty()) found.push_back(ShortRecord{});
  shorts_ = std::move(found);
  shortsComputed_ = true;
  return shortsCount_ > 0;
}

float Layer::pfNearestOtherNetPoint(float x, float y, float& foundX, float& foundY, int32_t net) const {
  // best starts at the limit and shrinks with each find; 1000000 comes back when nothing lies
  // within it. A record is tested by its own point when both offsets are within best, otherwise by
  // the point straight across on a horizontal or vertical draw.
  float best = LayersState().shortSeparation + 0.00001f;
  float result = 1000000.0f;
  float sx = 0.0f, sy = 0.0f;
  for (const int32_t i : highlight_[1].List) {
    if (i < 0 || i > UpperBound(lines_)) continue;
    const LineRecord& m = lines_[static_cast<size_t>(i)];
    if (m.Pen > pen::kFlash) continue;
    if (m.NetID != net) {
      const float dx = std::fabs(x - m.X), dy = std::fabs(y - m.Y);
      const bool draw = m.Pen == pen::kDraw;
      if (dx > best) {
        // For a query at (1, 1) and a draw from (0.5, 1.005) to (2, 1.005), dx = 1 is beyond a
        // limit of 0.01 but dy = 0.005 is not; x lies between the ends, so the find is (1, 1.005)
        // at 0.005.
        if (dy < best && draw && std::fabs(m.Y - sy) < 0.002f && Between(x, sx, m.X)) {
          best = result = dy;
          foundX = x;
          foundY = m.Y;
        }
      } else if (dy <= best) {
        const float d = std::hypot(dx, dy);
        if (d <= best) {
          best = result = d;
          foundX = m.X;
          foundY = m.Y;
        }
      } else if (draw && std::fabs(m.X - sx) < 0.002f && Between(y, sy, m.Y)) {
        best = result = dx;
        foundX = m.X;
        foundY = y;
      }
    }
    // The start of the next draw is kept from records of the excluded net too, or a following
    // segment would be measured from the wrong end.
    if (m.Pen == pen::kDraw || m.Pen == pen::kMove) {
      sx = m.X;
      sy = m.Y;
    }
  }
  return result;
}

float Layer::pfNearestPointBesideSegment(float sx, float sy, float ex, float ey, float& net2X, float& net2Y,
                                         float& footX, float& footY, int32_t net) const {
  const float separation = LayersState().shortSeparation;
  const bool vertical = std::fabs(ex - sx) < 0.002f;
  const bool horizontal = !vertical && std::fabs(ey - sy) < 0.002f;
  // Only segments parallel to an axis, within 0.002, are measured; a slanted or shorter one
  // returns the separation, which the caller reads as no find.
  if (!vertical && !horizontal) return separation;
  if (horizontal && (sx == 0.0f || std::fabs(ex - sx) <= 0.002f)) return separation;
  if (vertical && (sy == 0.0f || std::fabs(ey - sy) <= 0.002f)) return separation;
  float best = separation;
  for (const int32_t i : highlight_[1].List) {
    if (i < 0 || i > UpperBound(lines_)) continue;
    const LineRecord& m = lines_[static_cast<size_t>(i)];
    if (m.Pen > pen::kFlash || m.NetID == net) continue;
    if (horizontal) {
      if (std::fabs(ey - m.Y) < best && Between(m.X, sx, ex)) {
        best = std::fabs(ey - m.Y);
        net2X = m.X;
        net2Y = m.Y;
        footX = m.X;
        footY = sy;
      }
    } else if (std::fabs(ex - m.X) < best && Between(m.Y, sy, ey)) {
      best = std::fabs(ex - m.X);
      net2X = m.X;
      net2Y = m.Y;
      footX = sx;
      footY = m.Y;
    }
  }
  return best;
}

void Layer::psMarkNetsNearPoint(std::vector<bool>& flags, float x, float y, int32_t net) {
  if (indexListsStale_) psBuildPadTraceIndex();
  const float limit = LayersState().shortSeparation + 0.00001f;
  for (const int32_t i : padList_) {
    if (i < 0 || i > UpperBound(lines_)) continue;
    const LineRecord& r = lines_[static_cast<size_t>(i)];
    if (r.Pen != pen::kFlash || r.NetID >= 8388608 || r.NetID == net || r.NetID < 0) continue;
    const auto id = static_cast<size_t>(r.NetID);
    // Ids beyond the vector are passed over. Marks set by earlier calls stay, so calls for several
    // points add up.
    if (id >= flags.size() || flags[id]) continue;
    if (std::fabs(x - r.X) <= limit && std::fabs(y - r.Y) <= limit) flags[id] = true;
  }
}

void Layer::psDrawShorts(platform::DrawingSurface& surface, float minX, float minY, float maxX, float maxY) {
  if (shortsDraw_ != qviShortsDrawStyle::qvSDStandard) return;
  LayerModuleState& s = LayersState();
  if (s.shortExclusionRadius == 0.0f) s.shortExclusionRadius = 0.2f;
  const float radius = s.shortExclusionRadius;
  surface.SetDrawWidth(3);
  if (!State().fixedColorDraw) {
    const auto& colors = RenderingState().highlightColors;
    surface.SetForeColor(colors.size() > 11 ? colors[11].Screen : 255);
  }
  surface.SetFillStyle(platform::FillStyle::Transparent);
  for (int32_t k = 0; k < shortsCount_ && static_cast<size_t>(k) < shorts_.size(); ++k) {
    const ShortRecord& r = shorts_[static_cast<size_t>(k)];
    // Midpoint of the pair: X1 = 3 and X2 = 2 give 2 + 1 / 2 = 2.5. This point alone decides
    // whether the marker is drawn.
    const float mx = std::min(r.X1, r.X2) + std::fabs(r.X2 - r.X1) / 2;
    const float my = std::min(r.Y1, r.Y2) + std::fabs(r.Y2 - r.Y1) / 2;
    if (mx < minX || mx > maxX || my < minY || my > maxY) continue;
    surface.Circle(mx, my, radius);
    surface.SetDrawWidth(1);
    const float q = radius / 4;
    surface.Line(mx - q, my - q, mx + q, my + q);
    surface.Line(mx - q, my + q, mx + q, my - q);
    surface.SetDrawWidth(3);
  }
}

// ---------------------------------------------------------------- a polygon outline

void Layer::psLoadPolyGonOutline(const std::vector<PolyGonVertex>& vertices) {
  // The layer's own content goes first. A start vertex sets both the current point and the point
  // the closing line returns to, so several contours can follow one another.
  Clear();
  float curX = 0, curY = 0, startX = 0, startY = 0;
  for (const PolyGonVertex& v : vertices) {
    switch (v.VertexType) {
      case qviPolyGonElementType::qvPGDStartAt:
        curX = startX = v.EndX;
        curY = startY = v.EndY;
        break;
      case qviPolyGonElementType::qvPGDLINETO:
        pfAddLineSegment(curX, curY, v.EndX, v.EndY, 8192, 0);
        curX = v.EndX;
        curY = v.EndY;
        break;
      case qviPolyGonElementType::qvPGDCIRCARCTO:
      case qviPolyGonElementType::qvPGDENDCIRCARC:
        pfAddArc(curX, curY, v.EndX, v.EndY, v.CenterX, v.CenterY,
                 v.Dir == qviRotateDirection::qvDCCLKW ? 1 : 0, 8192, 0);
        curX = v.EndX;
        curY = v.EndY;
        break;
      case qviPolyGonElementType::qvPGDENDLINE:
        pfAddLineSegment(curX, curY, startX, startY, 8192, 0);
        curX = startX;
        curY = startY;
        break;
      default: break;  // elliptical arcs are passed over
    }
  }
}

}  // namespace qsb
