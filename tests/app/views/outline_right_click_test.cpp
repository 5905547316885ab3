// A right click in the main view on the board outline being edited: a selected vertex opens the
// outline vertex menu, a line the outline line menu (its new vertex alone selected); an
// unselected vertex or no outline leave the click to the other menus; the plates and bead design
// views have outline menus of their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/base/project_trees.h"
#include "app/base/tree_helpers.h"
#include "app/model/board_outline_polygon.h"
#include "app/tree/tree_branches.h"
#include "app/views/tree_click_calls.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviPolyGonElementType;

class OutlineRightClickTest : public MainViewsTest {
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
    for (int32_t i = 1; i <= outline->VertexCount(); ++i) outline->SetVertexSelect(i, i == 3);
    count = outline->VertexCount();  // the closing point may be kept as the closed flag
    ASSERT_GE(count, 4);
    CurrentSession().SetProjectChanged(false);
  }
  void TearDown() override {
    TreeClickState().selectedOutline.reset();
    MainViewsTest::TearDown();
  }
  void Click(float x, float y) { views->RightMouseClick(views->Quorvex1(), x, y, 0, 0); }
  // Whether a pop-up shown offered the caption.
  bool MenuShownWith(const std::string& caption) const {
    for (const auto& shown : messages->Shown())
      if (shown.kind == platform::PromptKind::Popup &&
          std::any_of(shown.menuRows.begin(), shown.menuRows.end(),
                      [&](const auto& r) { return r.caption == caption; }))
        return true;
    return false;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::GCPolyGon> outline;
  int32_t count = 0;
};

TEST_F(OutlineRightClickTest, SelectedVertexAndLineOpenTheOutlineMenus) {
  views->gCBOutlinePolyGon = outline;
  // The selected vertex: its menu; "Move Vertex" by (0.5, 0.25).
  messages->QueuePopup({"Move Vertex"});
  messages->QueueText("0.5");
  messages->QueueText("0.25");
  Click(4, 2);
  EXPECT_TRUE(MenuShownWith("Delete Vertex"));
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvXAxis, 3), 4.5f);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvYAxis, 3), 2.25f);
  EXPECT_TRUE(CurrentSession().ProjectChanged());

  // A line: "Add Vertex" at the nearest point, every vertex selected afterwards; the board
  // definition tree's expanded outline node lists the new vertex.
  auto& trees = Program().window.tvProject;
  trees[trees::kCBDef] = std::make_shared<platform::TreeView>();
  platform::TreeView& tree = *trees[trees::kCBDef];
  const std::string key = "BDTK|" + gfBuildCBKey(board->Key()) + "BO|";
  const auto* node =
      tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "Outline", .tag = "BO|"});
  gsExpandCBOutlineNode(tree, *node, board.get(), false);
  tree.SetExpanded(key, true);
  ASSERT_EQ(node->Children().size(), static_cast<size_t>(count));
  messages->QueuePopup({"Add Vertex"});
  Click(2, 0);
  ASSERT_EQ(outline->VertexCount(), count + 1);
  EXPECT_EQ(tree.Find(key)->Children().size(), static_cast<size_t>(count + 1));
  EXPECT_EQ(tree.Find(key)->Text().rfind("Outline, Vertices: " + std::to_string(count + 1), 0), 0u);
  EXPECT_EQ(tree.Find(key)->Children()[1]->Text(), "Line To: 2, 0");
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvXAxis, 2), 2);
  EXPECT_FLOAT_EQ(outline->VertexLoc(qviAxes::qvYAxis, 2), 0);
  for (int32_t i = 1; i <= count + 1; ++i) EXPECT_TRUE(outline->VertexSelect(i)) << i;
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// Every design view but the plates and the bead design offers the outline menus, probe placement
// included.
TEST_F(OutlineRightClickTest, TheProbePlacementViewOffersTheOutlineMenusToo) {
  struct Case {
    int32_t design;
    bool offered;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{4, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.design);
    Program().window.designViewMode = c.design;
    views->gCBOutlinePolyGon = outline;
    messages->ClearShown();
    Click(4, 2);  // the selected vertex
    EXPECT_EQ(MenuShownWith("Delete Vertex"), c.offered);
    EXPECT_EQ(outline->VertexCount(), count);
  }
}

TEST_F(OutlineRightClickTest, OtherClicksGoToTheOtherMenus) {
  struct Case {
    const char* what;
    int32_t design;
    bool editing;  // the outline is the one being edited (else none is)
    float x, y;
  };
  for (const Case& c : {Case{"unselected vertex", 0, true, 0, 0}, Case{"unselected vertex, probe placement", 1, true, 0, 0},
                        Case{"no outline edited", 0, false, 2, 0}}) {
    SCOPED_TRACE(c.what);
    Program().window.designViewMode = c.design;
    views->gCBOutlinePolyGon = c.editing ? outline : nullptr;
    TreeClickState().selectedOutline = nullptr;
    messages->ClearShown();
    Click(c.x, c.y);
    EXPECT_FALSE(MenuShownWith("Delete Vertex"));
    EXPECT_FALSE(MenuShownWith("Add Vertex"));
    EXPECT_EQ(outline->VertexCount(), count);
  }
  // The outline the tree's outline node chose counts as the one being edited.
  Program().window.designViewMode = 0;
  views->gCBOutlinePolyGon = nullptr;
  TreeClickState().selectedOutline = outline;
  messages->QueuePopup({"Add Vertex"});
  Click(4, 1);
  EXPECT_EQ(outline->VertexCount(), count + 1);
}

}  // namespace
}  // namespace qx::test
