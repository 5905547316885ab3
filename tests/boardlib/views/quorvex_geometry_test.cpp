// Scale, zoom, fit and flip of the board view, and painting.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/geometry/view_scale.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/views/board_view_fixture.h"
#include "tests/boardlib/views/view_fixture.h"
#include "tests/common/plate_samples.h"
#include "tests/common/temp_folder.h"

namespace qsb::test {
namespace {

using QuorvexGeometryTest = ViewTest;
constexpr float kTol = 1e-4f;

void ExpectScale(Quorvex& v, float left, float top, float width, float height) {
  EXPECT_NEAR(v.ViewScaleLeft(), left, kTol);
  EXPECT_NEAR(v.ViewScaleTop(), top, kTol);
  EXPECT_NEAR(v.ViewScaleWidth(), width, kTol);
  EXPECT_NEAR(v.ViewScaleHeight(), height, kTol);
}

TEST_F(QuorvexGeometryTest, CreationFitsTenInchesAndComputesTheWorldRectangle) {
  // A 640 x 480 picture (aspect 4:3) and the new System's 0 .. 20 by 0 .. 15.
  ExpectScale(*view, -7.0f / 3, 10.5f, 44.0f / 3, -11);
  EXPECT_FLOAT_EQ(view->BaseWidth(), 20);
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 1);
  EXPECT_NEAR(view->WorldX0(), -2, kTol);
  EXPECT_NEAR(view->WorldX1(), 22, kTol);
  EXPECT_NEAR(view->WorldY0(), -1.5, kTol);
  EXPECT_NEAR(view->WorldY1(), 16.5, kTol);
  EXPECT_NEAR(view->ScrollStepX(), 0.0024, 1e-7);
  EXPECT_NEAR(view->ScrollStepY(), 0.0018, 1e-7);
  EXPECT_EQ(view->HScroll1.Value(), 5000);
  EXPECT_EQ(view->VScroll1.Min(), 10000);  // normal view: Y grows upward
}

TEST_F(QuorvexGeometryTest, ZoomHomeViewAndLimits) {
  view->SetViewPortZoom(1);  // the home view, factor 1.1
  ExpectScale(*view, -1, 15.75f, 22, -16.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"ScalingView", "Paint", "PaintDone", "ScaledView"}));
  EXPECT_TRUE(ModelRootState().yieldWhileDrawing);

  view->SetViewPortZoom(2);
  ExpectScale(*view, 5, 11.25f, 10, -7.5f);
  for (float ignored : {0.0009f, 1000.5f, -1.0f}) {
    view->SetViewPortZoom(ignored);
    EXPECT_FLOAT_EQ(view->ViewPortZoom(), 2);
  }
  view->SetViewPortZoom(1000);
  EXPECT_NEAR(view->ViewScaleWidth(), 0.02f, 1e-6);
  view->SetViewPortZoom(0.001f);
  EXPECT_FLOAT_EQ(view->ViewPortZoom(), 0.001f);

  const float before = ViewsState().zoomStepFactor;
  view->SetZoomScale(0.5f);
  view->SetZoomScale(51);
  EXPECT_EQ(ViewsState().zoomStepFactor, before);
}

TEST_F(QuorvexGeometryTest, FitFactorsAndFaults) {
  System& system = *System::Current();
  view->FitObjectInView(&system, 50);  // factor 2
  EXPECT_NEAR(view->ViewScaleWidth(), 40, kTol);
  EXPECT_NEAR(view->ViewScaleHeight(), -30, kTol);
  EXPECT_NEAR(view->ViewPortZoom(), 0.5f, kTol);
  for (float share : {0.0f, 150.0f, -5.0f}) {  // a negative share fits as 0 does
    view->FitObjectInView(&system, share);
    EXPECT_NEAR(view->ViewScaleWidth(), 22, kTol) << share;
  }
  log.clear();
  view->FitObjectInView(&system, 0, qviSides::qvBoth);
  EXPECT_EQ(view->Side(), qviSides::qvTop);
  EXPECT_EQ(log, (std::vector<std::string>{"ScalingView", "Paint", "PaintDone", "ScaledView"}));

  // An empty object of a kind is nothing: the fit returns at once.
  log.clear();
  view->FitObjectInView(static_cast<Part*>(nullptr), 0, qviSides::qvBottom);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(view->Side(), qviSides::qvTop);
  // A layer is refused once the side is taken, and nothing is scaled.
  auto board = system.Products().Add("P")->CircuitBoards().Add("B");
  auto owned = board->Layers()->Add("TOP", qviLayerTypes::qvLTConductor, "Top");
  Layer* layer = owned.get();
  ASSERT_TRUE(layer);
  const float width = view->ViewScaleWidth();
  try {
    view->FitObjectInView(layer, 0, qviSides::qvBottom);
    FAIL() << "a layer cannot be fitted";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1002);
    EXPECT_EQ(e.Source(), "Quorvex");
    EXPECT_EQ(e.Description(), "Invalid Object!");
  }
  EXPECT_EQ(view->Side(), qviSides::qvBottom);
  EXPECT_EQ(view->ViewScaleWidth(), width);
  EXPECT_TRUE(log.empty());
}

