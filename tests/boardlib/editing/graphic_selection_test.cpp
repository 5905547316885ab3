// Selection, cut and undo of line records and drill points on small fixture arrays, and the
// graphic editor's undo stack, type decoding and drill binding.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "boardlib/editing/edit_graphics.h"
#include "boardlib/editing/graphic_selection.h"
#include "boardlib/editing/removal_levels.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/layers/drill.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using GraphicSelectionTest = test::LibraryTest;
using L = SelectionList;

constexpr int32_t kShape = 8192;

// 0 shape select, 1 move (0,0), 2 draw (1,0), 3 draw (2,0), 4 draw (3,0), 5 mode record,
// 6 flash (5,5), 7 point flash (6,6), 8 move (0,2), 9 draw (3,2).
LineArray Fixture() {
  return {{0, 0, kShape, 0, 0},      {0, 0, pen::kMove, 0, 0},       {1, 0, pen::kDraw, 0, 0},
          {2, 0, pen::kDraw, 0, 0},  {3, 0, pen::kDraw, 0, 0},       {0, 0, 8036, 0, 0},
          {5, 5, pen::kFlash, 0, 0}, {6, 6, pen::kPointFlash, 0, 0}, {0, 2, pen::kMove, 0, 0},
          {3, 2, pen::kDraw, 0, 0}};
}

TEST_F(GraphicSelectionTest, RemovalLevelsKeepTheFormerValue) {
  int32_t v = pen::kDraw;
  const int32_t levels[] = {1, 2, 3, 4, 4};
  for (int32_t level : levels) {
    v = gfRaiseCutLevel(v);
    EXPECT_EQ(gfCutLevel(v), level);
    EXPECT_EQ(gfUncutValue(v), pen::kDraw);
  }
  EXPECT_EQ(gfLowerCutLevel(v), v);  // level 4 is final
  EXPECT_EQ(gfLowerCutLevel(7), 7);
}

TEST_F(GraphicSelectionTest, AreaSelectionsAndTheKeepMark) {
  struct Case {
    const char* name;
    float xs, ys, xe, ye;
    L expected;
  } cases[] = {
      // Only the segment 2-3 inside: -1 keeps draw 2 (the segment's start).
      {"middle segment", 2.5f, -1, 0.5f, 1, {0, -1, 2, 3, 5}},
      // The first segment inside: the move and the first draw, no -1.
      {"first segment", -0.5f, -1, 1.5f, 1, {0, 1, 2, 5}},
      {"flash", 4, 4, 7, 7, {0, 5, 6}},  // pen 100 is not an area record
      {"zero size", 1, 0, 1, 0, {0, 5}},  // shape selections and modes are listed all the same
  };
  for (const Case& c : cases) {
    L list{0};
    gsSelectLinesInArea(Fixture(), list, true, true, c.xs, c.ys, c.xe, c.ye);
    EXPECT_EQ(list, c.expected) << c.name;
  }
  // Adding to a list: after a last entry naming a record.
  L list{6};
  gsSelectLinesInArea(Fixture(), list, true, true, 4, 4, 7, 7);
  EXPECT_EQ(list, (L{6, 0, 5, 6}));
  // Lines only: the flash stays out.
  L lines{0};
  gsSelectLinesInArea(Fixture(), lines, true, false, -1, -1, 7, 7);
  EXPECT_EQ(gfCountSelectedLines(Fixture(), lines, true, true), 6);  // draws listed twice count twice
  // A record above the shape-selection range of the area passes is listed by neither pass.
  const LineArray high{{0, 0, kShape, 0, 0}, {5, 5, pen::kFlash, 0, 0}, {0, 0, 300000, 0, 0}, {5, 5, pen::kFlash, 0, 0}};
  L inside{0};
  gsSelectLinesInArea(high, inside, true, true, 4, 4, 7, 7);
  EXPECT_EQ(inside, (L{0, 1, 3}));
  L outside{0};
  gsSelectLinesOutsideArea(high, outside, true, true, 0, 0, 1, 1);
  EXPECT_EQ(outside, (L{0, 1, 3}));
}

