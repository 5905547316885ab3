// Rubber bands and drags on the board view: the band figures and the end they report, the drag
// box of an armed object drag, the element, cutout and polygon drags the view carries out between
// press and release, and the model's own press events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/views/board_view_fixture.h"
#include "tests/common/plate_samples.h"

namespace qsb::test {
namespace {

using platform::DrawKind;

class QuorvexDragTest : public BoardViewTest {
 protected:
  void SetUp() override {
    BoardViewTest::SetUp();
    auto& e = view->Events();
    auto down = e.MouseDown;
    e.MouseDown = [this, down](int32_t b, int32_t s, float x, float y, qviSnapTo k) {
      down(b, s, x, y, k);
      if (onMouseDown) onMouseDown();
    };
    // The event names what it drags.
    e.ObjectStartDrag = [this](const DragObject& o) {
      dragged = o;
      log.push_back(o.polyGon ? "ObjectStartDrag polygon" : o.cutout ? "ObjectStartDrag cutout"
                                                                     : "ObjectStartDrag drawing object");
    };
    auto& s = view->System().Events();
    s.MouseDownOnProduct = [this](Product& p) { log.push_back("MouseDownOnProduct " + p.Name()); };
    auto& p = product->Events();
    p.MouseDownOnCircuitBoard = [this](CircuitBoard& b) {
      log.push_back("MouseDownOnCircuitBoard " + b.Name());
    };
    p.ClickedOnFixture = [this](Fixture&) { log.push_back("product fixture"); };
    p.ClickedOnTestPoint = [this](int32_t i) { log.push_back(Fmt("product point", {double(i)})); };
    Surface().ClearCalls();
  }
  platform::RecordingSurface& Surface() { return static_cast<platform::RecordingSurface&>(view->Picture()); }
  std::vector<double> LastArgs(DrawKind kind) { return Surface().Last(kind).args; }
  // The events after the press's own two.
  Log AfterPress() const { return log.size() < 2 ? Log{} : Log(log.begin() + 2, log.end()); }
  std::function<void()> onMouseDown;
  DragObject dragged;  // what the last ObjectStartDrag named
};

void ExpectArgs(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_GE(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " argument " << i;
}

TEST_F(QuorvexDragTest, LineBandsReportTheirEndAsDrawnConstrainedFromTheSecondMove) {
  struct Case {
    const char* name;
    qviMouseDrawShapes shape;
    int32_t shift;
    std::vector<std::pair<float, float>> moves;
    float endX, endY;
  };
  const Case cases[] = {
      {"line", qviMouseDrawShapes::qvMDLine, 0, {{3, 2}}, 3, 2},
      {"horizontal", qviMouseDrawShapes::qvMDHorizVertLine, 0, {{2, 2}, {4, 2}}, 4, 1},
      {"vertical", qviMouseDrawShapes::qvMDHorizVertLine, 0, {{2, 2}, {2, 3}}, 1, 3},
      {"equal distances", qviMouseDrawShapes::qvMDHorizVertLine, 0, {{2, 2}, {3, 3}}, 1, 3},
      {"first move free", qviMouseDrawShapes::qvMDHorizVertLine, 0, {{3, 2}}, 3, 2},
      {"shift alone", qviMouseDrawShapes::qvMDLine, 1, {{2, 2}, {4, 2}}, 4, 1},
      {"shift and ctrl", qviMouseDrawShapes::qvMDLine, 3, {{2, 2}, {4, 2}}, 4, 2},
  };
  for (const Case& c : cases) {
    log.clear();
    onMouseDown = [&] { view->SetMouseDraw(1, 1, c.shape); };
    view->PictureMouseDown(1, 0, 7, 7);
    onMouseDown = nullptr;
    for (const auto& [x, y] : c.moves) view->PictureMouseMove(1, c.shift, x, y);
    ExpectArgs(LastArgs(DrawKind::Line), {1, 1, c.endX, c.endY}, c.name);
    view->PictureMouseUp(1, 0, c.moves.back().first, c.moves.back().second);
    EXPECT_EQ(AfterPress(),
              (Log{Fmt("MouseUp", {1, 0, c.endX, c.endY, 0}), Fmt("MouseUpLoc", {c.endX, c.endY}),
                   Fmt("ClickedOnDone", {1, 0, c.endX, c.endY, 0})}))
        << c.name;
    EXPECT_EQ(ViewsState().mouse.armedShape, 0) << c.name;
  }
}

TEST_F(QuorvexDragTest, ACircleBandTakesTheLargerAxisDistanceAndLeavesNoTrace) {
  onMouseDown = [&] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDCircle); };
  view->PictureMouseDown(1, 0, 7, 7);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 2, 4);
  ExpectArgs(LastArgs(DrawKind::Circle), {1, 1, 3}, "circle");
  view->PictureMouseMove(1, 0, 1.5f, 1);
  ExpectArgs(LastArgs(DrawKind::Circle), {1, 1, 0.5}, "smaller circle");
  view->PictureMouseUp(1, 0, 1.5f, 1);
  // Each circle drawn is drawn once more to remove it.
  ASSERT_EQ(Surface().Count(DrawKind::Circle), 4u);
  EXPECT_EQ(Surface().Calls().back().kind, DrawKind::Circle);
  ExpectArgs(LastArgs(DrawKind::Circle), {1, 1, 0.5}, "removed");
}