// A cutout is fitted by its shapes' metric, a drawing object by its extents.
TEST_F(QuorvexGeometryTest, CutoutsAndDrawingObjectsAreFittedByTheirExtents) {
  const auto centreX = [&] { return view->ViewScaleLeft() + view->ViewScaleWidth() / 2; };
  const auto centreY = [&] { return view->ViewScaleTop() + view->ViewScaleHeight() / 2; };
  Cutout cutout;
  cutout.SetXLoc(10);
  cutout.SetYLoc(5);
  cutout.Shapes().Add(test::MakeCircle(2, 1, 0));  // 10..12 by 4..6
  view->FitObjectInView(&cutout, 0);
  EXPECT_NEAR(centreX(), 11, kTol);
  EXPECT_NEAR(centreY(), 5, kTol);
  DrawingObject object;
  object.ElementAdd(qviDrawingShapes::qvDSLine, -4, -2, -2, 0);
  view->FitObjectInView(&object, 0);
  EXPECT_NEAR(centreX(), -3, kTol);
  EXPECT_NEAR(centreY(), -1, kTol);
}

// A board is fitted by the layers visible on the side shown: a layer whose X extents are both 0
// still widens the fit by its Y extents, and a layer hidden on that side counts not at all.
TEST_F(BoardViewTest, ABoardIsFittedByTheLayersVisibleOnTheSide) {
  auto spine = board->Layers()->Add("Spine", qviLayerTypes::qvLTSilkScreen, "Top");
  spine->SetViewTop(true);
  spine->pfAddLineSegment(0, -20, 0, 30, 8192, 0);
  spine->psUpdateLayerExtents();
  ASSERT_EQ(spine->MinX(), 0.0f);
  ASSERT_EQ(spine->MaxX(), 0.0f);
  ASSERT_EQ(spine->MaxY(), 30.0f);
  auto hidden = board->Layers()->Add("Far", qviLayerTypes::qvLTSilkScreen, "Bottom");
  hidden->SetViewTop(false);
  hidden->SetViewBottom(true);
  hidden->AddTrace(100, 100, 120, 120, 0.01f, 0);
  hidden->psUpdateLayerExtents();
  top->psUpdateLayerExtents();
  view->FitObjectInView(board.get(), 0, qviSides::qvTop);
  const float bottom = std::min(view->ViewScaleTop(), view->ViewScaleTop() + view->ViewScaleHeight());
  const float upper = std::max(view->ViewScaleTop(), view->ViewScaleTop() + view->ViewScaleHeight());
  EXPECT_LE(bottom, -20.0f);
  EXPECT_GE(upper, 30.0f);
  EXPECT_LT(view->ViewScaleLeft() + view->ViewScaleWidth() / 2, 50.0f) << "the hidden layer is left out";
}

