// The system's whole-model operations: extents with drawing objects, quarter turns, the drawing
// pass over products and drawing objects, and the snap to a drawing element.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/view_helpers.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using DS = qviDrawingShapes;

class SystemDrawingTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    system_ = System::Create();
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    system_.reset();
    LibraryTest::TearDown();
  }
  // A drawing object holding one line element from (x1, y1) to (x2, y2).
  static std::shared_ptr<DrawingObject> LineObject(DrawingObjects& objects, const std::string& key, float x1,
                                                   float y1, float x2, float y2, DS shape = DS::qvDSLine) {
    auto object = objects.Add(key);
    object->ElementAdd(shape, x1, y1, x2, y2);
    return object;
  }
  // The start X of every line drawn, in drawing order.
  static std::vector<double> StartsDrawn(const platform::RecordingSurface& surface) {
    std::vector<double> xs;
    for (const auto& call : surface.Calls())
      if (call.kind == platform::DrawKind::Line) xs.push_back(call.args[0]);
    return xs;
  }
  void Draw(int16_t& abort, bool reset = false, float left = 0, float top = 0, float right = 100,
            float bottom = 100, qviSides side = qviSides::qvTop, bool toScreen = true,
            DrawSettings settings = {}) {
    system_->psDrawSystem(reset, abort, "view", surface_, toScreen, side, left, top, right, bottom, settings);
  }

  std::shared_ptr<System> system_;
  platform::RecordingSurface surface_;
};

// ---------------------------------------------------------------- extents

TEST_F(SystemDrawingTest, ExtentsTakeInTheSystemsDrawingObjects) {
  auto p = system_->Products().Add("P");
  p->pfOutline() = {{0, 0, 0, 0, 0}, {30, 40, 2, 0, 0}, {35, 45, 1, 0, 0}};
  LineObject(system_->DrawingObjects(), "A", -5, 42, 31, 60);
  // Adding an object marks the system's extents out of date, so the getters recompute.
  EXPECT_TRUE(system_->pfExtentsChanged());
  EXPECT_FLOAT_EQ(system_->MinX(), -5);
  EXPECT_FLOAT_EQ(system_->MaxX(), 35);
  EXPECT_FLOAT_EQ(system_->MinY(), 40);
  EXPECT_FLOAT_EQ(system_->MaxY(), 60);
  EXPECT_FALSE(system_->pfExtentsChanged());
}

TEST_F(SystemDrawingTest, ANewCollectionMarksTheSystemsExtentsOutOfDate) {
  auto p = system_->Products().Add("P");
  struct Case {
    const char* owner;
    bool (*has)(System&, Product&);
    void (*create)(System&, Product&);
  };
  const Case cases[] = {
      {"system", [](System& s, Product&) { return s.pfHasDrawingObjects(); },
       [](System& s, Product&) { s.DrawingObjects(); }},
      {"product", [](System&, Product& q) { return q.pfHasDrawingObjects(); },
       [](System&, Product& q) { q.DrawingObjects(); }},
      {"board set", [](System&, Product& q) { return q.CircuitBoards().pfHasDrawingObjects(); },
       [](System&, Product& q) { q.CircuitBoards().DrawingObjects(); }},
  };
  for (const Case& c : cases) {
    system_->pfUpdateExtents();
    ASSERT_FALSE(system_->pfExtentsChanged()) << c.owner;
    ASSERT_FALSE(c.has(*system_, *p)) << c.owner;
    c.create(*system_, *p);
    EXPECT_TRUE(c.has(*system_, *p)) << c.owner;
    EXPECT_TRUE(system_->pfExtentsChanged()) << c.owner;
  }
}

TEST_F(SystemDrawingTest, ObjectWithoutElementsWidensByItsDefaultBox) {
  auto p = system_->Products().Add("P");
  p->pfOutline() = {{0, 0, 0, 0, 0}, {30, 40, 2, 0, 0}, {35, 45, 1, 0, 0}};
  system_->DrawingObjects().Add("Empty");
  system_->pfUpdateExtents();
  EXPECT_FLOAT_EQ(system_->MinX(), 0);
  EXPECT_FLOAT_EQ(system_->MinY(), 0);
  EXPECT_FLOAT_EQ(system_->MaxX(), 35);
  EXPECT_FLOAT_EQ(system_->MaxY(), 45);
}