TEST_F(QuorvexDragTest, AShapeReleasedUndrawnStaysArmedAndMakesNoSearch) {
  onMouseDown = [&] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDRectangle); };
  view->PictureMouseDown(1, 0, 2, 2);  // on the part: a band makes no object search
  onMouseDown = nullptr;
  view->PictureMouseUp(1, 0, 2, 2);
  EXPECT_EQ(AfterPress(), (Log{"MouseUp 1 0 2 2 0", "MouseUpLoc 2 2", "ClickedOnDone 1 0 2 2 0"}));
  EXPECT_EQ(Surface().Count(DrawKind::Box), 0u);
  EXPECT_EQ(ViewsState().mouse.armedShape, static_cast<int32_t>(qviMouseDrawShapes::qvMDRectangle));
  // The next press draws it, from the start point given.
  log.clear();
  view->PictureMouseDown(1, 0, 5, 5);
  view->PictureMouseMove(1, 0, 3, 4);
  ExpectArgs(LastArgs(DrawKind::Box), {1, 1, 3, 4}, "rectangle");
}

TEST_F(QuorvexDragTest, TheDragBoxStartsWhereTheObjectIsAndFollowsThePointersTravel) {
  // An object whose extents are centred at (5, 5), 4 wide and 2 high.
  auto object = std::make_shared<DrawingObject>();
  object->ElementAdd(qviDrawingShapes::qvDSRectangle, 3, 4, 7, 6);
  onMouseDown = [&] { object->SetDrag(true); };
  view->PictureMouseDown(1, 0, 6, 5);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 9, 1);  // wherever the pointer is, the first box is the object's
  ExpectArgs(LastArgs(DrawKind::Box), {3, 4, 7, 6}, "first box");
  view->PictureMouseMove(1, 0, 8, 7);
  ExpectArgs(LastArgs(DrawKind::Box), {5, 6, 9, 8}, "moved box");
  view->PictureMouseUp(1, 0, 8, 7);
  EXPECT_EQ(AfterPress(), (Log{"MouseUp 1 0 8 7 0", "MouseUpLoc 8 7", "ClickedOnDone 1 0 8 7 0"}));
  ExpectArgs(LastArgs(DrawKind::Box), {5, 6, 9, 8}, "removed");
  EXPECT_FALSE(ModelRootState().drag.objectDrag);
}

