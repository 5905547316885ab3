// The project trees' click dispatch: by the tree the node's key names, then by the node's kind,
// on the board the node belongs to. It lives with the pop-up menus it opens (the menu window).
#include <memory>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_clicks.h"
#include "app/tree/testjet_nodes.h"
#include "app/tree/tree_expand.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/fixture_tree_clicks.h"
#include "app/views/net_pair_clicks.h"
#include "app/views/power_supply_clicks.h"
#include "app/views/tooling_hole_clicks.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_compare.h"
#include "platform/ui/desktop.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

bool ClickTagBegins(const std::string& tag, const char* what) {
  const std::string_view w(what);
  return tag.size() >= w.size() && platform::EqualsNoCase(std::string_view(tag).substr(0, w.size()), w);
}
bool ClickTextHolds(const std::string& text, const char* what) {
  return platform::ContainsNoCase(text, what);
}

// A test point node: the right button asks "Edit TP On Node" (the choice for the test point
// click: 1 renumber, 2 rename, 4 delete, 0 none); then the board's test point click.
void TestPointNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board,
                        int32_t button) {
  auto& flags = Program().flags;
  flags.treeTPMenuCommand = 0;
  if (button == 2) {
    MenuChoices().gEditTPChoice = 0;
    MenuForm().Popup("EditTPOnNodeMenu");
    flags.treeTPMenuCommand = MenuChoices().gEditTPChoice;
  }
  board.NodeClickTestPoint(tree, node, button);
  if (flags.treeTPMenuCommand >= 0) MainWindow().RedrawViewPorts();
}

// The circuit board data tree: nets, pads, test points, pins and pads of collections; a wiring
// node beeps.
void BoardDataNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                        int32_t button) {
  const std::string tag = node.Tag();
  const std::string key = node.Key();
  if (ClickTagBegins(tag, "CB|")) return;
  if (board && key.find("PWRSUP|") != std::string::npos) return gsPowerSupplyNodeClick(tree, node, *board);
  if (board && ClickTextHolds(tag, "LINPS|")) {
    gfNetPairNodeClick(tree, node, *board, button);
    return;
  }
  if (ClickTagBegins(tag, "NT|")) return gsNodeClickNet(tree, node, button, board);
  if (ClickTextHolds(tag, "TPAD|") || ClickTextHolds(tag, "BPAD|")) return gsNodeClickPad(tree, node, button);
  if (ClickTextHolds(tag, "PART|")) return;
  if (tag.find("POS|") != std::string::npos) return;
  if (ClickTextHolds(tag, "PO|")) {
    if (board) TestPointNodeClick(tree, node, *board, button);
    return;
  }
  if (ClickTextHolds(tag, "PI|")) {
    if (board) board->NodeClickPin(node, node.Text(), button, MainView());
    return;
  }
  if (ClickTextHolds(tag, "PadInCol|")) {
    if (board) board->NodeClickPadInCol(key, button);
    return;
  }
  if (tag != "PB|" && !ClickTextHolds(key, "Nets|") && ClickTextHolds(key, "WIR|"))
    platform::CurrentDesktop().Beep();
}

// The tester tree: power supplies, GP relays, net pairs, TestJet sites and the net class menus.
void TesterTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                         int32_t button) {
  const std::string kind = node.Tag().empty() ? gfGetNodeKeyTail(node.Key()) : node.Tag();
  if (ClickTextHolds(kind, "PI|") || ClickTextHolds(kind, "IMP|")) return;
  if (board && gfPowerOrRelayNodeClick(tree, node, *board, button)) return;
  if (ClickTextHolds(kind, "TJ|")) return gsTestJetNodeClick(tree, node, button);
  if (board && gfNetPairNodeClick(tree, node, *board, button)) return;
  if (kind == "NCFXD|") MenuForm().Popup("NetClassPowerMenu");
  if (kind == "NCGND|") MenuForm().Popup("NetClassGroundMenu");
}

// The board definition tree: a board node's left click makes the board current, the datum node
// points the view at the board datum.
void BoardDefinitionNodeClick(const platform::TreeNode& node, clsMyCircuitBoard* board, int32_t button) {
  const std::string& tag = node.Tag();
  if (ClickTagBegins(tag, "CB|")) {
    if (button == 1) gsMakeNodeBoardCurrent(node);
    if (button == 2) gsRunBoardNodeMenu(node);
    return;
  }
  if (tag == "CBD|" && board && board->CB) MainWindow().SetViewArrow(board->CB->XDatum(), board->CB->YDatum(), 3, true);
}

void DispatchTreeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) {
  if (node.Tag() == "TLH|") return gsToolingHoleNodeClick(tree, node, button);
  auto board = gfGetNodeBoardObject(node);
  if (node.Key().find("FXTK|") != std::string::npos) return gsFixtureNodeClick(tree, node, button);
  if (node.Key().find("BDTK|") != std::string::npos) return BoardDefinitionNodeClick(node, board.get(), button);
  if (node.Key().find("CBTK|") != std::string::npos) BoardDataNodeClick(tree, node, board.get(), button);
  if (node.Key().find("TSTK|") != std::string::npos) TesterTreeNodeClick(tree, node, board.get(), button);
}

const bool kTreeClickHookSet = [] {
  TreeNodeClickHook() = DispatchTreeClick;
  return true;
}();

}  // namespace

}  // namespace qx
