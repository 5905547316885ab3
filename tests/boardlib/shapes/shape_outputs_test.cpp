// Outputs of outlines and closed shapes: GenCAD records, DXF entities and line arrays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/dxf_entities.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/plate_samples.h"

namespace qsb {
namespace {

using ShapeOutputsTest = test::LibraryTest;
using PT = qviPolyGonElementType;

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\r\n";
  return text;
}

TEST_F(ShapeOutputsTest, OutlineWritesGenCADLinesAndArcsLessTheOffset) {
  Outline outline;
  outline.VertexAdd(1, PT::qvPGDStartAt, 1.5f, 0);
  outline.VertexAdd(2, PT::qvPGDLINETO, 2.5f, 0);
  outline.VertexAdd(3, PT::qvPGDCIRCARCTO, 2.5f, 1, 2.5f, 0.5f, 0, 0, qviRotateDirection::qvDCCLKW);
  outline.VertexAdd(4, PT::qvPGDCIRCARCTO, 1.5f, 1, 2, 1, 0, 0, qviRotateDirection::qvDCLKW);
  outline.VertexAdd(5, PT::qvPGDENDLINE, 0, 0);
  platform::MemoryTextWriter file;
  outline.psWriteOutlineGenCAD(0.5f, 0, file);
  EXPECT_EQ(file.Text(), Lines({"LINE 1 0 2 0", "ARC 2 0 2 1 2 0.5",
                                "ARC 1 1 2 1 1.5 1",  // clockwise: written from its end
                                "LINE 1 1 1 0"}));
  platform::MemoryTextWriter empty;
  Outline().psWriteOutlineGenCAD(0, 0, empty);
  EXPECT_EQ(empty.Text(), "");
}

TEST_F(ShapeOutputsTest, ClosedShapesWriteCirclesAndRoundedRectanglesToDXF) {
  GCClosedShape circle;
  circle.Circle1("0.5", "", "", "", "");
  circle.SetOffset(qviAxes::qvXAxis, 1);
  platform::MemoryTextWriter file;
  circle.psWriteClosedShapeDXF(file, "Cutouts", 2, 3, qviMirror::qvMLeftToRight, 0, 0);
  EXPECT_EQ(file.Text(),
            Lines({"CIRCLE", "  8", "Cutouts", " 10", "-3.0", " 20", "3.0", " 40", "0.25", "  0"}));

  GCClosedShape rounded;
  rounded.RectRound("2", "1", "0.2", "", "", "", "");
  platform::MemoryTextWriter rect;
  rounded.psWriteClosedShapeDXF(rect, "Cutouts", 0, 0, qviMirror::qvMNone, 0, 0);
  const std::string text = rect.Text();
  EXPECT_EQ(text.rfind("POLYLINE\r\n  8\r\nCutouts\r\n", 0), 0u);
  EXPECT_NE(text.find("VERTEX\r\n  8\r\nCutouts\r\n 10\r\n-1.0\r\n 20\r\n-0.5\r\n 30\r\n0.0\r\n  0\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(" 10\r\n1.0\r\n 20\r\n0.5\r\n"), std::string::npos);
  // Closed by its first vertex again, with no closed flag; the SEQEND names its layer.
  EXPECT_EQ(text.find(" 70\r\n"), std::string::npos);
  const std::string end = "VERTEX\r\n  8\r\nCutouts\r\n 10\r\n-1.0\r\n 20\r\n-0.5\r\n 30\r\n0.0\r\n  0\r\n"
                          "SEQEND\r\n  8\r\nCutouts\r\n  0\r\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);

  // A polygon shape writes its polygon's polyline, placed at the shape.
  auto square = std::make_shared<GCClosedShape>();
  square->PolyGon("", "", "");
  test::AddRectangle(*square->pfGetPolyGon(), 0, 0, 1, 1);
  square->SetOffset(qviAxes::qvXAxis, 1);
  platform::MemoryTextWriter poly;
  square->psWriteClosedShapeDXF(poly, "Cutouts", 0, 0, qviMirror::qvMNone, 0, 0);
  const std::string polyText = poly.Text();
  EXPECT_EQ(polyText.rfind("POLYLINE\r\n", 0), 0u) << polyText;
  EXPECT_NE(polyText.find(" 10\r\n2.0\r\n 20\r\n1.0\r\n"), std::string::npos) << polyText;

  GCClosedShape diamond;  // kinds without a DXF form write nothing
  diamond.Diamond("1", "1", "", "", "", "");
  platform::MemoryTextWriter none;
  diamond.psWriteClosedShapeDXF(none, "Cutouts", 0, 0, qviMirror::qvMNone, 0, 0);
  EXPECT_EQ(none.Text(), "");
}

TEST_F(ShapeOutputsTest, ClosedShapeCompilesIntoALineArrayAndLogsAMissingLineDescription) {
  GCClosedShape rect;
  rect.RectCenter("2", "1", "THIN", "", "", "");
  LineArray lines(1);
  int32_t lastAperture = 0, next = 0;
  rect.psAddToLineArray(nullptr, lines, nullptr, false, 5, 5, 0, 0, 7, lastAperture, next);
  EXPECT_EQ(State().loadErrors.count, 1);  // "THIN" is not in the (absent) library
  ASSERT_GT(next, 3);
  float minX = 100, maxX = -100;
  for (int32_t i = 0; i <= next; ++i) {
    const LineRecord& r = lines[size_t(i)];
    if (r.Pen != 1 && r.Pen != 2) continue;
    EXPECT_EQ(r.NetID, 7);
    minX = std::min(minX, r.X), maxX = std::max(maxX, r.X);
  }
  EXPECT_FLOAT_EQ(minX, 4.0f);
  EXPECT_FLOAT_EQ(maxX, 6.0f);
}

TEST_F(ShapeOutputsTest, PolygonCopiesItsVerticesOntoALayer) {
  CircuitBoard board;
  auto layer = board.Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "");
  ASSERT_TRUE(layer);
  layer->pfAddLineSegment(9, 9, 8, 8, 8192, 0);  // cleared by the copy
  GCPolyGon polygon;
  VertexList list(1);
  auto add = [&list](PT type, float x, float y) {
    PolyGonVertex v;
    v.VertexType = type;
    v.EndX = x;
    v.EndY = y;
    list.push_back(v);
  };
  add(PT::qvPGDStartAt, 0, 0);
  add(PT::qvPGDLINETO, 1, 0);
  add(PT::qvPGDLINETO, 1, 1);
  add(PT::qvPGDENDLINE, 0, 0);
  polygon.psSetVertices(list);
  polygon.psCopyToLayer(*layer);
  float maxX = -100;
  for (int32_t i = 0; i <= layer->NextRecordIndex(); ++i)
    if (layer->Lines()[size_t(i)].Pen == 1 || layer->Lines()[size_t(i)].Pen == 2)
      maxX = std::max(maxX, layer->Lines()[size_t(i)].X);
  EXPECT_FLOAT_EQ(maxX, 1.0f);
  float minX = 5, minY = 5, maxPX = 5, maxPY = 5;
  polygon.psGetPolyDefExtents(minX, minY, maxPX, maxPY);  // no definition: untouched
  EXPECT_EQ(minX, 5.0f);
}

}  // namespace
}  // namespace qsb