TEST_F(QuorvexDragTest, AnElementDragStartsOnceBeyondThreePercentAndItsOutlineFollows) {
  auto object = std::make_shared<DrawingObject>();
  const int32_t element = object->ElementAdd(qviDrawingShapes::qvDSCircle, 0, 0, 0, 0, 0.5f);
  onMouseDown = [&] { object->SetElementDrag(element, true); };
  view->PictureMouseDown(1, 0, 5, 5);
  onMouseDown = nullptr;
  log.clear();
  const float w = std::fabs(view->ViewScaleWidth());
  view->PictureMouseMove(1, 0, 5 + 0.025f * w, 5);
  EXPECT_EQ(log, Log{});
  view->PictureMouseMove(1, 0, 5 + 0.035f * w, 5);
  EXPECT_EQ(log, Log{"ObjectStartDrag drawing object"});
  EXPECT_EQ(dragged.drawingObject, object.get());
  EXPECT_EQ(Surface().Count(DrawKind::Circle), 0u);  // the start draws no outline yet
  view->PictureMouseMove(1, 0, 7, 6);
  view->PictureMouseMove(1, 0, 8, 6);
  EXPECT_EQ(log, Log{"ObjectStartDrag drawing object"});
  ExpectArgs(LastArgs(DrawKind::Circle), {8, 6, 0.5}, "outline");
  EXPECT_EQ(Surface().Count(DrawKind::Circle), 3u);  // drawn at (7, 6), removed, drawn at (8, 6)
  EXPECT_EQ(view->MouseMode(), 0);                   // no zoom rectangle
}

// The calls since the picture was last cleared: what the picture shows.
std::vector<platform::DrawCall> SinceLastClear(const platform::RecordingSurface& s) {
  const auto& calls = s.Calls();
  auto it = std::find_if(calls.rbegin(), calls.rend(), [](const platform::DrawCall& c) { return c.kind == DrawKind::Cls; });
  return std::vector<platform::DrawCall>(it.base(), calls.end());
}
// Inverting images drawn an even number of times are gone from the picture.
size_t CountAt(const std::vector<platform::DrawCall>& calls, DrawKind kind, const std::vector<double>& args) {
  return std::count_if(calls.begin(), calls.end(), [&](const platform::DrawCall& c) {
    if (c.kind != kind || c.args.size() < args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i)
      if (std::fabs(c.args[i] - args[i]) > 1e-4) return false;
    return true;
  });
}

// What the host arms in its MouseDown handler decides what the press starts.
TEST_F(QuorvexDragTest, ThePressStartsWhatIsArmed) {
  auto object = std::make_shared<DrawingObject>();
  object->ElementAdd(qviDrawingShapes::qvDSRectangle, 3, 4, 7, 6);
  // A shape value below none draws nothing, and no zoom rectangle either.
  onMouseDown = [&] { view->SetMouseDraw(1, 1, static_cast<qviMouseDrawShapes>(-1)); };
  view->PictureMouseDown(1, 0, 7, 7);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 3, 2);
  EXPECT_FALSE(ViewsState().mouse.bandActive);
  EXPECT_EQ(Surface().Count(DrawKind::Box), 0u);
  view->PictureMouseUp(1, 0, 3, 2);
  // A linked-view rectangle armed beside an object drag still gives the object's drag box.
  view->SetMouseDraw(0, 0, qviMouseDrawShapes::qvMDDrawNone);
  onMouseDown = [&] {
    view->SetMouseDraw(0, 0, qviMouseDrawShapes::qvMDLinkedView);
    object->SetDrag(true);
  };
  view->PictureMouseDown(1, 0, 6, 5);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 9, 1);
  ASSERT_EQ(Surface().Count(DrawKind::Box), 1u);
  ExpectArgs(LastArgs(DrawKind::Box), {3, 4, 7, 6}, "drag box");
  view->PictureMouseUp(1, 0, 9, 1);
}

