// The project trees' menus that belong to the main window, on the real window offscreen: a right
// click on the tester root pops the Tools menu's "Tester" entries up and carries out the one
// chosen; the fixture tree's board panel pops the "Circuit Boards" menu up with its collapse entry;
// a double click on a clock net's clock type node opens the clock type window on the net.
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_nodes.h"
#include "app/model/qt/clock_type_window.h"
#include "app/testers/qt/vision_window.h"
#include "app/tree/tree_branches.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/drawing_objects.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_menus.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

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

// A right click on the board panel's "Fiducials" node pops the optical window's "Fiducials" menu
// up; the window is loaded for it but not shown. The menu is modal: Esc closes it, and the board
// panel keeps its nodes, "Fiducials" among them.
TEST_F(ProjectTreeMenusMainTest, TheFiducialsNodePopsTheOpticalWindowsMenuWithoutTheWindow) {
  platform::TreeView* fixture = ProjectTree(trees::kFixture);
  ASSERT_NE(fixture, nullptr);
  const platform::TreeNode* fiducials = NodeByTag(*fixture, "FIDS|");
  ASSERT_NE(fiducials, nullptr);
  const std::string fiducialsKey = fiducials->Key();
  const platform::TreeNode* panel = fiducials->Parent();
  ASSERT_NE(panel, nullptr);
  const std::string panelKey = panel->Key();
  std::vector<std::string> panelChildren;
  for (const platform::TreeNode* child : panel->Children()) panelChildren.push_back(child->Key());
  ASSERT_EQ(window->findChild<VisionWindow*>("frmVision"), nullptr);
  bool menuShown = false, windowShown = true;
  QTimer::singleShot(0, [this, &menuShown, &windowShown] {
    auto* vision = window->findChild<VisionWindow*>("frmVision");
    if (!vision) return;
    windowShown = vision->isVisible();
    menuShown = vision->FiducialsMenu()->isVisible();
    vision->FiducialsMenu()->close();
  });
  fixture->UserRightClick(fiducialsKey);
  ASSERT_NE(window->findChild<VisionWindow*>("frmVision"), nullptr);
  EXPECT_FALSE(windowShown);
  EXPECT_TRUE(menuShown);
  ASSERT_NE(fixture->Find(panelKey), nullptr);
  std::vector<std::string> after;
  for (const platform::TreeNode* child : fixture->Find(panelKey)->Children()) after.push_back(child->Key());
  EXPECT_EQ(after, panelChildren);
  EXPECT_NE(fixture->Find(fiducialsKey), nullptr);
}

// "Clear All Fiducials" chosen from an open "Fiducials" node's menu (and confirmed): the node,
// still open, lists no fiducial.
TEST_F(ProjectTreeMenusMainTest, ClearAllFiducialsFromTheTreeRelistsTheFiducialsNode) {
  auto product = CurrentSession().CurrentProduct();
  ASSERT_NE(product, nullptr);
  auto marks = product->CircuitBoards().DrawingObjects().Item(std::string_view("Fiducials"));
  if (!marks) marks = product->CircuitBoards().DrawingObjects().Add("Fiducials");
  marks->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 1, 1);
  marks->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 2, 2, 2, 2);
  platform::TreeView* fixture = ProjectTree(trees::kFixture);
  ASSERT_NE(fixture, nullptr);
  const platform::TreeNode* fiducials = NodeByTag(*fixture, "FIDS|");
  ASSERT_NE(fiducials, nullptr);
  const std::string key = fiducials->Key();
  fixture->EnsureVisible(key);
  fixture->UserExpand(key);
  auto listed = [&] {
    std::vector<std::string> tags;
    if (const platform::TreeNode* node = fixture->Find(key))
      for (const platform::TreeNode* child : node->Children()) tags.push_back(child->Tag());
    return tags;
  };
  ASSERT_EQ(listed(), (std::vector<std::string>{"FID|", "FID|"}));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "This will clear all the project fiducials."
  QTimer::singleShot(0, [this] {
    auto* vision = window->findChild<VisionWindow*>("frmVision");
    if (!vision) return;
    for (QAction* action : vision->FiducialsMenu()->actions())
      if (action->text() == "Clear All Fiducials") action->trigger();
    vision->FiducialsMenu()->close();
  });
  fixture->UserRightClick(key);
  EXPECT_EQ(marks->ElementCount(), 0);
  ASSERT_NE(fixture->Find(key), nullptr);
  EXPECT_TRUE(fixture->Find(key)->Expanded());
  for (const std::string& tag : listed()) EXPECT_NE(tag, "FID|");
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

// The clock type node under a clock net's class node opens the clock type window on its net with
// a double click, which picks the type it shows; each pick sets the net's clock type under the
// current tester and renames the node; a second double click brings the open window back showing
// the type held now.
TEST_F(ProjectTreeMenusMainTest, TheClockTypeNodeOpensTheClockTypeWindowOnItsNet) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  if (!board) board = CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  CurrentSession().SetCurrentBoard(board);
  ASSERT_GT(board->Nets()->Count(), 0);
  std::shared_ptr<qsb::Net> net = *board->Nets()->begin();
  net->SetClass(qsb::qviGCNetClass::qvNCClk);
  ASSERT_EQ(gfGetNetTest(net.get(), Program().tables.currentTesterKey), nullptr);

  platform::TreeView* tree = ProjectTree(trees::kCBDef);
  ASSERT_NE(tree, nullptr);
  tree->Add("", platform::TreeRelation::Child, {.key = "TESTROOT|", .text = "Nets"});
  bool added = false;
  const platform::TreeNode* netNode = gfAddNetNode(*tree, *net, "TESTROOT|", 0, added, false);
  ASSERT_NE(netNode, nullptr);
  const std::string netKey = netNode->Key();
  gsExpandNetNode(*tree, *netNode, *net, "Probes", false, 0, 0, false, false);
  const std::string key = netKey + "NPRA|NCL|CTK|";
  ASSERT_NE(tree->Find(key), nullptr);
  EXPECT_EQ(tree->Find(key)->Text(), "Type: None");
  // A left click opens nothing.
  tree->UserClick(key);
  QApplication::processEvents();
  EXPECT_EQ(ShownWindow<ClockTypeWindow>(), nullptr);

  Program().flags.gbDataChanged = false;
  tree->UserDoubleClick(key);
  QApplication::processEvents();
  ClockTypeWindow* shown = ShownWindow<ClockTypeWindow>();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->OptType(0).isChecked());
  // Opening picks the shown type: the net gets its test with "None".
  auto opened = gfGetNetTest(net.get(), Program().tables.currentTesterKey);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->ClockType(), qsb::qviClockType::qvCTNone);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  for (const int type : {1, 3, 2}) {
    SCOPED_TRACE(type);
    shown->OptType(type).click();
    auto test = gfGetNetTest(net.get(), Program().tables.currentTesterKey);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(static_cast<int>(test->ClockType()), type);
    EXPECT_EQ(tree->Find(key)->Text(), "Type: " + gfGetClockTypeName(type));
  }
  tree->UserDoubleClick(key);
  QApplication::processEvents();
  EXPECT_EQ(ShownWindow<ClockTypeWindow>(), shown);
  EXPECT_TRUE(shown->OptType(2).isChecked());
}

}  // namespace
}  // namespace qx::test
