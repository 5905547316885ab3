// Edit > Probes of the main window: the probes editor's selection commands on the video board,
// the probe counts list of the current page after a count, and the board tree's side counts
// after a flip.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QTreeView>

#include <filesystem>
#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/general_report.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/today.h"
#include "app/model/my_fixture.h"
#include "app/probes/probe_selection.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/current_item_widget.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using ProbesEditMenuQtTest = ShellTest;

TEST_F(ProbesEditMenuQtTest, SelectOnTopSelectsTheVideoBoardsTopProbesAndTheCountsListShowsThem) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  for (int32_t side : {1, 2}) {
    auto layer = gfGetSideLayer(board.get(), side);
    ASSERT_TRUE(layer);
    for (int32_t i = 1; i <= 10; ++i)
      set->TPAdd(side * 100 + i, "", layer->PadX(i), layer->PadY(i),
                 side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.05f);
  }

  QAction* onTop = w.MainBars().EntryAction("mnuSelectTP(6)");
  ASSERT_NE(onTop, nullptr);
  EXPECT_TRUE(onTop->isEnabled());
  onTop->trigger();
  QApplication::processEvents();
  int32_t top = 0, bottom = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (!gfIsTestPointSelected(*set, i)) continue;
    (set->TPSide(i) == qsb::qviSides::qvTop ? top : bottom) += 1;
  }
  EXPECT_EQ(top, 10);
  EXPECT_EQ(bottom, 0);
  // The editor's window is not shown: the count comes in a message.
  EXPECT_EQ(messages->Last().text, "Selected 10 Probes");
  // Edit > Probes > Lock > "Lock Selected" locks them.
  QAction* lock = w.MainBars().EntryAction("mnuLockProbes(0)");
  ASSERT_NE(lock, nullptr);
  lock->trigger();
  int32_t locked = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    if (set->TPLocked(i)) locked += set->TPSide(i) == qsb::qviSides::qvTop ? 1 : 100;
  EXPECT_EQ(locked, 10);

  // The current page's probe counts list after a count of the board.
  w.Views().ListCBProbeCounts();
  QApplication::processEvents();
  auto* list = w.findChild<QTreeView*>("lvCB");
  ASSERT_NE(list, nullptr);
  QAbstractItemModel* model = list->model();
  ASSERT_EQ(model->rowCount(), 20);
  EXPECT_EQ(model->index(3, 0).data().toString().toStdString(), "Total Probes");
  EXPECT_EQ(model->index(3, 1).data().toString().toStdString(), "20");
  EXPECT_EQ(model->index(4, 1).data().toString().toStdString(), "10");
  // "Print Circuit Board Probes List" of the Probe Coverage toolbar: the list in the report window.
  CurrentItemWidget* page = nullptr;
  for (QWidget* child : w.findChildren<QWidget*>())
    if (auto* found = dynamic_cast<CurrentItemWidget*>(child)) page = found;
  ASSERT_NE(page, nullptr);
  page->Commands().ButtonMenuClick(2, "SCBPL");
  QApplication::processEvents();
  EXPECT_EQ(frmGeneralPrint().Caption(), "Circuit Board Probes Report");
  EXPECT_NE(frmGeneralPrint().ReportText().find("Total Probes                 20"), std::string::npos);

  // "NCN" pressed leaves the no-connect nets out and brings the counts list up to date.
  w.Views().ListCBProbeCounts();
  const bool before = Program().flags.completionOptions[0];
  PageToolButton* ncn = page->Commands().Button(2, "NCN");
  ASSERT_NE(ncn, nullptr);
  ncn->value = before ? 1 : 0;
  page->Commands().ButtonClick(2, "NCN");
  QApplication::processEvents();
  EXPECT_NE(Program().flags.completionOptions[0], before);
  ASSERT_EQ(model->rowCount(), 20);
  EXPECT_EQ(model->index(3, 1).data().toString().toStdString(), "20");

  // The report is dated as every text output of the program is.
  page->Commands().ButtonMenuClick(2, "SCBPL");
  QApplication::processEvents();
  EXPECT_EQ(frmGeneralPrint().ReportText().find("\r\n"),
            frmGeneralPrint().ReportText().find(", " + gfTodayIsoDate() + "\r\n") + 2 + gfTodayIsoDate().size());

  // File > New (the project not saved): no board is current, and the list shows no figures of
  // the board that is gone.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  w.MainBars().EntryAction("mnuFixture(0)")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(CurrentSession().CurrentBoard());
  ASSERT_EQ(model->rowCount(), 20);
  for (int row = 0; row < 20; ++row) {
    EXPECT_EQ(model->index(row, 1).data().toString().toStdString(), "") << row;
    EXPECT_EQ(model->index(row, 2).data().toString().toStdString(), "") << row;
  }
  EXPECT_EQ(model->index(0, 0).data().toString().toStdString(), "All Nets");
}