// An element drag armed at a press ends the band still active, so the moves drag the element.
TEST_F(QuorvexDragTest, AnElementDragArmedEndsAnActiveBand) {
  onMouseDown = [&] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDLine); };
  view->PictureMouseDown(1, 0, 7, 7);
  view->PictureMouseMove(1, 0, 3, 2);
  ASSERT_TRUE(ViewsState().mouse.bandActive);
  auto object = std::make_shared<DrawingObject>();
  const int32_t element = object->ElementAdd(qviDrawingShapes::qvDSCircle, 0, 0, 0, 0, 0.5f);
  onMouseDown = [&] {
    view->SetMouseDraw(0, 0, qviMouseDrawShapes::qvMDDrawNone);
    object->SetElementDrag(element, true);
  };
  view->PictureMouseDown(1, 0, 3, 2);
  onMouseDown = nullptr;
  EXPECT_FALSE(ViewsState().mouse.bandActive);
  log.clear();
  view->PictureMouseMove(1, 0, 8, 6);
  EXPECT_EQ(log, Log{"ObjectStartDrag drawing object"});
  view->PictureMouseUp(1, 0, 8, 6);

  // Armed while a band follows the pointer, between two moves: the next move drags the element.
  object->SetElementDrag(element, false);
  onMouseDown = [&] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDLine); };
  view->PictureMouseDown(1, 0, 7, 7);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 3, 2);
  ASSERT_TRUE(ViewsState().mouse.bandActive);
  object->SetElementDrag(element, true);
  EXPECT_FALSE(ViewsState().mouse.bandActive);
  log.clear();
  view->PictureMouseMove(1, 0, 8, 6);
  EXPECT_EQ(log, Log{"ObjectStartDrag drawing object"});
}

// A repaint clears the band's image and draws it again to the end it had: a horizontal line stays
// horizontal, a drag box stays where it was dragged, and a band not drawn yet stays undrawn, so
// that a release right after reports what the user drew.
TEST_F(QuorvexDragTest, ARepaintKeepsTheBandEndTheReleaseReports) {
  onMouseDown = [&] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDHorizVertLine); };
  view->PictureMouseDown(1, 0, 7, 7);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 2, 2);
  view->PictureMouseMove(1, 0, 4, 2);
  view->Redraw();
  EXPECT_EQ(CountAt(SinceLastClear(Surface()), DrawKind::Line, {1, 1, 4, 1}), 1u);
  log.clear();
  view->PictureMouseUp(1, 0, 4, 2);
  EXPECT_EQ(log.at(0), "MouseUp 1 0 4 1 0");

  auto object = std::make_shared<DrawingObject>();
  object->ElementAdd(qviDrawingShapes::qvDSRectangle, 3, 4, 7, 6);
  onMouseDown = [&] { object->SetDrag(true); };
  view->PictureMouseDown(1, 0, 6, 5);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 9, 1);
  view->PictureMouseMove(1, 0, 8, 7);
  view->Redraw();
  EXPECT_EQ(CountAt(SinceLastClear(Surface()), DrawKind::Box, {5, 6, 9, 8}), 1u);
  log.clear();
  view->PictureMouseUp(1, 0, 8, 7);
  EXPECT_EQ(log.at(0), "MouseUp 1 0 8 7 0");

  onMouseDown = [&] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDRectangle); };
  view->PictureMouseDown(1, 0, 2, 2);
  onMouseDown = nullptr;
  view->Redraw();
  EXPECT_EQ(CountAt(SinceLastClear(Surface()), DrawKind::Box, {1, 1, 2, 2}), 0u);
  view->PictureMouseUp(1, 0, 2, 2);
  EXPECT_EQ(ViewsState().mouse.armedShape, static_cast<int32_t>(qviMouseDrawShapes::qvMDRectangle));
}

// A repaint in the middle of an element drag clears the outline with the picture: it is drawn
// again where the pointer is, and the next move takes it away without leaving a copy.
TEST_F(QuorvexDragTest, ARepaintDuringAnElementDragKeepsOneOutlineAndLeavesNoCopy) {
  auto object = std::make_shared<DrawingObject>();
  const int32_t element = object->ElementAdd(qviDrawingShapes::qvDSCircle, 0, 0, 0, 0, 0.5f);
  onMouseDown = [&] { object->SetElementDrag(element, true); };
  view->PictureMouseDown(1, 0, 5, 5);
  onMouseDown = nullptr;
  view->PictureMouseMove(1, 0, 7, 6);  // past the threshold: the drag starts
  view->PictureMouseMove(1, 0, 8, 6);
  view->Redraw();
  EXPECT_EQ(CountAt(SinceLastClear(Surface()), DrawKind::Circle, {8, 6, 0.5}), 1u) << "outline after the repaint";
  view->PictureMouseMove(1, 0, 9, 6);
  const auto shown = SinceLastClear(Surface());
  EXPECT_EQ(CountAt(shown, DrawKind::Circle, {8, 6, 0.5}) % 2, 0u) << "a copy left at the old place";
  EXPECT_EQ(CountAt(shown, DrawKind::Circle, {9, 6, 0.5}), 1u);
}