TEST_F(GraphicSelectionTest, OutsideReplacesAndSegmentsBesideTheAreaAreNotOutside) {
  EXPECT_FALSE(pfSegmentOutsideArea(-1, 0.5f, 2, 0.5f, 0, 0, 1, 1));  // left to right
  EXPECT_FALSE(pfSegmentOutsideArea(-1, 0.5f, 0.5f, 2, 0, 0, 1, 1));  // left to above
  EXPECT_TRUE(pfSegmentOutsideArea(-1, 0, -2, 3, 0, 0, 1, 1));
  L list{4, 5};
  gsSelectLinesOutsideArea(Fixture(), list, true, true, -1, 1, 7, 7);
  // The first polyline (y 0) and nothing else: the flash and the second polyline lie inside.
  EXPECT_EQ(list, (L{0, 1, 2, 2, 3, 3, 4, 5}));
}

TEST_F(GraphicSelectionTest, CutKeepsMarkedStartsAndUndoRestoresInReverseOrder) {
  LineArray lines = Fixture();
  L middle{0, -1, 2, 3, 5};
  gsCutSelectedLines(lines, middle, true, true);
  EXPECT_EQ(lines[2].Pen, pen::kDraw);  // kept: the start of the cut segment
  EXPECT_TRUE(pen::IsRemoved(lines[3].Pen));
  EXPECT_EQ(lines[0].Pen, kShape);  // shape selections and modes are never removed
  EXPECT_EQ(lines[5].Pen, 8036);
  EXPECT_EQ(gfCountSelectedLines(lines, middle, true, true), 1);  // the kept draw; the removed counts nothing

  gsCutSelectedLines(lines, L{0, 9}, true, true);
  gsCutSelectedLines(lines, L{6, 7, 6}, true, true);  // pen 100 stays; listed twice, removed once
  EXPECT_EQ(lines[7].Pen, pen::kPointFlash);
  EXPECT_EQ(gfCutLevel(lines[6].Pen), 1);
  EXPECT_EQ(gfCutLevel(lines[9].Pen), 2);
  EXPECT_EQ(gfCutLevel(lines[3].Pen), 3);
  gsUndoLineCuts(lines);
  EXPECT_EQ(lines[6].Pen, pen::kFlash);
  gsUndoLineCuts(lines);
  EXPECT_EQ(lines[9].Pen, pen::kDraw);
  gsUndoLineCuts(lines);
  EXPECT_EQ(lines[3].Pen, pen::kDraw);

  // A fourth cut makes the first final.
  for (int32_t record : {2, 3, 4, 9}) gsCutSelectedLines(lines, L{0, record}, true, true);
  EXPECT_EQ(gfCutLevel(lines[2].Pen), 4);
  for (int i = 0; i < 3; ++i) gsUndoLineCuts(lines);
  EXPECT_TRUE(pen::IsRemoved(lines[2].Pen));
  EXPECT_EQ(lines[9].Pen, pen::kDraw);

  // A list of one entry is empty: nothing is cut or counted, but the earlier cuts still age.
  LineArray untouched = Fixture();
  gsCutSelectedLines(untouched, L{0, 9}, true, true);
  for (const L& one : {L{0}, L{6}}) {
    gsCutSelectedLines(untouched, one, true, true);
    EXPECT_EQ(gfCountSelectedLines(untouched, one, true, true), 0);
  }
  EXPECT_EQ(untouched[0].Pen, kShape);
  EXPECT_EQ(untouched[6].Pen, pen::kFlash);
  EXPECT_EQ(gfCutLevel(untouched[9].Pen), 3);
  EXPECT_EQ(gfCountSelectedLines(untouched, L{0, 6}, true, true), 1);
}

