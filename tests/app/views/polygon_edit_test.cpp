// Editing polygons vertex by vertex: drawing and closing, selection and deletion, squaring,
// moving and resizing, picking, measures; and a board outline chained from a GenCAD board's
// outline layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/base/program_state.h"
#include "app/model/board_outline_polygon.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "boardlib/core/library_state.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviPolyGonElementType;

// Runs the vertex edit functions on polygons that belong to throwaway boards and checks the
// vertices they leave. Every test starts from reset library, service and program state with
// scripted messages put in last, so prompts take their answers from a queue and are recorded. Poly
// builds an open polygon from a point list, and Points turns a polygon back into text that can be
// compared in one step. The last test reads the same board section twice, once to fill an outline
// layer and once for its extents, and holds the chained polygon against both.
class PolygonEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
  }
  // An open polygon through the points (a start, then lines).
  std::shared_ptr<qsb::GCPolyGon> Poly(std::initializer_list<std::pair<float, float>> points) {
    // A new board for each call, held until the fixture is destroyed, lets one test use several
    // polygons at once.
    boards.push_back(std::make_unique<qsb::CircuitBoard>());
    auto p = boards.back()->Outline("", "", "")->PolyGon("", "", "");
    int i = 1;
    // Vertex indexes start at 1. The comma expression raises i only after VertexAdd has used it,
    // so the first point becomes the start and the others become lines.
    for (const auto& [x, y] : points)
      p->VertexAdd(i, i == 1 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO, x, y), ++i;
    return p;
  }
  static std::string Points(const qsb::GCPolyGon& p) {
    std::ostringstream out;
    // The stream prints six significant digits, so a float such as 1.1f reads as "1.1" and matches
    // the literal. The closing point of a closed polygon lies beyond VertexCount and is not
    // printed.
    for (int32_t i = 1; i <= p.VertexCount(); ++i)
      out << (i > 1 ? " " : "") << p.VertexLoc(qviAxes::qvXAxis, i) << "," << p.VertexLoc(qviAxes::qvYAxis, i);
    return out.str();
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  qsb::CircuitBoard board;
  std::vector<std::unique_ptr<qsb::CircuitBoard>> boards;  // one per polygon made
};

