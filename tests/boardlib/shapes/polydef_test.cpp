// A polygon definition turns into the vertex list the polygon helpers take; its area and point
// test, and those of an outline layer, take arcs as arcs.
#include "boardlib/geometry/polydef.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/outline_layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/polydef_geometry.h"

namespace qsb {
namespace {

using VT = qviPolyGonElementType;

PolyDefElement Element(VT type, float endX, float endY, float centerX = 0, float centerY = 0,
                       float focusX = 0, float focusY = 0,
                       qviRotateDirection dir = qviRotateDirection::qvDCLKW) {
  PolyDefElement e;
  e.VertexType = type;
  e.EndX = endX;
  e.EndY = endY;
  e.CenterX = centerX;
  e.CenterY = centerY;
  e.Focus2X = focusX;
  e.Focus2Y = focusY;
  e.Dir = dir;
  return e;
}

TEST(PolyDefVertexList, EveryElementBecomesTheVertexAfterThePlaceholder) {
  PolyDefEntry entry;
  entry.Elements = {Element(VT::qvPGDStartAt, 1, 2), Element(VT::qvPGDLINETO, 3, 2),
                    Element(VT::qvPGDCIRCARCTO, 3, 6, 3, 4, 0, 0, qviRotateDirection::qvDCCLKW),
                    Element(VT::qvPGDELLIPARCTO, 1, 2, 2, 4, 2.5f, 4.5f)};
  const VertexList list = gfPolyDefVertexList(entry);
  ASSERT_EQ(list.size(), entry.Elements.size() + 1);
  for (size_t i = 0; i < entry.Elements.size(); ++i) {
    const PolyDefElement& e = entry.Elements[i];
    const PolyGonVertex& v = list[i + 1];
    EXPECT_EQ(v.VertexType, e.VertexType) << i;
    EXPECT_EQ(v.EndX, e.EndX) << i;
    EXPECT_EQ(v.EndY, e.EndY) << i;
    EXPECT_EQ(v.CenterX, e.CenterX) << i;
    EXPECT_EQ(v.CenterY, e.CenterY) << i;
    EXPECT_EQ(v.Focus2X, e.Focus2X) << i;
    EXPECT_EQ(v.Focus2Y, e.Focus2Y) << i;
    EXPECT_EQ(v.Dir, e.Dir) << i;
  }
}

TEST(PolyDefVertexList, AnEmptyDefinitionGivesThePlaceholderOnly) {
  EXPECT_EQ(gfPolyDefVertexList(PolyDefEntry{}).size(), 1u);
}

TEST(PolyDefGeometry, AHalfDiscMeasuresAndHoldsPointsByItsArc) {
  // The upper half of the unit circle: a line from (-1, 0) to (1, 0), then the arc back
  // counter-clockwise about the origin. Its chords alone enclose nothing.
  PolyDefEntry entry;
  entry.Elements = {Element(VT::qvPGDStartAt, -1, 0), Element(VT::qvPGDLINETO, 1, 0),
                    Element(VT::qvPGDCIRCARCTO, -1, 0, 0, 0, 0, 0, qviRotateDirection::qvDCCLKW)};
  float area = 0;
  EXPECT_NEAR(gfPolyDefArea(area, 0.001f, entry), M_PI / 2, 1e-4);
  EXPECT_NEAR(area, M_PI / 2, 1e-4);

  // The same outline drawn on an outline layer.
  CircuitBoard board;
  auto layer = board.Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "");
  const int32_t aperture = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.01f, 0.01f, 0, 0);
  layer->pfAddLineSegment(-1, 0, 1, 0, aperture, 0);
  layer->pfAddArc(1, 0, -1, 0, 0, 0, 1, aperture, 0);

  struct Case {
    float x, y;
    bool inside;
  } cases[] = {
      {0, 0.99f, true},   {0, 1.01f, false},      // at the top of the arc
      {0.7f, 0.7f, true}, {0.72f, 0.72f, false},  // just within and beyond the radius at 45 degrees
      {0.5f, 0.1f, true}, {0.5f, -0.1f, false},   // either side of the straight edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfPointInPolyDef(entry, c.x, c.y, 0, 0, 0), c.inside) << c.x << "," << c.y;
    // Placed at an origin, the point moves with it.
    EXPECT_EQ(gfPointInPolyDef(entry, c.x + 5, c.y + 3, 5, 3, 0), c.inside) << c.x << "," << c.y;
    bool inside = !c.inside;
    EXPECT_EQ(pfPointInOutlineLayer(*layer, c.x, c.y, inside), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(inside, c.inside);
  }
  // An allowance tests the box, the arc's bulge included.
  EXPECT_TRUE(gfPointInPolyDef(entry, 0, 1.01f, 0, 0, 0.01f));
  EXPECT_FALSE(gfPointInPolyDef(entry, 0, 1.05f, 0, 0, 0.01f));
}

}  // namespace
}  // namespace qsb
