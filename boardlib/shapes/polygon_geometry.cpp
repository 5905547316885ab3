/*
 * Measures, tests, transforms and builds outlines held as lists of vertex records. A record stores
 * where an edge ends, so the routines that walk a list carry the current point along, set by a
 * start record and moved by the lines and arcs after it; a closing line leads back to that start.
 * The point test and the crossing searches share one ray test, which works from the angles of an
 * edge and of the point. The point test first tries a cheap bounding box, then counts crossings in
 * four directions and treats arcs through their chords and segments. The remaining routines find
 * extents, recognise closed lists and rectangles, move, rotate or reverse a list in place, and
 * fill a list with a rectangle.
 */
#include "boardlib/shapes/polygon_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/pick_radius.h"

namespace qsb {

namespace {

using VT = qviPolyGonElementType;

// Start value for minimum searches, and negated for maximum ones. Coordinates and distances have
// to stay below it in size, or a search keeps the start value instead of a measured one.
constexpr float kPolygonFar = 1000000.0f;

// Differences are taken in double and rounded once here, so the comparisons that follow see single
// precision values.
float S(double v) { return static_cast<float>(v); }

// The index is not checked; callers keep it between 0 and gfUpperBound.
const PolyGonVertex& At(const VertexList& list, int32_t i) { return list[static_cast<size_t>(i)]; }

double PolygonDist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The four tests are independent, not else-if pairs, because the box may start inside out: the
// first point must set both the minimum and the maximum. From an empty box, the point (3, 4) gives
// 3 .. 3 by 4 .. 4.
void Widen(float x, float y, float& minX, float& minY, float& maxX, float& maxY) {
  if (x < minX) minX = x;
  if (x > maxX) maxX = x;
  if (y < minY) minY = y;
  if (y > maxY) maxY = y;
}

// A segment seen from a point: the segment's vector, the point from the segment's start and the
// angles of both, measured once for the rays of all four directions.
struct RaySegment {
  float dx, dy, px, py, I, K;
};

RaySegment MeasureRaySegment(float x, float y, float x1, float y1, float x2, float y2) {
  RaySegment t;
  t.dx = S(static_cast<double>(x2) - x1);
  t.dy = S(static_cast<double>(y2) - y1);
  t.px = S(static_cast<double>(x) - x1);
  t.py = S(static_cast<double>(y) - y1);
  t.I = gfGetVectorAngle(t.dx, t.dy);
  t.K = gfGetVectorAngle(t.px, t.py);
  return t;
}

// Whether the ray of a direction (0 .. 3) from the point crosses the segment.
bool RayHits(const RaySegment& t, int32_t direction) {
  // Directions 0, 1, 2 and 3 look towards -X, +X, +Y and -Y. For the segment (0, 0) to (4, 4) and
  // the point (3, 1), the segment's angle is 0.785 and the point's 0.32: py = 1 lies within 0 .. 4
  // and K <= I, so direction 0 hits, and direction 2 hits likewise, while 1 and 3 miss.
  const float dx = t.dx, dy = t.dy, px = t.px, py = t.py, I = t.I, K = t.K;
  // Both ends are included, so a point level with a corner can hit the two edges that meet there.
  // The callers have to deal with that double hit.
  auto within = [](float v, float lo, float hi) { return lo <= v && v <= hi; };
  bool hit = false;
  // The quadrant of the segment's angle fixes the signs of dx and dy, and so which of 0 and the
  // difference is the lower bound given to within. An angle beyond a full turn matches no branch
  // and gives no hit.
  if (I <= kHalfPiS) {
    switch (direction) {
      case 0: hit = within(py, 0, dy) && K <= I; break;
      case 1: hit = within(py, 0, dy) && K >= I; break;
      // A point below a segment of the first quadrant has either a smaller angle than the segment
      // or one in the fourth quadrant, where angles wrap round to just under a full turn; hence
      // the two ranges.
      case 2: hit = within(px, 0, dx) && (K >= kThreeHalfPiS || K <= I); break;
      case 3: hit = within(px, 0, dx) && I <= K && K <= kHalfPiS; break;
      default: break;
    }
  } else if (I <= kPiS) {
    switch (direction) {
      case 0: hit = within(py, 0, dy) && K <= I; break;
      case 1: hit = within(py, 0, dy) && K >= I; break;
      case 2: hit = within(px, dx, 0) && K >= I; break;
      case 3: hit = within(px, dx, 0) && K <= I; break;
      default: break;
    }
  } else if (I <= kThreeHalfPiS) {
    switch (direction) {
      case 0: hit = within(py, dy, 0) && K >= I; break;
      case 1: hit = within(py, dy, 0) && K <= I; break;
      case 2: hit = within(px, dx, 0) && K >= I; break;
      case 3: hit = within(px, dx, 0) && K <= I; break;
      default: break;
    }
  } else if (I <= kTwoPiS) {
    switch (direction) {
      case 0: hit = within(py, dy, 0) && K >= I; break;
      case 1: hit = within(py, dy, 0) && K <= I; break;
      case 2: hit = within(px, 0, dx) && kThreeHalfPiS <= K && K <= I; break;
      // The mirror case of the wrap: a point above a segment of the fourth quadrant has a larger
      // angle than it, or one that has passed zero into the first quadrant.
      case 3: hit = within(px, 0, dx) && (K <= kHalfPiS || K >= I); break;
      default: break;
    }
  }
  return hit;
}

// Whether the point lies beyond the reach of every edge and arc of the list, by a margin that
// float rounding cannot cross: every vertex the four-ray test reads (the origin too when an edge
// comes before the first start), and every arc's whole circle. A point above or below that reach
// has no edge crossing for the rays that need the point between an edge's ends in Y, one left or
// right of it none for those in X, and it is in no arc's sector: the four-ray test says outside,
// without its angles. Lists with a value that is no finite number are left to the test.
bool ClearlyOutside(const VertexList& list, float x, float y, float offX, float offY) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  return gfOutsideVertexReach(gfVertexReach(list, offX, offY), x, y);
}

// How the four-ray test treats a point between an arc and its chord: answered by the arc's side
// (an undecided side decided on the spot), or not at all, every arc being taken as its chord.
enum class ArcSegments { kAnswer, kChords };

// The point halfway along the arc from the start to the end about the centre, in its direction
// (a start equal to the end is the full circle).
void ArcMidpoint(float startX, float startY, float endX, float endY, float centerX, float centerY,
                 qviRotateDirection dir, double& midX, double& midY) {
  const double sx = static_cast<double>(startX) - centerX, sy = static_cast<double>(startY) - centerY;
  const double a = gfGetVectorAngle(sx, sy);
  const double b = gfGetVectorAngle(static_cast<double>(endX) - centerX, static_cast<double>(endY) - centerY);
  const bool ccw = dir == qviRotateDirection::qvDCCLKW;
  double sweep = ccw ? b - a : a - b;
  // The sweep must be positive in the arc's own direction. From angle 0 to a quarter turn,
  // counter-clockwise gives pi/2 and a middle at pi/4; clockwise gives -pi/2, which becomes 3pi/2
  // with its middle at -3pi/4. Equal angles become a full turn.
  if (sweep <= 0) sweep += kTwoPiD;
  const double mid = ccw ? a + sweep / 2 : a - sweep / 2;
  const double r = std::hypot(sx, sy);
  midX = centerX + r * std::cos(mid);
  midY = centerY + r * std::sin(mid);
}

// Declared ahead because the test and UndecidedArcSide call each other. The recursion ends after
// one level: the inner call passes kChords, under which no arc's side is asked for.
bool PointInVerticesImpl(const VertexList& list, float x, float y, float offX, float offY, ArcSegments arcs);

// The side of an undecided arc (absolute points; the list at the offset), as CenterSide gives it:
// 1 when the arc bends into the outline its arcs' chords make (its middle inside them), so that
// the segment between arc and chord lies outside, and so does the centre for any sweep; 2 when it
// bulges out of them. The centre itself cannot be tested: from half a turn on it lies in the
// arc's own segment.
int16_t UndecidedArcSide(const VertexList& list, float startX, float startY, float endX, float endY,
                         float centerX, float centerY, qviRotateDirection dir, float offX, float offY) {
  double mx, my;
  ArcMidpoint(startX, startY, endX, endY, centerX, centerY, dir, mx, my);
  return PointInVerticesImpl(list, S(mx), S(my), offX, offY, ArcSegments::kChords) ? 1 : 2;
}

// The four-ray point test.
bool PointInVerticesImpl(const VertexList& list, float x, float y, float offX, float offY, ArcSegments arcs) {
  int32_t counters[4] = {0, 0, 0, 0};
  // An edge that comes before the first start record runs from the plain origin, without the
  // offset; gfVertexReach adds that same point to its box.
  float curX = 0, curY = 0, startX = 0, startY = 0;
  const int32_t ub = gfUpperBound(list);
  // Counts the hits of one edge in the four directions. When the point shares an X or Y with the
  // corner the edge starts from, a hit can belong to the previous edge too, so it only lifts a
  // counter from 0 to 1. In the diamond (0, -2), (2, 0), (0, 2), (-2, 0), the point (0.5, 0) meets
  // corner (2, 0) through two edges towards +X, yet the counter stays at 1 and the point is
  // inside.
  auto testEdge = [&](float ex, float ey, bool distinct) {
    const RaySegment segment = MeasureRaySegment(x, y, curX, curY, ex, ey);
    for (int j = 0; j < 4; ++j) {
      if (!RayHits(segment, j)) continue;
      if (distinct)
        ++counters[j];
      else if (counters[j] == 0)
        counters[j] = 1;
    }
  };
  for (int32_t i = 0; i <= ub; ++i) {
    const auto& v = At(list, i);
    const float px = offX + v.EndX, py = offY + v.EndY;
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
        curX = startX = px;
        curY = startY = py;
        break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC: {
        const float cx = offX + v.CenterX, cy = offY + v.CenterY;
        // A point between arc and chord is on different sides of the two, so the chord's crossings
        // would give the wrong answer there. The arc's side settles it at once, whatever has been
        // counted so far.
        if (arcs == ArcSegments::kAnswer && gfPointInArcSegment(x, y, curX, curY, px, py, cx, cy, v.Dir)) {
          const int16_t side =
              v.CenterSide != 0 ? v.CenterSide : UndecidedArcSide(list, curX, curY, px, py, cx, cy, v.Dir, offX, offY);
          return side != 1;
        }
        // For other points the arc and its chord divide the plane alike, so the arc is counted as
        // a straight line to its end.
        [[fallthrough]];
      }
      case VT::qvPGDLINETO: {
        bool distinct = x != curX && y != curY;
        // The last record normally leads back to the start, so its far corner is shared with the
        // first edge and needs the same guard as its near one.
        if (i == ub) distinct = distinct && x != startX && y != startY;
        testEdge(px, py, distinct);
        curX = px;
        curY = py;
        break;
      }
      // The record's own end point is not read: the edge runs to the remembered start, and
      // ReverseContour writes zeros there.
      case VT::qvPGDENDLINE:
        testEdge(startX, startY, x != startX && y != startY);
        curX = startX;
        curY = startY;
        break;
      default: break;
    }
  }
  // An odd count in a direction means inside. The four must agree: a single even count, zero
  // included, makes the point outside.
  for (int32_t c : counters)
    if (c % 2 == 0) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Extents

bool gfAngleOnArc(float angle, float a, float b, qviRotateDirection dir) {
  // Equal angles stand for a full circle. Otherwise the arc may pass through angle 0:
  // counter-clockwise from 3pi/2 to pi/2 it holds angles from 3pi/2 up or pi/2 down, so 0 is on it
  // and pi is not. Clockwise, the two cases swap. The angles must already lie within one turn.
  if (a == b) return true;
  if (dir == qviRotateDirection::qvDCCLKW) {
    if (a <= b) return a <= angle && angle <= b;
    return angle >= a || angle <= b;
  }
  if (a <= b) return angle <= a || angle >= b;
  return b <= angle && angle <= a;
}

// The box is made of the two end points and those axis extremes of the circle that the arc passes.
// A counter-clockwise quarter from (2, 0) to (0, 2) about the origin passes angles 0 and pi/2,
// which give the maxima of 2; the end points supply the minima of 0.
void gsGetArcExtents(float startX, float startY, float endX, float endY, float centerX, float centerY,
                     qviRotateDirection dir, float& minX, float& minY, float& maxX, float& maxY) {
  minX = minY = kPolygonFar;
  maxX = maxY = -kPolygonFar;
  const double r = PolygonDist(centerX, centerY, startX, startY);
  // Brings an angle of a full turn back to 0, so that the start and end angles compare on one
  // scale.
  auto norm = [](float a) {
    double d = a;
    if (a >= kTwoPiS) d -= kTwoPiD;
    if (d < 0) d += kTwoPiD;
    return S(d);
  };
  const float a =
      norm(gfGetVectorAngle(static_cast<double>(startX) - centerX, static_cast<double>(startY) - centerY));
  const float b =
      norm(gfGetVectorAngle(static_cast<double>(endX) - centerX, static_cast<double>(endY) - centerY));
  // Ends that nearly coincide in angle are read as a whole circle, so a very short arc also gets
  // the full circle's box.
  if (std::fabs(a - b) < 0.0001f) {
    minX = S(centerX - r);
    maxX = S(centerX + r);
    minY = S(centerY - r);
    maxY = S(centerY + r);
  } else {
    if (gfAngleOnArc(0.0f, a, b, dir)) maxX = S(centerX + r);
    if (gfAngleOnArc(kHalfPiS, a, b, dir)) maxY = S(centerY + r);
    if (gfAngleOnArc(kPiS, a, b, dir)) minX = S(centerX - r);
    if (gfAngleOnArc(kThreeHalfPiS, a, b, dir)) minY = S(centerY - r);
  }
  Widen(startX, startY, minX, minY, maxX, maxY);
  Widen(endX, endY, minX, minY, maxX, maxY);
}

// Slot 0 is passed over and records are read from slot 1. With accumulate set, the box passed in
// is widened, so it must hold either earlier extents or an inside-out start box; without it, a
// list that has no points leaves the minima above the maxima.
void gsGetPolyGonExtents(const VertexList& list, float& minX, float& minY, float& maxX, float& maxY,
                         float offsetX, float offsetY, bool accumulate) {
  if (!accumulate) {
    minX = minY = kPolygonFar;
    maxX = maxY = -kPolygonFar;
  }
  float curX = 0, curY = 0;
  for (int32_t i = 1; i <= gfUpperBound(list); ++i) {
    const auto& v = At(list, i);
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO:
        Widen(S(offsetX + v.EndX), S(offsetY + v.EndY), minX, minY, maxX, maxY);
        curX = v.EndX;
        curY = v.EndY;
        break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC: {
        float a0, b0, a1, b1;
        // The arc is measured in the list's own coordinates, and the offset is added afterwards to
        // two opposite corners of its box, which is enough to widen by the whole of it.
        gsGetArcExtents(curX, curY, v.EndX, v.EndY, v.CenterX, v.CenterY, v.Dir, a0, b0, a1, b1);
        Widen(S(offsetX + a0), S(offsetY + b0), minX, minY, maxX, maxY);
        Widen(S(offsetX + a1), S(offsetY + b1), minX, minY, maxX, maxY);
        curX = v.EndX;
        curY = v.EndY;
        break;
      }
      default: break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Closing and counting

int32_t gfGetFirstStartIndex(const VertexList& list) {
  for (int32_t i = 0; i <= gfUpperBound(list); ++i)
    if (At(list, i).VertexType == VT::qvPGDStartAt) return i;
  // Zero also stands for no start record at all, so a caller that cares must look at the type of
  // the record it gets, as gfGetVertexCount does.
  return 0;
}

bool gfIsContourClosed(const VertexList& list) {
  const int32_t ub = gfUpperBound(list);
  // Fewer than four slots do not count as closed here, so a start with one arc back to itself,
  // which gfIsPolyGonClosed accepts, is refused.
  if (ub < 3) return false;
  const auto& last = At(list, ub);
  if (gfIsEndRecord(last)) return true;
  const auto& first = At(list, gfGetFirstStartIndex(list));
  return std::fabs(last.EndX - first.EndX) < 0.00001f && std::fabs(last.EndY - first.EndY) < 0.00001f;
}

int32_t gfGetVertexCount(const VertexList& list) {
  if (list.empty()) return 0;
  const int32_t first = gfGetFirstStartIndex(list);
  if (At(list, first).VertexType != VT::qvPGDStartAt) return 0;
  // A closed list's last record brings the outline back to its first corner and is not a corner of
  // its own. A rectangle from gsMakeRectVertices has its start in slot 1 and upper bound 5, so 5 -
  // 1 = 4; an open list counts its last point as well.
  return gfUpperBound(list) - first + (gfIsContourClosed(list) ? 0 : 1);
}

// Takes slot 1 as the start without searching for it, unlike gfIsContourClosed. The upper bound
// decides the test: from 4 on, an End record or matching points close the list; at exactly 2 the
// list must be a circle, one arc that ends where it starts; other sizes count as open.
bool gfIsPolyGonClosed(const VertexList& list) {
  const int32_t ub = gfUpperBound(list);
  if (ub >= 4) {
    const auto& last = At(list, ub);
    if (gfIsEndRecord(last)) return true;
    return std::fabs(last.EndX - At(list, 1).EndX) < 0.00001f &&
           std::fabs(last.EndY - At(list, 1).EndY) < 0.00001f;
  }
  if (ub == 2) {
    const auto& arc = At(list, 2);
    return arc.VertexType == VT::qvPGDCIRCARCTO && std::fabs(arc.EndX - At(list, 1).EndX) < 0.00001f &&
           std::fabs(arc.EndY - At(list, 1).EndY) < 0.00001f;
  }
  return false;
}

namespace {

// The sides and first two corners of a four-sided list; false when the list is not one
// (too long, an arc when arcs are refused, or fewer than four sides).
bool ReadQuadrilateral(const VertexList& list, bool refuseArcs, float sides[4], float& x0, float& y0,
                       float& x1, float& y1) {
  if (gfUpperBound(list) > 5) return false;
  int nSides = 0;
  // Five places, because the fourth line still stores its end at index 4 before the loop stops.
  float cornerX[5] = {}, cornerY[5] = {};
  for (int32_t i = 0; i <= gfUpperBound(list) && nSides < 4; ++i) {
    const auto& v = At(list, i);
    if (v.VertexType == VT::qvPGDStartAt) {
      cornerX[0] = v.EndX;
      cornerY[0] = v.EndY;
    } else if (v.VertexType == VT::qvPGDLINETO) {
      sides[nSides] = S(PolygonDist(cornerX[nSides], cornerY[nSides], v.EndX, v.EndY));
      ++nSides;
      cornerX[nSides] = v.EndX;
      cornerY[nSides] = v.EndY;
    } else if (v.VertexType == VT::qvPGDENDLINE) {
      // A closing line counts only as the fourth side, measured back to the first corner. After
      // fewer lines it adds nothing, and the list fails the count below.
      if (nSides == 3) {
        sides[3] = S(PolygonDist(cornerX[3], cornerY[3], cornerX[0], cornerY[0]));
        nSides = 4;
      }
    } else if (v.VertexType == VT::qvPGDCIRCARCTO && refuseArcs) {
      return false;
    }
  }
  if (nSides < 4) return false;
  x0 = cornerX[0];
  y0 = cornerY[0];
  x1 = cornerX[1];
  y1 = cornerY[1];
  return true;
}

}  // namespace

// Opposite sides must match in length, and the first side must run along an axis: its ends agree
// in X or in Y to within 0.001. A side from (0, 0) to (0, 5) passes through its equal X values.
bool gfIsAxisRectangle(const VertexList& list) {
  float sides[4] = {}, x0, y0, x1, y1;
  if (!ReadQuadrilateral(list, false, sides, x0, y0, x1, y1)) return false;
  return S(std::fabs(sides[0] - sides[2])) < 0.0001f && S(std::fabs(sides[1] - sides[3])) < 0.001f &&
         (S(std::fabs(x0 - x1)) < 0.001f || S(std::fabs(y0 - y1)) < 0.001f);
}

// The counterpart of gfIsAxisRectangle: the side tests are the same, but the first side must
// differ by at least 0.001 in both X and Y, so no list satisfies both. The outputs are written
// only on success. Width is the first side's length, height the second's, and the angle points
// from the second corner back to the first: corners (0, 0) and (3, 3) give 5pi/4.
bool gfIsRotatedRectangle(const VertexList& list, float& width, float& height, float& angle) {
  float sides[4] = {}, x0, y0, x1, y1;
  if (!ReadQuadrilateral(list, true, sides, x0, y0, x1, y1)) return false;
  if (!(S(std::fabs(sides[0] - sides[2])) < 0.0001f && S(std::fabs(sides[1] - sides[3])) < 0.001f &&
        S(std::fabs(x0 - x1)) >= 0.001f && S(std::fabs(y0 - y1)) >= 0.001f))
    return false;
  width = sides[0];
  height = sides[1];
  angle = gfGetVectorAngle(static_cast<double>(x0) - x1, static_cast<double>(y0) - y1);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Crossings and point tests

bool gfRayCrossesSegment(float x, float y, float x1, float y1, float x2, float y2, int32_t direction,
                         bool nearOnly, float& crossX, float& crossY, float nearRadius) {
  const RaySegment t = MeasureRaySegment(x, y, x1, y1, x2, y2);
  const float dx = t.dx, dy = t.dy, px = t.px, py = t.py;
  const bool hit = RayHits(t, direction);
  if (!hit) return false;
  // Rays along X keep the point's Y and solve for X. From (1, 2) towards +X, the segment (3, 0) to
  // (5, 4) has dx = 2, dy = 4 and py = 2, so the crossing is at 3 + 2 * 2 / 4 = 4. Nearly upright
  // or level segments are answered directly; the level case would otherwise divide by almost zero.
  if (direction == 0 || direction == 1) {
    crossY = y;
    if (std::fabs(dx) < 0.001f)
      crossX = x1;
    else if (std::fabs(dy) < 0.001f)
      crossX = x;
    else
      crossX = S(x1 + static_cast<double>(py) * dx / dy);
  } else {
    crossX = x;
    if (std::fabs(dx) < 0.001f)
      crossY = y;
    else if (std::fabs(dy) < 0.001f)
      crossY = y1;
    else
      crossY = S(y1 + static_cast<double>(px) * dy / dx);
  }
  // The crossing has already been written at this point, so when it proves too far away the
  // function returns false with crossX and crossY changed. The radius itself counts as too far.
  if (!nearOnly) return true;
  return PolygonDist(x, y, crossX, crossY) < nearRadius;
}

// Despite the name, directions 2 and 3 cast vertical rays. The return value is the number of edges
// crossed; the edge whose index equals skipped is neither counted nor considered for the nearest
// point.
int32_t gfGetHorizontalCrossings(const VertexList& list, float x, float y, float offsetX, float offsetY,
                                 int32_t direction, float& nearestX, float& nearestY, int32_t skipped) {
  int32_t count = 0;
  float bestX = 0, bestY = 0;
  auto consider = [&](float cx, float cy) {
    if (count == 0) {
      bestX = cx;
      bestY = cy;
    } else {
      // Nearest depends on where the ray looks: towards +X (direction 1) it is the smallest X,
      // towards -X (0) the largest, and likewise in Y for 2 and 3. Crossings at 7, 4 and 9 in
      // direction 1 leave 4.
      const bool better = (direction == 1 && cx < bestX) || (direction == 0 && cx > bestX) ||
                          (direction == 2 && cy < bestY) || (direction == 3 && cy > bestY);
      if (better) {
        bestX = cx;
        bestY = cy;
      }
    }
    ++count;
  };
  // Arcs count as their chords.
  PolyGonEdgeWalk walk(list, offsetX, offsetY, false);
  for (PolyGonEdge edge; walk.Next(edge);) {
    if (edge.Index == skipped) continue;
    float cx, cy;
    if (gfRayCrossesSegment(x, y, edge.FromX, edge.FromY, edge.ToX, edge.ToY, direction, false, cx, cy))
      consider(cx, cy);
  }
  // Without a crossing this is (0, 0), which looks like a real point, so callers must check the
  // count first.
  nearestX = bestX;
  nearestY = bestY;
  return count;
}

// Narrows down in three steps: within the circle, whose radius is taken from the end point; within
// the angles the arc sweeps; and not too near the centre. Equal start and end angles mean a full
// circle, where the first step alone decides.
bool gfPointInArcSegment(float x, float y, float startX, float startY, float endX, float endY, float centerX,
                         float centerY, qviRotateDirection dir) {
  const double r = PolygonDist(centerX, centerY, endX, endY);
  const double rho = PolygonDist(centerX, centerY, x, y);
  if (rho > r) return false;
  const float a =
      gfGetVectorAngle(static_cast<double>(startX) - centerX, static_cast<double>(startY) - centerY);
  const float b = gfGetVectorAngle(static_cast<double>(endX) - centerX, static_cast<double>(endY) - centerY);
  const float h = gfGetVectorAngle(static_cast<double>(x) - centerX, static_cast<double>(y) - centerY);
  if (a == b) return true;
  // The centre has no direction of its own, so its angle says nothing about the sector. It skips
  // the angle checks and is judged by the sweep below.
  const bool atCentre = x == centerX && y == centerY;
  double sweep;
  if (dir == qviRotateDirection::qvDCCLKW) {
    if (a > b) {
      if (h < a && h > b && !atCentre) return false;
      sweep = kTwoPiD - (static_cast<double>(a) - b);
    } else {
      if ((h < a || h > b) && !atCentre) return false;
      sweep = static_cast<double>(b) - a;
    }
  } else {
    // A clockwise arc from a smaller to a larger angle passes through 0. From 1 to 5 it covers 2pi
    // - 4 = 2.28: an angle of 3 lies in the gap and is refused, 0.5 is on the arc.
    if (a <= b) {
      if (a < h && h < b && !atCentre) return false;
      sweep = kTwoPiD - (static_cast<double>(b) - a);
    } else {
      if ((h <= a && h >= b) || atCentre)
        sweep = static_cast<double>(a) - b;
      else
        return false;
    }
  }
  // With half a turn the chord runs through the centre and the cosine below is almost zero, so
  // rounding could decide either way; the centre is accepted outright.
  if (std::fabs(sweep - kPiD) < 0.00001 && rho < 0.00001) return true;
  // The chord lies r * cos(sweep / 2) from the centre, and no point of the segment is nearer than
  // that: with radius 10 and a quarter turn, a point 5 away is refused, being under 7.07. Beyond
  // half a turn the segment contains the centre, so the limit is not applied.
  if (S(sweep) <= kPiS && rho < r * std::cos(sweep / 2)) return false;
  return true;
}

VertexReach gfVertexReach(const VertexList& list, float offX, float offY) {
  VertexReach reach;
  bool any = false, finite = true, started = false;
  auto widen = [&](double px, double py) {
    // One value that is not finite ends the loop and leaves the reach unknown, which
    // gfOutsideVertexReach answers with false.
    if (!std::isfinite(px) || !std::isfinite(py)) finite = false;
    reach.minX = std::min(reach.minX, px), reach.maxX = std::max(reach.maxX, px);
    reach.minY = std::min(reach.minY, py), reach.maxY = std::max(reach.maxY, py);
    reach.largest = std::max({reach.largest, std::fabs(px), std::fabs(py)});
    any = true;
  };
  const int32_t ub = gfUpperBound(list);
  for (int32_t i = 0; i <= ub && finite; ++i) {
    const auto& v = At(list, i);
    const float px = offX + v.EndX, py = offY + v.EndY;
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
        started = true;
        widen(px, py);
        break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC: {
        const float cx = offX + v.CenterX, cy = offY + v.CenterY;
        // The radius is taken from the arc's end, as gfPointInArcSegment takes it. Measured from
        // the start, the box could miss points that test still accepts as in the segment.
        const double r = PolygonDist(cx, cy, px, py);
        if (!started) widen(0, 0);
        widen(px, py);
        widen(cx - r, cy - r);
        widen(cx + r, cy + r);
        break;
      }
      // A closing line's own point is not used by the point test. Taking it in can only enlarge
      // the box, which may cost a full test but cannot change an answer.
      case VT::qvPGDLINETO:
      case VT::qvPGDENDLINE:
        if (!started) widen(0, 0);
        widen(px, py);
        break;
      default: break;
    }
  }
  reach.known = any && finite;
  return reach;
}

bool gfOutsideVertexReach(const VertexReach& reach, float x, float y) {
  if (!reach.known) return false;
  // The margin grows with the coordinates, as float rounding does. With a largest value of 1000
  // and the point (1500, 0) it is 0.001 + 0.0025 = 0.0035.
  const double margin = 0.001 + 1e-6 * (reach.largest + std::fabs(x) + std::fabs(y));
  return x < reach.minX - margin || x > reach.maxX + margin || y < reach.minY - margin ||
         y > reach.maxY + margin;
}

// The box can only prove a point outside. A false from it decides nothing, and the full test then
// runs.
bool gfPointInVertices(const VertexList& list, float x, float y, float offsetX, float offsetY) {
  if (ClearlyOutside(list, x, y, offsetX, offsetY)) return false;
  return PointInVerticesImpl(list, x, y, offsetX, offsetY, ArcSegments::kAnswer);
}

// Gives the codes that PointInVerticesImpl reads from CenterSide: 1 when the centre is outside the
// polygon, 2 when it is inside, and 0, undecided, for an index out of range. The record's type is
// not checked, so the caller must pass an arc.
int16_t gfDecideArcCenterSide(const VertexList& list, int32_t record) {
  if (record < 0 || record > gfUpperBound(list)) return 0;
  const auto& v = At(list, record);
  return gfPointInPolyGon(list, v.CenterX, v.CenterY, 0, 0, 0) ? 2 : 1;
}

// gfPointInPolyGon is defined with the offset builders (it grows the list for an allowance).

int32_t gfFindPolyGonLine(const VertexList& list, float x, float y, float offsetX, float offsetY,
                          float& lineX, float& lineY) {
  return gfFindPolyGonLineWithin(list, x, y, offsetX, offsetY, PickRadius(), lineX, lineY);
}

// Returns the first line in list order that comes within the radius, not the nearest one, or 0
// when none does.
int32_t gfFindPolyGonLineWithin(const VertexList& list, float x, float y, float offsetX, float offsetY,
                                float radius, float& lineX, float& lineY) {
  PolyGonEdgeWalk walk(list, offsetX, offsetY, false);
  for (PolyGonEdge edge; walk.Next(edge);) {
    if (edge.IsArc()) continue;  // only straight lines are picked
    // Nearness is measured along the four axis directions, not at right angles to the line. The
    // point (2, 1) is 0.71 from the line (0, 0) to (4, 4), but its rays meet it at distance 1, so
    // a radius of 0.8 does not pick it.
    for (int j = 0; j < 4; ++j) {
      float cx, cy;
      if (gfRayCrossesSegment(x, y, edge.FromX, edge.FromY, edge.ToX, edge.ToY, j, true, cx, cy, radius)) {
        lineX = cx;
        lineY = cy;
        return edge.Index;
      }
    }
  }
  return 0;
}

// Samples points along the straight edges instead of solving for the foot, so the result can
// exceed the true distance by about half a step. With no straight edge, it returns the start value
// of the search and leaves nearestX and nearestY untouched.
float gfGetPolyGonDistance(float x, float y, float step, const VertexList& list, float offsetX, float offsetY,
                           float& nearestX, float& nearestY) {
  double best = kPolygonFar;
  auto consider = [&](float sx, float sy) {
    const double d = PolygonDist(x, y, sx, sy);
    if (d < best) {
      best = d;
      nearestX = sx;
      nearestY = sy;
    }
    return d;
  };
  PolyGonEdgeWalk walk(list, offsetX, offsetY, false);
  for (PolyGonEdge edge; walk.Next(edge);) {
    if (edge.IsArc()) continue;  // only straight lines are measured
    const float curX = edge.FromX, curY = edge.FromY, tx = edge.ToX, ty = edge.ToY;
    const double dx = static_cast<double>(tx) - curX, dy = static_cast<double>(ty) - curY;
    const double len = std::hypot(dx, dy);
    const float theta = gfGetVectorAngle(dx, dy);
    // A step that is not positive samples only the edge's ends.
    const double n = step > 0 ? std::ceil(len / step) : 1;
    double previous = -1;
    // The samples start at the edge's first point and stop short of its end: length 10 with step 4
    // gives 0, 4 and 8. The end is considered after the loop.
    for (double k = 0; k < n; ++k) {
      float ox, oy;
      gsGetXYFromAngleAndRadius(step > 0 ? k * step : 0, theta, ox, oy);
      const double d = consider(curX + ox, curY + oy);
      // Along a straight line the distance falls and then rises, so once it grows the later
      // samples cannot be nearer. The first sample has no predecessor, which the -1 marks.
      if (previous > 0 && d > previous) break;
      previous = d;
    }
    consider(tx, ty);
  }
  return S(best);
}

// ---------------------------------------------------------------------------------------------
// Angles and segments

float gfGetAngleDifference(float& angleA, float& angleB) {
  // Changes the caller's angles: both are brought to the range -pi .. pi, with at most one full
  // turn removed at first. For 3.0 and 3.3 the second becomes -2.98; the raw difference of 5.98 is
  // then turned into 0.30.
  if (angleA > kTwoPiS) angleA = S(angleA - kTwoPiD);
  if (angleB > kTwoPiS) angleB = S(angleB - kTwoPiD);
  if (angleA > kPiS) angleA = S(angleA - kTwoPiD);
  if (angleB > kPiS) angleB = S(angleB - kTwoPiD);
  double diff = std::fabs(static_cast<double>(angleA) - angleB);
  // Directions on either side of -X differ by a little, not by nearly a full turn.
  if (diff > kPiD) diff = kTwoPiD - diff;
  return S(diff);
}

bool gfProjectPointOnLine(float x, float y, float x1, float y1, float x2, float y2, float width,
                          float& pointX, float& pointY, float tolerance) {
  float i = gfGetVectorAngle(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  float k = gfGetVectorAngle(static_cast<double>(x) - x1, static_cast<double>(y) - y1);
  const float u = gfGetAngleDifference(i, k);
  // A point at a right angle or more from the line's direction lies level with the start or behind
  // it and is refused.
  if (u >= kHalfPiS) return false;
  const double d = PolygonDist(x1, y1, x, y), len = PolygonDist(x1, y1, x2, y2);
  const double across = d * std::sin(static_cast<double>(u));
  if (d > len || std::fabs(S(across)) > width / 2 + tolerance) return false;
  float ox, oy;
  // The result is placed on the line at the point's own distance from the start. For the line (0,
  // 0) to (10, 0) with width 10, the point (3, 4) is 5 from the start and 4 across, and gives (5,
  // 0). The angle i was normalised by gfGetAngleDifference, which leaves its direction the same.
  gsGetXYFromAngleAndRadius(d, i, ox, oy);
  pointX = x1 + ox;
  pointY = y1 + oy;
  return true;
}

// Turns both segments so that the first runs from the origin along +X. The band then reaches from
// -h to len + h in X and from -h to h in Y, and plain comparisons replace slanted geometry.
bool gfSegmentCrossesBand(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float width) {
  const double turn =
      -static_cast<double>(gfGetVectorAngle(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
  const float len = S(PolygonDist(x1, y1, x2, y2));
  float qx, qy, rx, ry;
  gsRotatePointAbout(x3 - x1, y3 - y1, turn, qx, qy, 0, 0);
  gsRotatePointAbout(x4 - x1, y4 - y1, turn, rx, ry, 0, 0);
  const float h = width / 2;
  // If both ends lie beyond the same side of the band, the segment cannot touch it.
  if ((qx < -h && rx < -h) || (qx > len + h && rx > len + h) || (qy > h && ry > h) || (qy < -h && ry < -h))
    return false;
  const double v = gfGetVectorAngle(static_cast<double>(rx) - qx, static_cast<double>(ry) - qy);
  const double s = std::sin(v);
  // Where the turned segment reaches the band's middle line: |qy / s| is the way from the first
  // end to Y = 0. For a band along (0, 0) to (10, 0) of width 2 and a segment from (3, -5) to (3,
  // 5), this is X = 3, within -1 .. 11. A zero sine is handled apart, as it cannot be divided by.
  const double ax = s == 0 ? qx + std::fabs(qx) * std::cos(v) : qx + std::fabs(qy / s) * std::cos(v);
  return -h <= ax && ax <= len + h;
}

// ---------------------------------------------------------------------------------------------
// Transforms

void gsMoveVertices(VertexList& list, float dx, float dy) {
  for (auto& v : list) {
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO:
        v.EndX += dx;
        v.EndY += dy;
        break;
      // The centre is an absolute point, so it must move with the end or the arc would change its
      // radius.
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:
        v.EndX += dx;
        v.EndY += dy;
        v.CenterX += dx;
        v.CenterY += dy;
        break;
      default: break;
    }
  }
}

void gsRotateVertices(VertexList& list, double angle, float centerX, float centerY) {
  for (auto& v : list) {
    switch (v.VertexType) {
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:
        // The same fields are input and output, so gsRotatePointAbout must have read both
        // coordinates before it writes either. A rotation keeps the arc's sense, so Dir stays.
        gsRotatePointAbout(v.CenterX, v.CenterY, angle, v.CenterX, v.CenterY, centerX, centerY);
        [[fallthrough]];
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO:
        gsRotatePointAbout(v.EndX, v.EndY, angle, v.EndX, v.EndY, centerX, centerY);
        break;
      default: break;
    }
  }
}

namespace {

qviRotateDirection Opposite(qviRotateDirection d) {
  return d == qviRotateDirection::qvDCCLKW ? qviRotateDirection::qvDCLKW : qviRotateDirection::qvDCCLKW;
}

// Reverses the contour in slots [first, last] (first is its StartAt) into `out`.
void ReverseContour(const VertexList& old, int32_t first, int32_t last, VertexList& out) {
  // The new contour begins at the old start, so the old one is expected to return there. Start (0,
  // 0), lines to (4, 0) and (4, 3) and a closing line become start (0, 0), lines to (4, 3) and (4,
  // 0) and a closing line.
  const auto& start = At(old, first);
  PolyGonVertex s;
  s.VertexType = VT::qvPGDStartAt;
  s.EndX = start.EndX;
  s.EndY = start.EndY;
  out.push_back(s);
  // An End record closes back to the start: its reversal is the first edge, and the edge that
  // now leads back to the start becomes the closing record.
  const bool endClosed =
      last > first && gfIsEndRecord(At(old, last)) && At(old, last).VertexType != VT::qvPGDENDELLIPARC;
  // The edge in slot k runs from the point of slot k - 1 to its own. Reversed, it keeps its kind
  // and centre but ends at the previous record's point, so a new record mixes fields of two old
  // ones.
  for (int32_t k = last; k > first; --k) {
    const auto& v = At(old, k);
    const auto& prev = At(old, k - 1);
    PolyGonVertex n;
    n.EndX = prev.EndX;
    n.EndY = prev.EndY;
    if (k - 1 == first) {
      n.EndX = start.EndX;
      n.EndY = start.EndY;
    }
    const bool closing = endClosed && k == first + 1;
    switch (v.VertexType) {
      case VT::qvPGDLINETO:
      case VT::qvPGDENDLINE:
        n.VertexType = closing ? VT::qvPGDENDLINE : VT::qvPGDLINETO;
        if (closing) n.EndX = n.EndY = 0;
        break;
      case VT::qvPGDCIRCARCTO:
      case VT::qvPGDENDCIRCARC:
        n.VertexType = closing ? VT::qvPGDENDCIRCARC : VT::qvPGDCIRCARCTO;
        n.CenterX = v.CenterX;
        n.CenterY = v.CenterY;
        // The same arc travelled backwards turns the other way; without the flip it would become
        // the rest of the circle.
        n.Dir = Opposite(v.Dir);
        break;
      case VT::qvPGDELLIPARCTO:
      case VT::qvPGDENDELLIPARC:
        n.VertexType = closing ? VT::qvPGDENDELLIPARC : VT::qvPGDELLIPARCTO;
        n.CenterX = v.CenterX;
        n.CenterY = v.CenterY;
        n.Focus2X = v.Focus2X;
        n.Focus2Y = v.Focus2Y;
        n.Dir = Opposite(v.Dir);
        break;
      default: continue;
    }
    // The point an End record leads to is the contour's start.
    if (gfIsEndRecord(prev) && k - 1 != first) {
      n.EndX = start.EndX;
      n.EndY = start.EndY;
    }
    out.push_back(n);
  }
}

}  // namespace

void gsReverseVertices(VertexList& list) {
  const int32_t ub = gfUpperBound(list);
  // A list with fewer than two slots has no edge to turn round.
  if (ub < 1) return;
  // Built apart from the old list, because ReverseContour still reads the old records while it
  // writes the new ones.
  VertexList out;
  int32_t i = 0;
  if (At(list, 0).VertexType != VT::qvPGDStartAt) {
    out.push_back(At(list, 0));
    i = 1;
  }
  // Records before the first StartAt are kept as they stand; every contour is reversed in place.
  while (i <= ub && At(list, i).VertexType != VT::qvPGDStartAt) out.push_back(At(list, i++));
  while (i <= ub) {
    // A contour reaches up to the slot before the next start record, so outlines that follow one
    // another in a list keep their order and are reversed one by one.
    int32_t last = i;
    while (last + 1 <= ub && At(list, last + 1).VertexType != VT::qvPGDStartAt) ++last;
    ReverseContour(list, i, last, out);
    i = last + 1;
  }
  list = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Construction

namespace {

// Makes the list six slots long: the placeholder, a start at the first corner and lines to the
// other three (each corner transformed, then moved by x, y), and a sixth record left for the
// caller to close the outline with.
void PutCornerVertices(VertexList& list, const float (&cx)[4], const float (&cy)[4], float rotation,
                       int32_t mirror, float x, float y) {
  // Replaces whatever the list held, so no old centre or direction survives in the new records.
  list.assign(6, PolyGonVertex{});
  for (int k = 0; k < 4; ++k) {
    float px = cx[k], py = cy[k];
    // Rotation and mirroring come before the move, so they act about the shape's own origin and
    // not about the place it is put.
    gsTransformGCPoint(rotation, mirror, px, py);
    auto& v = list[static_cast<size_t>(k + 1)];
    v.VertexType = k == 0 ? VT::qvPGDStartAt : VT::qvPGDLINETO;
    v.EndX = px + x;
    v.EndY = py + y;
  }
}

}  // namespace

void gsMakeRectVertices(VertexList& list, float width, float height, float rotation, int32_t mirror, float x,
                        float y) {
  // For width 4 and height 2 the corners are (-2, -1), (-2, 1), (2, 1) and (2, -1), centred on the
  // origin before the transform.
  const float cx[4] = {-width / 2, -width / 2, width / 2, width / 2};
  const float cy[4] = {-height / 2, height / 2, height / 2, -height / 2};
  PutCornerVertices(list, cx, cy, rotation, mirror, x, y);
  // Closes with a line to a copy of the first corner, not with an End record. The copy is exact,
  // so the comparisons in the closing tests hold without leaning on their tolerance.
  list[5].VertexType = VT::qvPGDLINETO;
  list[5].EndX = list[1].EndX;
  list[5].EndY = list[1].EndY;
}

void gsMakeCornerRectVertices(VertexList& list, float x, float y, float x1, float y1, float x2, float y2,
                              float rotation, int32_t mirror) {
  // Sorting lets the two corners come in either order and still gives the same sequence of
  // corners, starting at the smallest X and Y.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const float cx[4] = {x1, x1, x2, x2};
  const float cy[4] = {y1, y2, y2, y1};
  PutCornerVertices(list, cx, cy, rotation, mirror, x, y);
  // An End record needs no point of its own: readers take the edge back to the start record.
  list[5].VertexType = VT::qvPGDENDLINE;
}

}  // namespace qsb
