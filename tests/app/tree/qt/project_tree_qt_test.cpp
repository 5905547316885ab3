// The project trees on screen: the main window's explorer shows them, the lower strip the board data
// tree, whose lists are filled through the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_nodes.h"
#include "app/model/board_tree_nodes.h"
#include "app/shell/main_tree_events.h"
#include "app/views/qt/quorvex_widget.h"
#include "platform/ui/tree_view.h"
#include "app/shell/qt/main_window.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class ProjectTreeQtTest : public ShellTest {
 protected:
  static QTreeView* TreeOf(QWidget& window, const char* control) {
    auto* pane = window.findChild<QWidget*>(control);
    return pane ? pane->findChild<QTreeView*>() : nullptr;
  }
  // The row whose node key ends with the tail, searched among the rows the model holds.
  static QModelIndex Find(QAbstractItemModel& model, const QModelIndex& parent, const QString& tail) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
      const QModelIndex i = model.index(row, 0, parent);
      if (model.data(i, Qt::UserRole).toString().endsWith(tail)) return i;
      const QModelIndex below = Find(model, i, tail);
      if (below.isValid()) return below;
    }
    return {};
  }
};

TEST_F(ProjectTreeQtTest, TheCBTabsTreeListsTheVideoBoardsNetsThroughTheView) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  Program().flags.probeOptions[0] = true;  // no-connect nets listed too
  MainForm w;
  w.resize(1200, 800);
  w.show();
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();

  // The fixture tree is the explorer's pane; the other trees sit in their controls' places.
  QTreeView* fixture = TreeOf(w, "picExplorer");
  ASSERT_NE(fixture, nullptr);
  EXPECT_GT(fixture->model()->rowCount(), 0);
  for (const char* control : {"tvProject(2)", "tvProject(4)"})
    EXPECT_NE(TreeOf(w, control), nullptr) << control;

  // The lower explorer strip shows the board data tree (the strip keeps no tab to click).
  QTreeView* data = TreeOf(w, "tvProject(3)");
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->isVisible());

  QAbstractItemModel& model = *data->model();
  const QModelIndex allNets = Find(model, {}, "|Nets|AN|");
  ASSERT_TRUE(allNets.isValid());
  data->expand(allNets);
  EXPECT_TRUE(data->isExpanded(allNets));
  EXPECT_EQ(model.rowCount(allNets), 588);
  EXPECT_TRUE(model.data(model.index(587, 0, allNets), Qt::UserRole).toString().contains("NT|"));
  data->scrollTo(model.index(587, 0, allNets));
  QApplication::processEvents();
  // Collapsed and expanded again: listed afresh, once.
  data->collapse(allNets);
  EXPECT_FALSE(data->isExpanded(allNets));
  data->expand(allNets);
  EXPECT_EQ(model.rowCount(allNets), 588);
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);

  // A left click on a net row makes its net the board's current net.
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  const QModelIndex netRow = model.index(5, 0, allNets);
  data->scrollTo(netRow);
  QApplication::processEvents();
  QTest::mouseClick(data->viewport(), Qt::LeftButton, {}, data->visualRect(netRow).center());
  QApplication::processEvents();
  auto current = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
  ASSERT_TRUE(current);
  EXPECT_TRUE(model.data(netRow, Qt::UserRole)
                  .toString()
                  .endsWith(QString::fromStdString("NT|" + std::to_string(current->ID()) + "|")));

  // A right click on a test point asks "Edit TP On Node"; "Rename" renames it.
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  const int32_t index = set->TPAddWithNet(77, "OLD", 1, 1, qsb::qviSides::qvTop, 0.05f, current->ID());
  const QModelIndex all = Find(model, {}, "|POS|TPA|");
  ASSERT_TRUE(all.isValid());
  data->expand(all);
  QApplication::processEvents();
  const QModelIndex point =
      Find(model, all, QString::fromStdString("PO|" + std::to_string(set->TPID(index)) + "|"));
  ASSERT_TRUE(point.isValid());
  data->scrollTo(point);
  QApplication::processEvents();
  messages->QueuePopup({"Rename"});
  messages->QueueText("NEW");
  QTest::mousePress(data->viewport(), Qt::RightButton, {}, data->visualRect(point).center());
  QTest::mouseRelease(data->viewport(), Qt::RightButton, {}, data->visualRect(point).center());
  QApplication::processEvents();
  EXPECT_EQ(set->TPName(index), "NEW");
  EXPECT_EQ(model.data(point, Qt::DisplayRole).toString().left(7), "77, NEW");

  // A right click on the tester tree's "Logic Families" opens the families window.
  platform::TreeView& tester = *Program().window.tvProject[trees::kTester];
  const platform::TreeNode* families = nullptr;
  std::vector<const platform::TreeNode*> stack(tester.TopNodes().begin(), tester.TopNodes().end());
  while (!stack.empty() && !families) {
    const platform::TreeNode* n = stack.back();
    stack.pop_back();
    if (n->Tag() == "FMS|") families = n;
    for (const auto* c : n->Children()) stack.push_back(c);
  }
  ASSERT_NE(families, nullptr);
  gsTreeNodeClick(tester, *families, 2);
  QApplication::processEvents();
  bool shown = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    shown = shown || (top->objectName() == "frmFamilies" && top->isVisible());
  EXPECT_TRUE(shown);
}

