// Geometry of GCPolyGon and of the free vertex-list procedures, on one table of outlines walked
// both ways, with arcs across quadrant boundaries, an inward arc and degenerate steps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/shapes/polygon_test_shapes.h"

namespace qsb::test {
namespace {

constexpr auto X = qviAxes::qvXAxis;
constexpr auto Y = qviAxes::qvYAxis;

// A probe position in the outline's own coordinates with the answer expected there. Tests that
// pass an offset shift x and y by the same amount, so the expected answer stays the same.
struct Pt {
  float x, y;
  bool inside;
};

// One outline with everything the tests expect of it. The name is more than a label: the direction
// test leaves out the two half discs by exact name, and the grid test picks its outlines by the
// word "notched", so renaming a row changes what gets tested.
struct ShapeCase {
  const char* name;
  VertexList list;
  // True extents (arcs by their bulge) and the extents of the vertex points alone.
  float minX, minY, maxX, maxY;
  // These differ from the true extents only where an arc bulges past its end points. The half disc
  // reaches x = 1, but both its vertices lie at x = 0, so its maxX is 1 and its ptMaxX is 0.
  float ptMinX, ptMinY, ptMaxX, ptMaxY;
  qviRotateDirection dir;
  // Unsigned: the clockwise and counter-clockwise versions of a shape carry the same value.
  float area;
  std::vector<Pt> points;
};

std::vector<ShapeCase> Shapes() {
  // The x where the inward arc cuts deepest, about 1.586: its circle has centre (3, 0) and radius
  // sqrt(2). The probes 0.05 to either side of it sit just inside and just outside the outline.
  const float notch = 3 - std::sqrt(2.0f);
  // The circle meets the side x = 2 at y = -1 and y = 1, which makes a quarter turn. The sector is
  // 2 * pi / 4 = 1.5708 and its triangle is 1, so the segment removed from the 4 by 4 square is
  // 0.5708 and 15.4292 remains.
  const float notchArea = 16 - (2 * 0.25f * 3.14159265f - 1);  // square less the circular segment
  return {
      {"square ccw",
       SquareCCW(),
       0,
       0,
       1,
       1,
       0,
       0,
       1,
       1,
       kCCW,
       1,
       {{0.5f, 0.5f, true}, {1.5f, 0.5f, false}, {0.5f, -0.5f, false}, {0.01f, 0.99f, true}}},
      {"square cw",
       SquareCW(),
       0,
       0,
       1,
       1,
       0,
       0,
       1,
       1,
       kCW,
       1,
       {{0.5f, 0.5f, true}, {1.5f, 0.5f, false}, {-0.5f, 0.5f, false}, {0.99f, 0.01f, true}}},
      {"half disc ccw",
       HalfDiscCCW(),
       0,
       -1,
       1,
       1,
       0,
       -1,
       0,
       1,
       kCCW,
       3.14159265f / 2,
       {{0.5f, 0, true},
        {0.9f, 0.1f, true},
        {0.7f, -0.7f, true},
        {1.1f, 0, false},
        {-0.1f, 0, false},
        {0.72f, 0.72f, false}}},
      {"half disc cw",
       HalfDiscCW(),
       0,
       -1,
       1,
       1,
       0,
       -1,
       0,
       1,
       kCW,
       3.14159265f / 2,
       {{0.5f, 0, true}, {0.9f, 0.1f, true}, {0.7f, -0.7f, true}, {1.1f, 0, false}, {-0.1f, 0, false}}},
      {"notched ccw",
       NotchedCCW(),
       -2,
       -2,
       2,
       2,
       -2,
       -2,
       2,
       2,
       kCCW,
       notchArea,
       {{0, 0, true},
        {notch - 0.05f, 0, true},
        {notch + 0.05f, 0, false},
        {1.9f, 0.5f, false},
        {1.9f, 1.5f, true},
        {2.5f, 0, false}}},
      {"notched cw",
       NotchedCW(),
       -2,
       -2,
       2,
       2,
       -2,
       -2,
       2,
       2,
       kCW,
       notchArea,
       {{0, 0, true},
        {notch - 0.05f, 0, true},
        {notch + 0.05f, 0, false},
        {1.9f, -0.5f, false},
        {1.9f, -1.5f, true}}},
      {"square with a repeated vertex",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 0, 1}, {kEndLine}}),
       0,
       0,
       1,
       1,
       0,
       0,
       1,
       1,
       kCCW,
       1,
       {{0.5f, 0.5f, true}, {1.5f, 0.5f, false}, {0.5f, 0.25f, true}}},
      {"tiny square ccw",
       MakeList(
           {{kStart, 0, 0}, {kLine, 0.004f, 0}, {kLine, 0.004f, 0.004f}, {kLine, 0, 0.004f}, {kEndLine}}),
       0,
       0,
       0.004f,
       0.004f,
       0,
       0,
       0.004f,
       0.004f,
       kCCW,
       0.004f * 0.004f,
       {{0.002f, 0.002f, true}, {0.005f, 0.002f, false}}},
  };
}

class PolyGonGeometry : public LibraryTest {};

// Two different measures are held apart here. gsGetPolyGonExtents follows the bulge of arcs, while
// Min, Max, Metric and Center of GCPolyGon look at the vertex points alone, so the half disc has a
// true width of 1 and a reported width of 0.
TEST_F(PolyGonGeometry, ExtentsOfTheTable) {
  for (const auto& s : Shapes()) {
    float minX, minY, maxX, maxY;
    gsGetPolyGonExtents(s.list, minX, minY, maxX, maxY, 0, 0, false);
    EXPECT_NEAR(minX, s.minX, 1e-6) << s.name;
    EXPECT_NEAR(minY, s.minY, 1e-6) << s.name;
    EXPECT_NEAR(maxX, s.maxX, 1e-6) << s.name;
    EXPECT_NEAR(maxY, s.maxY, 1e-6) << s.name;
    // With an offset, everything moves by it.
    gsGetPolyGonExtents(s.list, minX, minY, maxX, maxY, 10, -5, false);
    // Floats near 10 are spaced about 1e-6 apart, so the sums need a wider tolerance than the
    // plain extents above.
    EXPECT_NEAR(maxX, s.maxX + 10, 1e-5) << s.name;
    EXPECT_NEAR(minY, s.minY - 5, 1e-5) << s.name;

    GCPolyGon p;
    p.psSetVertices(s.list);
    // No owner is set, so Min and Max come back without any added offset and can be compared
    // exactly with the listed coordinates.
    EXPECT_EQ(p.Min(X), s.ptMinX) << s.name;
    EXPECT_EQ(p.Max(Y), s.ptMaxY) << s.name;
    EXPECT_EQ(p.Metric(qviMetric::qvMEWidth, X), s.ptMaxX - s.ptMinX) << s.name;
    EXPECT_FLOAT_EQ(p.Center(X), s.ptMinX + (s.ptMaxX - s.ptMinX) / 2) << s.name;
  }
}

