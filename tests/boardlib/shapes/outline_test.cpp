// Part and package body outlines: editing, cached values, tolerances, geometry, repair,
// transformations, the "BodyOutline" element, GenCAM building and placement on a part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/shapes/polygon_test_shapes.h"

namespace qsb::test {
namespace {

using Ax = qviAxes;
using TT = qviToleranceType;
using ME = qviMetric;

class OutlineTest : public LibraryTest {};

Outline SquareOutline(VertexList list = SquareCCW()) {
  Outline o;
  o.psReplaceOutlineVertices(list);
  return o;
}

std::string OutlineTypes(const Outline& o) {
  std::string s;
  for (size_t i = 1; i < o.Vertices().size(); ++i)
    s += std::to_string(static_cast<int>(o.Vertices()[i].VertexType));
  return s;
}

void ExpectXRange(const VertexList& list, float lo, float hi, const char* what) {
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  gsGetPolyGonExtents(list, minX, minY, maxX, maxY, 0, 0, false);
  EXPECT_NEAR(minX, lo, 1e-4) << what;
  EXPECT_NEAR(maxX, hi, 1e-4) << what;
}

TEST_F(OutlineTest, VertexAddAndDeleteKeepTheClosingRecordLast) {
  Outline o;
  o.VertexAdd(5, kLine, 2, 3);  // first record is always a start
  EXPECT_EQ(OutlineTypes(o), "1");
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 1), 2);

  o = SquareOutline();  // 1 2 2 2 5
  o.VertexAdd(0, kLine, 0.5f, 1.5f);
  EXPECT_EQ(OutlineTypes(o), "122225");
  EXPECT_EQ(o.VertexLoc(Ax::qvYAxis, 5), 1.5f);
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 6), 0);
  o.VertexAdd(0, kEndLine, 9, 9);
  EXPECT_EQ(OutlineTypes(o), "122225");

  o = SquareOutline();
  o.VertexAdd(1, kLine, -1, -1);  // a new first corner, the old start becomes a line
  EXPECT_EQ(OutlineTypes(o), "122225");
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 1), -1);
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 2), 0);
  o.VertexAdd(3, kLine, 7, 7);  // inserted before record 3
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 3), 7);

  o.psReplaceOutlineVertices(MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kEndLine}}));
  o.VertexDelete(2);
  EXPECT_EQ(OutlineTypes(o), "12");  // the end record of a single line goes too
  o.VertexDelete(1);
  EXPECT_EQ(OutlineTypes(o), "1");
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 1), 1);
  o.VertexDelete(0);
  EXPECT_EQ(o.VertexCount(), 0);
  EXPECT_THROW(o.VertexLoc(Ax::qvXAxis, -1), platform::Error);
}

// Every edit of the records reaches the cached closed flag and extents.
TEST_F(OutlineTest, EveryEditMarksTheCachedValuesOutOfDate) {
  Outline o = SquareOutline();
  ASSERT_EQ(o.Metric(ME::qvMEMax, Ax::qvXAxis), 1);
  o.SetArcLoc(qviArcLoc::qvXArcEnd, 2, 3);
  EXPECT_EQ(o.Metric(ME::qvMEMax, Ax::qvXAxis), 3);
  Outline away =
      SquareOutline(MakeList({{kStart, 5, 0}, {kLine, 6, 0}, {kLine, 6, 1}, {kLine, 5, 1}, {kEndLine}}));
  ASSERT_TRUE(away.Closed());
  away.SetVertexType(5, kLine);  // a line to the record's own (0, 0): open now
  EXPECT_FALSE(away.Closed());

  Outline open = SquareOutline(MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}}));
  EXPECT_FALSE(open.Closed());
  open.SetClosed(false);  // the value is not consulted: it closes
  EXPECT_TRUE(open.Closed());
  EXPECT_EQ(OutlineTypes(open), "1225");

  Outline arc = SquareOutline(HalfDiscCCW());
  EXPECT_NEAR(arc.Metric(ME::qvMEMax, Ax::qvXAxis), 1, 1e-5);
  arc.SetArcDir(2, kCW);  // now bulges to -X
  EXPECT_NEAR(arc.Metric(ME::qvMEMin, Ax::qvXAxis), -1, 1e-5);
  EXPECT_NEAR(arc.Metric(ME::qvMEMax, Ax::qvXAxis), 0, 1e-5);
  EXPECT_EQ(arc.Metric(ME::qvMEArea, Ax::qvXAxis), 0);
  EXPECT_EQ(arc.Metric(ME::qvMELength, Ax::qvYAxis), arc.Metric(ME::qvMEWidth, Ax::qvYAxis));
}