// Releasing 0.005 from the press point counts as a click and leaves only the start vertex, while
// 0.02 is far enough to add a second vertex and select it.
TEST_F(PolygonEditTest, DrawingStartsAddsAndClosesOnTheStartVertex) {
  struct Case {
    float releaseX;
    int vertices, selected;
  };
  for (const Case& c : {Case{0.005f, 1, 1}, Case{0.02f, 2, 2}}) {
    qsb::CircuitBoard b;
    auto p = b.Outline("", "", "")->PolyGon("", "", "");
    gsStartPolyGonLine(p.get(), 0, 0, c.releaseX, 0);
    EXPECT_EQ(p->VertexCount(), c.vertices);
    EXPECT_EQ(gfGetFirstSelectedVertex(p.get()), c.selected);
  }
  // Two vertices: a click on the start ends the drawing without closing.
  auto two = Poly({{0, 0}, {1, 0}});
  EXPECT_FALSE(gfAddPolyGonVertex(two.get(), 0, 0));
  EXPECT_FALSE(two->Closed());
  qsb::CircuitBoard other;
  auto p = other.Outline("", "", "")->PolyGon("", "", "");
  gsStartPolyGonLine(p.get(), 0, 0, 1, 0);
  EXPECT_TRUE(gfAddPolyGonVertex(p.get(), 1, 1));
  EXPECT_EQ(gfCountSelectedVertices(p.get()), 1);
  EXPECT_EQ(gfGetFirstSelectedVertex(p.get()), 3);
  EXPECT_TRUE(gfIsOpenEndVertex(p.get(), 3));
  // False means that drawing has ended, not that the click failed: with three vertices the click
  // on the start closes the polygon and selects all of them.
  EXPECT_FALSE(gfAddPolyGonVertex(p.get(), 0, 0));
  EXPECT_TRUE(p->Closed());
  EXPECT_EQ(gfCountSelectedVertices(p.get()), 3);
  EXPECT_FALSE(gfIsOpenEndVertex(p.get(), 1));
  // The -1 values show whether the call wrote its outputs. The last vertex of the closed triangle
  // is 1,1 and not the closing point at 0,0.
  float x = -1, y = -1;
  gsGetLastVertexLoc(p.get(), x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
}

TEST_F(PolygonEditTest, DroppingTheLastVertexOnTheStartClosesFourButNotThree) {
  // The fourth vertex is 0.001 off the start in X and Y. Closing removes it, so three vertices
  // remain and the outline ends on vertex 1.
  auto four = Poly({{0, 0}, {2, 0}, {2, 2}, {0.001f, 0.001f}});
  EXPECT_TRUE(gfCloseOnStartVertex(four.get(), 4, 0, 0));
  EXPECT_EQ(four->VertexCount(), 3);
  EXPECT_TRUE(four->Closed());
  qsb::CircuitBoard b;
  auto three = b.Outline("", "", "")->PolyGon("", "", "");
  gsStartPolyGonLine(three.get(), 0, 0, 2, 0);
  gfAddPolyGonVertex(three.get(), 1, 1);
  EXPECT_FALSE(gfCloseOnStartVertex(three.get(), 3, 0, 0));
  EXPECT_EQ(three->VertexCount(), 3);
}

TEST_F(PolygonEditTest, SquaringCases) {
  struct Case {
    std::vector<std::pair<float, float>> points;
    bool closeToStart;
    int index;
    bool moved;
    const char* after;
  };
  // The vertex moves to a corner made of one neighbour's X and the other's Y. In the first row X 1
  // is 0.1 from the next vertex and 1 from the previous, giving 1.1,0. In the second row both X
  // gaps are 1 and the result is 0,1, although 2,0 is nearer in a straight line.
  const Case cases[] = {
      {{{0, 0}, {1, 0.1f}, {1.1f, 1}}, false, 2, true, "0,0 1.1,0 1.1,1"},
      {{{0, 0}, {1, 0.1f}, {2, 1}}, false, 2, true, "0,0 0,1 2,1"},  // tie: X of the previous, Y of the next
      {{{0, 0}, {1, 0.1f}, {1, 0}}, false, 2, false, "0,0 1,0.1 1,0"},  // the target is taken
      {{{0.1f, 0.1f}, {2, 0}, {2, 1}, {0, 1}}, true, 1, true, "0,0 2,0 2,1 0,1"},
  };
  for (const Case& c : cases) {
    qsb::CircuitBoard b;
    auto p = b.Outline("", "", "")->PolyGon("", "", "");
    int i = 1;
    for (const auto& [x, y] : c.points)
      p->VertexAdd(i, i == 1 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO, x, y), ++i;
    // Closing gives vertex 1 a previous neighbour, the last vertex 0,1. Its X and the Y of 2,0
    // make the target 0,0.
    if (c.closeToStart) gsClosePolyGonToStart(p.get());
    EXPECT_EQ(gfSquareVertex(p.get(), false, c.index), c.moved) << c.after;
    EXPECT_EQ(Points(*p), c.after);
    if (c.closeToStart) {
      // The closing point follows vertex 1, so the outline stays closed.
      EXPECT_TRUE(p->Closed());
      EXPECT_FLOAT_EQ(p->VertexLoc(qviAxes::qvXAxis, p->VertexCount() + 1), 0);
    }
  }
  // Typed coordinates (display units) move the vertex; Cancel leaves it, still a chosen vertex.
  auto e = Poly({{0, 0}, {1, 0}, {1, 1}});
  // In this unit 25.4 typed equals 1 stored, so the answers 50.8 and 25.4, asked in the order X
  // then Y, put vertex 3 at 2,1. The default text is the old Y of 1 in display units.
  Program().tables.gDisplayUnits = 3;
  messages->QueueText("50.8");
  messages->QueueText("25.4");
  EXPECT_TRUE(gfEditVertexXY(nullptr, nullptr, e.get(), 3));
  EXPECT_EQ(messages->Shown().back().defaultText, "25.4");
  EXPECT_EQ(Points(*e), "0,0 1,0 2,1");
  messages->QueueCancel();
  EXPECT_TRUE(gfEditVertexXY(nullptr, nullptr, e.get(), 2));
  EXPECT_EQ(Points(*e), "0,0 1,0 2,1");
  Program().tables.gDisplayUnits = 0;
  messages->ClearShown();
  // Index 0 needs exactly one selected vertex.
  EXPECT_FALSE(gfEditVertexXY(nullptr, nullptr, e.get(), 0));
  EXPECT_EQ(messages->Last().text, "Select only one vertex!");
  auto p = Poly({{0, 0}, {1, 0.1f}, {1.1f, 1}});
  EXPECT_FALSE(gfSquareVertex(p.get(), true, 0));
  EXPECT_EQ(messages->Last().text, "Select only one vertex!");
  // With exactly one vertex selected, index 0 resolves to it, so the call that has just failed now
  // succeeds.
  p->SetVertexSelect(2, true);
  EXPECT_TRUE(gfSquareVertex(p.get(), true, 0));
}

// Deleting a selection in passes from the first index gives what deleting the vertices one by one
// from the last gives, arcs after a deleted vertex turned into lines included.
TEST_F(PolygonEditTest, DeletingASelectionEqualsDeletingOneByOneFromTheLast) {
  // The start is vertex 1, so the arcs at i = 4 and 8 are vertices 5 and 9. The selection {4, 8,
  // 12} therefore deletes the vertex right before each arc.
  auto build = [](qsb::GCPolyGon& p) {
    p.StartAt(0, 0);
    for (int i = 1; i <= 11; ++i) {
      const float x = static_cast<float>(i), y = static_cast<float>(i % 3);
      if (i % 4 == 0)
        p.CircArcTo(x, y, x - 0.5f, y, "CLKW");
      else
        p.LineTo(x, y);
    }
    p.LineTo(0, 0);
    p.EndLine();
  };
  const std::vector<std::vector<int>> selections = {{1}, {2, 3}, {3, 7, 11}, {4, 8, 12}, {1, 2, 5, 6, 9}, {13}};
  for (const auto& selection : selections) {
    qsb::GCPolyGon once, oneByOne;
    build(once);
    build(oneByOne);
    for (int i : selection) once.SetVertexSelect(i, true);
    gsDeleteSelectedVertices(&once, false);
    std::vector<int> order = selection;
    // Descending order keeps the remaining indexes valid: for {3, 7, 11}, deleting 3 first would
    // turn the old vertex 7 into 6.
    std::sort(order.rbegin(), order.rend());
    for (int i : order) oneByOne.VertexDelete(i);
    ASSERT_EQ(once.VertexCount(), oneByOne.VertexCount()) << ::testing::PrintToString(selection);
    for (int32_t i = 1; i <= once.VertexCount(); ++i) {
      EXPECT_EQ(once.Vertices()[i].VertexType, oneByOne.Vertices()[i].VertexType) << i;
      EXPECT_FLOAT_EQ(once.Vertices()[i].EndX, oneByOne.Vertices()[i].EndX) << i;
      EXPECT_FLOAT_EQ(once.Vertices()[i].EndY, oneByOne.Vertices()[i].EndY) << i;
    }
  }
}

TEST_F(PolygonEditTest, SelectionDeletionMovesResizesAndMeasures) {
  auto p = Poly({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}, {0, 3}});
  for (int i : {2, 3, 4}) p->SetVertexSelect(i, true);
  // The true argument asks first, and No leaves all six vertices. The later call with false
  // deletes without a question.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsDeleteSelectedVertices(p.get(), true);
  EXPECT_EQ(p->VertexCount(), 6);
  gsDeleteSelectedVertices(p.get(), false);
  EXPECT_EQ(Points(*p), "0,0 3,3 0,3");
  EXPECT_EQ(gfCountPolyGonContours(p.get()), 1);

  auto r = Poly({{1, 1}, {3, 1}, {3, 2}, {1, 2}});
  gsResizePolyGon(r.get(), 3, 0);  // width 2 to 3; height 0 leaves Y
  EXPECT_EQ(Points(*r), "1,1 4,1 4,2 1,2");
  gsMovePolyGon(r.get(), -1, 0.5f);
  EXPECT_EQ(Points(*r), "0,1.5 3,1.5 3,2.5 0,2.5");
  EXPECT_FLOAT_EQ(gfGetPolyGonWidth(r.get()), 3);
  EXPECT_FLOAT_EQ(gfGetPolyGonHeight(r.get()), 1);
  EXPECT_FLOAT_EQ(gfGetPolyGonCenter(r.get(), 1), 1.5f);
  EXPECT_FLOAT_EQ(gfGetPolyGonExtent(r.get(), 2, 2), 2.5f);
  // Arguments outside the known values give 0, whereas a missing polygon gives the marker
  // -2000000.
  EXPECT_FLOAT_EQ(gfGetPolyGonExtent(r.get(), 9, 3), 0);
  EXPECT_FLOAT_EQ(gfGetPolyGonWidth(nullptr), -2000000.0f);
  EXPECT_EQ(gfFindPolyGonVertex(r.get(), 3, 2.5f), 3);
  float lx = 0, ly = 0;
  EXPECT_GT(gfFindPolyGonLine(r.get(), 1.5f, 1.5f, lx, ly), 0);

  // Contours: selecting one leaves the other unselected.
  r->VertexAdd(5, qviPolyGonElementType::qvPGDStartAt, 10, 10);
  r->VertexAdd(6, qviPolyGonElementType::qvPGDLINETO, 11, 10);
  gsSelectPolyGonContour(r.get(), 5);
  EXPECT_EQ(gfGetFirstSelectedVertex(r.get()), 5);
  EXPECT_EQ(gfCountSelectedVertices(r.get()), 2);
  EXPECT_EQ(gfCountPolyGonContours(r.get()), 2);

  // Board extents only into an empty polygon; a circle shape has no vertex to find.
  board.psSetExtents(0, 0, 4, 2);
  qsb::CircuitBoard b;
  auto outline = gfGetCBOutlinePolyGon(&b);
  ASSERT_NE(outline, nullptr);
  b.psSetExtents(0, 0, 4, 2);
  EXPECT_TRUE(gfSetPolyGonToBoardExtents(b, *outline));
  EXPECT_EQ(Points(*outline), "0,0 0,2 4,2 4,0");
  EXPECT_TRUE(outline->Closed());
  auto one = Poly({{5, 5}});
  EXPECT_FALSE(gfSetPolyGonToBoardExtents(b, *one));
  EXPECT_EQ(one->VertexCount(), 1);
  EXPECT_EQ(gfFindShapeVertex(nullptr, 0, 0), 0);
}