// A right click on the fixture tree's board node pops the circuit board menu up; "Export Circuit
// Board" > "Save As IPC356A" with a scripted save prompt writes the board's netlist.
TEST_F(ProjectTreeQtTest, TheBoardNodesMenuExportsTheBoardAsIPC356A) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  platform::TreeView& fixture = *Program().window.tvProject[trees::kFixture];
  const platform::TreeNode* boardNode = nullptr;
  std::vector<const platform::TreeNode*> stack(fixture.TopNodes().begin(), fixture.TopNodes().end());
  while (!stack.empty() && !boardNode) {
    const platform::TreeNode* n = stack.back();
    stack.pop_back();
    if (n->Tag() == "CB|") boardNode = n;
    for (const auto* c : n->Children()) stack.push_back(c);
  }
  ASSERT_NE(boardNode, nullptr);
  const std::string out = (dir / "video.ipc").string();
  messages->QueuePopup({"Export Circuit Board", "Save As IPC356A"});
  messages->QueueText(out);
  gsTreeNodeClick(fixture, *boardNode, 2);
  QApplication::processEvents();
  ASSERT_TRUE(std::filesystem::exists(out));
  const std::string text = ReadFile(out);
  const std::string reference = (dir / "reference.ipc").string();
  ASSERT_TRUE(qsb::gsWriteIPC356(*CurrentSession().CurrentBoard(), reference));
  EXPECT_EQ(text, ReadFile(reference));
  EXPECT_NE(text.find("\n999"), std::string::npos);
}

TEST_F(ProjectTreeQtTest, TheTreesOnScreenGiveEachImageKeyAPictureOfTheirList) {
  MainForm w;
  w.show();
  QApplication::processEvents();
  for (int index : {trees::kFixture, trees::kCircuitBoard, trees::kTester}) {
    SCOPED_TRACE(index);
    platform::TreeView* tree = ProjectTree(index);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->HasImageKey("StandardImage"));
    const platform::TreeNode* node =
        tree->Add("", platform::TreeRelation::Child, {.key = "ImageCheck|", .text = "check"});
    ASSERT_NE(node, nullptr);
    gsSetNodeImage(*tree, *node, "CB|");
    EXPECT_EQ(node->Image(), "CB|");
    gsSetNodeImage(*tree, *node, "PwrToGnd|");  // a kind without a picture of its own
    EXPECT_EQ(node->Image(), "StandardImage");
    tree->Remove("ImageCheck|");
  }
}

TEST_F(ProjectTreeQtTest, AShiftedKeyInATreeFocusesTheBoardViewAndAFoundPartTheBoardTree) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(w, path));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));

  // Shift+Down in the fixture tree: the active board view takes the focus.
  QTreeView* fixture = TreeOf(w, "picExplorer");
  ASSERT_NE(fixture, nullptr);
  fixture->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixture->hasFocus(); }));
  QTest::keyClick(fixture, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &w.Quorvex1());

  // A part found in the circuit-board tree: that tree takes the focus with the part selected.
  QTreeView* data = TreeOf(w, "tvProject(3)");
  ASSERT_NE(data, nullptr);
  w.Quorvex1().setFocus();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto part = board->Parts()->Item(1);
  ASSERT_TRUE(part);
  // The board's part list is open, so the part has its node.
  platform::TreeView& cbTree = *ProjectTree(trees::kCircuitBoard);
  const QModelIndex allParts = Find(*data->model(), {}, "|APS|");
  ASSERT_TRUE(allParts.isValid());
  cbTree.UserExpand(data->model()->data(allParts, Qt::UserRole).toString().toStdString());
  FindTreeViewPart(part.get());
  EXPECT_EQ(QApplication::focusWidget(), data);
  const platform::TreeNode* selected = cbTree.Selected();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Tag(), "PART|");
}

}  // namespace
}  // namespace qx::test