TEST_F(OutlineTest, TolerancesAreCumulativeAndFollowTheOutline) {
  Outline o = SquareOutline();
  o.SetTolerance(Ax::qvXAxis, TT::qvTTPackageDimension, 0.01f);
  o.SetTolerance(Ax::qvXAxis, TT::qvTTPickAndPlace, 0.02f);
  o.SetTolerance(Ax::qvXAxis, TT::qvTTHingeDirection, 5);
  EXPECT_EQ(o.Tolerance(Ax::qvXAxis, TT::qvTTHingeDirection), 0);
  EXPECT_FLOAT_EQ(o.Tolerance(Ax::qvXAxis, TT::qvTTTotal), 0.03f);
  ExpectXRange(o.pfToleranceVertices(TT::qvTTPickAndPlace), -0.03f, 1.03f, "cumulative");
  o.SetDrawTolerance(TT::qvTTProbeKeepout, true);  // no tolerance of its own
  EXPECT_FALSE(o.DrawTolerance(TT::qvTTProbeKeepout));
  o.SetDrawTolerance(TT::qvTTPickAndPlace, true);
  EXPECT_TRUE(o.DrawTolerance(TT::qvTTPickAndPlace));

  // An edit rebuilds them; a transformation carries them along.
  o.SetVertexLoc(Ax::qvXAxis, 2, 2);
  o.SetVertexLoc(Ax::qvXAxis, 3, 2);
  ExpectXRange(o.pfToleranceVertices(TT::qvTTPickAndPlace), -0.03f, 2.03f, "after edit");
  o.SetKeepOut(Ax::qvXAxis, 0.1f);
  ASSERT_TRUE(o.PointInside(2.05f, 0.5f, 0.1f));  // builds the grown outline
  o.psMoveOutline(10, 0);
  ExpectXRange(o.pfToleranceVertices(TT::qvTTPickAndPlace), 9.97f, 12.03f, "moved");
  ExpectXRange(o.pfKeepoutVertices(), 9.87f, 12.13f, "keepout moved");
  ExpectXRange(o.pfGrownVertices(), 9.9f, 12.1f, "grown moved");
  o.psMirrorOutlineLeftToRight();
  ExpectXRange(o.pfToleranceVertices(TT::qvTTPickAndPlace), -12.03f, -9.97f, "mirrored");
  ExpectXRange(o.pfGrownVertices(), -12.1f, -9.9f, "grown mirrored");
  o.psSwapOutlineXY();
  EXPECT_NEAR(o.Metric(ME::qvMEMin, Ax::qvYAxis), -12, 1e-5);
  EXPECT_TRUE(o.PointInside(0.5f, -12.05f, 0.1f));
}

TEST_F(OutlineTest, GrownOutlineIsKeptPerAllowanceUntilARefresh) {
  Outline o = SquareOutline();
  EXPECT_FALSE(o.PointInside(1.05f, 0.5f, 0));
  EXPECT_TRUE(o.PointInside(1.05f, 0.5f, 0.1f));
  EXPECT_EQ(o.pfGrowAllowance(), 0.1f);
  EXPECT_FALSE(o.PointInside(1.15f, 0.5f, 0.1f));
  EXPECT_TRUE(o.PointInside(1.15f, 0.5f, 0.2f));  // a new allowance rebuilds it
  EXPECT_EQ(o.pfGrowAllowance(), 0.2f);
  o.psRefreshOutline();
  EXPECT_EQ(o.pfGrowAllowance(), 0);
  Outline open = SquareOutline(MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}}));
  EXPECT_FALSE(open.PointInside(0.9f, 0.1f, 0));
  EXPECT_EQ(open.PointDistance(5, 5), 0);
}

