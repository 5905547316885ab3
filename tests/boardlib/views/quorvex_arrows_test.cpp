// Pointer arrows of the board view: the settings rules of Arrow and ArrowBox, their inverting
// images, the pad highlight and its 750 ms flash on the fake clock, DrawObject and the cutout
// handed over with MouseMoveDrawObject.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/timer.h"
#include "tests/boardlib/views/view_fixture.h"
#include "tests/common/plate_samples.h"

namespace qsb::test {
namespace {

using AT = qviArrowType;
constexpr int32_t kRed = 0x0000FF;

bool InvertingCallsCancel(const std::vector<platform::DrawCall>& calls) {
  std::map<std::pair<int, std::vector<double>>, int> n;
  for (const auto& c : calls)
    if (c.state.drawMode == platform::DrawMode::NotXorPen || c.state.drawMode == platform::DrawMode::XorPen)
      ++n[{static_cast<int>(c.kind), c.args}];
  for (const auto& [k, count] : n)
    if (count % 2) return false;
  return !n.empty();
}

class QuorvexArrowsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view->ScaleView(0, 10, 10, -10, qviSides::qvTop);
    Surface().ClearCalls();
  }
  platform::RecordingSurface& Surface() { return static_cast<platform::RecordingSurface&>(view->Picture()); }
  const ArrowSettings& A(int32_t index) { return view->Arrows().arrows[static_cast<size_t>(index - 1)]; }
  // A board with a round pad 0.1 across at (5, 5) and a 0.2 by 0.1 pad at (7, 5) on its top layer.
  void MakeBoard() {
    auto product = view->System().Products().Add("P");
    auto board = product->CircuitBoards().Add("B");
    auto top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    top->SetViewTop(true);
    top->pfAddPad(5, 5, board->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.1f, 0.1f, 0, 0), 0, 0, 0, 0,
                  "", "", 0, 0);
    top->pfAddPad(7, 5, board->pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.2f, 0.1f, 0, 0), 0, 0, 0,
                  0, "", "", 0, 0);
    // A 10 by 10 outline about (5, 5): the board answers anywhere inside.
    GiveSquareOutline(*board, *product, 10);
    EXPECT_EQ(view->System().Products().Find(5, 5), product);
    EXPECT_EQ(product->CircuitBoards().Find(5, 5), board);
    EXPECT_GT(top->FindPad(5, 5), 0);
  }
  size_t CountPadFigures() {
    size_t n = 0;
    for (const auto& c : Surface().Calls())
      n += c.state.fillStyle == platform::FillStyle::Solid &&
           c.state.drawMode == platform::DrawMode::NotXorPen &&
           (c.kind == platform::DrawKind::Circle || c.kind == platform::DrawKind::Box);
    return n;
  }
};

TEST_F(QuorvexArrowsTest, OtherIndicesAndAxesAreIgnored) {
  view->SetArrow(3, {.X = 1, .Y = 1, .Side = qviSides::qvTop, .ArrowType = AT::qvATStandard}, true);
  EXPECT_FALSE(view->Arrow(3));
  EXPECT_TRUE(Surface().Calls().empty());
  EXPECT_EQ(view->ArrowLoc(1, qviAxes::qvZAxis), 0);
  EXPECT_EQ(view->ArrowBox(0), qviArrowBoxShape::qvABSNone);
  // At creation: hidden, box line width 1, green box, everything else 0.
  EXPECT_FALSE(view->Arrow(1));
  EXPECT_EQ(A(1).entry.boxColor, 0x00FF00);
  EXPECT_EQ(A(2).entry.arrowWidth, 0);
  EXPECT_EQ(A(2).entry.side, qviSides::qvNone);
}

TEST_F(QuorvexArrowsTest, APointerCrossTipArrowIsDrawnAndRemovedKeepingItsPoint) {
  view->SetArrow(1,
                 {.X = 3,
                  .Y = 4,
                  .Side = qviSides::qvTop,
                  .Color = kRed,
                  .FromDirection = qviArrowDirection::qvFromLeft,
                  .ArrowType = AT::qvATPointerCrossTip,
                  .ArrowWidth = 2},
                 true);
  ASSERT_EQ(Surface().Count(platform::DrawKind::Line), 3u);  // pointer line and the cross
  const platform::DrawCall& pointer = Surface().Calls()[0];
  EXPECT_EQ(pointer.args[2], view->ViewScaleLeft());  // from the top-left corner
  EXPECT_NEAR(pointer.args[3], view->ViewScaleTop() + 0.005 * view->ViewScaleHeight(), 1e-5);
  EXPECT_EQ(pointer.state.drawWidth, 2);
  EXPECT_EQ(pointer.color, kRed);
  EXPECT_EQ(pointer.state.drawMode, platform::DrawMode::NotXorPen);
  view->SetArrow(1, {}, false);
  EXPECT_TRUE(InvertingCallsCancel(Surface().Calls()));
  EXPECT_FALSE(view->Arrow(1));
  EXPECT_FLOAT_EQ(view->ArrowLoc(1, qviAxes::qvXAxis), 3);
  EXPECT_FLOAT_EQ(view->ArrowLoc(1, qviAxes::qvYAxis), 4);
}

