// The project trees' events on the real window offscreen: the tree with the focus is the window's
// active control, so a click in it makes the clicked node's board current before its menu acts;
// the mouse moving over a tree holds the board views' automatic redraw back.
#include <QApplication>
#include <QMouseEvent>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/shell/main_keys.h"
#include "app/shell/main_layout.h"
#include "app/shell/main_tree_events.h"
#include "app/tree/project_tree.h"
#include "app/tree/qt/project_tree_pane.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class ProjectTreeEventsMainTest : public ShownMainWindowTest {
 protected:
  // The widget that shows the tree in the main window; null when none does.
  QTreeView* WidgetOf(const platform::TreeView& tree) const {
    for (QTreeView* view : window->findChildren<QTreeView*>())
      if (tree.Window() && dynamic_cast<platform::TreeViewWindow*>(view->model()) == tree.Window()) return view;
    return nullptr;
  }
  // The key of the node of the tree whose Tag is the tag and whose key holds the text.
  static std::string KeyOf(const platform::TreeView& tree, const std::string& tag, const std::string& part) {
    std::vector<const platform::TreeNode*> open(tree.TopNodes().begin(), tree.TopNodes().end());
    while (!open.empty()) {
      const platform::TreeNode* node = open.back();
      open.pop_back();
      if (node->Tag() == tag && node->Key().find(part) != std::string::npos) return node->Key();
      open.insert(open.end(), node->Children().begin(), node->Children().end());
    }
    return {};
  }
  void GiveFocus(QWidget* widget) const {
    window->activateWindow();
    widget->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
};

TEST_F(ProjectTreeEventsMainTest, TheFocusedTreeMakesTheClickedBoardCurrentBeforeItsMenu) {
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  auto a1 = product->CircuitBoards().Add("A1");
  auto a2 = product->CircuitBoards().Add("A2");
  for (const auto& board : {a1, a2}) CurrentMyFixture().MyCircuitBoards().Add(board->Key())->InitializeCB(board, "Fixture");
  gsRebuildProjectTree();
  platform::TreeView* fixture = ProjectTree(trees::kFixture);
  ASSERT_NE(fixture, nullptr);
  // The boards' panel opened as the user opens it.
  const std::string panel = KeyOf(*fixture, "CBS|", "");
  ASSERT_FALSE(panel.empty());
  fixture->UserExpand(panel);
  const std::string key = KeyOf(*fixture, "CB|", gfBuildCBKey(a2->Key()));
  ASSERT_FALSE(key.empty());
  QTreeView* widget = WidgetOf(*fixture);
  ASSERT_NE(widget, nullptr);

  // The fixture tree has the focus: "Visible" acts on the board whose node was clicked.
  CurrentSession().SetCurrentBoard(a1);
  GiveFocus(widget);
  ASSERT_TRUE(widget->hasFocus());
  EXPECT_EQ(Program().window.activeTree, trees::kFixture);
  messages->QueuePopup({"Visible"});
  fixture->UserRightClick(key);
  EXPECT_EQ(CurrentSession().CurrentBoard(), a2);
  EXPECT_FALSE(a2->Visible());
  EXPECT_TRUE(a1->Visible());

  // Once another control took the focus the tree is no longer the active control: the node's
  // menu comes up and the current board stays.
  CurrentSession().SetCurrentBoard(a1);
  GiveFocus(&window->Quorvex1());
  EXPECT_EQ(Program().window.activeTree, -1);
  fixture->UserRightClick(key);
  EXPECT_EQ(messages->Last().title, "EditCircuitBoardMenu");
  EXPECT_EQ(CurrentSession().CurrentBoard(), a1);
}

// Enter in the tester tree acts on the current board, even on a node of another board chosen by
// the keyboard (which makes no board current): "GP Relays" adds the relay to the current board's net.
TEST_F(ProjectTreeEventsMainTest, EnterInTheTesterTreeActsOnTheCurrentBoard) {
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  auto a1 = product->CircuitBoards().Add("A1");
  auto a2 = product->CircuitBoards().Add("A2");
  for (const auto& board : {a1, a2}) {
    CurrentMyFixture().MyCircuitBoards().Add(board->Key())->InitializeCB(board, "Fixture");
    board->Nets()->Add("GND");
  }
  platform::TreeView* tester = ProjectTree(trees::kTester);
  ASSERT_NE(tester, nullptr);
  const std::string cb = gfBuildCBKey(a2->Key());
  tester->Add("", platform::TreeRelation::Last, {.key = "TSTK|" + cb, .text = "A2", .tag = "CB|"});
  tester->Add("TSTK|" + cb, platform::TreeRelation::Child,
              {.key = "TSTK|" + cb + "GPRS|", .text = "GP Relays", .tag = "GPRS|"});
  tester->Select("TSTK|" + cb + "GPRS|");
  CurrentSession().SetCurrentBoard(a1);
  messages->QueueText("GND");
  tvProject_KeyDown(trees::kTester, keys::kEnter, 0);
  EXPECT_EQ(a1->Nets()->LookUp("GND")->Tests().Count(), 1);
  EXPECT_EQ(a2->Nets()->LookUp("GND")->Tests().Count(), 0);
}

TEST_F(ProjectTreeEventsMainTest, TheMouseOverATreeHoldsTheAutomaticRedrawBack) {
  platform::TreeView* fixture = ProjectTree(trees::kFixture);
  ASSERT_NE(fixture, nullptr);
  QTreeView* widget = WidgetOf(*fixture);
  ASSERT_NE(widget, nullptr);
  MainLayout& layout = MainFormLayout();
  layout.tmrAutoRedraw.SetEnabled(false);
  layout.tmrAutoRedraw.SetInterval(5000);
  const QPointF at(5, 5);
  QMouseEvent move(QEvent::MouseMove, at, widget->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget->viewport(), &move);
  EXPECT_TRUE(layout.tmrAutoRedraw.Enabled());
  EXPECT_EQ(layout.tmrAutoRedraw.Interval(), 800);
}

}  // namespace
}  // namespace qx::test
