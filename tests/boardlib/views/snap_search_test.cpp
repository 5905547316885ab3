// The snap search: kinds in their fixed order over a small board, the product's drawings, hidden
// boards, the outline's corners, plates and their cutouts, and the grid.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/enums/model.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/snap_search.h"
#include "tests/boardlib/views/board_view_fixture.h"
#include "tests/common/plate_samples.h"

namespace qsb::test {
namespace {

class SnapSearchTest : public BoardViewTest {
 protected:
  // The snapped point and kind of (x, y) on the top for the kinds.
  std::string Snap(float x, float y, std::initializer_list<qviSnapTo> kinds, const GridView* grid = nullptr) {
    int32_t bits = 0;
    for (qviSnapTo k : kinds) bits |= static_cast<int32_t>(k);
    float sx = -1, sy = -1;
    qviSnapTo kind = qviSnapTo::qvSnapToVertex;
    gsFindSnapPoint(x, y, qviSides::qvTop, bits, sx, sy, kind, grid, "Main");
    return Fmt("", {sx, sy, double(static_cast<int32_t>(kind))});
  }
};

using K = qviSnapTo;

TEST_F(SnapSearchTest, KindsAnswerInTheirOrder) {
  struct Case {
    float x, y;
    std::initializer_list<qviSnapTo> kinds;
    const char* answer;
  };
  const Case cases[] = {
      {4.01f, 3.01f, {}, " 4.01 3.01 0"},                            // nothing asked
      {4.01f, 3.01f, {K::qvSnapToTrace, K::qvSnapToPad}, " 4 3 1"},  // the pad on the trace wins
      {4.003f, 2, {K::qvSnapToTrace}, " 4 2 2"},                     // the foot on the trace
      {4.005f, 1.01f, {K::qvSnapToTrace}, " 4 1 64"},                // a trace end is a corner
      {7.99f, 7.99f, {K::qvSnapToTraceCorner}, " 8 8 64"},           // the outline's corner
      {7.99f, 7.99f, {K::qvSnapToTraceCorner, K::qvSnapToPartCenter}, " 8 8 64"},
      {2, 2.2f, {K::qvSnapToTraceCorner, K::qvSnapToPartCenter}, " 2 2 128"},
      {6.01f, 6, {K::qvSnapToTestPoint, K::qvSnapToPartCenter}, " 6 6 8"},
      {7, 1, {K::qvSnapToPad, K::qvSnapToTrace, K::qvSnapToTestPoint}, " 7 1 0"},  // nothing there
  };
  for (const Case& c : cases) EXPECT_EQ(Snap(c.x, c.y, c.kinds), c.answer) << c.x << " " << c.y;
}

TEST_F(SnapSearchTest, ADrillHoleAnswersItsCentre) {
  auto drill = board->DrillCollection()->Add("D1");
  drill->DrillAdd(5.5f, 5.5f, 0.04f, true, 1);
  drill->DrillAdd(6.5f, 5.5f, 0.04f, true, 1);
  EXPECT_EQ(Snap(5.51f, 5.5f, {K::qvSnapToDrill}), " 5.5 5.5 4");
  EXPECT_EQ(Snap(5.51f, 5.5f, {K::qvSnapToPad}), " 5.51 5.5 0");
}

// A drill of one point snaps to that point (not to the hole an earlier search found); the free
// record of a drill without points is no hole.
TEST_F(SnapSearchTest, ADrillOfOnePointAnswersItsOwnHoleAndAnEmptyDrillNone) {
  board->DrillCollection()->Add("EMPTY");
  auto two = board->DrillCollection()->Add("D1");
  two->DrillAdd(5.5f, 5.5f, 0.04f, true, 1);
  two->DrillAdd(6.5f, 5.5f, 0.04f, true, 1);
  auto one = board->DrillCollection()->Add("D2");
  one->DrillAdd(3.5f, 5.5f, 0.04f, true, 1);
  EXPECT_EQ(Snap(5.51f, 5.5f, {K::qvSnapToDrill}), " 5.5 5.5 4");
  EXPECT_EQ(Snap(3.5005f, 5.5f, {K::qvSnapToDrill}), " 3.5 5.5 4");
  EXPECT_EQ(Snap(0.0005f, 0, {K::qvSnapToDrill}), " 0.0005 0 0");
}

TEST_F(SnapSearchTest, AnArcAnswersItsCentreOrItsPointOnlyWhenAsked) {
  // The upper half of the circle of radius 1 about (2, 6).
  top->pfAddArc(1, 6, 3, 6, 2, 6, 0, round, traceNet->ID());
  EXPECT_EQ(Snap(2, 7.001f, {K::qvSnapToArcCenter, K::qvSnapToArc}), " 2 6 256");
  EXPECT_EQ(Snap(2, 7.001f, {K::qvSnapToArc}), " 2 7 512");
  // An arc found while only traces are asked for snaps to nothing, at its point on the arc.
  EXPECT_EQ(Snap(2, 7.001f, {K::qvSnapToTrace}), " 2 7 0");
}

TEST_F(SnapSearchTest, TheProductsDrawingsAnswerTheirLinesAndArcs) {
  // Beside the board: a line from (20, 20) to (21, 20) and a circle of radius 1 about (25, 20).
  auto drawing = product->Drawings()->Add("", "D1");
  LineArray& lines = drawing->pfGraphics().lines;
  const LineRecord records[] = {{20, 20, pen::kMove, 0, 0},
                                {21, 20, pen::kDraw, 0, 0},
                                {26, 20, pen::kMove, 0, 0},
                                {-1, 0, pen::kArcCCW, 0, 0},
                                {26, 20, pen::kDraw, 0, 0}};
  lines.insert(lines.end(), std::begin(records), std::end(records));
  drawing->SetVisible(true);
  struct Case {
    float x, y;
    std::initializer_list<qviSnapTo> kinds;
    const char* answer;
  };
  const Case cases[] = {
      {21.01f, 20.005f, {K::qvSnapToDrawingObject}, " 21 20 32"},                     // the line's end
      {20.5f, 20, {K::qvSnapToDrawingObject}, " 20.5 20 32"},                         // on the line
      {25, 21.001f, {K::qvSnapToDrawingObject, K::qvSnapToArcCenter}, " 25 20 256"},  // the centre
      {25, 21.001f, {K::qvSnapToDrawingObject, K::qvSnapToArc}, " 25 21 512"},        // on the arc
      // An arc without the arc kinds: the point moves onto it, but it is no hit.
      {25, 21.001f, {K::qvSnapToDrawingObject}, " 25 21 0"},
      {21.01f, 20.005f, {K::qvSnapToTrace, K::qvSnapToArcCenter}, " 21.01 20.005 0"},  // not asked
      {30, 30, {K::qvSnapToDrawingObject}, " 30 30 0"},                                // far away
  };
  for (const Case& c : cases) EXPECT_EQ(Snap(c.x, c.y, c.kinds), c.answer) << c.x << " " << c.y;

  // The product's drawing search asks every drawing, shown or not.
  drawing->SetVisible(false);
  EXPECT_EQ(Snap(21.01f, 20.005f, {K::qvSnapToDrawingObject}), " 21 20 32");
}

TEST_F(SnapSearchTest, HiddenBoardsAndProductsAreNeverSearched) {
  board->SetVisible(false);
  EXPECT_EQ(Snap(4.01f, 3.01f, {K::qvSnapToPad}), " 4.01 3.01 0");
  board->SetVisible(true);
  board->InView()->SetVisible("Main", false);
  EXPECT_EQ(Snap(4.01f, 3.01f, {K::qvSnapToPad}), " 4.01 3.01 0");
  board->InView()->SetVisible("Main", true);
  product->InView()->SetVisible("Main", false);
  EXPECT_EQ(Snap(4.01f, 3.01f, {K::qvSnapToPad}), " 4.01 3.01 0");
  product->InView()->SetVisible("Main", true);
  EXPECT_EQ(Snap(4.01f, 3.01f, {K::qvSnapToPad}), " 4 3 1");
}

TEST_F(SnapSearchTest, TheCutoutBeingMovedIsNeverAnswered) {
  auto plate = std::make_shared<Plate>();
  plate->SetKey("PL");
  auto cutout = MakeCutout("C1", 20, 20, qviSides::qvTop);
  cutout->Shapes().Add(MakeCircle(1));
  plate->Cutouts().Add(cutout, "C1");
  product->Plates().Add(plate, "PL");
  EXPECT_EQ(Snap(20.1f, 20.1f, {K::qvSnapToDrawingObject}), " 20 20 32");
  CutoutDrag().cutout = cutout;
  CutoutDrag().active = true;
  EXPECT_EQ(Snap(20.1f, 20.1f, {K::qvSnapToDrawingObject}), " 20.1 20.1 0");
  CutoutDrag() = CutoutDragState{};
  plate->SetVisible(false);
  EXPECT_EQ(Snap(20.1f, 20.1f, {K::qvSnapToDrawingObject}), " 20.1 20.1 0");

  // A cutout handed to the view to place floats under the pointer; its press and release (where
  // the view passes it no moves) never snap to it.
  plate->SetVisible(true);
  view->SetMouseClickSnap(static_cast<int32_t>(K::qvSnapToDrawingObject));
  view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMFloat, cutout);
  view->PictureMouseMove(0, 0, 20.1f, 20.1f);
  log.clear();
  Click(1, 0, 20.1f, 20.1f);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1], "MouseDown 1 0 20.1 20.1 0");
  EXPECT_EQ(log.back(), "ClickedOnDone 1 0 20.1 20.1 0");
  view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMNone, nullptr);
}

