// Reading GenCAM sections into statements, polygon definitions, PATH and PLANE records, and
// shape lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_shape_lists.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/shape_builder.h"
#include "boardlib/shapes/shape_builder_extents.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class GenCamSectionsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  int32_t Read(const std::string& text, const char* endMarker = "$ENDTEST") {
    platform::MemoryTextReader reader(text);
    GCInputFile file(reader);
    return gfReadGCSection(file, statements, endMarker);
  }
  const GCStatement& St(size_t i) { return statements.at(i); }
  GCPoint Point(const std::string& number) {
    int32_t index = 0;
    EXPECT_TRUE(gfParseGCPointIndex(number, index)) << number;
    return State().gencam.Point(index);
  }
  int32_t ParseErrors() { return LoadErrorCount(qviFileErrorClass::qvFECParse); }
  const GCPolyDef& Def(int32_t index) { return State().gencam.polyDefs.at(static_cast<size_t>(index)); }
  const GCPolyDefElement& Element(int32_t index) {
    return State().gencam.polyDefElements.at(static_cast<size_t>(index));
  }

  std::vector<GCStatement> statements;
};

// Each pair starts from empty texts: a pair of one field does not take the X of the pair before.
TEST_F(GenCamSectionsTest, APairOfOneFieldTakesNoEarlierX) {
  ASSERT_EQ(Read("PIN: (1.5, 2.0), (5);\n$ENDTEST\n"), 1);
  EXPECT_EQ(St(0).Params, "2|3");
  EXPECT_EQ(Point("3").X, 0.0f);
  EXPECT_EQ(Point("3").Y, 5.0f);
}

TEST_F(GenCamSectionsTest, StatementTexts) {
  ASSERT_EQ(Read("PIN: (1.5, 2.0), TOP;\n"
                 "NAME: \"A name, with blanks\";\n"
                 "WORDS: A B\t C;\n"
                 "  SPLIT: first,\n  second;\n"
                 "ONFAIL: Check  C12 polarity, \"then  R1\"  ;\n"
                 "$ENDTEST\n"),
            5);
  EXPECT_EQ(St(0).Keyword, "PIN");
  EXPECT_EQ(St(0).Code, 'P');
  EXPECT_EQ(St(0).Params, "2|TOP");
  EXPECT_EQ(Point("2").X, 1.5f);
  EXPECT_EQ(Point("2").Y, 2.0f);
  EXPECT_EQ(St(1).Params, "A name, with blanks");
  EXPECT_EQ(St(2).Params, "ABC");
  EXPECT_EQ(St(3).Params, "first|second");                  // a line end does not end a statement
  EXPECT_EQ(St(4).Params, "CheckC12polarity|then  R1");  // blanks outside quotes vanish here too
  EXPECT_EQ(ParseErrors(), 0);
}

TEST_F(GenCamSectionsTest, EndMarkerRecognition) {
  // Right after a statement's ";" on the same line.
  EXPECT_EQ(Read("A: 1; B: 2;$ENDTEST\nC: 3;\n"), 2);
  EXPECT_EQ(ParseErrors(), 0);
  // Not when other characters follow it on the line: that is a marker of no section we read, so
  // the end marker counts as missing.
  EXPECT_EQ(Read("A: 1;$ENDTEST B\nC: 3;\n"), 1);
  EXPECT_EQ(ParseErrors(), 1);
  // The last line of a file needs no line end.
  EXPECT_EQ(Read("A: 1;\r\n$ENDTEST"), 1);
  EXPECT_EQ(ParseErrors(), 1);
  // An empty section.
  EXPECT_EQ(Read("\n$ENDTEST\n"), 0);
  EXPECT_TRUE(statements.empty());
}