TEST_F(GraphicSelectionTest, NearSelectsTheFirstPolylineWholeAndEveryFlash) {
  LineArray lines = Fixture();
  lines.push_back({0, 0, pen::kMove, 0, 0});  // 10: a second polyline through the same point
  lines.push_back({1, 0, pen::kDraw, 0, 0});  // 11
  L list{0};
  gsSelectLinesNear(lines, list, true, true, 0.5f, 0.005f, 0.01f, nullptr, nullptr);
  EXPECT_EQ(list, (L{1, 2, 3, 4, 5}));  // record 0 (the shape selection) is left out
  // Without shape tables a flash counts as 0.02 square: a radius below that is measured from it.
  L flash{0}, pointFlash{0};
  gsSelectLinesNear(lines, flash, true, true, 5.002f, 5.002f, 0.005f, nullptr, nullptr);
  gsSelectLinesNear(lines, pointFlash, true, true, 6.002f, 6.002f, 0.005f, nullptr, nullptr);
  EXPECT_EQ(flash, (L{6}));
  EXPECT_EQ(pointFlash, (L{7}));
  LineArray cut = lines;
  gsCutSelectedLines(cut, pointFlash, true, true);
  EXPECT_EQ(cut[7].Pen, pen::kPointFlash);  // selectable near a point, never cut
  L pads{0};
  gsSelectLinesNear(lines, pads, false, true, 0.5f, 0, 0.01f, nullptr, nullptr);
  EXPECT_EQ(pads, (L{0}));
  // A radius of 0 takes the pick radius.
  L byPick{0};
  gsSelectLinesNear(lines, byPick, true, false, 3, 2 + PickRadius() / 2, 0, nullptr, nullptr);
  EXPECT_EQ(byPick, (L{5, 8, 9}));  // the mode record before the polyline goes with it
}

// Pads near a point measured among candidates (every flash, with the aperture select in force)
// select what the walk of the whole array selects, shape records and an earlier selection alike:
// round pads larger and smaller than the reach, squares, oblongs, flashes before any aperture.
TEST_F(GraphicSelectionTest, PadsNearAmongCandidatesSelectAsTheWalk) {
  CircuitBoard board;
  const int32_t shapes[] = {board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0),
                            board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.001f, 0.001f, 0, 0),
                            board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.004f, 0.002f, 0, 0),
                            board.pfGetBoardShapeCode(qviShapesTypes::qvSTOblong, 0.05f, 0.01f, 0, 0)};
  std::mt19937 random(113);
  std::uniform_real_distribution<float> place(0, 0.2f), near(-0.006f, 0.006f);
  LineArray lines = {{0.1f, 0.1f, pen::kFlash, 0, 0}};  // before any aperture select
  for (int k = 0; k < 400; ++k) {
    if (k % 9 == 0) lines.push_back({0, 0, shapes[random() % 4], 0, 0});
    if (k % 23 == 0) lines.push_back({place(random), place(random), pen::kMove, 0, 0});
    lines.push_back({place(random), place(random), k % 31 == 0 ? pen::kPointFlash : pen::kFlash, 0, 0});
  }
  std::vector<NearPadCandidate> all;
  int32_t shapeRecord = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(lines.size()); ++i) {
    const int32_t p = lines[static_cast<size_t>(i)].Pen;
    if (p >= pen::kFirstAperture) shapeRecord = i;
    if (p == pen::kFlash || p == pen::kPointFlash) all.push_back({i, shapeRecord});
  }
  int selected = 0;
  for (int probe = 0; probe < 600; ++probe) {
    const LineRecord& at = lines[random() % lines.size()];
    const float x = at.X + near(random), y = at.Y + near(random);
    const float radius = probe % 3 == 0 ? 0.001f : (probe % 3 == 1 ? 0.004f : 0.02f);
    const L start = probe % 2 ? L{0} : L{7, 9};
    L walked = start, among = start;
    gsSelectLinesNear(lines, walked, false, true, x, y, radius, nullptr, &board);
    gsSelectPadsNearAmong(lines, among, all, x, y, radius, nullptr, &board);
    ASSERT_EQ(among, walked) << probe;
    if (walked != start) ++selected;
  }
  EXPECT_GT(selected, 100);
}