// Each LINE record of a GenCAD file's $BOARD section.
void ForBoardLines(const std::string& path, const std::function<void(float, float, float, float)>& each) {
  std::ifstream in(path);
  std::string line;
  bool inBoard = false;
  while (std::getline(in, line)) {
    if (line.rfind("$BOARD", 0) == 0) inBoard = true;
    if (line.rfind("$ENDBOARD", 0) == 0) break;
    // Only text at the very start of a line counts. Lines outside the section are skipped, and a
    // file that cannot be opened yields no calls.
    if (!inBoard || line.rfind("LINE ", 0) != 0) continue;
    std::istringstream fields(line.substr(5));
    float x1, y1, x2, y2;
    // A record with fewer than four readable numbers is dropped without an error.
    if (fields >> x1 >> y1 >> x2 >> y2) each(x1, y1, x2, y2);
  }
}

void BoardSectionExtents(const std::string& path, float& minX, float& minY, float& maxX, float& maxY) {
  // The limits start inverted, so with no LINE record the minimum stays above the maximum and the
  // caller's ASSERT_LT stops the test.
  minX = minY = 1e9f;
  maxX = maxY = -1e9f;
  ForBoardLines(path, [&](float x1, float y1, float x2, float y2) {
    minX = std::min({minX, x1, x2});
    maxX = std::max({maxX, x1, x2});
    minY = std::min({minY, y1, y2});
    maxY = std::max({maxY, y1, y2});
  });
}