TEST_F(OutlineTest, DistanceAndSearches) {
  Outline o = SquareOutline();
  float nx = -1, ny = -1;
  EXPECT_NEAR(o.PointDistance(2, 0.5f, nx, ny), 1, 2e-3);
  EXPECT_NEAR(nx, 1, 2e-3);
  EXPECT_NEAR(ny, 0.5f, 2e-3);

  EXPECT_EQ(o.FindVertex(1.09f, 0.91f), 3);
  EXPECT_EQ(o.FindVertex(1.11f, 1), 0);
  Outline small = SquareOutline(
      MakeList({{kStart, 0, 0}, {kLine, 0.02f, 0}, {kLine, 0.02f, 0.02f}, {kLine, 0, 0.02f}, {kLine, 0, 0}}));
  EXPECT_EQ(small.FindVertex(0.0245f, 0.0245f), 3);  // 0.005, not 0.002
  // An EndLine's step runs to the point the record holds, (0, 0) here, not to the contour's start.
  Outline nearOrigin =
      SquareOutline(MakeList({{kStart, 1, 0}, {kLine, 2, 0}, {kLine, 2, 2}, {kLine, 0.2f, 0.2f}, {kEndLine}}));
  EXPECT_NEAR(nearOrigin.pfGetShortestOutlineStep(), std::hypot(0.2f, 0.2f), 1e-6);
  // The longest step: LineTo steps from the record before, EndLine steps to vertex 1 (for the
  // second contour here, from the arc's end (6, 0) to (0, 0)); arcs are passed over.
  Outline twoContours = SquareOutline(MakeList({{kStart, 0, 0},
                                                {kLine, 1, 0},
                                                {kLine, 1, 1},
                                                {kEndLine},
                                                {kStart, 6, 0},
                                                {kLine, 8, 0},
                                                {kLine, 8, 1},
                                                {kArc, 6, 0, 7, 0.5f, kCCW},
                                                {kEndLine}}));
  EXPECT_FLOAT_EQ(twoContours.pfGetLongestOutlineStep(), 6);
  EXPECT_EQ(SquareOutline(VertexList(1)).pfGetLongestOutlineStep(), 0);

  Outline wide =
      SquareOutline(MakeList({{kStart, 0, 0}, {kLine, 4, 0}, {kLine, 4, 2}, {kLine, 0, 2}, {kEndLine}}));
  float lx = 0, ly = 0;
  EXPECT_EQ(wide.FindLine(2, 2.1f, lx, ly), 4);
  EXPECT_FLOAT_EQ(PickRadius(), kDefaultPickRadius);  // the outline's own radius; the pick radius stays
  EXPECT_EQ(wide.FindLine(2, 1, lx, ly), 0);
}

TEST_F(OutlineTest, PointTestsAndATurnSeeTheOutlineAsItNowIs) {
  // Built vertex by vertex, the outline is closed by its last record: the point tests know it.
  Outline o;
  o.VertexAdd(0, kStart, 0, 0);
  o.VertexAdd(0, kLine, 2, 0);
  o.VertexAdd(0, kLine, 2, 1);
  o.VertexAdd(0, kLine, 0, 1);
  o.VertexAdd(0, kEndLine, 0, 0);
  EXPECT_TRUE(o.PointInside(1, 0.5f, 0));
  EXPECT_NEAR(o.PointDistance(1, 2), 1, 2e-3);
  // A quarter turn leaves the outline 1 wide and 2 high.
  o.psRotateOutline(3.14159265358979 / 2, 0, 0);
  EXPECT_NEAR(o.Metric(ME::qvMEWidth, Ax::qvXAxis), 1, 1e-5);
  EXPECT_NEAR(o.Metric(ME::qvMEWidth, Ax::qvYAxis), 2, 1e-5);
}