TEST_F(QuorvexArrowsTest, OmittedArgumentsKeepTheSettingsAndARightDirectionKeepsLeft) {
  view->SetArrow(1,
                 {.X = 3,
                  .Y = 4,
                  .Side = qviSides::qvTop,
                  .Color = kRed,
                  .FromDirection = qviArrowDirection::qvFromLeft,
                  .ArrowType = AT::qvATStandard},
                 true);
  EXPECT_EQ(A(1).entry.arrowWidth, 1);        // 0 becomes 1
  view->SetArrow(1, {.X = 8, .Y = 8}, true);  // no side: point, side and colour stay
  EXPECT_FLOAT_EQ(A(1).entry.X, 3);
  EXPECT_EQ(A(1).entry.arrowColor, kRed);
  EXPECT_EQ(A(1).entry.fromDirection, qviArrowDirection::qvFromLeft);
  view->SetArrow(
      1, {.X = 8, .Y = 8, .Side = qviSides::qvTop, .FromDirection = qviArrowDirection::qvFromRight}, true);
  EXPECT_EQ(A(1).entry.fromDirection, qviArrowDirection::qvFromLeft);  // qvFromRight is 0
  EXPECT_EQ(A(1).entry.arrowColor, 0);  // a valid side takes colour 0 (black) too
  EXPECT_FLOAT_EQ(A(1).entry.X, 8);
  EXPECT_TRUE(A(1).entry.pointerLine);
  view->SetArrow(1, {.ArrowType = AT::qvATCrossTip}, true);
  EXPECT_FALSE(A(1).entry.pointerLine);
  // An arrow of the other side is stored but not drawn.
  Surface().ClearCalls();
  view->SetArrow(2, {.X = 1, .Y = 1, .Side = qviSides::qvBottom, .ArrowType = AT::qvATStandard}, true);
  EXPECT_TRUE(view->Arrow(2));
  EXPECT_TRUE(Surface().Calls().empty());
}

TEST_F(QuorvexArrowsTest, ABoxIsRedrawnTurnedAndOutOfRangeValuesAreKept) {
  view->SetArrow(1, {.X = 5, .Y = 5, .Side = qviSides::qvTop, .ArrowType = AT::qvATCrossTip}, true);
  view->SetArrowBox(1, {.Width = 0.2f, .Height = 0.1f, .Angle = 45, .LineWidth = 2, .Color = kRed},
                    qviArrowBoxShape::qvABSRectangle);
  EXPECT_EQ(view->ArrowBox(1), qviArrowBoxShape::qvABSRectangle);
  const platform::DrawCall& box = Surface().Last(platform::DrawKind::Line);
  EXPECT_EQ(box.state.foreColor, kRed);
  EXPECT_EQ(box.state.drawWidth, 2);
  EXPECT_EQ(Surface().Count(platform::DrawKind::Box), 0u);  // turned: four joined corners
  view->SetArrowBox(1, {.Angle = 400}, qviArrowBoxShape::qvABSCircle);
  EXPECT_FLOAT_EQ(A(1).entry.boxAngle, 45);
  EXPECT_FLOAT_EQ(A(1).entry.boxWidth, 0.2f);
  EXPECT_DOUBLE_EQ(Surface().Last(platform::DrawKind::Circle).args[2], 0.1f);
  view->SetArrow(1, {}, false);
  EXPECT_TRUE(InvertingCallsCancel(Surface().Calls()));
}

TEST_F(QuorvexArrowsTest, AFlashPadBlinksEvery750MsAndPausesForToolTipsAndLoads) {
  MakeBoard();
  view->SetArrow(1, {.X = 5, .Y = 5, .Side = qviSides::qvTop, .Color = kRed, .ArrowType = AT::qvATFlashPad},
                 true);
  EXPECT_TRUE(A(1).padDrawn);
  EXPECT_EQ(A(1).padShape, 1);
  EXPECT_FLOAT_EQ(A(1).padHalfWidth, 0.05f);
  EXPECT_TRUE(view->tmrPad[0].Enabled());
  std::vector<bool> drawn;
  for (int i = 0; i < 3; ++i) {
    platform::Clock().Advance(750);
    drawn.push_back(A(1).padDrawn);
  }
  EXPECT_EQ(drawn, (std::vector<bool>{false, true, false}));
  // While a file loads the timer stops itself.
  State().fileStatus = qviFileStatus::qvFSWorking;
  platform::Clock().Advance(750);
  EXPECT_FALSE(view->tmrPad[0].Enabled());
  EXPECT_FALSE(A(1).padDrawn);
  State().fileStatus = qviFileStatus::qvFSDone;
  // Showing it again restarts the flash; hiding it removes the highlight and stops the timer.
  view->SetArrow(1, {}, true);
  EXPECT_TRUE(view->tmrPad[0].Enabled());
  view->SetArrow(1, {}, false);
  EXPECT_FALSE(view->tmrPad[0].Enabled());
  EXPECT_FALSE(A(1).padDrawn);
  EXPECT_TRUE(InvertingCallsCancel(Surface().Calls()));
}

