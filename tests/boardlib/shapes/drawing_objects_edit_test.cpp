// Finding, selecting, dragging and transforming drawing elements, and the collection's search
// by box.
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/model_change_log.h"

namespace qsb {
namespace {

using Shape = qviDrawingShapes;
using platform::DrawKind;

class DrawingObjectEditTest : public test::LibraryTest {};

TEST_F(DrawingObjectEditTest, ElementFindHitsClosedFiguresOnly) {
  test::ModelChangeLog changes;
  DrawingObject o;
  o.ElementAdd(Shape::qvDSLine, 0, 0, 10, 10);              // 1: never
  o.ElementAdd(Shape::qvDSText, 5, 5, 0, 0, 0);             // 2: never
  o.ElementAdd(Shape::qvDSHexagon, 5, 5, 0, 0, 4);          // 3: never
  o.ElementAdd(Shape::qvDSPressureRod, 20, 20, 3, 0, 1);    // 4: radius 1 or 3
  o.ElementAdd(Shape::qvDSRectangle, 4, 4, 6, 6);           // 5: box, edges included
  o.ElementAdd(Shape::qvDSSpecialShape2, 30, 30, 0, 0, 2);  // 6: square about its centre
  o.SetElementVisible(5, false);                            // hidden elements are found too
  EXPECT_TRUE(changes.Heard(ModelChange::Drawing));
  struct Case {
    float x, y;
    int32_t start, found;
  } cases[] = {
      {5, 5, 1, 5},      {6, 4, 0, 5},   {6, 4, 6, 0},  {22, 20, 1, 4},
      {23.5f, 20, 1, 0}, {31, 29, 1, 6}, {5, 5, 99, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(o.ElementFind(c.x, c.y, c.start), c.found) << c.x << "," << c.y;
}

TEST_F(DrawingObjectEditTest, ElementDragMakesTheObjectCurrentUntilTheLastElementIsReleased) {
  auto o = std::make_shared<DrawingObject>();
  o->ElementAdd(Shape::qvDSLine, 0, 0, 1, 1);
  o->ElementAdd(Shape::qvDSCircle, 5, 5, 0, 0, 1);
  DragState& drag = ModelRootState().drag;
  drag.objectDrag = drag.mouseModeDrag = drag.outlineDrawn = true;

  o->SetElementDrag(1, true);
  o->SetElementDrag(2, true);
  EXPECT_EQ(ModelRootState().currentDrawingObject, o);
  EXPECT_TRUE(drag.elementDrag);
  EXPECT_FALSE(drag.objectDrag || drag.mouseModeDrag || drag.outlineDrawn);
  o->SetElementDrag(1, false);
  EXPECT_EQ(ModelRootState().currentDrawingObject, o);
  EXPECT_TRUE(o->ElementDrag(2));
  o->SetElementDrag(2, false);
  EXPECT_EQ(ModelRootState().currentDrawingObject, nullptr);
  EXPECT_FALSE(drag.elementDrag);
  EXPECT_THROW(o->ElementDrag(3), platform::Error);

}

TEST_F(DrawingObjectEditTest, TheCurrentObjectIsHeldUntilAnyObjectEndsTheDrag) {
  DrawingObjects objects;
  std::weak_ptr<DrawingObject> a = objects.Add("A");
  auto b = objects.Add("B");
  a.lock()->ElementAdd(Shape::qvDSLine, 0, 0, 1, 1);
  b->ElementAdd(Shape::qvDSLine, 0, 0, 1, 1);
  DragState& drag = ModelRootState().drag;

  // The current drawing object is a counted reference: it keeps the dragged object alive.
  {
    auto loose = std::make_shared<DrawingObject>();
    loose->ElementAdd(Shape::qvDSCircle, 0, 0, 0, 0, 1);
    std::weak_ptr<DrawingObject> watched = loose;
    loose->SetElementDrag(1, true);
    loose.reset();
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(ModelRootState().currentDrawingObject, watched.lock());
    EXPECT_TRUE(drag.elementDrag);
  }
  a.lock()->SetElementDrag(1, true);
  drag.dragStarted = true;
  EXPECT_EQ(ModelRootState().currentDrawingObject, a.lock());
  // Releasing an element of another object, with none of its own dragged, ends the drag.
  b->SetElementDrag(1, false);
  EXPECT_EQ(ModelRootState().currentDrawingObject, nullptr);
  EXPECT_FALSE(drag.elementDrag || drag.dragStarted);
  EXPECT_TRUE(a.lock()->ElementDrag(1));

  // Removed while it is dragged, the object stops being current and, its last reference gone,
  // ends the drag as it goes.
  a.lock()->SetElementDrag(1, true);
  drag.dragStarted = true;
  objects.Remove("A");
  EXPECT_TRUE(a.expired());
  EXPECT_FALSE(drag.elementDrag || drag.dragStarted);
}

TEST_F(DrawingObjectEditTest, TheDragOutlineIsDrawnInNotXorAndRemovedBeforeTheNextOne) {
  RenderingState().highlightColors.resize(31);
  RenderingState().highlightColors[25].Screen = 4227327;
  auto o = std::make_shared<DrawingObject>();
  o->ElementAdd(Shape::qvDSLine, 4, 2, 0, 0);  // not ordered: a falling line keeps its slope
  o->ElementAdd(Shape::qvDSLine, 0, 2, 4, 0);
  o->ElementAdd(Shape::qvDSRectangle, -1, -1, 1, 1);
  o->ElementAdd(Shape::qvDSCircle, 0, 0, 0, 0, 2);
  o->ElementAdd(Shape::qvDSHexagon, 0, 0, 0, 0, 2);  // no outline
  for (int32_t i = 2; i <= 5; ++i) o->SetElementDrag(i, true);
  platform::RecordingSurface surface(200, 200);
  o->psDrawDragOutline(surface, 10, 10);
  ASSERT_EQ(surface.Calls().size(), 3u);  // nothing to remove yet
  for (const auto& c : surface.Calls()) {
    EXPECT_EQ(c.state.drawMode, platform::DrawMode::NotXorPen);
    EXPECT_EQ(c.state.foreColor, 4227327);
    EXPECT_EQ(c.state.fillStyle, platform::FillStyle::Transparent);
    EXPECT_EQ(c.state.drawWidth, 1);
  }
  EXPECT_EQ(surface.Calls()[0].args, (std::vector<double>{8, 11, 12, 9}));
  EXPECT_EQ(surface.Calls()[1].args, (std::vector<double>{9, 9, 11, 11}));
  EXPECT_TRUE(ModelRootState().drag.outlineDrawn);

  surface.ClearCalls();
  o->psDrawDragOutline(surface, 20, 10);
  ASSERT_EQ(surface.Calls().size(), 6u);  // each figure at the old place again, then at the new one
  EXPECT_EQ(surface.Calls()[0].args, (std::vector<double>{8, 11, 12, 9}));
  EXPECT_EQ(surface.Calls()[1].args, (std::vector<double>{18, 11, 22, 9}));
  EXPECT_EQ(surface.Calls()[4].args[0], 10);  // the circle's old centre
  EXPECT_EQ(surface.Calls()[5].args[0], 20);
}

TEST_F(DrawingObjectEditTest, ObjectDragTakesTheSizeAndCentreOfTheExtents) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSRectangle, 2, 4, 10, 8);
  ModelRootState().drag.offsetX = 3;
  o.SetDrag(false);
  const DragState& drag = ModelRootState().drag;
  EXPECT_EQ(drag.width, 8);
  EXPECT_EQ(drag.height, 4);
  EXPECT_EQ(drag.centreX, 6);
  EXPECT_EQ(drag.centreY, 6);
  EXPECT_EQ(drag.offsetX, 0);
  EXPECT_FALSE(drag.objectDrag);
  o.SetDrag(true);
  EXPECT_TRUE(drag.objectDrag);
  EXPECT_TRUE(o.pfObjectDrag());
}

TEST_F(DrawingObjectEditTest, MirrorsSwapsAndTurnsKeepTheExtentsCurrent) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSRectangle, 1, 1, 2, 3);
  o.ElementAdd(Shape::qvDSLine, 1, 0, 2, 0);
  o.ElementAdd(Shape::qvDSCircle, 5, 0, 0, 0, 1);
  EXPECT_EQ(o.MaxX(), 5);