TEST_F(SystemDrawingTest, DrawingObjectsAloneSetTheExtentsAndMoveWithTheSystem) {
  LineObject(system_->DrawingObjects(), "A", 100, 200, 110, 230);
  system_->pfUpdateExtents();
  EXPECT_FLOAT_EQ(system_->MinX(), 100);
  EXPECT_FLOAT_EQ(system_->MaxY(), 230);
  system_->Move(-100, -200);
  EXPECT_FLOAT_EQ(system_->MinX(), 0);
  EXPECT_FLOAT_EQ(system_->MinY(), 0);
  EXPECT_FLOAT_EQ(system_->MaxX(), 10);
  EXPECT_FLOAT_EQ(system_->MaxY(), 30);
}

TEST_F(SystemDrawingTest, MoveTakesTheProductsBoardsAlong) {
  auto p = system_->Products().Add("P");
  auto board = p->CircuitBoards().Add("B");
  ASSERT_TRUE(board);
  system_->Move(1.5f, -2);
  EXPECT_FLOAT_EQ(board->Offset(1), 1.5f);
  EXPECT_FLOAT_EQ(board->Offset(2), -2);
  EXPECT_FLOAT_EQ(p->XDatum(), 1.5f);
}

// ---------------------------------------------------------------- rotation

TEST_F(SystemDrawingTest, QuarterTurnsFollowTheRotationTable) {
  struct Case {
    int32_t from, to;
    float x, y;  // where the outline point (1, 2) ends up
  };
  const Case cases[] = {
      {0, 0, 1, 2},    {0, 90, -2, 1},   {0, 180, -1, -2},  {0, 270, 2, -1}, {90, 0, 2, -1},
      {270, 0, -2, 1}, {180, 90, 2, -1}, {270, 90, -1, -2}, {90, 45, 1, 2},  {45, 90, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    system_->Products().Remove(1);
    auto p = system_->Products().Add("P");
    p->pfOutline() = {{0, 0, 2, 0, 0}, {1, 2, 1, 0, 0}};
    system_->psRotateProducts(c.from, c.to);
    EXPECT_FLOAT_EQ(p->pfOutline()[1].X, c.x);
    EXPECT_FLOAT_EQ(p->pfOutline()[1].Y, c.y);
    EXPECT_EQ(system_->Rotation(), c.to);
  }
}

// ---------------------------------------------------------------- drawing

TEST_F(SystemDrawingTest, WindowIsWidenedByATenthBeforeTheProductsDraw) {
  auto p = system_->Products().Add("P");
  DrawingObjects& objects = p->DrawingObjects();
  // Single-point elements just inside and just outside the widened window -1 .. 11.1.
  LineObject(objects, "in-left", -0.95f, 5, -0.95f, 5);
  LineObject(objects, "out-left", -1.05f, 5, -1.05f, 5);
  LineObject(objects, "in-right", 11.05f, 5, 11.05f, 5);
  LineObject(objects, "out-right", 11.2f, 5, 11.2f, 5);
  LineObject(objects, "in-bottom", 5, 11.05f, 5, 11.05f);
  LineObject(objects, "out-bottom", 5, 11.2f, 5, 11.2f);
  int16_t abort = 0;
  Draw(abort, false, 0, 0, 10, 10);
  std::vector<double> expected = {-0.95, 11.05, 5};
  auto drawn = StartsDrawn(surface_);
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i], expected[i], 1e-5);
}

TEST_F(SystemDrawingTest, ProductsDrawInOrderThenTheSystemsObjectsOnEverySide) {
  auto p1 = system_->Products().Add("P1");
  auto p2 = system_->Products().Add("P2");
  LineObject(p1->DrawingObjects(), "a", 1, 1, 1, 1);
  LineObject(p2->DrawingObjects(), "b", 2, 2, 2, 2);
  auto nested = p1->Products().Add("N");
  LineObject(nested->DrawingObjects(), "n", 3, 3, 3, 3);
  // A bottom-side object of a product is not drawn in a top view; the system's are drawn on
  // any side.
  LineObject(p2->DrawingObjects(), "bottom", 4, 4, 4, 4)->SetSide(qviSides::qvBottom);
  LineObject(system_->DrawingObjects(), "s", 5, 5, 5, 5)->SetSide(qviSides::qvBottom);
  auto hiddenProduct = system_->Products().Add("Hidden");
  LineObject(hiddenProduct->DrawingObjects(), "h", 6, 6, 6, 6);
  hiddenProduct->SetVisible(false);
  auto hiddenInViews = system_->Products().Add("HiddenInViews");
  LineObject(hiddenInViews->DrawingObjects(), "v", 7, 7, 7, 7);
  hiddenInViews->InView()->SetDefaultVisible(false);
  int16_t abort = 0;
  Draw(abort, false, 0, 0, 100, 100, qviSides::qvTop);
  EXPECT_EQ(StartsDrawn(surface_), (std::vector<double>{1, 3, 2, 5}));
  EXPECT_EQ(RenderingState().viewSide, qviSides::qvTop);
}