TEST_F(QuorvexDragTest, ADraggedCutoutFollowsThePointerAndItsReleaseIsNoClick) {
  auto cutout = MakeCutout("C", 2, 2, qviSides::qvTop);
  cutout->Shapes().Add(MakeCircle(1));
  onMouseDown = [&] { view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMDrag, cutout); };
  view->PictureMouseDown(1, 0, 2, 2);
  onMouseDown = nullptr;
  log.clear();
  view->PictureMouseMove(1, 0, 2, 2);  // the cutout takes its grab point
  view->PictureMouseMove(1, 0, 4, 4);
  view->PictureMouseMove(1, 0, 4.5f, 4.5f);
  EXPECT_EQ(view->MouseMode(), 0);  // the drag holds the pointer: no zoom rectangle
  view->PictureMouseUp(1, 0, 5, 5);
  EXPECT_EQ(log, (Log{"ObjectStartDrag cutout", "MouseUp 1 0 5 5 0", "MouseUpLoc 5 5", "ClickedOnDone 1 0 5 5 0"}));
  EXPECT_EQ(dragged.cutout, cutout.get());
  EXPECT_FLOAT_EQ(cutout->XLoc(), 5);
  EXPECT_FLOAT_EQ(cutout->YLoc(), 5);
  const CutoutDragState& drag = CutoutDrag();
  EXPECT_EQ(drag.cutout, nullptr);
  EXPECT_FALSE(drag.active);
  EXPECT_EQ(drag.mode, 0);
  // The next press is a click again.
  log.clear();
  Click(1, 0, 1.6f, 2);  // on the pin of R1
  EXPECT_NE(std::find(log.begin(), log.end(), "ClickedOnPart R1"), log.end());
}

// The step at the release can be the one that leaves the grab point: the drag has moved, and the
// release raises the raw point alone, no click.
TEST_F(QuorvexDragTest, ADragStartedByTheLastStepAtTheReleaseIsNoClick) {
  auto cutout = MakeCutout("C", 2, 2, qviSides::qvTop);
  cutout->Shapes().Add(MakeCircle(1));
  auto polygon = std::make_shared<GCPolyGon>();
  AddRectangle(*polygon, 1, 1, 5, 5);
  struct Case {
    const char* name;
    std::function<void()> arm;
    float pressX, pressY;
  };
  const Case cases[] = {
      {"cutout", [&] { view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMDrag, cutout); }, 2, 2},
      {"polygon vertex", [&] { polygon->SetDrag(2, true); }, 5, 1},
  };
  for (const Case& c : cases) {
    onMouseDown = c.arm;
    view->PictureMouseDown(1, 0, c.pressX, c.pressY);
    onMouseDown = nullptr;
    view->PictureMouseMove(1, 0, c.pressX, c.pressY);  // the grab point: no drag yet
    log.clear();
    view->PictureMouseUp(1, 0, 7, 4);
    EXPECT_EQ(log, (Log{"MouseUp 1 0 7 4 0", "MouseUpLoc 7 4", "ClickedOnDone 1 0 7 4 0"})) << c.name;
  }
  EXPECT_FLOAT_EQ(cutout->XLoc(), 7);
  EXPECT_FLOAT_EQ(cutout->YLoc(), 4);
  EXPECT_EQ(CutoutDrag().cutout, nullptr);
  EXPECT_EQ(PolyGonDrag().object, nullptr);
}

TEST_F(QuorvexDragTest, AFloatingCutoutKeepsFollowingAfterTheClick) {
  auto cutout = MakeCutout("C", 2, 2, qviSides::qvTop);
  cutout->Shapes().Add(MakeCircle(1));
  view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMFloat, cutout);
  view->PictureMouseMove(0, 0, 6, 6);
  EXPECT_FLOAT_EQ(cutout->XLoc(), 6);
  Click(1, 0, 6, 6);
  EXPECT_TRUE(CutoutDrag().active);
  view->PictureMouseMove(0, 0, 7, 5);
  EXPECT_FLOAT_EQ(cutout->XLoc(), 7);
  EXPECT_FLOAT_EQ(cutout->YLoc(), 5);
}

