// Drawing objects collection: removing the current object, moving, mirroring, exchanging X and Y
// and swapping the element sides of every object.
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using Shape = qviDrawingShapes;

class DrawingObjectsTest : public test::LibraryTest {};

struct Point {
  float x, y;
};

// One element of the given kind in an object of its own; the result is that object.
std::shared_ptr<DrawingObject> AddElement(DrawingObjects& objects, const std::string& key, Shape shape,
                                          Point start, Point end) {
  auto object = objects.Add(key);
  object->ElementAdd(shape, start.x, start.y, end.x, end.y);
  return object;
}

void ExpectElement(const DrawingObject& object, Point start, Point end, const std::string& what) {
  EXPECT_FLOAT_EQ(object.XStart(1), start.x) << what;
  EXPECT_FLOAT_EQ(object.YStart(1), start.y) << what;
  EXPECT_FLOAT_EQ(object.XEnd(1), end.x) << what;
  EXPECT_FLOAT_EQ(object.YEnd(1), end.y) << what;
}

TEST_F(DrawingObjectsTest, RemovingTheCurrentObjectLeavesNoCurrentObject) {
  DrawingObjects objects;
  auto a = objects.Add("A");
  auto b = objects.Add("B");
  ModelRootState().currentDrawingObject = b;

  objects.Remove("a");  // another object: the current one stays
  EXPECT_EQ(ModelRootState().currentDrawingObject, b);
  objects.Remove("missing");
  objects.Remove(7);
  EXPECT_EQ(objects.Count(), 1);
  EXPECT_EQ(ModelRootState().currentDrawingObject, b);

  objects.Remove(1);  // B by position
  EXPECT_EQ(objects.Count(), 0);
  EXPECT_EQ(ModelRootState().currentDrawingObject, nullptr);
  // The caller's reference still holds B: it is no longer current although it still exists.
  EXPECT_NE(b, nullptr);
}

TEST_F(DrawingObjectsTest, QuarterTurnMirrorsAndExchangesEveryObject) {
  // psSwapDrawingObjectsXY (0, 0) then a left-to-right mirror about 0 turns (x, y) into (-y, x).
  // Box kinds keep their first corner the smaller one; lines, arcs and arrows keep their ends.
  struct Case {
    Shape shape;
    Point start, end;
    Point turnedStart, turnedEnd;
  };
  const Case cases[] = {
      {Shape::qvDSLine, {1, 2}, {3, 5}, {-2, 1}, {-5, 3}},
      {Shape::qvDSArrow, {0, 1}, {0, 4}, {-1, 0}, {-4, 0}},
      {Shape::qvDSRectangle, {1, 2}, {3, 5}, {-5, 1}, {-2, 3}},
      {Shape::qvDSRoundedRectangle, {-1, -1}, {1, 2}, {-2, -1}, {1, 1}},
      // A circle has no end point (its end fields are not a point): only the centre turns.
      {Shape::qvDSCircle, {1, 2}, {7, 9}, {-2, 1}, {7, 9}},
  };
  DrawingObjects objects;
  int n = 0;
  for (const Case& c : cases) AddElement(objects, "K" + std::to_string(++n), c.shape, c.start, c.end);
  psSwapDrawingObjectsXY(objects, 0, 0);
  psMirrorDrawingObjectsLeftToRight(objects, 0);
  n = 0;
  for (const Case& c : cases) {
    const std::string key = "K" + std::to_string(++n);
    ExpectElement(*objects.Item(key), c.turnedStart, c.turnedEnd, key);
  }
}

TEST_F(DrawingObjectsTest, MirrorsAboutAValueAndExchangeAboutADiagonal) {
  DrawingObjects objects;
  auto line = AddElement(objects, "L", Shape::qvDSLine, {1, 2}, {4, 6});
  psMirrorDrawingObjectsTopToBottom(objects, 10);  // Y becomes 10 - Y
  ExpectElement(*line, {1, 8}, {4, 4}, "top to bottom about 10");
  psMirrorDrawingObjectsLeftToRight(objects, 2);  // X becomes 2 - X
  ExpectElement(*line, {1, 8}, {-2, 4}, "left to right about 2");
  // About the diagonal through (3, 1): (x, y) becomes (y + 2, x - 2).
  psSwapDrawingObjectsXY(objects, 3, 1);
  ExpectElement(*line, {10, -1}, {6, -4}, "exchange about (3, 1)");
}