TEST_F(SystemDrawingTest, NothingIsDrawnWhenAbortedOrTheTargetIsHidden) {
  LineObject(system_->Products().Add("P")->DrawingObjects(), "a", 1, 1, 1, 1);
  LineObject(system_->DrawingObjects(), "s", 5, 5, 5, 5);
  RenderingState().rubberBandInUse = true;
  RenderingState().passFlagC = true;

  int16_t abort = 1;
  Draw(abort);
  EXPECT_TRUE(surface_.Calls().empty());

  abort = 0;
  DrawSettings hidden;
  hidden.targetVisible = false;
  Draw(abort, false, 0, 0, 100, 100, qviSides::qvBottom, true, hidden);
  EXPECT_TRUE(surface_.Calls().empty());
  EXPECT_EQ(RenderingState().viewSide, qviSides::qvBoth);  // not even the side is stored
  EXPECT_TRUE(RenderingState().passFlagC);
  EXPECT_EQ(surface_.DrawMode(), platform::DrawMode::CopyPen);
}

TEST_F(SystemDrawingTest, AbortWhileProductsDrawStopsOrSkipsToTheEnd) {
  for (int16_t value : {int16_t{1}, int16_t{3}}) {
    SCOPED_TRACE(value);
    ResetLibraryState();
    system_ = System::Create();
    surface_.ClearCalls();
    surface_.SetDrawMode(platform::DrawMode::CopyPen);
    auto p1 = system_->Products().Add("P1");
    LineObject(p1->DrawingObjects(), "a", 1, 1, 1, 1);
    LineObject(system_->Products().Add("P2")->DrawingObjects(), "b", 2, 2, 2, 2);
    LineObject(system_->DrawingObjects(), "s", 5, 5, 5, 5);
    RenderingState().rubberBandInUse = true;
    RenderingState().passFlagC = true;
    int16_t abort = 0;
    // The user cancels while the first product's object draws.
    platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [&] { abort = value; }));
    Draw(abort);
    EXPECT_EQ(StartsDrawn(surface_), (std::vector<double>{1}));
    if (value == 3) {
      // The pass ends normally: the rubber-band pen is put back and the pass flag cleared.
      EXPECT_EQ(surface_.DrawMode(), platform::DrawMode::NotXorPen);
      EXPECT_EQ(surface_.FillStyle(), platform::FillStyle::Transparent);
      EXPECT_FALSE(RenderingState().passFlagC);
    } else {
      EXPECT_EQ(surface_.DrawMode(), platform::DrawMode::CopyPen);
      EXPECT_TRUE(RenderingState().passFlagC);
    }
  }
}

TEST_F(SystemDrawingTest, ResetSwitchClearsTheStartFlagsAndEveryPassRestoresTheRubberBand) {
  RenderState& rs = RenderingState();
  rs.passFlagA = rs.passFlagB = rs.passFlagC = true;
  rs.rubberBandInUse = true;
  DrawSettings black;
  black.backColor = 0;
  int16_t abort = 0;
  Draw(abort, false, 0, 0, 100, 100, qviSides::qvTop, true, black);
  EXPECT_TRUE(rs.passFlagA);
  EXPECT_TRUE(rs.passFlagB);
  EXPECT_FALSE(rs.passFlagC);
  EXPECT_EQ(surface_.DrawMode(), platform::DrawMode::XorPen);  // the band's pen on a black view
  EXPECT_EQ(surface_.ForeColor(), 9408399);
  Draw(abort, true);
  EXPECT_FALSE(rs.passFlagA);
  EXPECT_FALSE(rs.passFlagB);
}