// The board tree's node of the probes whose key ends in the kind (main set, not alternates).
const platform::TreeNode* FindMainProbesNode(const platform::TreeView& tree, const std::string& kind) {
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().begin(), tree.TopNodes().end());
  const std::string ending = "POS|" + kind;
  while (!stack.empty()) {
    const platform::TreeNode* node = stack.back();
    stack.pop_back();
    const std::string& key = node->Key();
    if (key.size() >= ending.size() && key.compare(key.size() - ending.size(), ending.size(), ending) == 0)
      return node;
    stack.insert(stack.end(), node->Children().begin(), node->Children().end());
  }
  return nullptr;
}

// Edit > Probes > Move All > "Flip Probe Sides": the board tree's "Top" and "Bottom" nodes show
// the new counts, and the open "Bottom" list is filled anew with the flipped probes.
TEST_F(ProbesEditMenuQtTest, FlipProbeSidesShowsTheNewSideCountsInTheBoardTree) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto set = gfGetFixture(board.get(), "MFK|");
  auto top = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(set && top);
  for (int32_t i = 1; i <= 10; ++i)
    set->TPAdd(100 + i, "", top->PadX(i), top->PadY(i), qsb::qviSides::qvTop, 0.05f);
  CurrentMyFixture().UpdateProbeCounts();
  platform::TreeView* tree = ProjectTree(trees::kCircuitBoard);
  ASSERT_NE(tree, nullptr);
  const platform::TreeNode* topNode = FindMainProbesNode(*tree, "TPT|");
  const platform::TreeNode* bottomNode = FindMainProbesNode(*tree, "TPB|");
  ASSERT_TRUE(topNode && bottomNode);
  const std::string topKey = topNode->Key(), bottomKey = bottomNode->Key();
  ASSERT_EQ(topNode->Text(), "Top: 10");
  ASSERT_EQ(bottomNode->Text(), "Bottom: 0");
  tree->UserExpand(bottomKey);
  QApplication::processEvents();
  const auto listed = [&](const std::string& key) {
    size_t n = 0;
    for (const platform::TreeNode* child : tree->Find(key)->Children())
      if (child->Tag() == "PO|") ++n;
    return n;
  };
  ASSERT_EQ(listed(bottomKey), 0u);

  QAction* flip = w.MainBars().EntryAction("mnuMoveAllProbes(5)");
  ASSERT_NE(flip, nullptr);
  ASSERT_TRUE(flip->isEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  flip->trigger();
  QApplication::processEvents();
  EXPECT_EQ(messages->Last().text, "Changed sides of 10 probes.");
  EXPECT_EQ(tree->Find(topKey)->Text(), "Top: 0");
  EXPECT_EQ(tree->Find(bottomKey)->Text(), "Bottom: 10");
  EXPECT_TRUE(tree->Find(bottomKey)->Expanded());
  EXPECT_EQ(listed(bottomKey), 10u);
}

}  // namespace
}  // namespace qx::test