TEST_F(GraphicSelectionTest, DrillPointsInsideOutsideNearAndCutLevels) {
  std::vector<DrillPointRecord> points{{0, 0, 5, 1}, {1, 1, 5, 1}, {2, 0.5f, 5, 1}, {3, 3, 5, 1}};
  L inside{0}, outside{0}, near{0};
  gsSelectPointsInArea(points, inside, 0, 0, 2, 2);  // (0, 0) and (2, 0.5) lie on the border
  gsSelectPointsOutsideArea(points, outside, 2, 2, 0, 0);
  gsSelectPointsNear(points, near, 1, 1, 0);
  EXPECT_EQ(inside, (L{2}));
  EXPECT_EQ(outside, (L{4}));
  EXPECT_EQ(near, (L{2}));
  gsCutSelectedPoints(points, L{2});
  gsCutSelectedPoints(points, L{4, 2});  // the earlier cut goes one level deeper; 2 is cut once
  EXPECT_EQ(gfCutLevel(points[1].NetID), 2);
  EXPECT_EQ(gfCutLevel(points[3].NetID), 1);
  L again{0};
  gsSelectPointsNear(points, again, 1, 1, 0);
  EXPECT_EQ(again, (L{0}));  // removed points are not selected
  gsUndoPointCuts(points);
  EXPECT_EQ(points[3].NetID, 5);
  EXPECT_EQ(gfCutLevel(points[1].NetID), 1);
}

TEST_F(GraphicSelectionTest, EditorOnADrillKeepsThreeUndoListsAndCountsNothing) {
  Drill drill;
  for (int i = 1; i <= 5; ++i) drill.DrillAdd(static_cast<float>(i), 0, 0.03f, true);
  EditGraphics editor;
  editor.psSetEditDrill(&drill);
  EXPECT_EQ(psDecodeSelectedTypes(qviSelectedTypes::qvSTAll).texts, true);
  EXPECT_FALSE(psDecodeSelectedTypes(qviSelectedTypes::qvSTPads).drill);
  for (int i = 1; i <= 4; ++i) {
    editor.ClearSelected();
    editor.SelectNear(static_cast<float>(i), 0, 0.01f, qviSelectedTypes::qvSTDrill);
    editor.CutSelected(qviSelectedTypes::qvSTDrill);
  }
  EXPECT_EQ(editor.UndoCount(), 3);
  EXPECT_EQ(editor.CountSelected(qviSelectedTypes::qvSTAll), 0);
  editor.ClearSelected();
  EXPECT_EQ(editor.UndoCount(), 3);
  auto numberAt = [&drill](float x) {
    for (size_t i = 0; i < drill.Points().size(); ++i)
      if (drill.Points()[i].X == x) return static_cast<int32_t>(i + 1);
    return 0;
  };
  editor.UndoCuts();
  EXPECT_EQ(editor.Selected(), (L{numberAt(4)}));  // the last cut comes back and is selected
  EXPECT_FALSE(pen::IsRemoved(drill.Points()[size_t(numberAt(4) - 1)].NetID));
  EXPECT_TRUE(pen::IsRemoved(drill.Points()[size_t(numberAt(3) - 1)].NetID));  // the last cut only
  editor.SelectNear(5, 0, 0.01f, qviSelectedTypes::qvSTPads);                  // no drill flag: nothing
  EXPECT_EQ(editor.Selected(), (L{numberAt(4)}));
}

TEST_F(GraphicSelectionTest, DrillEditIsMadeOnceBoundAndUnboundWhenReplacedOrGone) {
  auto editor = std::make_shared<Drill>()->Edit();  // the drill is gone at once
  EXPECT_EQ(editor->pfDrill(), nullptr);
  Drill drill;
  drill.DrillAdd(1, 0, 0.03f, true);
  auto first = drill.Edit();
  EXPECT_EQ(drill.Edit(), first);
  EXPECT_EQ(first->pfDrill(), &drill);
  first->SelectNear(1, 0, 0.01f, qviSelectedTypes::qvSTDrill);
  EXPECT_EQ(first->Selected(), (L{1}));
  auto other = std::make_shared<EditGraphics>();
  drill.SetEdit(other);
  EXPECT_EQ(first->pfDrill(), nullptr);
  EXPECT_EQ(other->pfDrill(), &drill);
  drill.SetEdit(nullptr);
  EXPECT_EQ(other->pfDrill(), nullptr);
  EXPECT_EQ(drill.pfEditor(), nullptr);
}

}  // namespace
}  // namespace qsb