TEST_F(OutlineTest, ResizeMovesBothSidesAwayFromTheCentreLine) {
  Outline o = SquareOutline(MakeList(
      {{kStart, 0, 0}, {kLine, 0.5f, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 0, 1}, {kLine, 0, 0}}));
  ASSERT_TRUE(o.Resize(0.2f, Ax::qvXAxis));
  EXPECT_NEAR(o.Metric(ME::qvMEMin, Ax::qvXAxis), -0.1f, 1e-6);
  EXPECT_NEAR(o.Metric(ME::qvMEMax, Ax::qvXAxis), 1.1f, 1e-6);
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 2), 0.5f);  // on the centre line
  EXPECT_EQ(o.Metric(ME::qvMEMax, Ax::qvYAxis), 1);
}

TEST_F(OutlineTest, FixContinuityJoinsLoosePieces) {
  // The four edges of the unit square, shuffled, two of them backwards.
  Outline o = SquareOutline(MakeList({{kStart, 0, 0},
                                      {kLine, 1, 0},
                                      {kStart, 0, 1},
                                      {kLine, 1, 1},  // backwards
                                      {kStart, 0, 1},
                                      {kLine, 0, 0},
                                      {kStart, 1, 0},
                                      {kLine, 1, 1}}));
  EXPECT_FALSE(o.Closed());
  ASSERT_TRUE(o.FixContinuity());
  EXPECT_EQ(OutlineTypes(o), "12222");
  EXPECT_TRUE(o.Closed());  // no stale cache after the repair
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 3), 1);
  EXPECT_EQ(o.VertexLoc(Ax::qvYAxis, 3), 1);
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 4), 0);

  const VertexList two = MakeList({{kStart, 0, 0},
                                   {kLine, 1, 0},
                                   {kStart, 1, 0},
                                   {kLine, 1, 1},
                                   {kStart, 1, 1},
                                   {kLine, 0, 1},
                                   {kStart, 0, 1},
                                   {kLine, 0, 0},
                                   {kStart, 5, 5},
                                   {kLine, 6, 5},
                                   {kStart, 6, 5},
                                   {kLine, 6, 6},
                                   {kStart, 6, 6},
                                   {kLine, 5, 6},
                                   {kStart, 5, 6},
                                   {kLine, 5, 5}});
  Outline apart = SquareOutline(two);
  EXPECT_FALSE(apart.FixContinuity());
  EXPECT_EQ(apart.Vertices().size(), two.size());
  Outline single = SquareOutline();
  EXPECT_FALSE(single.FixContinuity());
  // The chain grows from the end of the first piece only.
  Outline run = SquareOutline(MakeList({{kStart, 1, 0}, {kLine, 2, 0}, {kStart, 0, 0}, {kLine, 1, 0}}));
  EXPECT_FALSE(run.FixContinuity());
  // A square closed by an EndLine (its stored point (0, 0)) ends where it started: a line from the
  // origin is no continuation of it.
  const VertexList closedAndLine = MakeList(
      {{kStart, 1, 1}, {kLine, 2, 1}, {kLine, 2, 2}, {kLine, 1, 2}, {kEndLine}, {kStart, 0, 0}, {kLine, 5, 5}});
  Outline kept = SquareOutline(closedAndLine);
  EXPECT_FALSE(kept.FixContinuity());
  EXPECT_EQ(kept.Vertices().size(), closedAndLine.size());
}