TEST_F(SystemDrawingTest, PrintingUsesThePrintersScaleAreaAndIgnoresTargetVisibility) {
  platform::RecordingPrinter printer;
  printer.Scale(0, 10, 10, 0);  // Y up: the area 0 .. 10 by 0 .. 10
  RenderingState().printer = &printer;
  // The page set-up's print window, to which the printer primitives clip.
  RenderingState().printXMax = RenderingState().printYMax = 10;
  auto p = system_->Products().Add("P");
  DrawingObjects& objects = p->DrawingObjects();
  // Printed drawing objects are clipped to the engine's current window.
  RenderingState().currentWindow = {-1000, -1000, 1000, 1000};
  LineObject(objects, "a", 5, 5, 5, 5);
  DrawSettings hidden;
  hidden.targetVisible = false;
  int16_t abort = 0;
  // The view window given (500 .. 600) is replaced for printing.
  system_->psDrawSystem(false, abort, "view", surface_, false, qviSides::qvTop, 500, 500, 600, 600, hidden);
  EXPECT_TRUE(surface_.Calls().empty());
  ASSERT_EQ(printer.Calls().size(), 1u);
  EXPECT_EQ(printer.Calls()[0].args[0], 5);

  float l, t, r, b;
  gsGetPrinterScaleArea(printer, l, t, r, b);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(b, 10);
}

// ---------------------------------------------------------------- snapping

TEST_F(SystemDrawingTest, SnapSearchesTheSystemFirstThenEachProduct) {
  auto p1 = system_->Products().Add("P1");
  auto p2 = system_->Products().Add("P2");
  // Boxes around (5, 5); each element's start point tells where the snap went.
  LineObject(p1->DrawingObjects(), "circle", 4, 4, 0, 0, DS::qvDSCircle)->SetRadius(1, 2);
  LineObject(p2->DrawingObjects(), "cross", 3, 3, 7, 7, DS::qvDSRectangleCross);
  auto hidden = LineObject(system_->DrawingObjects(), "hidden", 2, 2, 8, 8, DS::qvDSRectangleCross);
  hidden->SetVisible(false);
  LineObject(system_->DrawingObjects(), "rect", 1, 1, 9, 9, DS::qvDSRectangle);

  struct Case {
    DS shape;
    bool found;
    float x, y;
  };
  const Case cases[] = {
      {DS::qvDSDrawNone, true, 1, 1},                                      // the system's visible object wins
      {DS::qvDSRectangle, true, 1, 1},      {DS::qvDSCircle, true, 4, 4},  // first product
      {DS::qvDSRectangleCross, true, 3, 3},  // passes the hidden system object, then the second product
      {DS::qvDSText, false, 5, 5},           // no such element: the point stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    float x = 5, y = 5;
    EXPECT_EQ(system_->pfSnapToDrawingElement(x, y, c.shape), c.found);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  float x = 50, y = 50;
  EXPECT_FALSE(system_->pfSnapToDrawingElement(x, y, DS::qvDSDrawNone));
  EXPECT_EQ(x, 50);
}

TEST_F(SystemDrawingTest, SnapPassesOverOtherShapesInTheSameObject) {
  auto object = system_->DrawingObjects().Add("multi");
  object->ElementAdd(DS::qvDSRectangle, 0, 0, 10, 10);
  object->ElementAdd(DS::qvDSCircle, 2, 2, 0, 0, 5);
  float x = 5, y = 5;
  EXPECT_TRUE(system_->pfSnapToDrawingElement(x, y, DS::qvDSCircle));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

// The system's drawing reaches a ready board of a product through the product's boards step.
TEST_F(SystemDrawingTest, ProductDrawsItsReadyBoards) {
  auto p = system_->Products().Add("P");
  auto board = p->CircuitBoards().Add("B");
  ASSERT_TRUE(board);
  auto layer = board->Layers()->Add("top trace", qviLayerTypes::qvLTTrace, "Top");
  layer->SetLoaded(true);
  layer->SetViewTop(true);
  layer->SetColor(qviSetColor::qvSCScreen, 4321);
  layer->AddTrace(10, 10, 40, 10, 0.01f, 0);
  board->psSetExtents(0, 0, 50, 50);
  board->psSetReady(true);
  int16_t abort = 0;
  surface_.Scale(0, 0, 100, 100);
  Draw(abort, true);
  bool found = false;
  for (const auto& call : surface_.Calls())
    if (call.kind == platform::DrawKind::Line && call.color == 4321) found = true;
  EXPECT_TRUE(found);
  // A board that is not ready is not drawn.
  surface_.ClearCalls();
  board->psSetReady(false);
  Draw(abort, true);
  for (const auto& call : surface_.Calls()) EXPECT_NE(call.color, 4321);
}

}  // namespace
}  // namespace qsb