// An arc's box starts from its two end points and reaches the full radius only in those axis
// directions the sweep passes. From -45 to 45 degrees counter-clockwise it passes 0 degrees alone,
// so only maxX becomes 1; clockwise between the same ends it passes the other three, and maxX
// stays at 0.7071.
TEST_F(PolyGonGeometry, ArcBoxesAcrossQuadrantBoundaries) {
  struct Case {
    float sx, sy, ex, ey;
    qviRotateDirection dir;
    float minX, minY, maxX, maxY;
  } cases[] = {
      {1, 0, -1, 0, kCCW, -1, 0, 1, 1},  // over the top
      {1, 0, -1, 0, kCW, -1, -1, 1, 0},  // under the bottom
      {0.70710678f, -0.70710678f, 0.70710678f, 0.70710678f, kCCW, 0.70710678f, -0.70710678f, 1, 0.70710678f},
      {0.70710678f, -0.70710678f, 0.70710678f, 0.70710678f, kCW, -1, -1, 0.70710678f, 1},
      {0, 1, 0, 1, kCW, -1, -1, 1, 1},  // start equal to end: full circle
      {-1, 0, 0, -1, kCCW, -1, -1, 0, 0},
  };
  for (const auto& c : cases) {
    float minX, minY, maxX, maxY;
    // The fifth and sixth arguments are the arc's centre, here the origin, and the radius is 1 in
    // every case.
    gsGetArcExtents(c.sx, c.sy, c.ex, c.ey, 0, 0, c.dir, minX, minY, maxX, maxY);
    EXPECT_NEAR(minX, c.minX, 1e-6);
    EXPECT_NEAR(minY, c.minY, 1e-6);
    EXPECT_NEAR(maxX, c.maxX, 1e-6);
    EXPECT_NEAR(maxY, c.maxY, 1e-6);
  }
  // The arguments are the angle asked about, the start, the end and the direction. A quarter turn
  // lies on the way from 0 to pi counter-clockwise but not clockwise. The third call sweeps from
  // 5.5 through 2 pi to 0.5 and so has to wrap, and in the fourth, start equal to end means a full
  // turn that holds every angle.
  EXPECT_TRUE(gfAngleOnArc(1.5707964f, 0, 3.1415927f, kCCW));
  EXPECT_FALSE(gfAngleOnArc(1.5707964f, 0, 3.1415927f, kCW));
  EXPECT_TRUE(gfAngleOnArc(0, 5.5f, 0.5f, kCCW));
  EXPECT_TRUE(gfAngleOnArc(2, 1, 1, kCW));
  float minX, minY, maxX, maxY;
  // A list of one element has only the unused slot 0. The extents then stay at their starting
  // values with the minimum above the maximum, which is how a caller can tell that nothing was
  // measured.
  gsGetPolyGonExtents(VertexList(1), minX, minY, maxX, maxY, 0, 0, false);
  EXPECT_EQ(minX, 1000000);
  EXPECT_EQ(maxY, -1000000);
}

// Each probe is asked three ways: of the bare list, of a polygon holding that list, and of the
// list moved by (3, -2) with the point moved along. All three must agree, whichever way the
// outline runs.
TEST_F(PolyGonGeometry, PointInsideOfTheTable) {
  for (const auto& s : Shapes()) {
    GCPolyGon p;
    p.psSetVertices(s.list);
    for (const auto& pt : s.points) {
      EXPECT_EQ(gfPointInPolyGon(s.list, pt.x, pt.y, 0, 0, 0), pt.inside)
          << s.name << " at " << pt.x << "," << pt.y;
      EXPECT_EQ(p.PointInside(pt.x, pt.y), pt.inside) << s.name << " at " << pt.x << "," << pt.y;
      EXPECT_EQ(gfPointInPolyGon(s.list, pt.x + 3, pt.y - 2, 3, -2, 0), pt.inside)
          << s.name << " with offset";
    }
  }
}

TEST_F(PolyGonGeometry, PointsBeyondAnOutlinesReachAreOutside) {
  // Points well beyond every vertex and arc of each shape, on every side, also with an offset.
  for (const auto& s : Shapes()) {
    // The first four points are far off along one axis only and the last two along both, so
    // neither axis can be left out of the decision.
    for (const Pt& far : {Pt{-3, 0.5f, false}, Pt{4, 0.5f, false}, Pt{0.5f, -3, false}, Pt{0.5f, 4, false},
                          Pt{4, 4, false}, Pt{-1000, -1000, false}}) {
      EXPECT_FALSE(gfPointInPolyGon(s.list, far.x, far.y, 0, 0, 0))
          << s.name << " at " << far.x << "," << far.y;
      EXPECT_FALSE(gfPointInPolyGon(s.list, far.x + 3, far.y - 2, 3, -2, 0)) << s.name << " with offset";
    }
  }
  // Without a start record the first edge starts at the origin: a point near the origin is inside
  // although it lies below every listed vertex.
  const VertexList fromOrigin = MakeList({{kLine, 4, 2}, {kLine, 0, 4}, {kEndLine}});
  // The triangle is (0,0), (4,2), (0,4). At x = 1 its lower edge stands at y = 0.5, so (1,1) is
  // above it and inside, while (1,-1) is below.
  EXPECT_TRUE(gfPointInPolyGon(fromOrigin, 1, 1, 0, 0, 0));
  EXPECT_FALSE(gfPointInPolyGon(fromOrigin, 1, -1, 0, 0, 0));
  // A bulge beyond the listed vertices: the arc's points are inside.
  const VertexList bulge = MakeList({{kStart, 0, -1}, {kArc, 0, 1, 0, 0, kCCW}, {kEndLine}});
  // Both listed vertices have x = 0, so a quick rejection by vertex extents alone would lose this
  // point. It lies about 0.906 from the centre, within the radius of 1, and the next one about
  // 1.105.
  EXPECT_TRUE(gfPointInPolyGon(bulge, 0.9f, 0.1f, 0, 0, 0));
  EXPECT_FALSE(gfPointInPolyGon(bulge, 1.1f, 0.1f, 0, 0, 0));
}