TEST_F(DrawingObjectsTest, SwappingSidesTurnsTopAndBottomAndKeepsOthers) {
  DrawingObjects objects;
  auto object = objects.Add("S");
  for (int i = 0; i < 3; ++i) object->ElementAdd(Shape::qvDSLine, 0, 0, 1, 1);
  object->SetElementSide(1, qviSides::qvTop);
  object->SetElementSide(2, qviSides::qvBottom);
  object->SetElementSide(3, qviSides::qvBoth);
  psSwapDrawingObjectsSides(objects);
  EXPECT_EQ(object->ElementSide(1), qviSides::qvBottom);
  EXPECT_EQ(object->ElementSide(2), qviSides::qvTop);
  EXPECT_EQ(object->ElementSide(3), qviSides::qvBoth);
  EXPECT_EQ(object->Side(), qviSides::qvBoth);  // the object's own side is not changed
  psSwapDrawingObjectsSides(objects);
  EXPECT_EQ(object->ElementSide(1), qviSides::qvTop);
  EXPECT_EQ(object->ElementSide(2), qviSides::qvBottom);
}

TEST_F(DrawingObjectsTest, MoveShiftsTheOffsetAndOnlyTheEndPointsThatArePoints) {
  DrawingObjects objects;
  auto line = AddElement(objects, "L", Shape::qvDSLine, {0, 0}, {1, 1});
  auto sight = AddElement(objects, "G", Shape::qvDSGunSight, {0, 0}, {1, 1});
  auto circle = AddElement(objects, "C", Shape::qvDSCircle, {0, 0}, {1, 1});
  line->pfRecalcDrawingObjectExtents();

  objects.Move(2, 3);
  ExpectElement(*line, {2, 3}, {3, 4}, "line");
  ExpectElement(*sight, {2, 3}, {1, 1}, "gun sight");
  ExpectElement(*circle, {2, 3}, {1, 1}, "circle");
  EXPECT_FLOAT_EQ(line->OffsetX(), 2);
  EXPECT_FLOAT_EQ(line->OffsetY(), 3);
  EXPECT_TRUE(line->pfDrawingObjectExtentsChanged());

  // The owners' element move leaves the offset; a centred kind's end fields are no point and stay.
  psMoveDrawingObjects(objects, 1, 1);
  ExpectElement(*line, {3, 4}, {4, 5}, "line, element move");
  ExpectElement(*sight, {3, 4}, {1, 1}, "gun sight, element move");
  ExpectElement(*circle, {3, 4}, {1, 1}, "circle, element move");
  EXPECT_FLOAT_EQ(line->OffsetX(), 2);
}

TEST_F(DrawingObjectsTest, CentredSymbolsKeepTheirPlaceAndTheirBoxWhenTheOwnerMovesOrMirrors) {
  // Centred kinds hold no point in their end fields (0, 0 when added). A board move, a text's own
  // move and a mirror must leave the symbol where it belongs and its object's box on it alone.
  struct Case {
    Shape shape;
    const char* what;
  };
  const Case kinds[] = {{Shape::qvDSGunSight, "gun sight"},       {Shape::qvDSText, "text"},
                        {Shape::qvDSCircleCross, "circle cross"}, {Shape::qvDSTipSpear, "spear tip"},
                        {Shape::qvDSFiducial, "fiducial"},         {Shape::qvDSSpecialShape1, "special 1001"}};
  for (const Case& c : kinds) {
    DrawingObjects objects;
    auto object = AddElement(objects, "S", c.shape, {-5, -5}, {0, 0});
    object->SetRadius(1, 1);
    ASSERT_FLOAT_EQ(object->MinX(), -5) << c.what;

    psMoveDrawingObjects(objects, 1, 1);  // a board move
    ExpectElement(*object, {-4, -4}, {0, 0}, c.what);
    EXPECT_EQ(objects.Find(-2, -2), nullptr) << c.what << ": the box reaches the shifted origin";
    EXPECT_EQ(objects.Find(-4, -4), object) << c.what;

    object->ElementMove(1, 1, 1);
    ExpectElement(*object, {-3, -3}, {0, 0}, c.what);
    EXPECT_FLOAT_EQ(object->MaxX(), -3) << c.what;

    psMirrorDrawingObjectsTopToBottom(objects, 0);  // a board turned over
    ExpectElement(*object, {-3, 3}, {0, 0}, c.what);
    psMirrorDrawingObjectsLeftToRight(objects, 0);
    ExpectElement(*object, {3, 3}, {0, 0}, c.what);
  }
}

TEST_F(DrawingObjectsTest, ABoardMoveTakesTheObjectsBoxAlong) {
  DrawingObjects objects;
  auto box = AddElement(objects, "B", Shape::qvDSRectangle, {0, 0}, {2, 2});
  ASSERT_EQ(objects.Find(1, 1), box);  // the box measured before the move
  psMoveDrawingObjects(objects, 10, 0);
  EXPECT_EQ(objects.Find(1, 1), nullptr);
  EXPECT_EQ(objects.Find(11, 1), box);
  EXPECT_FLOAT_EQ(box->OffsetX(), 0);  // the owners' move leaves the offset
}

}  // namespace
}  // namespace qsb
