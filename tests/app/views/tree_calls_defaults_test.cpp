// The project tree's calls in the program as the subsystem list makes it: every member of the
// click calls (TreeClickCalls), of the tree event calls (ProjectTreeCalls) and the main window's
// tree rebuild reaches its owner, none the do-nothing default. The members still without an owner
// are listed with the reason; the list can only shrink.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/main_window_values.h"
#include "app/base/program_state.h"
#include "app/base/project_tree_calls.h"
#include "app/views/tree_click_calls.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using TreeCallsDefaults = ProbeModelTest;

TEST_F(TreeCallsDefaults, TheProgramsTreeCallsReachNoDefault) {
  MakeBoard();
  auto my = Load();
  ProgramSubsystems();
  ASSERT_NE(Program().window.treeCalls, nullptr);
  platform::ClearReachedDefaults();

  platform::TreeView tree;
  const platform::TreeNode& node = *tree.Add("", platform::TreeRelation::Child, {.key = "X|", .text = "x", .tag = "X|"});
  auto sheet = board->Drawings()->Add("S1", "S1");
  qsb::GCPolyGon outline;
  auto region = std::make_shared<qsb::GCPolyGon>();
  qsb::DrawingObject pins;
  TreeClickCalls& clicks = TreeClicks();
  clicks.SetCurrentPart(u1, false);
  clicks.RedrawAll();
  clicks.SetCursor(63, 2);
  clicks.SetCurrentSheet(*board, sheet);
  clicks.RunPartMenu(*u1);
  clicks.RunPlaceOnPadMenu(*my, 1, 1, 0);
  clicks.RunEditCircuitBoardMenu(*board);
  clicks.RunHiddenPartsMenu(*board);
  clicks.RunClockTypeMenu(*my, tree, node);
  clicks.ShowClockTypeWindow(nets[1], tree, "X|");
  clicks.RunLayerRegionEditMenu(*top, region);
  clicks.PopupToolsMenu(3);
  clicks.ShowForm("frmNetClass");
  clicks.FormVisible("frmNetClass");
  clicks.ShowPartTestForm(0, u1.get());
  clicks.SetPartTestEditorPart(*u1, 0);
  clicks.ListProbeTips(1, my);
  clicks.RunRevisionMenu(*product);
  clicks.RunCircuitBoardsMenu(false, "");
  clicks.PopupPlatesMenu("EditKeepOuts");
  clicks.RunGuidePinMenu(pins, 1);
  clicks.RunMovePlateMenu(0);
  clicks.PopupFiducialsMenu();
  clicks.RunDrawingNodeMenu(tree, node);
  clicks.RunOutlineMenu(outline, node);
  clicks.RunOutlineVertexMenu(outline, node);
  clicks.ShowDeviceOfNode(node, false);

  ProjectTreeCalls& events = *Program().window.treeCalls;
  events.ProbeTreeExpand(tree, node);
  events.ProbeTreeNodeClick(tree, node, 1);
  events.TreeNodeExpand(tree, node, false);
  events.TreeNodeClick(tree, node, 1);
  events.TreeNodeDoubleClick(tree, node);
  events.CompareFromTreeNode(tree, node);
  events.TesterNodeClick(tree, node, 2);
  events.SetRevisionFromNode(node);
  events.SetRevisionManagerCaption();
  events.FocusTree(3);
  events.FocusActiveView();

  MainWindow().RebuildProjectTree();

  // Every call of the trees reaches its owner.
  const std::vector<std::string> known = {};
  EXPECT_EQ(platform::ReachedDefaults(), known);
}

}  // namespace
}  // namespace qx::test