// Where an arc turns by half a circle or more, the position of its centre no longer tells which
// side of it is filled. The side has to be decided from the whole outline, and the polygon, the
// part outline and the free procedure must all give the same result from it.
TEST_F(PolyGonGeometry, ArcsOfHalfATurnAndMoreAnswerByTheirTrueSide) {
  // Undecided arcs (as read or drawn without a fill): a bite of half a turn or more has its centre
  // in its own segment, yet the hollow is outside; bulges of half a turn stay inside.
  const float deep = 3.5f - std::sqrt(0.5f);
  struct Case {
    const char* name;
    VertexList list;
    int32_t arc;
    int16_t side;
    std::vector<Pt> points;
  } cases[] = {
      {"half-turn bite", SquareHalfTurnBite(), 5, 1,
       {{2, 3.5f, false}, {2, 3.05f, false}, {1.5f, 3.8f, false}, {2, 2.9f, true}, {0.5f, 3.5f, true}}},
      {"three-quarter bite", SquareThreeQuarterBite(), 5, 1,
       {{2, 3.5f, false}, {2, deep + 0.05f, false}, {2.6f, 3.5f, false}, {2, deep - 0.05f, true},
        {3.5f, 3.9f, true}}},
      {"half disc", HalfDiscCCW(), 2, 2, {{0.5f, 0, true}, {0.01f, 0.5f, true}, {-0.1f, 0, false}}},
      {"oblong", Oblong(), 3, 2, {{1.9f, 0, true}, {-1.9f, 0, true}, {0, 0, true}, {2.1f, 0, false}}},
  };
  for (const auto& c : cases) {
    // The second argument is the slot of the arc record. The result is 1 for the bites and 2 for
    // the bulges. The list is const here, so the decision is returned and the calls below still
    // start from undecided arcs.
    EXPECT_EQ(gfDecideArcCenterSide(c.list, c.arc), c.side) << c.name;
    GCPolyGon polygon;
    polygon.psSetVertices(c.list);
    Outline outline;
    outline.psReplaceOutlineVertices(c.list);
    for (const auto& pt : c.points) {
      EXPECT_EQ(polygon.PointInside(pt.x, pt.y), pt.inside) << c.name << " at " << pt.x << "," << pt.y;
      // A part outline of three records is open and contains nothing.
      EXPECT_EQ(outline.PointInside(pt.x, pt.y, 0), pt.inside && outline.Closed())
          << c.name << " at " << pt.x << "," << pt.y;
      EXPECT_EQ(gfPointInPolyGon(c.list, pt.x + 3, pt.y - 2, 3, -2, 0), pt.inside) << c.name << " with offset";
    }
  }
}

// The expected answer is worked out independently, as a 4 by 4 square less a circle about (3, 0).
// That circle is symmetric about the X axis, so one formula serves both directions of the outline.
TEST_F(PolyGonGeometry, PointInsideAgreesWithAFineGrid) {
  // Every grid point away from the outline: the answer matches the exact shape.
  for (const auto& s : Shapes()) {
    if (std::string(s.name).find("notched") == std::string::npos) continue;
    // Starting at -2.45 keeps the grid 0.05 away from the sides at -2 and 2. It also misses the
    // arc: offsets from (3, 0) are odd multiples of 0.05, the squared radius is 800 in those
    // units, and two odd squares never add up to 800.
    for (float x = -2.45f; x < 2.5f; x += 0.1f) {
      for (float y = -2.45f; y < 2.5f; y += 0.1f) {
        const bool inBox = std::fabs(x) < 2 && std::fabs(y) < 2;
        const bool inNotch = std::hypot(x - 3, y) < std::sqrt(2.0f);
        const bool expected = inBox && !inNotch;
        EXPECT_EQ(gfPointInPolyGon(s.list, x, y, 0, 0, 0), expected) << s.name << " at " << x << "," << y;
      }
    }
  }
}

// The last argument widens the outline outward on every side, for both directions of travel. The
// point (1.5, 0.5) is 0.5 beyond the right side, so an allowance of 1 takes it in; with an
// allowance of 0.5 the left side reaches x = -0.5, between the two probes at -0.4 and -0.6.
TEST_F(PolyGonGeometry, AllowanceGrowsTheOutline) {
  EXPECT_FALSE(gfPointInPolyGon(SquareCCW(), 1.5f, 0.5f, 0, 0, 0));
  EXPECT_TRUE(gfPointInPolyGon(SquareCCW(), 1.5f, 0.5f, 0, 0, 1));
  EXPECT_TRUE(gfPointInPolyGon(SquareCW(), 1.5f, 0.5f, 0, 0, 1));
  GCPolyGon p;
  p.psSetVertices(SquareCW());
  EXPECT_TRUE(p.PointInside(-0.4f, 0.5f, 0.5f));
  EXPECT_FALSE(p.PointInside(-0.6f, 0.5f, 0.5f));
}

TEST_F(PolyGonGeometry, DirectionOfTheTable) {
  for (const auto& s : Shapes()) {
    GCPolyGon p;
    p.psSetVertices(s.list);
    // Three records (start, arc, closing line) do not count as a closed polygon.
    if (s.name == std::string("half disc ccw") || s.name == std::string("half disc cw")) continue;
    EXPECT_EQ(p.VertexDir(), s.dir) << s.name;  // narrow outlines and arcs alike
  }
  // A start and two lines that neither return to the start nor end in a closing record enclose
  // nothing, so no direction is reported instead of a guess from the turn.
  GCPolyGon open;
  open.psSetVertices(MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}}));
  EXPECT_EQ(open.VertexDir(), qviRotateDirection::qvDNone);
  GCPolyGon circle;
  circle.psSetVertices(MakeList({{kStart, 1, 0}, {kArc, 1, 0, 0, 0, kCCW}}));
  EXPECT_EQ(circle.VertexDir(), kCCW);  // closed without a LineTo, by its arc alone
  // A half disc closed by a line after its arc.
  circle.psSetVertices(MakeList({{kStart, 0, -1}, {kArc, 0, 1, 0, 0, kCCW}, {kLine, 0, -1}, {kEndLine}}));
  // With the line back to the start there are four records, so the half disc now counts as closed.
  // Its vertices all lie on x = 0 and enclose no area as a plain polygon, which means the
  // direction can only come from the arc.
  EXPECT_EQ(circle.VertexDir(), kCCW);
  circle.psSetVertices(MakeList({{kStart, 0, -1}, {kArc, 0, 1, 0, 0, kCW}, {kLine, 0, -1}, {kEndLine}}));
  EXPECT_EQ(circle.VertexDir(), kCW);
  circle.psSetVertices(MakeList({{kStart, 1, 0}, {kArc, 1, 0, 0, 0, kCW}}));
  EXPECT_EQ(circle.VertexDir(), kCW);
  // A sliver 0.002 high, narrower than any test point beside its first line.
  circle.psSetVertices(
      MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 0.002f}, {kLine, 0, 0.002f}, {kEndLine}}));
  EXPECT_EQ(circle.VertexDir(), kCCW);
}