TEST_F(QuorvexArrowsTest, AHighlightPadFillsTheRectangularPadAndNothingBesideAPad) {
  MakeBoard();
  view->SetArrow(
      2, {.X = 7, .Y = 5, .Side = qviSides::qvTop, .Color = kRed, .ArrowType = AT::qvATHighlightPad}, true);
  EXPECT_EQ(A(2).padShape, 2);
  const platform::DrawCall& pad = Surface().Last(platform::DrawKind::Box);
  EXPECT_NEAR(pad.args[0], 6.9, 1e-5);
  EXPECT_NEAR(pad.args[3], 5.05, 1e-5);
  EXPECT_TRUE(pad.filled);
  EXPECT_FALSE(view->tmrPad[1].Enabled());  // only a flash pad blinks
  // On the board but on no pad: no figure.
  view->SetArrow(2, {.X = 2, .Y = 2, .Side = qviSides::qvTop}, true);
  EXPECT_EQ(A(2).padShape, 0);
  // Off every board: the figure is kept.
  view->SetArrow(2, {.X = 50, .Y = 50, .Side = qviSides::qvTop}, true);
  EXPECT_EQ(A(2).padShape, 0);
  Surface().ClearCalls();
  view->SetArrow(2, {}, false);
  EXPECT_EQ(CountPadFigures(), 0u);
}

TEST_F(QuorvexArrowsTest, TheRepaintRedrawsShownArrowsOnTheViewSide) {
  view->SetArrow(1, {.X = 3, .Y = 4, .Side = qviSides::qvBoth, .ArrowType = AT::qvATLargeCross}, true);
  Surface().ClearCalls();
  view->RequestPaint();
  EXPECT_EQ(Surface().Count(platform::DrawKind::Line), 2u);  // the large cross through the point
  view->SetSide(qviSides::qvBottom);
  EXPECT_GE(Surface().Count(platform::DrawKind::Line), 4u);  // qvBoth shows on the bottom too
}

TEST_F(QuorvexArrowsTest, DrawObjectDrawsShapesAndCutoutsButWaitsForARunningPaint) {
  auto shape = MakeCircle(0.5f);
  view->DrawObject(DrawnObject{shape.get()}, false, 5, 5);
  EXPECT_EQ(Surface().Count(platform::DrawKind::Circle), 1u);
  EXPECT_NEAR(Surface().Last(platform::DrawKind::Circle).args[0], 5, 1e-5);
  auto cutout = MakeCutout("C", 2, 2, qviSides::qvTop);
  cutout->Shapes().Add(MakeCircle(1));
  view->DrawObject(DrawnObject{cutout.get()});
  EXPECT_EQ(Surface().Count(platform::DrawKind::Circle), 2u);
  view->DrawObject(DrawnObject{});  // another object: nothing
  EXPECT_EQ(Surface().Count(platform::DrawKind::Circle), 2u);
  EXPECT_FALSE(view->Painting());
  // During a paint the request makes the paint start again instead.
  bool drawnDuringPaint = false;
  view->Events().Paint = [&](float, float, float, float, qviSides) {
    const size_t before = Surface().Count(platform::DrawKind::Circle);
    view->DrawObject(DrawnObject{shape.get()}, false, 5, 5);
    drawnDuringPaint = Surface().Count(platform::DrawKind::Circle) != before || view->RestartFlag() != 1;
    view->Events().Paint = nullptr;
  };
  view->RequestPaint();
  EXPECT_FALSE(drawnDuringPaint);
}

TEST_F(QuorvexArrowsTest, AFloatingCutoutIsHandedOverAndItsImageRemovedWhenLetGo) {
  auto cutout = MakeCutout("C", 2, 2, qviSides::qvTop);
  cutout->Shapes().Add(MakeCircle(1));
  view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMFloat, cutout);
  const CutoutDragState& drag = CutoutDrag();
  EXPECT_EQ(drag.cutout, cutout);
  EXPECT_TRUE(drag.active);
  EXPECT_EQ(drag.mode, 2);
  cutout->psDrawCutoutDrag(view->Picture(), 3, 3, 0xFFFFFF, false);  // the image floats with the pointer
  ASSERT_TRUE(drag.imageShown);
  view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMNone, nullptr);
  EXPECT_FALSE(drag.imageShown);
  EXPECT_EQ(drag.cutout, nullptr);
  EXPECT_FALSE(drag.active);
  EXPECT_EQ(drag.mode, 0);
  EXPECT_TRUE(InvertingCallsCancel(Surface().Calls()));
}

}  // namespace
}  // namespace qsb::test