// A repaint clears the picture and with it the floating image: the next move draws the image
// at the pointer and leaves no copy where the image stood before the repaint.
TEST_F(QuorvexDragTest, AFloatingCutoutLeavesNoCopyBehindAfterARepaint) {
  auto cutout = MakeCutout("C", 2, 2, qviSides::qvTop);
  cutout->Shapes().Add(MakeCircle(1));
  view->SetMouseMoveDrawObject(qviMouseMoveMode::qvMMFloat, cutout);
  view->PictureMouseMove(0, 0, 6, 6);
  ASSERT_TRUE(CutoutDrag().imageShown);
  view->Redraw();
  EXPECT_FALSE(CutoutDrag().imageShown) << "the repaint took the image away";
  Surface().ClearCalls();
  view->PictureMouseMove(0, 0, 7, 5);
  size_t atOld = 0, atNew = 0;
  for (const auto& call : Surface().Calls()) {
    if (call.kind != DrawKind::Circle || call.args.size() < 2) continue;
    if (std::fabs(call.args[0] - 6) < 1e-4 && std::fabs(call.args[1] - 6) < 1e-4) ++atOld;
    if (std::fabs(call.args[0] - 7) < 1e-4 && std::fabs(call.args[1] - 5) < 1e-4) ++atNew;
  }
  EXPECT_EQ(atOld, 0u) << "an inverting image drawn where none stands leaves a copy";
  EXPECT_EQ(atNew, 1u);
  EXPECT_TRUE(CutoutDrag().imageShown);
}

TEST_F(QuorvexDragTest, APressKeepsAHeldPolygonWithoutItsDragMarkUnlessDraggingLetsItGo) {
  auto polygon = std::make_shared<GCPolyGon>();
  AddRectangle(*polygon, 1, 1, 5, 5);
  polygon->SetDrag(2, true);  // held before the press; the host does not arm it again
  view->PictureMouseDown(1, 0, 5, 1);
  EXPECT_EQ(PolyGonDrag().object, polygon.get()) << "still held";
  EXPECT_FALSE(polygon->Drag(2)) << "its drag mark cleared";
  view->PictureMouseMove(1, 0, 6, 2);
  view->PictureMouseMove(1, 0, 7, 2);
  EXPECT_NEAR(polygon->VertexLoc(qviAxes::qvXAxis, 2), 5, 1e-5) << "no drag mark: the vertex stays";
  view->PictureMouseUp(1, 0, 7, 2);
  EXPECT_EQ(PolyGonDrag().object, nullptr) << "the release lets it go";
  EXPECT_NEAR(polygon->VertexLoc(qviAxes::qvXAxis, 2), 5, 1e-5);

  // In the drag move mode the press itself lets the polygon go.
  polygon->SetDrag(2, true);
  CutoutDrag().mode = static_cast<int32_t>(qviMouseMoveMode::qvMMDrag);
  view->PictureMouseDown(1, 0, 5, 1);
  EXPECT_EQ(PolyGonDrag().object, nullptr);
  view->PictureMouseUp(1, 0, 5, 1);
}

// A polygon held over a press keeps it without its drag mark; the release still takes its last
// vertex step, so a drag that had started before the press ends at the release point.
TEST_F(QuorvexDragTest, AHeldPolygonTakesItsLastVertexStepAtTheRelease) {
  auto polygon = std::make_shared<GCPolyGon>();
  AddRectangle(*polygon, 1, 1, 5, 5);
  polygon->SetDrag(2, true);
  view->PictureMouseMove(0, 0, 5, 1);  // the grab point
  view->PictureMouseMove(0, 0, 6, 2);  // the drag starts
  view->PictureMouseMove(0, 0, 6.5f, 2);
  ASSERT_NEAR(polygon->VertexLoc(qviAxes::qvXAxis, 2), 6.5f, 1e-5);
  view->PictureMouseDown(1, 0, 6.5f, 2);
  ASSERT_EQ(PolyGonDrag().object, polygon.get());
  view->PictureMouseUp(1, 0, 8, 3);
  EXPECT_NEAR(polygon->VertexLoc(qviAxes::qvXAxis, 2), 8, 1e-5);
  EXPECT_NEAR(polygon->VertexLoc(qviAxes::qvYAxis, 2), 3, 1e-5);
  EXPECT_EQ(PolyGonDrag().object, nullptr);
}

