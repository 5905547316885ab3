// Cut lines, keepout outlines and the hatch fill, on outlines walked both ways.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/shapes/polygon_test_shapes.h"

namespace qsb::test {
namespace {

class PolyGonOffsets : public LibraryTest {};

// The corner points (slots 1..4) of an offset unit square, whichever way it was walked.
void ExpectSquareCorners(const VertexList& l, float lo, float hi, const char* what) {
  ASSERT_EQ(l.size(), 6u) << what;
  for (size_t i = 1; i <= 4; ++i) {
    EXPECT_TRUE(std::fabs(l[i].EndX - lo) < 1e-5 || std::fabs(l[i].EndX - hi) < 1e-5) << what << " " << i;
    EXPECT_TRUE(std::fabs(l[i].EndY - lo) < 1e-5 || std::fabs(l[i].EndY - hi) < 1e-5) << what << " " << i;
    EXPECT_FALSE(l[i].Selected) << what;
  }
}

// A contour of straight edges closed by an EndLine record.
VertexList Closed(std::initializer_list<std::array<float, 2>> points) {
  VertexList l = gfEmptyVertexList();
  for (const auto& p : points) {
    PolyGonVertex v;
    v.VertexType = l.size() == 1 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO;
    v.EndX = p[0];
    v.EndY = p[1];
    l.push_back(v);
  }
  PolyGonVertex end;
  end.VertexType = qviPolyGonElementType::qvPGDENDLINE;
  l.push_back(end);
  return l;
}

TEST_F(PolyGonOffsets, InsideCutsOfSymmetricOutlinesWhoseBisectorsMeetAVertex) {
  // Two vertices at one Y: the apex's bisector runs straight down through it.
  const struct Case {
    const char* name;
    VertexList outline;
    size_t apex;  // slot of the vertex straight above its candidate
    float apexX;
  } cases[] = {{"triangle", Closed({{0, 0}, {4, 0}, {2, 3}}), 3, 2},
               {"kite", Closed({{0, 0}, {3, 1}, {6, 0}, {3, 4}}), 4, 3}};
  for (const Case& c : cases) {
    VertexList out;
    ASSERT_TRUE(gfBuildCutLine(out, c.outline, 0.1f, qviCutLineType::qvCLInside)) << c.name;
    ASSERT_EQ(out.size(), c.outline.size()) << c.name;
    EXPECT_FLOAT_EQ(out[c.apex].EndX, c.apexX) << c.name;
    EXPECT_LT(out[c.apex].EndY, c.outline[c.apex].EndY) << c.name;  // below the apex, inside
    EXPECT_GT(out[1].EndX, c.outline[1].EndX) << c.name;               // the first corner moved in
    EXPECT_GT(out[1].EndY, c.outline[1].EndY) << c.name;
  }
}

TEST_F(PolyGonOffsets, CutLinesOfTheThreeKinds) {
  for (auto make : {SquareCCW, SquareCW}) {
    VertexList src = make();
    src[2].Selected = true;
    VertexList out;
    ASSERT_TRUE(gfBuildCutLine(out, src, 0.2f, qviCutLineType::qvCLCenter));
    ASSERT_EQ(out.size(), src.size());
    EXPECT_TRUE(out[2].Selected);  // an exact copy
    EXPECT_EQ(out[3].EndX, src[3].EndX);

    ASSERT_TRUE(gfBuildCutLine(out, src, 0.2f, qviCutLineType::qvCLOutside));
    ExpectSquareCorners(out, -0.1f, 1.1f, "outside");
    EXPECT_FLOAT_EQ(out[1].EndX, -0.1f);
    EXPECT_FLOAT_EQ(out[1].EndY, -0.1f);

    ASSERT_TRUE(gfBuildCutLine(out, src, -0.2f, qviCutLineType::qvCLInside));
    ExpectSquareCorners(out, 0.1f, 0.9f, "inside");

    // A tool wider than the outline: no corner fits, or the corners cross over.
    for (float tool : {2.2f, 1.2f}) {
      EXPECT_FALSE(gfBuildCutLine(out, src, tool, qviCutLineType::qvCLInside)) << tool;
      EXPECT_EQ(out.size(), 1u) << tool;
    }
  }
  // Closed by repeating the start: the closing record follows the first corner.
  VertexList out;
  ASSERT_TRUE(gfBuildCutLine(out, SquareRepeatedStart(), 0.2f, qviCutLineType::qvCLOutside));
  EXPECT_FLOAT_EQ(out[5].EndX, -0.1f);
  EXPECT_FLOAT_EQ(out[5].EndY, -0.1f);
}

TEST_F(PolyGonOffsets, InsideCutLineOnlyWhereTheToolFits) {
  // An L of arms 1 wide: with a tool wider than an arm every corner still moves to a point inside,
  // but the tool there reaches past the far side of the arm.
  const auto ell = MakeList({{kStart, 0, 0},
                             {kLine, 2, 0},
                             {kLine, 2, 1},
                             {kLine, 1, 1},
                             {kLine, 1, 2},
                             {kLine, 0, 2},
                             {kEndLine}});
  struct Case {
    float tool;
    bool fits;
  } cases[] = {{0.2f, true}, {0.98f, true}, {1.2f, false}, {1.9f, false}, {4.0f, false}};
  for (const auto& c : cases) {
    VertexList out;
    EXPECT_EQ(gfBuildCutLine(out, ell, c.tool, qviCutLineType::qvCLInside), c.fits) << c.tool;
    if (!c.fits) {
      EXPECT_EQ(out.size(), 1u) << c.tool;
      continue;
    }
    ASSERT_EQ(out.size(), ell.size());
    const float r = c.tool / 2;
    // The inner corner moves in along its bisector; every corner stays a radius from the edges.
    EXPECT_NEAR(out[4].EndX, 1 - r, 1e-5) << c.tool;
    EXPECT_NEAR(out[4].EndY, 1 - r, 1e-5) << c.tool;
    EXPECT_NEAR(out[2].EndX, 2 - r, 1e-5) << c.tool;
    EXPECT_NEAR(out[2].EndY, r, 1e-5) << c.tool;
  }
}

TEST_F(PolyGonOffsets, RepeatedAndNearlyClosingPointsOffsetWithTheirNeighbours) {
  const auto src =
      MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 0, 1}, {kEndLine}});
  VertexList out;
  ASSERT_TRUE(gfBuildCutLine(out, src, 0.2f, qviCutLineType::qvCLOutside));
  for (size_t i = 2; i <= 3; ++i) {
    EXPECT_NEAR(out[i].EndX, 1.1f, 1e-5) << i;
    EXPECT_NEAR(out[i].EndY, -0.1f, 1e-5) << i;
  }
  const auto nearly =
      MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}, {kLine, 0, 1}, {kLine, 0.000001f, 0.000001f}});
  ASSERT_TRUE(gfBuildCutLine(out, nearly, 0.2f, qviCutLineType::qvCLInside));
  EXPECT_NEAR(out[1].EndX, 0.1f, 1e-5);
  EXPECT_EQ(out[5].EndX, out[1].EndX);
}