// The drawings view zooms and scrolls over the current board's drawings, not over the System.
TEST_F(BoardViewTest, TheDrawingsViewScrollsOverTheBoardsDrawings) {
  quorvex::test::TempFolder folder{"qx_view_drawings"};
  const std::filesystem::path plot = std::filesystem::path(folder.Path()) / "d.plt";
  std::ofstream(plot, std::ios::binary) << "IN;SP1;PU0,0;PD40640,0;PD40640,20320;PU;";  // 40 by 20
  auto drawing = board->Drawings()->Add("", "D");
  drawing->Load(plot.string(), qviLoadLayerFormat::qvLLFHPGL);
  drawing->SetVisible(true);
  view->SetCurrentCircuitBoard(board);
  view->SetView(qviQuorvexViewMode::qvQXVDrawings);
  view->SendKey(33, 0);  // Page Up: zoom in, which first brings the base width up to date
  EXPECT_NEAR(view->BaseWidth(), 40, kTol);
  EXPECT_NEAR(view->WorldX0(), -4, kTol);
  EXPECT_NEAR(view->WorldX1(), 44, kTol);
  EXPECT_NEAR(view->WorldY0(), -2, kTol);
  EXPECT_NEAR(view->WorldY1(), 22, kTol);
  // A board without drawings counts as 20 by 20.
  view->SetCurrentCircuitBoard(product->CircuitBoards().Add("Bare"));
  view->SendKey(33, 0);
  EXPECT_NEAR(view->BaseWidth(), 20, kTol);
  EXPECT_NEAR(view->WorldX1(), 22, kTol);
}

// PartHighlight's fill switch reaches the System's drawing: the current part's body is drawn once
// more in the current-part fill colour only with a fill highlight.
TEST_F(BoardViewTest, AFillHighlightFillsTheCurrentPart) {
  board->psSetReady(true);
  board->Parts()->SetCurrent(r1);
  view->SetCurrentCircuitBoard(board);
  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  const auto filledInCurrentColour = [&] {
    int n = 0;
    for (const auto& c : picture.Calls())
      n += c.state.fillStyle == platform::FillStyle::Solid && c.state.fillColor == 65280;
    return n;
  };
  for (const auto& [highlight, fills] :
       {std::pair{qviPartHighlight::qvPHOutline, false}, std::pair{qviPartHighlight::qvPHFill, true},
        std::pair{qviPartHighlight::qvPHFillOutline, true}}) {
    view->SetPartHighlight(highlight);
    picture.ClearCalls();
    view->Redraw();
    EXPECT_EQ(filledInCurrentColour() > 0, fills) << int(highlight);
  }
}

// Highlighting a net marks the layers holding any of its items, a layer with only its pads too.
TEST_F(BoardViewTest, LayersHoldingTheHighlightedNetAreMarked) {
  board->psSetReady(true);
  view->Resize(6996, 7836);
  board->Layers()->psSortLayersByStack();  // numbers the layer buttons, as a load does
  view->SetCurrentCircuitBoard(board);
  view->Redraw();  // the view follows the model from its first paint
  const int32_t row = top->pfGetLayerButtonIndex();
  ASSERT_GE(row, 0);
  ASSERT_TRUE(view->lblLayers[row].Visible);
  const std::pair<std::shared_ptr<Net>, const char*> steps[] = {
      {net, "~"},       // two pads of R1, no trace
      {traceNet, "~"},  // a trace and a pad
      {nullptr, ""},    // no highlight
  };
  for (const auto& [highlighted, mark] : steps) {
    board->Nets()->SetCurrent(qviWhichNet::qvNet1, highlighted);
    view->Redraw();
    EXPECT_EQ(view->lblLayers[row].Caption, mark) << (highlighted ? highlighted->Name() : "none");
  }
}

// A new project forgets the composite nets highlighted in the one before.
TEST_F(BoardViewTest, ANewProjectEmptiesTheHighlightedNetLists) {
  board->Nets()->SetCurrent(qviWhichNet::qvNet1, net);
  board->Nets()->SetCurrent(qviWhichNet::qvNet2, traceNet);
  ASSERT_NE(NetsState().highlightLists[0], std::vector<int32_t>(1, 0));
  view->InitializeProjectVariables();
  for (const auto& list : NetsState().highlightLists) EXPECT_EQ(list, std::vector<int32_t>(1, 0));
}

// A new project marks the view idle: called from inside a paint, it leaves the view ready to paint.
TEST_F(BoardViewTest, ANewProjectMarksTheViewReadyToPaint) {
  bool paintingDuringEvent = false, paintingAfterReset = true;
  auto paint = view->Events().Paint;
  view->Events().Paint = [&, paint](float l, float t, float w, float h, qviSides side) {
    paintingDuringEvent = view->Painting();
    view->InitializeProjectVariables();
    paintingAfterReset = view->Painting();
    if (paint) paint(l, t, w, h, side);
  };
  view->Redraw();
  EXPECT_TRUE(paintingDuringEvent);
  EXPECT_FALSE(paintingAfterReset);
}