TEST_F(SnapSearchTest, TheGridAnswersOnlyWhenShown) {
  GridView& grid = *view->Grid();
  grid.SetView(qviGridView::qvGVRuler);
  grid.SetRulerExtents(0, 0, 8, 8);
  EXPECT_EQ(Snap(7, 1, {K::qvSnapToGrid}, &grid), " 7 1 0");  // hidden
  grid.SetVisible(true);
  int16_t cancel = 0;
  grid.DrawGrid(view->Picture(), cancel, true, 1, "Arial", 8, 0, 0, 8, 8);  // the drawing settles the marks
  const float m = grid.RulerLayout().minorSpacing;
  ASSERT_GT(m, 0);
  EXPECT_EQ(Snap(7 + 0.3f * m, 1 - 0.2f * m, {K::qvSnapToGrid}, &grid), " 7 1 16");
  // Far from every intersection: the pointer itself, still a grid answer.
  EXPECT_EQ(Snap(500, 500, {K::qvSnapToGrid}, &grid), " 500 500 16");
  // A pad found first wins over the grid.
  EXPECT_EQ(Snap(4.01f, 3.01f, {K::qvSnapToGrid, K::qvSnapToPad}, &grid), " 4 3 1");
}

TEST_F(SnapSearchTest, PressesAndReleasesReportTheSnappedPoint) {
  view->SetMouseClickSnap(static_cast<int32_t>(K::qvSnapToPad));
  Click(1, 0, 1.61f, 2.01f);
  EXPECT_EQ(log[1], "MouseDown 1 0 1.6 2 1");
  EXPECT_EQ(log.back(), "ClickedOnDone 1 0 1.6 2 1");
  // Setting the mask to 0 makes the next click report the raw point.
  view->SetMouseClickSnap(0);
  log.clear();
  Click(1, 0, 1.61f, 2.01f);
  EXPECT_EQ(log[1], "MouseDown 1 0 1.61 2.01 0");
}

TEST(SnapSearchWithoutSystem, LeavesTheCallersValues) {
  ResetLibraryState();
  ASSERT_EQ(System::Current(), nullptr);
  int32_t bits = static_cast<int32_t>(K::qvSnapToPad);
  float sx = -1, sy = -2;
  qviSnapTo kind = K::qvSnapToArc;
  gsFindSnapPoint(1, 1, qviSides::qvTop, bits, sx, sy, kind, nullptr, "");
  EXPECT_EQ(sx, -1);
  EXPECT_EQ(sy, -2);
  EXPECT_EQ(kind, K::qvSnapToArc);
}

}  // namespace
}  // namespace qsb::test