// The tolerance is relative to the area. The tiny square covers just 0.000016, so a fixed
// tolerance of 1e-5 would let through an answer wrong by more than half.
TEST_F(PolyGonGeometry, AreaOfTheTable) {
  // Exact: arcs count with their circular segments, whichever way the outline runs.
  for (const auto& s : Shapes()) EXPECT_NEAR(gfGetPolyGonArea(s.list), s.area, s.area * 1e-5f) << s.name;
  // A square turned by 45 degrees.
  const float h = std::sqrt(0.5f);
  const auto diamond = MakeList({{kStart, 0, -h}, {kLine, h, 0}, {kLine, 0, h}, {kLine, -h, 0}, {kEndLine}});
  EXPECT_NEAR(gfGetPolyGonArea(diamond), 1, 1e-5);
  GCPolyGon p;
  p.psSetVertices(SquareCW());
  EXPECT_NEAR(p.Metric(qviMetric::qvMEArea, X), 1, 1e-6);
}

// A regular polygon of n sides inscribed in a circle of radius r about (cx, cy).
VertexList RegularPolygon(int n, double r, double cx = 0, double cy = 0, bool ccw = true) {
  std::vector<Rec> recs;
  for (int k = 0; k < n; ++k) {
    const double a = (ccw ? 1 : -1) * 2 * 3.14159265358979 * k / n;
    recs.push_back({k == 0 ? kStart : kLine, static_cast<float>(cx + r * std::cos(a)),
                    static_cast<float>(cy + r * std::sin(a))});
  }
  recs.push_back({kEndLine});
  return MakeList(recs);
}

// The polygon is n triangles about the centre, each of area r * r * sin(2 pi / n) / 2. For n = 4
// and r = 1 this gives 2. Comparing with it rather than with pi * r * r keeps the error of the
// inscribed shape out of the tolerance.
double RegularPolygonArea(int n, double r) { return n * r * r * std::sin(2 * 3.14159265358979 / n) / 2; }

TEST_F(PolyGonGeometry, AreaOfOutlinesWithManySegmentsArcsAndHoles) {
  const double pi = 3.14159265358979;
  // A round board outline of 1,000 segments, far from the origin.
  EXPECT_NEAR(gfGetPolyGonArea(RegularPolygon(1000, 2.5)), RegularPolygonArea(1000, 2.5), 1e-4);
  // Near 500 neighbouring floats are about 3e-5 apart, so the stored vertices themselves are
  // rounded. That explains the wider tolerance than for the same outline at the origin.
  EXPECT_NEAR(gfGetPolyGonArea(RegularPolygon(1000, 2.5, 500, -300)), RegularPolygonArea(1000, 2.5), 2e-3);

  // A whole circle as one arc back to its start, and a slot of two half circles and two lines.
  EXPECT_NEAR(gfGetPolyGonArea(MakeList({{kStart, 3, 0}, {kArc, 3, 0, 1, 0, kCW}})), pi * 4, 1e-5);
  const auto slot = MakeList({{kStart, 0, -1},
                              {kLine, 4, -1},
                              {kArc, 4, 1, 4, 0, kCCW},
                              {kLine, 0, 1},
                              {kEndArc, 0, -1, 0, 0, kCCW}});
  // The middle is a rectangle of 4 by 2, which gives 8, and the two half discs of radius 1 add pi.
  // The second half disc is also the closing record.
  EXPECT_NEAR(gfGetPolyGonArea(slot), 8 + pi, 1e-5);

  struct Case {
    const char* name;
    VertexList list;
    double area;
  };
  // Puts several contours into one list in the given order. Slot 0 is unused in every list, so the
  // result supplies one and each part is appended from its second element. A part must therefore
  // have at least slot 0.
  auto joined = [](std::initializer_list<VertexList> parts) {
    VertexList list(1);
    for (const auto& p : parts) list.insert(list.end(), p.begin() + 1, p.end());
    return list;
  };
  const auto outer = MakeList({{kStart, 0, 0}, {kLine, 10, 0}, {kLine, 10, 8}, {kLine, 0, 8}, {kEndLine}});
  const auto outerCW = MakeList({{kStart, 0, 0}, {kLine, 0, 8}, {kLine, 10, 8}, {kLine, 10, 0}, {kEndLine}});
  const auto hole = MakeList({{kStart, 2, 2}, {kLine, 4, 2}, {kLine, 4, 4}, {kLine, 2, 4}, {kEndLine}});
  const auto roundHole = MakeList({{kStart, 7, 4}, {kArc, 7, 4, 6, 4, kCCW}});
  const auto island = MakeList(
      {{kStart, 2.5f, 2.5f}, {kLine, 3.5f, 2.5f}, {kLine, 3.5f, 3.5f}, {kLine, 2.5f, 3.5f}, {kEndLine}});
  const auto apart = MakeList({{kStart, 20, 0}, {kLine, 21, 0}, {kLine, 21, 1}, {kEndLine}});
  // The outer rectangle covers 80, the square hole 4, the round hole pi, the island 1 and the
  // separate triangle 0.5. The outer contour and the square hole both run counter-clockwise, so
  // simply adding signed areas would give 84 instead of 76. Nesting decides the sign, not the
  // direction or the order in the list.
  const Case cases[] = {
      // Holes count as holes whichever way they run.
      {"square hole", joined({outer, hole}), 80 - 4},
      {"square hole, outer clockwise", joined({outerCW, hole}), 80 - 4},
      {"round hole", joined({outer, roundHole}), 80 - pi},
      {"hole listed first", joined({roundHole, hole, outer}), 80 - 4 - pi},
      {"island in a hole", joined({outer, hole, island}), 80 - 4 + 1},
      {"separate outlines", joined({outer, apart}), 80 + 0.5},
      {"open contour closed to its start", MakeList({{kStart, 0, 0}, {kLine, 2, 0}, {kLine, 2, 2}}), 2},
      {"1,000-segment circle with a 100-segment hole",
       joined({RegularPolygon(1000, 5), RegularPolygon(100, 1, 1, 1, false)}),
       RegularPolygonArea(1000, 5) - RegularPolygonArea(100, 1)},
  };
  for (const auto& c : cases) EXPECT_NEAR(gfGetPolyGonArea(c.list), c.area, 1e-4 * c.area) << c.name;

  // Nothing to measure.
  EXPECT_EQ(gfGetPolyGonArea(VertexList{}), 0);
  EXPECT_EQ(gfGetPolyGonArea(MakeList({{kStart, 1, 1}})), 0);
  // The true area would be 5e75, far above the largest float of about 3.4e38. The answer for such
  // an outline is 0, not infinity.
  EXPECT_EQ(
      gfGetPolyGonArea(MakeList({{kStart, 0, 0}, {kLine, 1e38f, 0}, {kLine, 1e38f, 1e38f}, {kEndLine}})), 0);
}