// A picture that can lose its height (a minimised window).
class FlatSurface : public platform::RecordingSurface {
 public:
  int32_t PixelHeight() const override { return flat ? 0 : RecordingSurface::PixelHeight(); }
  bool flat = false;
};

TEST_F(QuorvexGeometryTest, APictureWithoutSizeKeepsItsScale) {
  auto flat = std::make_shared<FlatSurface>();
  auto v = Quorvex::Create(flat);
  const float width = v->ViewScaleWidth();
  flat->flat = true;
  v->SetViewPortZoom(3);
  System& system = *System::Current();
  v->FitObjectInView(&system, 50);
  EXPECT_EQ(v->ViewScaleWidth(), width);
  EXPECT_TRUE(std::isfinite(v->ViewScaleHeight()));
  EXPECT_NE(v->ViewScaleHeight(), 0);
}

TEST_F(QuorvexGeometryTest, FlipsMirrorTheSideShown) {
  std::vector<std::string> flips;
  view->Events().BottomViewFlipped = [&](qviBottomViewFlip f) {
    flips.push_back("B" + std::to_string(static_cast<int>(f)));
  };
  view->Events().ViewFlipped = [&](qviSides s, qviViewFlip f) {
    flips.push_back("V" + std::to_string(static_cast<int>(s)) + std::to_string(static_cast<int>(f)));
  };
  view->SetBottomViewFlip(qviBottomViewFlip::qvBVFHorizontal);
  EXPECT_GT(view->ViewScaleWidth(), 0);  // the top is shown
  view->SetSide(qviSides::qvBottom);
  EXPECT_LT(view->ViewScaleWidth(), 0);
  EXPECT_NEAR(view->ViewScaleLeft() + view->ViewScaleWidth() / 2, view->CenterX(), kTol);
  EXPECT_EQ(view->HScroll1.Min(), 10000);
  view->SetBottomViewFlip(qviBottomViewFlip::qvBVFVertical);
  EXPECT_GT(view->ViewScaleHeight(), 0);
  EXPECT_EQ(view->VScroll1.Min(), 0);

  view->SetSide(qviSides::qvTop);
  view->SetViewFlip(qviSides::qvTop, qviViewFlip::qvVFVertical);
  EXPECT_GT(view->ViewScaleHeight(), 0);
  System& system = *System::Current();
  view->FitObjectInView(&system, 0);
  EXPECT_GT(view->ViewScaleHeight(), 0);

  flips.clear();
  view->SetViewFlip(qviSides::qvTop, qviViewFlip::qvVFNone);
  const float height = view->ViewScaleHeight();
  view->SetViewFlip(qviSides::qvBoth, qviViewFlip::qvVFHorizontal);
  EXPECT_EQ(view->ViewScaleHeight(), height);  // kept until the next change
  EXPECT_EQ(view->ViewFlip(qviSides::qvTop), qviViewFlip::qvVFHorizontal);
  EXPECT_EQ(view->ViewFlip(qviSides::qvAll), qviViewFlip::qvVFNone);
  EXPECT_EQ(flips, (std::vector<std::string>{"V10", "V31"}));
}

TEST_F(QuorvexGeometryTest, ScaleViewAndZoomRectangles) {
  view->SetViewPortZoom(2.5f);  // 8 by -6
  view->ScaleView(1, 2, 0.02f, 1, qviSides::qvTop);
  EXPECT_NEAR(view->ViewScaleWidth(), 8, kTol);
  view->ScaleView(1, 5, 4, 0, qviSides::qvTop);
  ExpectScale(*view, 1, 5, 4, -3);
  EXPECT_EQ(view->HistoryCount(), 1);

  auto wide = std::make_shared<platform::RecordingSurface>(800, 400, 96.0);
  auto v = Quorvex::Create(wide);
  v->ScaleView(0, 0, 4, 1, qviSides::qvTop);
  EXPECT_NEAR(v->ViewScaleWidth(), 4, kTol);
  v->ScaleView(0, 0, 1, 4, qviSides::qvTop);
  EXPECT_NEAR(v->ViewScaleWidth(), 8, kTol);

  // Side with a centre records the view; without one it does not.
  view->SetSide(qviSides::qvBottom, 2.5f, 3);
  EXPECT_EQ(view->HistoryCount(), 2);
  EXPECT_NEAR(view->CenterX(), 2.5f, kTol);
  view->SetSide(qviSides::qvAll);
  EXPECT_EQ(view->Side(), qviSides::qvBottom);
  EXPECT_EQ(view->HistoryCount(), 2);
}

