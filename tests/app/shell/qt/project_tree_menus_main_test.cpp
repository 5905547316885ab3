// The project trees' menus that belong to the main window, on the real window offscreen: a right
// click on the tester root pops the Tools menu's "Tester" entries up and carries out the one
// chosen; the fixture tree's board panel pops the "Circuit Boards" menu up with its collapse entry.
#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "app/base/project_trees.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_menus.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class ProjectTreeMenusMainTest : public ShownMainWindowTest {
 protected:
  // The captions of the rows the last pop-up showed, separators and hidden rows left out.
  std::vector<std::string> LastPopupCaptions() const {
    std::vector<std::string> captions;
    for (const platform::Command& row : messages->Last().menuRows)
      if (row.visible && row.caption != "-") captions.push_back(row.caption);
    return captions;
  }
  // The first node of the tree, in tree order, whose Tag is the tag.
  static const platform::TreeNode* NodeByTag(const platform::TreeView& tree, const std::string& tag) {
    std::vector<const platform::TreeNode*> open(tree.TopNodes().rbegin(), tree.TopNodes().rend());
    while (!open.empty()) {
      const platform::TreeNode* node = open.back();
      open.pop_back();
      if (node->Tag() == tag) return node;
      open.insert(open.end(), node->Children().rbegin(), node->Children().rend());
    }
    return nullptr;
  }
};

TEST_F(ProjectTreeMenusMainTest, TheTesterRootPopsTheToolsMenusTesterEntries) {
  platform::TreeView* tester = ProjectTree(trees::kTester);
  ASSERT_NE(tester, nullptr);
  const platform::TreeNode* root = NodeByTag(*tester, "TSTR|");
  ASSERT_NE(root, nullptr);
  // A left click pops nothing up.
  messages->ClearShown();
  tester->UserClick(root->Key());
  EXPECT_TRUE(messages->Shown().empty());

  messages->QueuePopup({"Logic Families Editor"});
  tester->UserRightClick(root->Key());
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::Popup);
  EXPECT_EQ(LastPopupCaptions(), (std::vector<std::string>{"Part Test Editor", "Logic Families Editor",
                                                           "Parts Test Matrix", "TestJet PreAmp Editor"}));
  QApplication::processEvents();
  bool shown = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    shown = shown || (top->objectName() == "frmFamilies" && top->isVisible());
  EXPECT_TRUE(shown);
}

TEST_F(ProjectTreeMenusMainTest, TheBoardPanelPopsTheCircuitBoardsMenuWithItsCollapseEntry) {
  platform::TreeView* fixture = ProjectTree(trees::kFixture);
  ASSERT_NE(fixture, nullptr);
  const platform::TreeNode* panel = NodeByTag(*fixture, "CBS|");
  ASSERT_NE(panel, nullptr);
  messages->QueueCancel();
  fixture->UserRightClick(panel->Key());
  ASSERT_FALSE(messages->Shown().empty());
  const std::vector<std::string> shown = LastPopupCaptions();
  auto has = [&](const std::string& caption) {
    for (const std::string& c : shown)
      if (c == caption) return true;
    return false;
  };
  // Not a revision: "Load Circuit Board", not "Load Revision"; the collapse entry while it is up.
  EXPECT_TRUE(has("Load Circuit Board"));
  EXPECT_TRUE(has("Collapse Circuit Boards Tree View"));
  EXPECT_FALSE(has("Load Revision"));
  // Chosen, it collapses the board nodes; afterwards the collapse entries are hidden again.
  const std::string boardKey = panel->Key() + "CB|B1|";
  fixture->Add(panel->Key(), platform::TreeRelation::Child, {.key = boardKey, .text = "B1", .tag = "CB|"});
  fixture->Add(boardKey, platform::TreeRelation::Child, {.key = boardKey + "X|", .text = "x", .tag = "X|"});
  fixture->SetExpanded(panel->Key(), true);
  fixture->SetExpanded(boardKey, true);
  messages->QueuePopup({"Collapse Circuit Boards Tree View"});
  fixture->UserRightClick(panel->Key());
  EXPECT_FALSE(fixture->Find(boardKey)->Expanded());
  const MenuEntry* collapse = gfFindMenuEntry(window->MainMenuCommands().Menus(), "mnuCollapseCircuitBoardTreeView", 1);
  ASSERT_NE(collapse, nullptr);
  EXPECT_FALSE(collapse->visible);
}

}  // namespace
}  // namespace qx::test