TEST_F(PolyGonOffsets, PolygonCutLineMember) {
  struct Plate : PolyGonOwner {
    float PolyGonOwnerOffset(qviAxes a) const override { return a == qviAxes::qvXAxis ? 5 : 0; }
  };
  auto plate = std::make_shared<Plate>();
  GCPolyGon p;
  p.psSetOwnerPlate(plate);
  p.psSetVertices(SquareCW());
  p.SetCutLine(qviCutLineType::qvCLOutside, 0.2f, true);
  EXPECT_TRUE(p.CutLine());
  EXPECT_FLOAT_EQ(p.CutLineVertexLoc(qviAxes::qvXAxis, 1), 4.9f);
  EXPECT_EQ(p.CutLineVertexLoc(qviAxes::qvXAxis, 99), 0);
  p.SetCutLine(qviCutLineType::qvCLInside, 2, true);
  EXPECT_FALSE(p.CutLine());
  p.SetCutLine(qviCutLineType::qvCLOutside, 0.2f, true);
  p.SetCutLine(qviCutLineType::qvCLOutside, 0.2f, false);
  EXPECT_FALSE(p.CutLine());
  EXPECT_EQ(p.CutLineVertices().size(), 1u);
}

TEST_F(PolyGonOffsets, KeepoutAndCornerHelpers) {
  VertexList out;
  EXPECT_TRUE(gsBuildKeepoutVertices(out, SquareCCW(), 0.1f, 0.5f));
  ExpectSquareCorners(out, -0.1f, 1.1f, "keepout");
  VertexList src = SquareCW();
  src[1].Selected = true;
  EXPECT_TRUE(gsBuildKeepoutVertices(out, src, 0, 0));
  EXPECT_TRUE(out[1].Selected);
  EXPECT_EQ(out[3].EndX, src[3].EndX);

  EXPECT_FLOAT_EQ(gfGetCornerOffset(3.14159265f / 2, 1), std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(gfGetCornerOffset(3 * 3.14159265f / 2, 1), std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(gfGetCornerOffset(3.1415927f, 1), 1);
  EXPECT_FLOAT_EQ(gfGetOppositeAngle(1), 1 + 3.14159265f);
  EXPECT_FLOAT_EQ(gfGetOppositeAngle(4), 4 - 3.14159265f);

  std::vector<CornerRecord> corners;
  gsBuildCornerList(SquareRepeatedStart(), corners);
  ASSERT_EQ(corners.size(), 5u);  // slots 1..4 are corners; the repeated start is not
  EXPECT_EQ(corners[1].PrevX, 0);
  EXPECT_EQ(corners[1].PrevY, 1);
  EXPECT_EQ(corners[4].NextX, 0);
  EXPECT_EQ(corners[4].NextY, 0);
}

// Horizontal lines drawn by a hatch, as (y, x1, x2).
std::vector<std::array<double, 3>> HatchLines(const platform::RecordingSurface& s) {
  std::vector<std::array<double, 3>> lines;
  for (const auto& c : s.Calls())
    if (c.kind == platform::DrawKind::Line) lines.push_back({c.args[1], c.args[0], c.args[2]});
  return lines;
}

TEST_F(PolyGonOffsets, HatchOfTheSquareBothWays) {
  for (auto make : {SquareCCW, SquareCW}) {
    platform::RecordingSurface s;
    s.SetFillStyle(platform::FillStyle::Transparent);
    s.SetFillColor(7);
    VertexList l = make();
    bool cancel = false;
    gsFillPolyGonHatch(cancel, s, true, 0.1f, l, 10, 0, 255, false, true);
    const auto lines = HatchLines(s);
    ASSERT_GE(lines.size(), 9u);
    for (const auto& ln : lines) {
      EXPECT_NEAR(std::min(ln[1], ln[2]), 10, 1e-5);
      EXPECT_NEAR(std::max(ln[1], ln[2]), 11, 1e-5);
      EXPECT_GT(ln[0], 0);
      EXPECT_LT(ln[0], 1);
    }
    std::vector<double> ys;
    for (const auto& ln : lines) ys.push_back(ln[0]);
    std::sort(ys.begin(), ys.end());
    // 0.9 spacing apart, with one closer line where the edge's last sample falls.
    int regular = 0;
    for (size_t i = 1; i < ys.size(); ++i) {
      EXPECT_LE(ys[i] - ys[i - 1], 0.09 + 1e-4);
      regular += std::fabs(ys[i] - ys[i - 1] - 0.09) < 1e-4;
    }
    EXPECT_GE(regular, static_cast<int>(ys.size()) - 2);
    EXPECT_EQ(s.Calls().front().state.foreColor, 255);
    // The fill style and colour come back; the fore colour stays the hatch colour.
    EXPECT_EQ(s.FillStyle(), platform::FillStyle::Transparent);
    EXPECT_EQ(s.FillColor(), 7);
    EXPECT_EQ(s.ForeColor(), 255);
  }
  platform::RecordingSurface s;
  VertexList l = SquareCCW();
  bool cancel = false;
  gsFillPolyGonHatch(cancel, s, true, 0, l, 0, 0, 255, false, true);
  EXPECT_TRUE(s.Calls().empty());
}

TEST_F(PolyGonOffsets, HatchOnThePrinterUsesTheColourAndKeepsFixedColours) {
  State().fixedColorDraw = true;
  platform::RecordingSurface s;
  s.SetForeColor(3);
  VertexList l = SquareCW();
  bool cancel = false;
  gsFillPolyGonHatch(cancel, s, false, 0.25f, l, 0, 0, 255, false, true);
  ASSERT_FALSE(s.Calls().empty());
  EXPECT_EQ(s.Calls().front().color, 255);
  EXPECT_EQ(s.ForeColor(), 3);
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Solid);  // not restored under a fixed colour
}

TEST_F(PolyGonOffsets, HatchLinesOffTheScreenGoToTheEnginesPrinter) {
  // Printing, the views hand their picture box with the screen flag off: the hatch lines belong
  // on the printer, in the hatch colour, as its arcs do.
  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  platform::RecordingSurface box;
  VertexList l = SquareCCW();
  bool cancel = false;
  gsFillPolyGonHatch(cancel, box, false, 0.1f, l, 0, 0, 255, false, true);
  RenderingState().printer = nullptr;
  size_t printed = 0;
  for (const auto& c : printer.Calls())
    if (c.kind == platform::DrawKind::Line) {
      ++printed;
      EXPECT_EQ(c.color, 255);
      EXPECT_EQ(c.args[1], c.args[3]);  // horizontal
    }
  EXPECT_GE(printed, 9u);
  EXPECT_EQ(box.Count(platform::DrawKind::Line), 0u);
}

TEST_F(PolyGonOffsets, HatchDecidesAndKeepsArcSides) {
  for (auto make : {NotchedCCW, NotchedCW, HalfDiscCCW, HalfDiscCW}) {
    platform::RecordingSurface s;
    VertexList l = make();
    bool cancel = false;
    gsFillPolyGonHatch(cancel, s, true, 0.05f, l, 0, 0, 255, false, true);
    int arcs = 0, pies = 0;
    for (const auto& c : s.Calls()) {
      arcs += c.kind == platform::DrawKind::Arc;
      pies += c.kind == platform::DrawKind::Pie;
    }
    for (const auto& v : l) {
      if (!gfIsCircArcRecord(v)) continue;
      EXPECT_TRUE(v.CenterSide == 1 || v.CenterSide == 2);
      // The notch's centre lies outside: a plain arc. The half disc's centre is on its edge.
      if (l.size() > 5) {
        EXPECT_EQ(v.CenterSide, 1);
      }
    }
    EXPECT_EQ(arcs + pies, 1);
    // No hatch line enters the notch.
    for (const auto& ln : HatchLines(s)) {
      const double right = std::max(ln[1], ln[2]);
      if (l.size() > 5 && std::fabs(ln[0]) < 0.9) {
        EXPECT_LT(right,
                  3 - std::sqrt(2.0) - std::hypot(0.0, 0.0) + 1e-3 + (2 - std::sqrt(2.0 - ln[0] * ln[0])))
            << ln[0];
      }
    }
  }
}

TEST_F(PolyGonOffsets, AnEditedPolygonDoesNotReadItsEarlierArcSides) {
  GCPolyGon p;
  p.psSetVertices(NotchedCCW());
  platform::RecordingSurface s;
  bool cancel = false;
  gsFillPolyGonHatch(cancel, s, true, 0.1f, p.psVerticesForCache(), 0, 0, 1, false, true);
  ASSERT_EQ(p.Vertices()[4].CenterSide, 1);
  EXPECT_FALSE(p.PointInside(1.8f, 0));
  // Move the arc's centre to the inside: the notch becomes a bulge of the outline.
  p.SetArcCenter(qviAxes::qvXAxis, 4, 1);
  p.SetArcRotationDir(4, kCCW);
  EXPECT_EQ(p.Vertices()[4].CenterSide, 0);
  EXPECT_TRUE(p.PointInside(2.3f, 0));
  // An arc that takes over the slot of an EndLine starts undecided as well.
  GCPolyGon q;
  q.psSetVertices(SquareCCW());
  q.psVerticesForCache()[5].CenterSide = 1;
  q.VertexAdd(0, kArc, 0, 0.5f, 0, 0.25f, 0, 0, kCW);
  EXPECT_EQ(q.Vertices()[5].CenterSide, 0);
  // Before any hatch, an inward arc already answers as one.
  GCPolyGon r;
  r.psSetVertices(NotchedCW());
  EXPECT_FALSE(r.PointInside(1.8f, 0));
  EXPECT_TRUE(r.PointInside(1.5f, 0));
}

TEST_F(PolyGonOffsets, CancellingALongHatch) {
  // A tall thin outline made of many steps, so that the fill pumps events more than once.
  VertexList l(1);
  PolyGonVertex v;
  v.VertexType = kStart;
  l.push_back(v);
  for (int i = 1; i <= 40; ++i) {
    v.VertexType = kLine;
    v.EndX = 0;
    v.EndY = static_cast<float>(i);
    l.push_back(v);
  }
  v.EndX = 1;
  v.EndY = 40;
  l.push_back(v);
  v.EndY = 0;
  l.push_back(v);
  v = PolyGonVertex{};
  v.VertexType = kEndLine;
  l.push_back(v);

  bool cancel = false;
  platform::RecordingSurface full;
  gsFillPolyGonHatch(cancel, full, true, 0.1f, l, 0, 0, 1, false, true);
  const size_t allLines = HatchLines(full).size();

  auto pump = std::make_shared<platform::ScriptedEventPump>(2, [&] { cancel = true; });
  platform::SetEventPump(pump);
  platform::RecordingSurface s;
  s.SetFillStyle(platform::FillStyle::Transparent);
  gsFillPolyGonHatch(cancel, s, true, 0.1f, l, 0, 0, 1, false, true);
  platform::SetEventPump(nullptr);
  EXPECT_EQ(pump->Calls(), 2);
  EXPECT_LT(HatchLines(s).size(), allLines);
  EXPECT_GT(HatchLines(s).size(), 0u);
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Solid);  // left as the fill set it
}

}  // namespace
}  // namespace qsb::test