TEST_F(PolygonEditTest, OutlineChainedFromAGenCadBoardSectionIsClosedWithItsExtents) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::string path = quorvex::test::SharedDataDir() + "/gencad/video.cad";
  // The board section's segments, in the file's order, as an outline layer's line records.
  qsb::CircuitBoard cb;
  auto layer = cb.Layers()->Add("OUTLINE", qsb::qviLayerTypes::qvLTOutline, "");
  ASSERT_NE(layer, nullptr);
  float minX, minY, maxX, maxY;
  ForBoardLines(path, [&](float x1, float y1, float x2, float y2) { layer->pfAddLineSegment(x1, y1, x2, y2, 10, 0); });
  BoardSectionExtents(path, minX, minY, maxX, maxY);
  ASSERT_LT(minX, maxX);
  auto polygon = gfGetCBOutlinePolyGon(&cb);
  ASSERT_NE(polygon, nullptr);
  // The layer holds loose segments; this call joins them into one outline, which must close and
  // keep the extents read directly from the file.
  gsPolyGonFromLayer(*layer, *polygon);
  EXPECT_TRUE(polygon->Closed());
  EXPECT_GT(polygon->VertexCount(), 10);
  EXPECT_NEAR(polygon->Min(qviAxes::qvXAxis), minX, 1e-4);
  EXPECT_NEAR(polygon->Min(qviAxes::qvYAxis), minY, 1e-4);
  EXPECT_NEAR(polygon->Max(qviAxes::qvXAxis), maxX, 1e-4);
  EXPECT_NEAR(polygon->Max(qviAxes::qvYAxis), maxY, 1e-4);
}

}  // namespace
}  // namespace qx::test
