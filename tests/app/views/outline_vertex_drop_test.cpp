// Dragging a selected vertex of the board outline being edited in the main view and dropping it
// snapped on an object.
#include <gtest/gtest.h>

#include "app/model/board_outline_polygon.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviPolyGonElementType;

class OutlineVertexDropTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    product = AddProduct("P", 1);
    CurrentSession().SetCurrentProduct(product);
    board = Board(product, 1);
    views->SetCurrentCB(product, board, false);
    Program().window.designViewMode = 0;
    outline = gfGetCBOutlinePolyGon(board.get());
    ASSERT_TRUE(outline);
    outline->VertexDelete(-1);
    bool first = true;
    for (const auto& [x, y] :
         {std::pair{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 2.0f}, {0.0f, 2.0f}, {0.0f, 0.0f}}) {
      outline->VertexAdd(0, first ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO,
                         x, y);
      first = false;
    }
    views->gCBOutlinePolyGon = outline;
  }
  void TearDown() override {
    TreeClickState().selectedOutline.reset();
    MainViewsTest::TearDown();
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::GCPolyGon> outline;
};

// The outline's start vertex and the record that closes on it move together, and the drag ends.
TEST_F(OutlineVertexDropTest, SnappedDropOfTheStartVertexKeepsTheOutlineClosed) {
  ASSERT_TRUE(outline->Closed());
  const int32_t closing = outline->VertexCount() + 1;  // the record that repeats the start
  for (int32_t i = 1; i <= closing; ++i) outline->SetVertexSelect(i, i == 1);
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  e.MouseDown(1, 0, 0, 0, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_TRUE(views->gCBOutlineDragging);
  e.MouseUp(1, 0, 1, 1, qsb::qviSnapTo::qvSnapToPad);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvXAxis, 1), 1.0f);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvYAxis, 1), 1.0f);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvXAxis, closing), 1.0f);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvYAxis, closing), 1.0f);
  EXPECT_FALSE(outline->Drag());
}

// The outline picked by a left click on the project tree's outline node (all its vertices
// selected) is the one a press in the main view drags; the snapped drop moves the vertex and ends
// the drag.
TEST_F(OutlineVertexDropTest, AVertexOfTheOutlinePickedInTheTreeIsDroppedWhereSnapped) {
  views->gCBOutlinePolyGon = nullptr;
  for (int32_t i = 1; i <= outline->VertexCount() + 1; ++i) outline->SetVertexSelect(i, false);
  platform::TreeView tree;
  const auto* node = tree.Add("", platform::TreeRelation::Child,
                              {.key = "BDTK|" + board->Key() + "|BO|", .text = "Outline", .tag = "BO|"});
  gsOutlineNodeClick(tree, *node, 1, *board);
  ASSERT_TRUE(outline->VertexSelect(3));
  qsb::QuorvexEvents& e = views->Quorvex1().Events();
  e.MouseDownLoc(4, 2);
  e.MouseDown(1, 0, 4, 2, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_TRUE(views->gCBOutlineDragging);
  CurrentSession().SetProjectChanged(false);
  e.MouseUp(1, 0, 5, 3, qsb::qviSnapTo::qvSnapToPad);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvXAxis, 3), 5.0f);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvYAxis, 3), 3.0f);
  EXPECT_FALSE(outline->Drag());
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

// An open outline whose last vertex is dragged through the view onto its start: the dragged
// vertex goes and the outline closes behind the one before it, every vertex selected; with only
// three vertices the drop just moves the vertex.
TEST_F(OutlineVertexDropTest, TheLastVertexOfAnOpenOutlineDroppedOnItsStartClosesIt) {
  struct Case {
    int32_t corners;
    int32_t verticesAfter;
    bool closedAfter;
  };
  for (const Case c : {Case{4, 3, true}, Case{3, 3, false}}) {
    SCOPED_TRACE(c.corners);
    outline->VertexDelete(-1);
    const std::pair<float, float> points[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (int32_t i = 0; i < c.corners; ++i)
      outline->VertexAdd(0, i == 0 ? qviPolyGonElementType::qvPGDStartAt : qviPolyGonElementType::qvPGDLINETO,
                         points[i].first, points[i].second);
    ASSERT_FALSE(outline->Closed());
    ASSERT_EQ(outline->VertexCount(), c.corners);
    const auto [lx, ly] = points[c.corners - 1];
    for (int32_t i = 1; i <= c.corners; ++i) outline->SetVertexSelect(i, i == c.corners);
    CurrentSession().SetProjectChanged(false);
    qsb::Quorvex& view = views->Quorvex1();
    views->CancelCursor();
    view.SetMouseClickSnap(0);  // no snapping: the release point is the pointer's
    view.PictureMouseDown(1, 0, lx, ly);
    ASSERT_TRUE(views->gCBOutlineDragging);
    view.PictureMouseMove(1, 0, lx, ly);
    view.PictureMouseMove(1, 0, lx / 2, ly / 2);
    view.PictureMouseMove(1, 0, 0, 0);
    view.PictureMouseUp(1, 0, 0, 0);
    EXPECT_EQ(outline->VertexCount(), c.verticesAfter);
    EXPECT_EQ(outline->Closed(), c.closedAfter);
    if (c.closedAfter) {
      for (int32_t i = 1; i <= outline->VertexCount(); ++i) EXPECT_TRUE(outline->VertexSelect(i)) << i;
      EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvXAxis, 3), 4.0f);  // the others keep their places
      EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvYAxis, 3), 2.0f);
      EXPECT_TRUE(CurrentSession().ProjectChanged());
    }
  }
}

}  // namespace
}  // namespace qx::test