TEST_F(PolyGonGeometry, PerimeterIsMeasuredOncePerPolygon) {
  GCPolyGon p;
  p.psSetVertices(SquareCCW());
  // This first query fixes the value that the later checks rely on. Without it, the edits below
  // would come before any measurement.
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMELength, X), 4);  // the EndLine adds the closing side
  // Edits do not change the perimeter a polygon reports once it has been asked for.
  ASSERT_TRUE(p.Resize(1));
  // The sides have grown from 1 to 2, so a new measurement would give 8. The next check expects
  // the 4 from before the edit.
  EXPECT_FLOAT_EQ(p.Max(X) - p.Min(X), 2);
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMELength, X), 4);
  p.VertexDelete(2);
  p.Move(1, 1);
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMELength, X), 4);

  // Another polygon taking its place is measured afresh: by copy, by a new list, by an element.
  struct Case {
    const char* name;
    std::function<void(GCPolyGon&)> replace;
    float length;
  } cases[] = {
      {"copy",
       [](GCPolyGon& q) {
         GCPolyGon h;
         h.psSetVertices(HalfDiscCCW());
         // Copy writes from the object it is called on into its argument, so q becomes the half
         // disc. Its length is the chord of 2 plus the closing side of 2; following the arc would
         // give about 5.14.
         h.Copy(q);
       },
       4},
      {"list", [](GCPolyGon& q) { q.psSetVertices(SquareCW()); }, 4},
      {"element",
       [](GCPolyGon& q) {
         // The text has a closing PolyGon tag but no opening one: the reader is handed over after
         // the opening tag. The one step goes from (0,0) to (3,4) and is 5 long.
         platform::MemoryTextReader r("<Vertex>1|0|0|0</Vertex>\n<Vertex>2|0|3|4</Vertex>\n</PolyGon>\n");
         q.psReadPolyGonXML(r);
       },
       5},
  };
  for (const auto& c : cases) {
    GCPolyGon q;
    q.psSetVertices(MakeList({{kStart, 0, 0}, {kLine, 10, 0}}));
    // Asking once before the replacement makes q hold a length of 10. Otherwise the final check
    // could not show that the held value is dropped.
    ASSERT_FLOAT_EQ(q.Metric(qviMetric::qvMELength, X), 10);
    c.replace(q);
    EXPECT_FLOAT_EQ(q.Metric(qviMetric::qvMELength, X), c.length) << c.name;  // arcs count as chords
  }
}

// Min and Max include the owner's offset, so the unit square starts at x = 10 and ends at y = 21.
// Center leaves it out and answers 0.5, not 10.5.
TEST_F(PolyGonGeometry, CenterOfAnOwnedPolygon) {
  struct Plate : PolyGonOwner {
    float PolyGonOwnerOffset(qviAxes a) const override { return a == qviAxes::qvXAxis ? 10 : 20; }
  };
  auto plate = std::make_shared<Plate>();
  GCPolyGon p;
  p.psSetOwnerPlate(plate);
  p.psSetVertices(SquareCCW());
  EXPECT_EQ(p.Min(X), 10);
  EXPECT_EQ(p.Max(Y), 21);
  EXPECT_EQ(p.Center(X), 0.5f);
  p.SetCenter(X, 123);
  // X now runs from 9.5 to 10.5: the outline is centred on the owner's offset of 10, not on the
  // 123 passed in. Y keeps its place.
  EXPECT_EQ(p.Min(X), 9.5f);
  EXPECT_EQ(p.Max(X), 10.5f);
  EXPECT_EQ(p.Min(Y), 20);
}

TEST_F(PolyGonGeometry, VertexAndLineSearches) {
  GCPolyGon p;
  p.psSetVertices(SquareCW());
  // The answer is a slot number, and 0 can stand for "none" because slot 0 never holds a vertex.
  // Slot 2 is (0,1), about 0.057 from the point asked for; the next probe is 0.11 away and misses.
  EXPECT_EQ(p.FindVertex(0.04f, 1.04f), 2);  // radius 0.1 (a tenth of the shortest step)
  EXPECT_EQ(p.FindVertex(0.11f, 1), 0);
  EXPECT_EQ(p.FindVertex(0.5f, 0.5f), 0);
  // The smaller view scale narrows the reach: a point 0.04 off on both axes no longer finds the
  // vertex, while one 0.015 off still does.
  p.psSetViewScale(0.01f);
  EXPECT_EQ(p.FindVertex(0.04f, 1.04f), 0);
  EXPECT_EQ(p.FindVertex(0.015f, 1.015f), 2);

  // This radius is set outside the polygon and governs both FindLine and gfFindPolyGonLine.
  // FindVertex above answered by a reach of its own.
  SetPickRadius(0.05f);
  float lx = 0, ly = 0;
  EXPECT_EQ(p.FindLine(1.03f, 0.5f, lx, ly), 4);  // the step from (1,1) down to (1,0)
  EXPECT_FLOAT_EQ(lx, 1);
  EXPECT_FLOAT_EQ(ly, 0.5f);
  // FindLine answers with the slot where a step ends, so the closing side is the end record, 5.
  // HasSegment below answers with the slot where a step begins and gives 4 for the same side. The
  // two results are not interchangeable.
  EXPECT_EQ(p.FindLine(0.5f, -0.02f, lx, ly), 5);  // the closing step
  EXPECT_EQ(p.FindLine(0.5f, 0.5f, lx, ly), 0);
  SetPickRadius(0.01f);
  EXPECT_EQ(gfFindPolyGonLine(p.Vertices(), 1.03f, 0.5f, 0, 0, lx, ly), 0);

  // Segments in either direction; the closing one gives the slot of the last LineTo.
  EXPECT_EQ(p.HasSegment(0, 1, 1, 1), 2);
  EXPECT_EQ(p.HasSegment(1, 1, 0, 1), 2);
  EXPECT_EQ(p.HasSegment(0, 0, 1, 0), 4);
  // The end is 0.0004 off the vertex on both axes and still matches, so end points are compared
  // with a small tolerance.
  EXPECT_EQ(p.HasSegment(1, 0, 0.0004f, 0.0004f), 4);
  EXPECT_EQ(p.HasSegment(0, 0, 1, 1), 0);
}