TEST_F(QuorvexDragTest, ADraggedVertexEndsAtTheReleaseAndAVertexNotMovedStays) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> moves;
    float releaseX, releaseY, vertexX, vertexY;
    bool moved;
  };
  const Case cases[] = {
      {"dragged", {{5, 1}, {6, 2}, {6.5f, 2}}, 7, 2, 7, 2, true},
      {"within the dead zone", {{5, 1}, {5.05f, 1}}, 5.05f, 1, 5, 1, false},
  };
  for (const Case& c : cases) {
    auto polygon = std::make_shared<GCPolyGon>();
    AddRectangle(*polygon, 1, 1, 5, 5);
    log.clear();
    onMouseDown = [&] { polygon->SetDrag(2, true); };
    view->PictureMouseDown(1, 0, 5, 1);
    onMouseDown = nullptr;
    for (const auto& [x, y] : c.moves) view->PictureMouseMove(1, 0, x, y);
    view->PictureMouseUp(1, 0, c.releaseX, c.releaseY);
    EXPECT_NEAR(polygon->VertexLoc(qviAxes::qvXAxis, 2), c.vertexX, 1e-5) << c.name;
    EXPECT_NEAR(polygon->VertexLoc(qviAxes::qvYAxis, 2), c.vertexY, 1e-5) << c.name;
    EXPECT_FALSE(PolyGonDrag().active) << c.name;
    const bool started = std::find(log.begin(), log.end(), "ObjectStartDrag polygon") != log.end();
    EXPECT_EQ(started, c.moved) << c.name;
    if (c.moved) { EXPECT_EQ(dragged.polyGon, polygon.get()) << c.name; }
    // A moved drag ends with the raw point and no object events; a still one is a click.
    const bool clickedBoard = std::find(log.begin(), log.end(), "ClickedOnCircuitBoard B") != log.end();
    EXPECT_EQ(clickedBoard, !c.moved) << c.name;
    EXPECT_EQ(log.back(), Fmt("ClickedOnDone", {1, 0, c.releaseX, c.releaseY, 0})) << c.name;
  }
}

TEST_F(QuorvexDragTest, APressTellsTheModelOfEveryShownProductUnderIt) {
  struct Case {
    const char* name;
    float x, y;
    Log model;
  };
  product->pfUpdateProductExtents();
  const Case cases[] = {
      {"on the board", 2, 2, {"MouseDownOnProduct P", "MouseDownOnCircuitBoard B"}},
      {"on the test point", 6, 6, {"MouseDownOnProduct P", "MouseDownOnCircuitBoard B"}},
      {"beside the product", 9.5f, 9.5f, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    view->PictureMouseDown(1, 0, c.x, c.y);
    EXPECT_EQ(AfterPress(), c.model) << c.name;
    view->PictureMouseUp(1, 0, c.x, c.y);
  }
  // An armed shape takes the press: the model hears nothing.
  log.clear();
  onMouseDown = [&] { view->SetMouseDraw(1, 1, qviMouseDrawShapes::qvMDLine); };
  view->PictureMouseDown(1, 0, 2, 2);
  EXPECT_EQ(AfterPress(), Log{});
  // A product hidden in this view hears nothing either.
  onMouseDown = nullptr;
  view->PictureMouseUp(1, 0, 2, 2);
  product->InView()->SetVisible("Main", false);
  log.clear();
  view->PictureMouseDown(1, 0, 2, 2);
  EXPECT_EQ(AfterPress(), Log{});
}

}  // namespace
}  // namespace qsb::test