  o.psMirrorDrawingObjectTopToBottom(0);
  EXPECT_EQ(o.YStart(1), -3);  // (1, -3)-(2, -1): the corners stay in order
  EXPECT_EQ(o.YEnd(1), -1);
  EXPECT_EQ(o.MinY(), -3);
  EXPECT_EQ(o.MaxY(), 0);

  o.psMirrorDrawingObjectLeftToRight(10);
  EXPECT_EQ(o.MinX(), 5);
  EXPECT_EQ(o.MaxX(), 9);

  o.psSwapDrawingObjectXY(0, 0);
  EXPECT_EQ(o.MinX(), -3);
  EXPECT_EQ(o.MaxY(), 9);

  o.psMoveDrawingElements(0, -4);
  EXPECT_EQ(o.MaxY(), 5);

  // A quarter turn clockwise takes (x, y) to (y, -x); the line keeps its direction.
  DrawingObject line;
  line.ElementAdd(Shape::qvDSLine, 1, 0, 2, 0);
  line.SetRotate(qviRotateDirection::qvDCLKW);
  EXPECT_EQ(line.XStart(1), 0);
  EXPECT_EQ(line.YStart(1), -1);
  EXPECT_EQ(line.YEnd(1), -2);
  EXPECT_EQ(line.MinY(), -2);
  line.SetRotate(qviRotateDirection::qvDCCLKW);
  EXPECT_EQ(line.XStart(1), 1);
  EXPECT_EQ(line.YEnd(1), 0);
  line.SetRotate(qviRotateDirection::qvDNone);
  EXPECT_EQ(line.XEnd(1), 2);
  EXPECT_EQ(line.MaxX(), 2);
}