TEST_F(PolyGonGeometry, MirrorTwiceRestoresEverythingAndSwapsArcs) {
  for (const auto& s : Shapes()) {
    GCPolyGon p;
    p.psSetVertices(s.list);
    p.fsMirrorLeftToRight();
    for (size_t i = 1; i < s.list.size(); ++i) {
      if (gfIsCircArcRecord(s.list[i])) {
        // A mirrored arc has to change its direction. Keeping it would send the arc round the
        // other part of its circle and turn a bulge into something else.
        EXPECT_NE(p.Vertices()[i].Dir, s.list[i].Dir) << s.name;
      }
    }
    // The mirror image keeps the same inside.
    for (const auto& pt : s.points) EXPECT_EQ(p.PointInside(-pt.x, pt.y), pt.inside) << s.name;
    // The first mirroring is undone before the vertical one, so the probes that follow see a
    // single reflection. Reflection is about the axes through the origin and only changes signs,
    // which is why the final comparisons can be exact.
    p.fsMirrorLeftToRight();
    p.fsMirrorTopToBottom();
    for (const auto& pt : s.points) EXPECT_EQ(p.PointInside(pt.x, -pt.y), pt.inside) << s.name;
    p.fsMirrorTopToBottom();
    for (size_t i = 1; i < s.list.size(); ++i) {
      EXPECT_EQ(p.Vertices()[i].EndX, s.list[i].EndX) << s.name;
      EXPECT_EQ(p.Vertices()[i].CenterY, s.list[i].CenterY) << s.name;
      EXPECT_EQ(p.Vertices()[i].Dir, s.list[i].Dir) << s.name;
    }
  }
}

TEST_F(PolyGonGeometry, ClosingArcMirrorsShiftsAndTransposesWithTheOutline) {
  // Half disc closed by an EndCircArc back to its start.
  const auto list = MakeList({{kStart, 0, 1}, {kLine, 0, -1}, {kEndArc, 0, 1, 0, 0, kCCW}});
  // The half disc bulges toward +X, from x = 0 to 1. Mirrored it spans -1 to 0, and after the
  // shift 4 to 5.
  GCPolyGon p;
  p.psSetVertices(list);
  ASSERT_TRUE(p.PointInside(0.5f, 0));
  p.fsMirrorLeftToRight();
  EXPECT_TRUE(p.PointInside(-0.5f, 0));
  EXPECT_FALSE(p.PointInside(0.5f, 0));
  p.psShiftVertices(5, 0);
  EXPECT_TRUE(p.PointInside(4.5f, 0));
  // Exchanging X and Y is a reflection too, so the arc's direction must change once more. If it
  // did not, the bulge would run from 5 to 6 and the point (0, 5.5) would be inside.
  p.psSwapPolyGonXY();
  EXPECT_TRUE(p.PointInside(0, 4.5f));
  EXPECT_FALSE(p.PointInside(0, 5.5f));
}

// The vertices exist twice, in the polygon's own list and as points in the library's definition
// tables, and Move has to keep both in step. The start and the closing line are both at (1,1) and
// share a point. Moved once per element, it would land on (3,-1), which matches no vertex.
TEST_F(PolyGonGeometry, MoveShiftsPointsCentresAndTheDefinitionOnce) {
  GCPolyGon p;
  p.StartAt("(1,1)");
  p.LineTo("(2,1)");
  p.CircArcTo("(2,2)", "(2,1.5)", "CCLKW");
  p.LineTo("(1,1)");
  p.EndLine();
  p.Move(1, -1);
  EXPECT_EQ(p.VertexLoc(X, 1), 2);
  EXPECT_EQ(p.ArcCenter(Y, 3), 0.5f);
  const auto& t = State().gencam;
  const auto& def = t.polyDefs[static_cast<size_t>(p.PolyDefIndex())];
  // FirstElement and LastElement are both part of the range. Elements hold an index to a point,
  // not coordinates of their own, so each is looked up before it is compared.
  for (int32_t e = def.FirstElement; e <= def.LastElement; ++e) {
    const auto& el = t.polyDefElements[static_cast<size_t>(e)];
    const auto pt = t.Point(el.Point);
    // Every element's point matches the moved vertex list, the shared start point included.
    bool found = false;
    for (const auto& v : p.Vertices())
      if (v.VertexType != kEndLine && v.EndX == pt.X && v.EndY == pt.Y) found = true;
    EXPECT_TRUE(found) << "element " << e;
  }
}

TEST_F(PolyGonGeometry, Resize) {
  GCPolyGon p;
  p.psSetVertices(SquareCW());
  ASSERT_TRUE(p.Resize(0));
  EXPECT_EQ(p.Max(X), 1);
  p.psSetVertices(SquareCCW());
  // The amount is added to the longest side as a whole and the outline is scaled about its centre.
  // A side of 1 with -0.5 becomes 0.5, running from 0.25 to 0.75.
  ASSERT_TRUE(p.Resize(-0.5f));
  EXPECT_FLOAT_EQ(p.Min(X), 0.25f);
  EXPECT_FLOAT_EQ(p.Max(Y), 0.75f);
  EXPECT_FALSE(p.Resize(-0.3f));  // more than half the longest side of 0.5
  EXPECT_FLOAT_EQ(p.Max(Y), 0.75f);

  // An outline closed by repeating its start stays closed on its (new) start.
  p.psSetVertices(SquareRepeatedStart());
  ASSERT_TRUE(p.Resize(1));
  EXPECT_TRUE(p.Closed());
  EXPECT_FLOAT_EQ(p.Min(X), -0.5f);
  EXPECT_FLOAT_EQ(p.Max(X), 1.5f);
  // The repeated start in slot 5 must equal slot 1 exactly, since the outline has no end record to
  // close it otherwise.
  EXPECT_EQ(p.Vertices()[5].EndX, p.Vertices()[1].EndX);
  EXPECT_EQ(p.Vertices()[5].EndY, p.Vertices()[1].EndY);

  // Outlines with arcs, or without any length, are not scaled.
  p.psSetVertices(NotchedCCW());
  EXPECT_FALSE(p.Resize(1));
  p.psSetVertices(MakeList({{kStart, 1, 1}, {kLine, 1, 1}, {kLine, 1, 1}}));
  EXPECT_FALSE(p.Resize(1));
}

