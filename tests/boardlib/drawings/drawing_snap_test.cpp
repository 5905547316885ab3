// The point search of drawings: a line, a circle and a polyline in the drawing's own records and a
// line on one of its layers. The nearest end within the search radius wins, a point on a line
// gives its foot, a point on the circle gives that point with the centre in the hit record, and
// nothing is found far away, on a hidden layer or in a hidden drawing.
#include <gtest/gtest.h>

#include <memory>

#include "boardlib/drawings/drawings.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer_module_state.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class DrawingSnapTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    DrawingGraphics& g = drawing->pfGraphics();
    // A line from (0, 0) to (1, 0).
    Add(g, 0, 0, pen::kMove);
    Add(g, 1, 0, pen::kDraw);
    // A full circle of radius 1 about (3, 0), from (4, 0) back to (4, 0).
    Add(g, 4, 0, pen::kMove);
    Add(g, -1, 0, pen::kArcCCW);
    Add(g, 4, 0, pen::kDraw);
    // A polyline through (0, 2), (1, 3), (2, 2).
    Add(g, 0, 2, pen::kMove);
    Add(g, 1, 3, pen::kDraw);
    Add(g, 2, 2, pen::kDraw);
    // A short line whose two ends both lie within the search radius of (5.008, 5).
    Add(g, 5, 5, pen::kMove);
    Add(g, 5.01f, 5, pen::kDraw);
    // A layer with a line from (10, 10) to (11, 10).
    auto layer = std::make_shared<DrawingLayer>();
    layer->psSetLayerKey("L1");
    Add(layer->pfGraphics(), 10, 10, pen::kMove);
    Add(layer->pfGraphics(), 11, 10, pen::kDraw);
    drawing->Layers().Add(layer, "L1");
    drawing->SetVisible(true);
  }
  static void Add(DrawingGraphics& g, float x, float y, int32_t penCode) {
    g.lines.push_back(LineRecord{x, y, penCode, 0, 0});
    g.nextIndex = static_cast<int32_t>(g.lines.size());
  }

  std::shared_ptr<Drawing> drawing = std::make_shared<Drawing>();
};

TEST_F(DrawingSnapTest, FindsTheNearestEndTheFootOrThePointOnTheCircle) {
  enum class Kind { None, End, Foot, Arc };
  struct Case {
    float x, y;
    Kind kind;
    float foundX, foundY;
  };
  const Case cases[] = {
      {1.01f, 0.005f, Kind::End, 1, 0},       // the line's far end
      {0.004f, -0.003f, Kind::End, 0, 0},     // its start
      {1.005f, 2.99f, Kind::End, 1, 3},       // the polyline's middle corner
      {5.008f, 5, Kind::End, 5.01f, 5},       // of two ends in reach, the nearer
      {0.5f, 0, Kind::Foot, 0.5f, 0},         // on the line, away from its ends
      {3, 1.001f, Kind::Arc, 3, 1},           // on the circle
      {2.0005f, 0, Kind::Arc, 2, 0},          // on the circle's far side
      {11.01f, 10.002f, Kind::End, 11, 10},   // the layer's line
      {3, 0, Kind::None, 3, 0},               // the circle's centre is inside it, not on it
      {20, 20, Kind::None, 20, 20},           // far from everything
      {0.5f, 0.05f, Kind::None, 0.5f, 0.05f}  // beside the line, beyond its width
  };
  const HitRecord& hit = LayersState().hit;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    float x = c.x, y = c.y;
    const bool found = drawing->pfFindDrawingSnapPoint(x, y);
    EXPECT_EQ(found, c.kind != Kind::None);
    EXPECT_NEAR(x, c.foundX, 1e-4f);
    EXPECT_NEAR(y, c.foundY, 1e-4f);
    if (!found) continue;
    EXPECT_EQ(hit.VertexHit, c.kind == Kind::End);
    EXPECT_EQ(hit.ArcHit, c.kind == Kind::Arc);
    if (c.kind == Kind::Arc) {
      EXPECT_NEAR(hit.ArcCentreX, 3, 1e-4f);
      EXPECT_NEAR(hit.ArcCentreY, 0, 1e-4f);
    }
  }
}

TEST_F(DrawingSnapTest, HiddenLayersAndHiddenDrawingsAreNotSearched) {
  float x = 11.01f, y = 10;
  EXPECT_TRUE(drawing->Layers().Item("L1")->pfFindLayerSnapPoint(x, y));
  EXPECT_FLOAT_EQ(x, 11);

  drawing->Layers().Item("L1")->SetVisible(false);
  x = 11.01f, y = 10;
  EXPECT_FALSE(drawing->pfFindDrawingSnapPoint(x, y));
  EXPECT_FLOAT_EQ(x, 11.01f);

  // The collection asks its visible drawings only.
  Drawings drawings;
  drawings.AddExisting(drawing);
  x = 1.01f, y = 0;
  EXPECT_TRUE(drawings.pfFindSnapPoint(x, y));
  EXPECT_FLOAT_EQ(x, 1);
  drawing->SetVisible(false);
  x = 1.01f, y = 0;
  EXPECT_FALSE(drawings.pfFindSnapPoint(x, y));
  EXPECT_FLOAT_EQ(x, 1.01f);
}

TEST_F(DrawingSnapTest, AFlashIsFoundWithTheSizeOfTheDrawingsOwnShape) {
  // A square flash 0.2 wide at (7, 7): its shape lives in the drawing's table, not a board's.
  DrawingGraphics& g = drawing->pfGraphics();
  Primitive1Entry square;
  square.Kind = 6;  // a rectangle
  square.D1 = 0.2f;
  square.D2 = 0.2f;
  g.tables.Primitives1.push_back(square);
  const int32_t code = shapecode::kPrimitives1 + static_cast<int32_t>(g.tables.Primitives1.size()) - 1;
  Add(g, 0, 0, code);
  Add(g, 7, 7, pen::kFlash);
  float x = 7.09f, y = 6.91f;
  EXPECT_TRUE(drawing->pfFindDrawingSnapPoint(x, y));
  EXPECT_FLOAT_EQ(x, 7);
  EXPECT_FLOAT_EQ(y, 7);
  x = 7.11f, y = 7;
  EXPECT_FALSE(drawing->pfFindDrawingSnapPoint(x, y));
}

}  // namespace
}  // namespace qsb