TEST_F(DrawingObjectEditTest, ElementMoveShiftsTheEndOnlyWhereItIsAPoint) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSCircle, 1, 1, 0, 0, 2);
  o.ElementAdd(Shape::qvDSLine, 0, 0, 1, 1);
  o.ElementAdd(Shape::qvDSGuidePin, 5, 5, 2, 3, 1);  // its end holds two radii
  for (int32_t i = 1; i <= 3; ++i) o.ElementMove(i, 1, 2);
  EXPECT_EQ(o.XStart(1), 2);
  EXPECT_EQ(o.XEnd(1), 0);
  EXPECT_EQ(o.XEnd(2), 2);
  EXPECT_EQ(o.YEnd(2), 3);
  EXPECT_EQ(o.XEnd(3), 2);
  EXPECT_EQ(o.YEnd(3), 3);
  o.psMirrorDrawingObjectLeftToRight(0);
  EXPECT_EQ(o.XStart(3), -6);
  EXPECT_EQ(o.XEnd(3), 2);
}

TEST_F(DrawingObjectEditTest, FindPicksTheSmallestEnclosingBox) {
  DrawingObjects objects;
  objects.Add("Outer")->ElementAdd(Shape::qvDSRectangle, 0, 0, 10, 10);
  objects.Add("Inner")->ElementAdd(Shape::qvDSRectangle, 2, 2, 4, 4);
  objects.Add("Twin")->ElementAdd(Shape::qvDSRectangle, 2, 2, 4, 4);
  objects.Add("Huge")->ElementAdd(Shape::qvDSRectangle, -1000, -1000, 1000, 1000);
  objects.Item("Inner")->SetVisible(false);  // found all the same
  EXPECT_EQ(objects.Find(3, 3)->Key(), "Inner");
  EXPECT_EQ(objects.Find(8, 8)->Key(), "Outer");
  EXPECT_EQ(objects.Find(500, 500), nullptr);  // only the huge box holds it
  EXPECT_EQ(objects.Find(5000, 0), nullptr);

  // Add returns what is there for a key in any case; an empty key adds nothing.
  EXPECT_EQ(objects.Add("inner"), objects.Item("Inner"));
  EXPECT_EQ(objects.Add(""), nullptr);
  EXPECT_EQ(objects.Count(), 4);
  EXPECT_EQ(objects.ObjectExists("TWIN"), objects.Item(3));
}

}  // namespace
}  // namespace qsb