TEST_F(PolyGonGeometry, FixContinuityJoinsPieces) {
  struct Case {
    const char* name;
    VertexList list;
    bool joined;
    // The expected points of the single contour after joining, with each shared joint listed once.
    // Empty for the cases that are refused.
    std::vector<std::pair<float, float>> path;
  } cases[] = {
      {"collinear, middle piece reversed",
       MakeList(
           {{kStart, 0, 0}, {kLine, 1, 0}, {kStart, 2, 0}, {kLine, 1, 0}, {kStart, 2, 0}, {kLine, 3, 0}}),
       true,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"vertical pieces, one reversed",
       MakeList({{kStart, 0, 0}, {kLine, 0, 1}, {kStart, 0, 2}, {kLine, 0, 1.5f}, {kLine, 0, 1}}),
       true,
       {{0, 0}, {0, 1}, {0, 1.5f}, {0, 2}}},
      {"taken out of order",
       MakeList(
           {{kStart, 0, 0}, {kLine, 1, 0}, {kStart, 2, 0}, {kLine, 3, 0}, {kStart, 1, 0}, {kLine, 2, 0}}),
       true,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"a piece that touches nothing",
       MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kStart, 5, 5}, {kLine, 6, 5}}),
       false,
       {}},
      {"a single contour", SquareCCW(), false, {}},
  };
  // A piece begins at each start record. Joining looks for one that touches the end reached so
  // far, turning it round if only its far end fits: (2,0) to (1,0) is used backwards to continue
  // from (1,0). If a piece fits nowhere, or there is only one, the answer is false.
  for (auto& c : cases) {
    GCPolyGon p;
    p.psSetVertices(c.list);
    EXPECT_EQ(p.FixContinuity(), c.joined) << c.name;
    if (!c.joined) {
      EXPECT_EQ(p.Vertices().size(), c.list.size()) << c.name;
      continue;
    }
    // The extra element is the unused slot 0.
    ASSERT_EQ(p.Vertices().size(), c.path.size() + 1) << c.name;
    EXPECT_EQ(p.VertexType(1), kStart);
    for (size_t i = 0; i < c.path.size(); ++i) {
      EXPECT_FLOAT_EQ(p.VertexLoc(X, static_cast<int32_t>(i + 1)), c.path[i].first) << c.name << " " << i;
      EXPECT_FLOAT_EQ(p.VertexLoc(Y, static_cast<int32_t>(i + 1)), c.path[i].second) << c.name << " " << i;
      if (i > 0) {
        EXPECT_EQ(p.VertexType(static_cast<int32_t>(i + 1)), kLine);
      }
    }
  }
}

// A record stores where its step ends, so reversing cannot just turn the list round. Each step's
// type and centre move to the record of its other end: the arc from (1,0) to (1,1) becomes a
// clockwise arc ending at (1,0).
TEST_F(PolyGonGeometry, ReverseVertices) {
  VertexList l = MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kArc, 1, 1, 1, 0.5f, kCCW}, {kLine, 0, 0}});
  gsReverseVertices(l);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[1].VertexType, kStart);
  EXPECT_EQ(l[2].VertexType, kLine);
  EXPECT_EQ(l[2].EndX, 1);
  EXPECT_EQ(l[2].EndY, 1);
  EXPECT_EQ(l[3].VertexType, kArc);
  EXPECT_EQ(l[3].EndY, 0);
  EXPECT_EQ(l[3].Dir, kCW);
  EXPECT_EQ(l[4].EndX, 0);

  // Closed by an EndLine: the same contour the other way, still closed by an EndLine.
  for (const auto& s : Shapes()) {
    VertexList r = s.list;
    gsReverseVertices(r);
    ASSERT_EQ(r.size(), s.list.size()) << s.name;
    for (size_t i = 1; i < r.size(); ++i) EXPECT_NE(r[i].VertexType, qviPolyGonElementType{}) << s.name;
    EXPECT_TRUE(gfIsEndRecord(r.back())) << s.name;  // still closed by an End record
    for (const auto& pt : s.points) EXPECT_EQ(gfPointInPolyGon(r, pt.x, pt.y, 0, 0), pt.inside) << s.name;
    GCPolyGon a, b;
    a.psSetVertices(s.list);
    b.psSetVertices(r);
    // The half discs have three records and report no direction, so there is nothing to compare
    // for them.
    if (a.VertexDir() != qviRotateDirection::qvDNone) {
      EXPECT_NE(a.VertexDir(), b.VertexDir()) << s.name;
    }
  }
}

TEST_F(PolyGonGeometry, CountingAndRectangleTests) {
  // An end record adds no vertex, so the square counts 4 with or without it. A list that lacks a
  // start record counts 0.
  EXPECT_EQ(gfGetVertexCount(SquareCCW()), 4);
  EXPECT_EQ(gfGetVertexCount(MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 0, 1}})), 4);
  EXPECT_EQ(gfGetVertexCount(MakeList({{kLine, 0, 0}, {kLine, 1, 0}})), 0);
  EXPECT_TRUE(gfIsPolyGonClosed(MakeList({{kStart, 1, 0}, {kArc, 1, 0, 0, 0, kCCW}})));
  EXPECT_TRUE(gfIsContourClosed(SquareRepeatedStart()));
  EXPECT_TRUE(gfIsAxisRectangle(SquareCW()));
  // Fewer than four sides is no rectangle: the sides never read would all compare as 0.
  EXPECT_FALSE(gfIsAxisRectangle(gfEmptyVertexList()));
  EXPECT_FALSE(gfIsAxisRectangle(MakeList({{kStart, 0, 0}})));
  EXPECT_FALSE(gfIsAxisRectangle(MakeList({{kStart, 0, 0}, {kLine, 0, 0}, {kEndLine}})));
  EXPECT_FALSE(
      gfIsAxisRectangle(MakeList({{kStart, 0, 0}, {kLine, 2, 0}, {kLine, 2, 1}, {kLine, 0, 2}, {kEndLine}})));
  const float c = std::sqrt(0.5f);
  float w, h, a;
  EXPECT_TRUE(gfIsRotatedRectangle(
      MakeList({{kStart, 0, 0}, {kLine, c, c}, {kLine, 0, 2 * c}, {kLine, -c, c}, {kEndLine}}), w, h, a));
  EXPECT_NEAR(w, 1, 1e-5);
  EXPECT_NEAR(h, 1, 1e-5);
  // 225 degrees, the direction of the side from (0, 2c) to (-c, c). Both sides measure 1, since c
  // * c + c * c = 1.
  EXPECT_NEAR(a, 5 * 3.14159265 / 4, 1e-5);
  EXPECT_FALSE(gfIsRotatedRectangle(SquareCCW(), w, h, a));
}