TEST_F(OutlineTest, BodyOutlineElementRoundTrip) {
  Outline o = SquareOutline(
      MakeList({{kStart, 0, -0.5f}, {kArc, 0, 0.5f, 0, 0, kCCW}, {kLine, -0.25f, 0.5f}, {kEndLine}}));
  o.SetDesignSource(3);
  o.SetKeepOut(Ax::qvXAxis, 0.5f);
  o.SetKeepOut(Ax::qvYAxis, 0.25f);
  o.SetTolerance(Ax::qvXAxis, TT::qvTTPackageDimension, 0.01f);
  o.SetTolerance(Ax::qvYAxis, TT::qvTTPickAndPlace, 0.02f);
  o.SetTolerance(Ax::qvYAxis, TT::qvTTProbeKeepout, 1.5f);
  platform::MemoryTextWriter w;
  o.psWriteOutlineXML("BodyOutline", w, "  ");
  const std::string expected =
      "  <BodyOutline>\r\n"
      "  <Source>3</Source>\r\n"
      "  <Vertex>1|0|0|-0.5|0|0|0|0</Vertex>\r\n"
      "  <Vertex>3|1|0|0.5|0|0|0|0</Vertex>\r\n"
      "  <Vertex>2|0|-0.25|0.5|0|0|0|0</Vertex>\r\n"
      "  <Vertex>5|0|0|0|0|0|0|0</Vertex>\r\n"
      "  <XKeepout>0.5</XKeepout>\r\n"
      "  <YKeepout>0.25</YKeepout>\r\n"
      "  <PackageXTol>0.01</PackageXTol>\r\n"
      "  <PackageYTol>0</PackageYTol>\r\n"
      "  <PlaceXTol>0</PlaceXTol>\r\n"
      "  <PlaceYTol>0.02</PlaceYTol>\r\n"
      "  <ProbeXTol>0</ProbeXTol>\r\n"
      "  <ProbeYTol>1.5</ProbeYTol>\r\n"
      "  </BodyOutline>\r\n";
  EXPECT_EQ(w.Text(), expected);

  // Read back after the opening line; a key, a tag and a decimal comma change nothing.
  std::string text = w.Text().substr(w.Text().find('\n') + 1);
  text.insert(0, "<Key>K</Key>\r\n<Tag>T</Tag>\r\n");
  text.replace(text.find("0.25"), 4, "0,25");
  platform::MemoryTextReader r(text + "<After>1</After>\r\n");
  Outline back;
  back.psReadOutlineXML(r, "BodyOutline");
  platform::MemoryTextWriter w2;
  back.psWriteOutlineXML("BodyOutline", w2, "  ");
  EXPECT_EQ(w2.Text(), expected);
  std::string rest;
  ASSERT_TRUE(r.ReadLine(rest));
  EXPECT_EQ(rest, "<After>1</After>");
  EXPECT_TRUE(back.Closed());
}

TEST_F(OutlineTest, DamagedElementReadsWhatItCan) {
  platform::MemoryTextReader r(
      "<Vertex>1|0|2|3</Vertex>\r\n<Vertex>2|x</Vertex>\r\n<Vertex>\r\n<Source>9</Source>");
  Outline o;
  o.psReadOutlineXML(r, "BodyOutline");  // stops at the end without a closing tag
  ASSERT_EQ(o.Vertices().size(), 3u);
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 1), 2);
  EXPECT_EQ(o.VertexLoc(Ax::qvYAxis, 1), 3);
  EXPECT_EQ(o.VertexType(2), kLine);
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 2), 0);
  EXPECT_EQ(o.DesignSource(), 9);
  // A malformed source reads as 0, not as the value before it.
  platform::MemoryTextReader bad("<Source>x9</Source>\r\n</BodyOutline>");
  o.psReadOutlineXML(bad, "BodyOutline");
  EXPECT_EQ(o.DesignSource(), 0);
}

// A 2 x 1 package body about its centroid (1, 1), an arc on its right side.
Outline PackageBody() {
  Outline pkg;
  pkg.psReplaceOutlineVertices(MakeList(
      {{kStart, 0, 0.5f}, {kLine, 2, 0.5f}, {kArc, 2, 1.5f, 2, 1, kCCW}, {kLine, 0, 1.5f}, {kEndLine}}));
  pkg.SetTolerance(Ax::qvXAxis, TT::qvTTPackageDimension, 0.01f);
  pkg.SetTolerance(Ax::qvYAxis, TT::qvTTPackageDimension, 0.02f);
  pkg.SetDesignSource(4);
  return pkg;
}

