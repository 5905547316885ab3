// The board outline's nodes in the main window's project tree: the vertex menu run from a vertex
// node and "Delete Outline" run from the outline node leave the tree listing the outline's
// vertices as they now are.
#include <QCoreApplication>
#include <filesystem>
#include <functional>
#include <string>

#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/board_outline_polygon.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class OutlineTreeMenusTest : public ShownMainWindowTest {
 protected:
  // The first node tagged "BO|", found by expanding the tree as a user would, a few levels deep.
  std::string FindOutlineNode(platform::TreeView& tree) {
    std::function<std::string(const platform::TreeNode&, int)> walk = [&](const platform::TreeNode& node,
                                                                           int depth) -> std::string {
      if (node.Tag() == "BO|") return node.Key();
      if (depth == 0 || !node.HasChildren()) return "";
      const std::string key = node.Key();
      tree.UserExpand(key);
      const auto* now = tree.Find(key);
      if (!now) return "";
      const auto children = now->Children();
      for (const auto* child : children)
        if (std::string found = walk(*child, depth - 1); !found.empty()) return found;
      return "";
    };
    const auto tops = tree.TopNodes();
    for (const auto* top : tops)
      if (std::string found = walk(*top, 3); !found.empty()) return found;
    return "";
  }
};

TEST_F(OutlineTreeMenusTest, VertexMenuAndDeleteOutlineRebuildTheVertexNodes) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto outline = gfGetCBOutlinePolyGon(board.get());
  ASSERT_TRUE(outline);
  platform::TreeView* tree = nullptr;
  std::string key;
  for (int index : {trees::kCircuitBoard, trees::kCBDef, trees::kFixture})
    if (platform::TreeView* t = ProjectTree(index); t && key.empty()) {
      key = FindOutlineNode(*t);
      if (!key.empty()) tree = t;
    }
  ASSERT_TRUE(tree) << "no outline node in the project trees";
  tree->UserExpand(key);
  const auto count = [&] { return tree->Find(key)->Children().size(); };
  const int32_t vertices = outline->VertexCount();
  ASSERT_GE(vertices, 4);
  ASSERT_EQ(count(), static_cast<size_t>(vertices));

  // "Delete Vertex" on the last vertex node: one vertex node fewer, the last one the new last.
  const std::string last = tree->Find(key)->Children().back()->Key();
  messages->QueuePopup({"Delete Vertex"});
  tree->UserRightClick(last);
  ASSERT_EQ(outline->VertexCount(), vertices - 1);
  ASSERT_TRUE(tree->Find(key));
  EXPECT_TRUE(tree->Find(key)->Expanded());
  EXPECT_EQ(count(), static_cast<size_t>(vertices - 1));

  // "Delete Outline" from the outline node: no vertex node is left under it.
  messages->QueuePopup({"Delete Outline"});
  messages->QueueAnswer(MsgBoxResult::Yes);
  tree->UserRightClick(key);
  ASSERT_EQ(outline->VertexCount(), 0);
  EXPECT_FALSE(tree->Find(key)->Expanded());
  tree->UserExpand(key);
  for (const auto* child : tree->Find(key)->Children()) EXPECT_NE(child->Tag(), "BOV|") << child->Text();
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  CurrentSession().SetProjectChanged(false);
}

}  // namespace
}  // namespace qx::test