TEST_F(QuorvexGeometryTest, ViewScaleFactorFollowsTheScreenWidth) {
  platform::RecordingSurface surface(100, 100, 144.0);  // 1000 twips wide
  surface.SetScaleWidth(10);
  EXPECT_NEAR(gfGetViewScaleFactor(&surface), 0.3072f, 1e-6);
  EXPECT_EQ(gfGetViewScaleFactor(nullptr), 0);
}

using QuorvexPaintTest = ViewTest;

TEST_F(QuorvexPaintTest, ARequestDuringAPaintMakesOneMorePass) {
  auto pump = std::make_shared<platform::ScriptedEventPump>(1, [this] { view->RequestPaint(); });
  platform::SetEventPump(pump);
  view->Redraw();
  EXPECT_EQ(Count("Paint"), 2);
  EXPECT_EQ(Count("PaintDone"), 1);
  EXPECT_FALSE(view->Painting());
  EXPECT_EQ(view->RestartFlag(), 0);
}

// Any failure inside a pass ends it; the view is not left painting, so the next request paints.
TEST_F(QuorvexPaintTest, AFailedPassLeavesTheViewReadyToPaintAgain) {
  auto paint = view->Events().Paint;
  bool fail = true;
  view->Events().Paint = [&fail, paint](float l, float t, float w, float h, qviSides side) {
    if (std::exchange(fail, false)) throw std::out_of_range("layer index");
    if (paint) paint(l, t, w, h, side);
  };
  view->Redraw();
  EXPECT_FALSE(view->Painting());
  EXPECT_EQ(Count("PaintDone"), 0);
  view->Redraw();
  EXPECT_EQ(Count("PaintDone"), 1);
}

TEST_F(QuorvexPaintTest, HiddenOrLoadingViewsDoNotPaint) {
  view->SetHideView(true);
  view->Redraw();
  view->PictureExposed();
  EXPECT_TRUE(log.empty());
  view->SetHideView(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Paint", "PaintDone"}));

  log.clear();
  State().fileStatus = qviFileStatus::qvFSWorkingWithErrors;
  view->Redraw();
  EXPECT_TRUE(log.empty());
  State().fileStatus = qviFileStatus::qvFSDone;
  view->SetAutoRedraw(false);
  view->PictureExposed();
  EXPECT_TRUE(log.empty());
  view->Redraw();
  EXPECT_EQ(Count("PaintDone"), 1);
}

TEST_F(QuorvexPaintTest, DisplayOptionsAndCentreMark) {
  view->SetBackColor(static_cast<qviBackColor>(0x808080));
  EXPECT_EQ(view->BackColor(), qviBackColor::qvBCWhite);
  view->SetOutlineWidth(0);
  view->SetOutlineWidth(10);
  view->SetFillStyle(2);
  view->SetGridMarksPerUnit(0);
  EXPECT_EQ(view->OutlineWidth(), 3);
  EXPECT_EQ(view->FillStyle(), 0);
  EXPECT_EQ(view->GridMarksPerUnit(), 10);
  view->SetDisplayOptions(qviDisplayOptions::qvDOSuppressProbesText, true);
  EXPECT_FALSE(view->DisplayOptions(qviDisplayOptions::qvDOAutoSuppressProbesText));
  view->SetDisplayOptions(qviDisplayOptions::qvDOSuppressProbesText, false);
  EXPECT_FALSE(view->DisplayOptions(qviDisplayOptions::qvDOAutoSuppressProbesText));

  auto& picture = static_cast<platform::RecordingSurface&>(view->Picture());
  view->SetCenterMark(true);
  view->SetPen(qviPen::qvPOverlay);
  picture.ClearCalls();
  view->Redraw();
  ASSERT_EQ(picture.Count(platform::DrawKind::Line), 2u);
  const auto& vertical = picture.Last(platform::DrawKind::Line);
  EXPECT_EQ(vertical.state.drawMode, platform::DrawMode::NotXorPen);
  EXPECT_NEAR(vertical.args[1] - vertical.args[3], -0.1 * std::fabs(view->ViewScaleHeight()), 1e-4);
}

}  // namespace
}  // namespace qsb::test