// The package gives no pick-and-place tolerance: a part turned a quarter keeps its own, a part
// turned otherwise takes the package's zeros.
TEST_F(OutlineTest, AQuarterTurnLeavesTheTolerancesThePackageDoesNotGive) {
  constexpr double kPi = 3.14159265358979;
  const struct {
    double rotation;
    float placeX, placeY;
  } cases[] = {{kPi / 2, 0.05f, 0.07f}, {3 * kPi / 2, 0.05f, 0.07f}, {0, 0, 0}, {kPi, 0, 0}};
  for (const auto& c : cases) {
    Outline pkg = PackageBody();
    Outline part;
    part.SetTolerance(Ax::qvXAxis, TT::qvTTPickAndPlace, 0.05f);
    part.SetTolerance(Ax::qvYAxis, TT::qvTTPickAndPlace, 0.07f);
    pkg.psApplyOutlineToOutline(part, "U1", 10, 20, 1, 1, static_cast<float>(c.rotation), false);
    const std::string what = std::to_string(c.rotation);
    EXPECT_FLOAT_EQ(part.Tolerance(Ax::qvXAxis, TT::qvTTPickAndPlace), c.placeX) << what;
    EXPECT_FLOAT_EQ(part.Tolerance(Ax::qvYAxis, TT::qvTTPickAndPlace), c.placeY) << what;
    EXPECT_FLOAT_EQ(part.Tolerance(Ax::qvXAxis, TT::qvTTPackageDimension), c.placeX != 0 ? 0.02f : 0.01f)
        << what;
  }
}

TEST_F(OutlineTest, PackageOutlinePlacedOnAPart) {
  constexpr double kPi = 3.14159265358979;
  struct Case {
    double rotation;
    bool mirror;
    float w, h;  // extents of the straight part of the body
    float xTol, yTol;
  } cases[] = {{0, false, 2, 1, 0.01f, 0.02f},        {kPi / 2, false, 1, 2, 0.02f, 0.01f},
               {kPi, false, 2, 1, 0.01f, 0.02f},      {3 * kPi / 2, false, 1, 2, 0.02f, 0.01f},
               {-kPi / 2, false, 1, 2, 0.02f, 0.01f}, {0, true, 2, 1, 0.01f, 0.02f}};
  // The part's rotation is radians whatever angle unit the GenCAM file was written in.
  for (const bool fileInRadians : {false, true})
  for (const auto& c : cases) {
    State().gencam.angleRadians = fileInRadians;
    Outline pkg = PackageBody();
    Outline part;
    pkg.psApplyOutlineToOutline(part, "U1", 10, 20, 1, 1, static_cast<float>(c.rotation), c.mirror);
    const std::string what = std::to_string(c.rotation) + (c.mirror ? " mirrored" : "") +
                             (fileInRadians ? ", file in radians" : ", file in degrees");
    EXPECT_EQ(part.pfGetOutlineName(), "U1") << what;
    EXPECT_EQ(part.DesignSource(), 4) << what;
    EXPECT_TRUE(part.Closed()) << what;
    // The first corner (0, 0.5) is (-1, -0.5) from the centroid.
    float x = -1, y = -0.5f;
    if (c.mirror) x = -x;
    const double cs = std::cos(c.rotation), sn = std::sin(c.rotation);
    EXPECT_NEAR(part.VertexLoc(Ax::qvXAxis, 1), 10 + x * cs - y * sn, 1e-4) << what;
    EXPECT_NEAR(part.VertexLoc(Ax::qvYAxis, 1), 20 + x * sn + y * cs, 1e-4) << what;
    EXPECT_NEAR(part.ArcLoc(qviArcLoc::qvXArcCenter, 3), 10 + (c.mirror ? -1 : 1) * cs, 1e-4) << what;
    EXPECT_EQ(part.ArcDir(3), c.mirror ? kCW : kCCW) << what;
    EXPECT_FLOAT_EQ(part.Tolerance(Ax::qvXAxis, TT::qvTTPackageDimension), c.xTol) << what;
    EXPECT_FLOAT_EQ(part.Tolerance(Ax::qvYAxis, TT::qvTTPackageDimension), c.yTol) << what;
    const float arcBulge = 0.5f;  // the arc adds half a unit on the package's +X side
    const float spanX = part.Metric(ME::qvMEWidth, Ax::qvXAxis),
                spanY = part.Metric(ME::qvMEWidth, Ax::qvYAxis);
    EXPECT_NEAR(c.w > c.h ? spanX : spanY, 2 + arcBulge, 1e-4) << what;
    EXPECT_NEAR(c.w > c.h ? spanY : spanX, 1, 1e-4) << what;
    ExpectXRange(pkg.pfToleranceVertices(TT::qvTTPackageDimension), -0.01f, 2.51f,
                 "package tolerance rebuilt");
  }
}