TEST_F(GenCamSectionsTest, MissingEndMarkerIsReportedAndKeepsTheStatements) {
  EXPECT_EQ(Read("A: 1;\nB: 2;\n"), 2);
  ASSERT_EQ(ParseErrors(), 1);
  EXPECT_NE(LoadErrorText(1).find("GenCAM Parsing Error"), std::string::npos);
  EXPECT_EQ(State().gencam.polyDefs.size(), 1u);

  // Another section's start marker ends the section, and that section is still read.
  const std::string file =
      "$PRIMITIVES\nCIRCLEDEF: \"C1\", 10;\n$LAYERS\nLAYER: \"TOP\", TOP, CONDUCTOR;\n$ENDLAYERS\n";
  platform::MemoryTextReader reader(file);
  std::vector<std::string> names;
  std::vector<size_t> counts;
  EXPECT_EQ(gfReadGCFileSections(reader,
                                 [&](const std::string& name, std::vector<GCStatement>& st) {
                                   names.push_back(name);
                                   counts.push_back(st.size());
                                 }),
            2);
  EXPECT_EQ(names, (std::vector<std::string>{"PRIMITIVES", "LAYERS"}));
  EXPECT_EQ(counts, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(ParseErrors(), 2);
}

TEST_F(GenCamSectionsTest, OverLongStatementIsReportedAndSkipped) {
  const std::string longText(kGCMaxStatementText + 10, 'x');
  EXPECT_EQ(Read("A: 1;\nLONG: \"" + longText + "\";\nB: 2;\n$ENDTEST\n"), 2);
  EXPECT_EQ(St(0).Keyword, "A");
  EXPECT_EQ(St(1).Keyword, "B");
  EXPECT_EQ(St(1).Params, "2");
  ASSERT_EQ(ParseErrors(), 1);
  // Long texts below the limit are kept whole (a quoted text may well pass 200 characters).
  const std::string text300(300, 'y');
  EXPECT_EQ(Read("NOTE: \"" + text300 + "\";\n$ENDTEST\n"), 1);
  EXPECT_EQ(St(0).Params, text300);
}

TEST_F(GenCamSectionsTest, CancelEndsTheReadWithoutStatements) {
  State().cancelRequested = true;
  EXPECT_EQ(Read("A: 1;\nB: 2;\n$ENDTEST\n"), 0);
  EXPECT_TRUE(statements.empty());
}

TEST_F(GenCamSectionsTest, RoutesCollectPathsAndPolylines) {
  ASSERT_EQ(Read("ROUTE: \"GND\";\n"
                 "PATH: \"TOP\", \"LD10\", \"PROF\";\n"
                 "POLYLINE: \"LD10\", \"RED\";\n"
                 "STARTAT: (1, 1);\nLINETO: (5, 1);\nENDLINE: ;\n"
                 "VIA: \"PS1\", (5, 1);\n"
                 "PLANE: \"BOTTOM\", \"FILL\";\n"
                 "$ENDROUTES\n",
                 "$ENDROUTES"),
            4);
  EXPECT_EQ(St(1).Keyword, "PATH");
  EXPECT_EQ(St(1).Params, "1");
  EXPECT_EQ(St(2).Keyword, "VIA");  // the polyline has no statement of its own
  EXPECT_EQ(St(3).Params, "1");
  const auto& ws = State().gencam;
  ASSERT_EQ(ws.paths.size(), 2u);
  EXPECT_EQ(ws.paths[1], (GCPathFields{"TOP", "LD10", "PROF"}));
  EXPECT_EQ(ws.planes[1], (GCPlaneFields{"BOTTOM", "FILL"}));
  ASSERT_EQ(ws.polyDefs.size(), 2u);
  const GCPolyDef& def = Def(1);
  EXPECT_EQ(def.Kind, 1);
  EXPECT_EQ(def.LineDescRef, "LD10");
  EXPECT_EQ(def.ColorRef, "RED");
  ASSERT_EQ(def.LastElement - def.FirstElement + 1, 3);
  EXPECT_EQ(Element(def.FirstElement).Kind, 1);
  EXPECT_EQ(Point(std::to_string(Element(def.FirstElement + 1).Point)).X, 5);
  EXPECT_EQ(Element(def.LastElement).Kind, 0);  // a polyline's ENDLINE: an empty slot
  EXPECT_EQ(Element(def.LastElement).Point, 0);
}

// A shape after the next ROUTE without a PATH of its own is no part of the previous route's path:
// it keeps its statement (the route reader reports it) instead of becoming the other net's copper.
TEST_F(GenCamSectionsTest, ANewRouteEndsThePreviousPath) {
  ASSERT_EQ(Read("ROUTE: \"GND\";\n"
                 "PATH: \"TOP\", \"LD10\";\n"
                 "POLYLINE: \"LD10\";\nSTARTAT: (1, 1);\nLINETO: (5, 1);\nENDLINE: ;\n"
                 "ROUTE: \"VCC\";\n"
                 "POLYGON: \"LD10\", \"FILL\";\nSTARTAT: (0, 0);\nLINETO: (2, 0);\nLINETO: (2, 2);\nENDLINE: ;\n"
                 "$ENDROUTES\n",
                 "$ENDROUTES"),
            4);
  EXPECT_EQ(St(2).Keyword, "ROUTE");
  EXPECT_EQ(St(3).Keyword, "POLYGON");
  EXPECT_EQ(St(3).Params, "LD10|FILL|2");
  const auto& defs = State().gencam.pathDefs;
  ASSERT_GT(defs.size(), 1u);
  EXPECT_EQ(defs[1][0], 1);
  EXPECT_EQ(defs[1][1], 1);  // the GND path holds its polyline only
}

TEST_F(GenCamSectionsTest, PolygonsOutsideAPathGetAStatement) {
  ASSERT_EQ(Read("POLYGON: \"LD\", \"PAINT\", \"COLOR\";\n"
                 "STARTAT: (1, 0);\n"
                 "CIRCARCTO: (0, 1), (0, 0), CLKW;\n"
                 "CIRCARCTO: (-1, 0), (0, 0), CCLKW;\n"
                 "CIRCARCTO: (0, -1), (0, 0);\n"
                 "ENDLINE: ;\n"
                 "POLYGONDEF: \"P1\";\nSTARTAT: (2, 2);\nLINETO: (3, 3);\n"
                 "POLYGONDEF: \"P2\";\nSTARTAT: (4, 4);\nLINETO: (5, 5), (6, 6), (7, 7), (8, 8);\n"
                 "TEXT: \"done\";\n"
                 "$ENDTEST\n"),
            4);
  EXPECT_EQ(St(0).Keyword, "POLYGON");
  EXPECT_EQ(St(0).Params, "LD|PAINT|COLOR|1");
  EXPECT_EQ(St(1).Params, "P1|2");
  EXPECT_EQ(St(2).Params, "P2|3");
  EXPECT_EQ(St(3).Keyword, "TEXT");
  const GCPolyDef& polygon = Def(1);
  EXPECT_EQ(polygon.PaintDescRef, "PAINT");
  EXPECT_EQ(polygon.ColorRef, "COLOR");
  ASSERT_EQ(polygon.LastElement - polygon.FirstElement + 1, 5);
  EXPECT_EQ(Element(polygon.FirstElement + 1).Direction, 0);  // CLKW
  EXPECT_EQ(Element(polygon.FirstElement + 2).Direction, 1);  // CCLKW
  EXPECT_EQ(Element(polygon.FirstElement + 3).Direction, 1);  // none given
  EXPECT_EQ(Point(std::to_string(Element(polygon.FirstElement + 1).Point2)).X, 0);
  const GCPolyDefElement& close = Element(polygon.LastElement);
  EXPECT_EQ(close.Kind, 5);
  EXPECT_EQ(close.Point, Element(polygon.FirstElement).Point);
  // Two definitions in a row stay apart; a fourth pair in one element is dropped.
  EXPECT_EQ(Def(2).LastElement - Def(2).FirstElement, 1);
  const GCPolyDefElement& crowded = Element(Def(3).LastElement);
  EXPECT_EQ(State().gencam.Point(crowded.Point3).X, 7);
  EXPECT_EQ(State().gencam.PointCounter(), 1 + 4 + 2 + 5);  // origins are not stored
}

// A pair in a polygon's opening statement belongs to that statement: the new definition has no
// element yet, and the element before it is the previous definition's.
TEST_F(GenCamSectionsTest, APairInAPolygonsOpeningStaysInItsStatement) {
  ASSERT_EQ(Read("POLYGONDEF: \"P1\";\nSTARTAT: (2, 2);\nLINETO: (3, 3);\n"
                 "POLYGON: L1, (1, 2);\nSTARTAT: (0, 0);\nLINETO: (4, 0);\nENDLINE: ;\n"
                 "$ENDTEST\n"),
            2);
  const GCPolyDefElement& last = Element(Def(1).LastElement);
  EXPECT_EQ(State().gencam.Point(last.Point).X, 3);
  EXPECT_EQ(State().gencam.Point(last.Point).Y, 3);
  EXPECT_EQ(St(1).Keyword, "POLYGON");
  const std::vector<std::string> fields = gfSplitGCParams(St(1).Params);
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0], "L1");
  EXPECT_EQ(Point(fields[1]).X, 1);
  EXPECT_EQ(Point(fields[1]).Y, 2);
  EXPECT_EQ(fields[2], "2");
  EXPECT_EQ(Def(2).LastElement - Def(2).FirstElement + 1, 3);
}