TEST_F(PolyGonGeometry, RaysDistancesAndProjections) {
  float cx, cy;
  // The code after the segment picks the ray's direction: 1 goes toward +X, 0 toward -X and 2
  // toward +Y. The upward ray at x = 0.5 meets the line from (0,1) to (2,2) at y = 1.25.
  EXPECT_TRUE(gfRayCrossesSegment(0, 0.5f, 1, 0, 1, 1, 1, false, cx, cy));
  EXPECT_FLOAT_EQ(cx, 1);
  EXPECT_FLOAT_EQ(cy, 0.5f);
  EXPECT_FALSE(gfRayCrossesSegment(0, 0.5f, 1, 0, 1, 1, 0, false, cx, cy));
  EXPECT_TRUE(gfRayCrossesSegment(0.5f, 0, 0, 1, 2, 2, 2, false, cx, cy));
  EXPECT_FLOAT_EQ(cy, 1.25f);
  // Segments in every quadrant of direction, crossed from the proper side only.
  struct Seg {
    float x1, y1, x2, y2;
  } segs[] = {{1, -1, 2, 1}, {2, 1, 1, -1}, {2, -1, 1, 1}, {1, 1, 2, -1}};
  // All four segments cross the X axis at x = 1.5. Rays from x = 0 must meet them going right
  // only, and rays from x = 3 going left only, however the segment itself is directed.
  for (const auto& s : segs) {
    EXPECT_TRUE(gfRayCrossesSegment(0, 0, s.x1, s.y1, s.x2, s.y2, 1, false, cx, cy));
    EXPECT_NEAR(cx, 1.5f, 1e-6);
    EXPECT_FALSE(gfRayCrossesSegment(0, 0, s.x1, s.y1, s.x2, s.y2, 0, false, cx, cy));
    EXPECT_TRUE(gfRayCrossesSegment(3, 0, s.x1, s.y1, s.x2, s.y2, 0, false, cx, cy));
    EXPECT_FALSE(gfRayCrossesSegment(3, 0, s.x1, s.y1, s.x2, s.y2, 1, false, cx, cy));
  }

  float nx, ny;
  const auto edge = MakeList({{kStart, 0, 0}, {kLine, 1, 0}});
  EXPECT_NEAR(gfGetPolyGonDistance(2, 0, 0.01f, edge, 0, 0, nx, ny), 1, 1e-6);
  EXPECT_EQ(nx, 1);
  // The third argument is the step along the edge. Being half a step of 0.01 away from the foot
  // gives 0.30004, well within the tolerance.
  EXPECT_NEAR(gfGetPolyGonDistance(0.5f, 0.3f, 0.01f, edge, 0, 0, nx, ny), 0.3f, 1e-3);
  // A step that is not positive still answers (from the edges' ends).
  EXPECT_NEAR(gfGetPolyGonDistance(2, 0, 0, edge, 0, 0, nx, ny), 1, 1e-6);

  float px, py;
  // The point lies before the segment's start, so it has no foot on it, and even the large reach
  // of 10 does not change that.
  EXPECT_FALSE(gfProjectPointOnLine(-0.1f, 0, 0, 0, 1, 0, 10, px, py, 0));
  EXPECT_TRUE(gfProjectPointOnLine(0.5f, 0.04f, 0, 0, 1, 0, 0.1f, px, py, 0));
  EXPECT_NEAR(px, 0.5016f, 1e-3);
  // A segment running toward -X is reached from either side of it.
  EXPECT_TRUE(gfProjectPointOnLine(0.5f, 0.01f, 1, 0, 0, 0, 0.1f, px, py, 0));
  EXPECT_TRUE(gfProjectPointOnLine(0.5f, -0.01f, 1, 0, 0, 0, 0.1f, px, py, 0));
  EXPECT_NEAR(px, 0.5f, 1e-3);

  // The first pair crosses at (1,0). In the second the line at x = 3 is a full unit past the
  // segment's end, more than the band of 0.1, and in the third the two run parallel, 1 apart.
  EXPECT_TRUE(gfSegmentCrossesBand(0, 0, 2, 0, 1, -1, 1, 1, 0.1f));
  EXPECT_FALSE(gfSegmentCrossesBand(0, 0, 2, 0, 3, -1, 3, 1, 0.1f));
  EXPECT_FALSE(gfSegmentCrossesBand(0, 0, 2, 0, 0, 1, 2, 1, 0.1f));
}

TEST_F(PolyGonGeometry, ConstructionHelpers) {
  VertexList l;
  gsMakeCornerRectVertices(l, 10, 0, 2, 1, 0, 0, 0, 0);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[1].EndX, 10);
  EXPECT_EQ(l[3].EndX, 12);
  EXPECT_EQ(l[3].EndY, 1);
  EXPECT_EQ(l[5].VertexType, kEndLine);
  EXPECT_TRUE(gfIsAxisRectangle(l));
  gsMakeRectVertices(l, 2, 1, 0, 1, 5, 5);
  EXPECT_EQ(l[5].EndX, l[1].EndX);
  EXPECT_TRUE(gfPointInPolyGon(l, 5.9f, 5.4f, 0, 0));
  struct LineRec {
    float X, Y;
    int32_t Pen;
  };
  // Pen 2 begins a contour and 1 draws a line, while the record with 3 is dropped. Three vertices
  // remain, plus slot 0.
  std::vector<LineRec> arr = {{0, 0, 2}, {1, 0, 1}, {5, 5, 3}, {1, 1, 1}};
  gsLineArrayToVertices(arr, l);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1].VertexType, kStart);
  EXPECT_EQ(l[3].EndY, 1);
  gsRotateVertices(l, 3.14159265358979 / 2, 0, 0);
  // The cosine of the angle passed is about 1.6e-15, not 0, yet this comparison is exact. The
  // rotation must not leave such a remainder in the coordinate.
  EXPECT_EQ(l[2].EndX, 0);
  EXPECT_EQ(l[2].EndY, 1);
}

TEST_F(PolyGonGeometry, BisectorAndMiterDistance) {
  struct Case {
    float x1, y1, x2, y2, angle, bisector;
  };
  constexpr float kPi = 3.14159265f;
  const Case cases[] = {
      {1, 0, 0, 1, kPi / 2, kPi / 4},           // a right angle about the first quadrant
      {0, -1, -1, -1, kPi / 4, 11 * kPi / 8},   // both rays below: the bisector brought into 0..2 pi
      {1, 0, -1, 0, kPi, kPi / 2},              // a straight line
      {1, 1, 1, 1, 0, kPi / 4},                 // one ray twice
  };
  for (const Case& c : cases) {
    // Neither output can properly be -1, so a value that was never written shows up.
    float angle = -1, bisector = -1;
    GCPolyGon::psGetBisector(2, 3, 2 + c.x1, 3 + c.y1, 2 + c.x2, 3 + c.y2, angle, bisector);
    EXPECT_NEAR(angle, c.angle, 1e-5) << c.x1 << "," << c.y1 << " / " << c.x2 << "," << c.y2;
    EXPECT_NEAR(bisector, c.bisector, 1e-5) << c.x1 << "," << c.y1 << " / " << c.x2 << "," << c.y2;
  }
  // The result is the distance divided by the sine of half the angle: 1 / sin(45) = 1.414 and 2 /
  // sin(30) = 4. An angle of 0 would divide by zero, and there the distance itself is returned.
  EXPECT_NEAR(GCPolyGon::pfGetMiterDistance(kPi / 2, 1), 1.41421356f, 1e-5);
  EXPECT_NEAR(GCPolyGon::pfGetMiterDistance(3 * kPi / 2, 1), 1.41421356f, 1e-5);  // folded to pi / 2
  EXPECT_NEAR(GCPolyGon::pfGetMiterDistance(kPi / 3, 2), 4, 1e-5);
  EXPECT_FLOAT_EQ(GCPolyGon::pfGetMiterDistance(0, 2), 2);
  EXPECT_FLOAT_EQ(GCPolyGon::pfGetMiterDistance(kPi, 2), 2);
}

}  // namespace
}  // namespace qsb::test