TEST_F(OutlineTest, BodyFromGenCamShapes) {
  auto& g = State().gencam;
  const int32_t p1 = gfStoreGCPoint(0, 0), p2 = gfStoreGCPoint(1, 0), p3 = gfStoreGCPoint(1, 1),
                centre = gfStoreGCPoint(0.5f, 1);
  g.polyDefElements.resize(6);
  g.polyDefElements[1] = {1, p1};
  g.polyDefElements[2] = {2, p2};
  g.polyDefElements[3] = {3, p3, centre, 0, 1};
  g.polyDefElements[4] = {4, p2};  // an elliptical arc has no place in the body
  g.polyDefElements[5] = {5, 0};
  g.polyDefs.resize(3);
  g.polyDefs[1].FirstElement = 1;
  g.polyDefs[1].LastElement = 5;
  g.polyDefs[2].FirstElement = 5;
  g.polyDefs[2].LastElement = 5;

  Outline o;
  o.psSetOutlineFromPolyDef(1, nullptr, 0, 0, 10, 0);
  EXPECT_EQ(OutlineTypes(o), "1235");
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 1), 10);
  EXPECT_EQ(o.ArcLoc(qviArcLoc::qvXArcCenter, 3), 10.5f);
  EXPECT_EQ(o.ArcDir(3), kCCW);
  EXPECT_EQ(o.VertexLoc(Ax::qvXAxis, 4), 10);  // the closing record holds the first point
  EXPECT_TRUE(o.Closed());
  o.psSetOutlineFromPolyDef(2, nullptr, 0, 0, 0, 0);  // one element: nothing happens
  EXPECT_EQ(OutlineTypes(o), "1235");

  ClosedShapeDesc rect;
  rect.Kind = qviClosedShapeType::qvCSRectCenter;
  rect.Size1 = 2;
  rect.Size2 = 1;
  rect.PlacePoint = p3;
  Outline r;
  r.psAddClosedShapeOutline(rect, nullptr, 0, 0, 5, 5);
  EXPECT_TRUE(r.pfIsOutlineRectangle());
  EXPECT_FLOAT_EQ(r.Metric(ME::qvMECenter, Ax::qvXAxis), 6);
  EXPECT_FLOAT_EQ(r.Metric(ME::qvMEWidth, Ax::qvXAxis), 2);
  EXPECT_FLOAT_EQ(r.Metric(ME::qvMEWidth, Ax::qvYAxis), 1);

  rect.Kind = qviClosedShapeType::qvCSRectCenterRef;
  rect.RefName = "MISSING";
  Primitives none;
  r.psAddClosedShapeOutline(rect, &none, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(r.Metric(ME::qvMECenter, Ax::qvXAxis), 6);  // unchanged
  ASSERT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(State().loadErrors.slots[1].number, 1014);
}

// The plain corner view that the part geometry reads.
TEST_F(OutlineTest, CornerPointsView) {
  Outline o;
  o.psSetVertices({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}});
  EXPECT_TRUE(o.Closed());
  EXPECT_EQ(o.VertexCount(), 4);
  EXPECT_NEAR(o.PointDistance(0, 2), 1, 2e-3);
  Outline e = SquareOutline();
  const auto points = e.pfVertices();
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[4].X, 0);  // the closing record gives the start point
  EXPECT_EQ(points[4].Y, 0);
  LineArray lines(1);
  lines.push_back({5, 5, pen::kMove});
  lines.push_back({6, 5, pen::kDraw});
  lines.push_back({6, 6, pen::kFlash});
  psSetOutlineVertices(e, lines);
  EXPECT_EQ(OutlineTypes(e), "12");
}

}  // namespace
}  // namespace qsb::test