TEST_F(GenCamSectionsTest, ShapeListTakesShapesUpToTheFirstOther) {
  ASSERT_EQ(Read("LINE: (0, 0), (1, 0), \"LD\";\n"
                 "CIRCLE: 10, (2, 2);\n"
                 "POLYLINE: \"LD\";\nSTARTAT: (1, 1);\nLINETO: (2, 1);\n"
                 "TEXT: \"A\";\n"
                 "$ENDTEST\n"),
            4);
  int32_t index = 0;
  std::shared_ptr<GCShapeBuilder> builder;
  ASSERT_TRUE(gfParseGCShapeList(St(0).Keyword, statements, index, builder));
  EXPECT_EQ(index, 2);
  ASSERT_EQ(builder->pfElements().size(), 2u);
  EXPECT_EQ(builder->pfElements()[1].Kind, 7);  // LINE
  ASSERT_EQ(builder->pfGetClosedShapes().Count(), 1);
  EXPECT_EQ(builder->pfGetClosedShapes().Item(1)->ShapeType(), 1);  // CIRCLE
  EXPECT_EQ(builder->pfGetPolyLines().Count(), 1);
  index = 3;
  EXPECT_FALSE(gfParseGCShapeList(St(3).Keyword, statements, index, builder));
  EXPECT_EQ(index, 3);

  std::shared_ptr<GCClosedShape> shape;
  statements = {GCStatement{"POLYGONREF", "TRI|LD|X|Y|2|90|MIRROR", 'P'}};
  ASSERT_TRUE(gfParseGCClosedShape("POLYGONREF", statements, 0, shape));
  EXPECT_EQ(shape->ShapeType(), 17);
  EXPECT_EQ(shape->pfGetPolyGon()->pfGetRefKind(), 1);
  EXPECT_EQ(shape->pfGetPolyGon()->PrimitiveRef(), "TRI");
  std::shared_ptr<GCPolyGon> polygon;
  statements = {GCStatement{"POLYLINE", "", 'P'}};
  EXPECT_FALSE(gfParseGCPolyLineRef("POLYLINE", statements, 0, polygon));
  EXPECT_TRUE(gfParseGCPolyLineRef("POLYLINEDEF", statements, 0, polygon));
  EXPECT_FALSE(gfParseGCPolyLineRef("POLYGON", statements, 0, polygon));
}

// A shape list's POLYGON names its definition and holds no vertices: the builder's extents take
// the definition's points, beside the shapes before it.
TEST_F(GenCamSectionsTest, ShapeListPolygonsMeasureByTheirDefinitions) {
  ASSERT_EQ(Read("CIRCLE: 2;\n"
                 "POLYGON: \"LD\";\nSTARTAT: (3, -2);\nLINETO: (7, -2);\nLINETO: (7, 4);\nENDLINE: ;\n"
                 "TEXT: \"A\";\n"
                 "$ENDTEST\n"),
            3);
  int32_t index = 0;
  std::shared_ptr<GCShapeBuilder> builder;
  ASSERT_TRUE(gfParseGCShapeList(St(0).Keyword, statements, index, builder));
  ASSERT_EQ(builder->pfGetClosedShapes().Count(), 2);
  ASSERT_EQ(builder->pfGetClosedShapes().Item(2)->ShapeType(), 17);
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  gfGetShapeBuilderExtents(*builder, nullptr, minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, -1);  // the circle
  EXPECT_FLOAT_EQ(maxX, 7);
  EXPECT_FLOAT_EQ(minY, -2);
  EXPECT_FLOAT_EQ(maxY, 4);
  // Measured together about their own origins, the circle's extent stays in the width.
  EXPECT_FLOAT_EQ(builder->pfBuiltShapeWidth(nullptr), 8);
  EXPECT_FLOAT_EQ(builder->pfBuiltShapeHeight(nullptr), 6);
}

// A polygon primitive read from PRIMITIVES is placed with a line primitive's code, turned a
// quarter and moved to its place.
TEST_F(GenCamSectionsTest, PolygonPrimitivePlacedOnALayer) {
  ASSERT_EQ(Read("POLYGONDEF: \"TRI\";\nSTARTAT: (1, 0);\nLINETO: (2, 0);\nENDLINE: ;\n$ENDTEST\n"), 1);
  auto outline = std::make_shared<GCPolyGon>();
  outline->psSetPolyDefIndex(1);
  auto tri = std::make_shared<Primitive>("TRI", 0, 0);
  tri->psSetPolyGon(outline);
  Primitives library;
  library.Add(tri);
  library.Add(std::make_shared<Primitive>("LD", 8200, 0));
  CircuitBoard board;
  Layer layer;
  layer.psSetLayerCircuitBoard(&board);
  gsPlaceGCPolyRef("TRI", "LD", "", "(10, 20, 90, MIRRORX)", &board, layer, &library, 7);
  std::vector<std::pair<float, float>> draws;
  bool lineCode = false;
  for (const auto& r : layer.Lines()) {
    if (r.Pen == 8200) lineCode = true;
    if (r.Pen == 1 || r.Pen == 2) draws.emplace_back(r.X, r.Y);
  }
  EXPECT_TRUE(lineCode);
  ASSERT_GE(draws.size(), 2u);
  EXPECT_FLOAT_EQ(draws[0].first, 10);  // (1, 0) turned a quarter: (0, 1)
  EXPECT_FLOAT_EQ(draws[0].second, 21);
  // Unknown polygon names and primitives without an outline place nothing.
  const size_t before = layer.Lines().size();
  gsPlaceGCPolyRef("NONE", "LD", "", "(0, 0)", &board, layer, &library, 7);
  gsPlaceGCPolyRef("LD", "LD", "", "(0, 0)", &board, layer, &library, 7);
  EXPECT_EQ(layer.Lines().size(), before);
}

}  // namespace
}  // namespace qsb
