// The project trees' click dispatch: by the tree the node's key names ("BDTK|", "FXTK|", "CBTK|",
// "TSTK|" in that order, the item click for any other), then by the node's kind, on the board the
// node belongs to. It lives with the pop-up menus it opens (the menu window).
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
#include "app/views/hidden_parts_menu.h"
#include "app/views/net_attribute_menus.h"
#include "app/views/net_pair_clicks.h"
#include "app/views/power_supply_clicks.h"
#include "app/views/probe_view_menu.h"
#include "app/tree/tooling_hole_nodes.h"
#include "app/views/tooling_hole_clicks.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "app/fixture/board_keepouts.h"
#include "app/model/board_keepout_ops.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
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

// A test point node: the right button asks "Edit TP On Node" (1 renumber, 2 rename, 4 delete,
// 0 none); then the board's test point click, and the views redrawn unless the click cancelled.
void TestPointNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board,
                        int32_t button) {
  RunTPOnNodeMenu(node, static_cast<int16_t>(button));
  TreeClickState().glLastTPIndex = board.NodeClickTestPoint(tree, node, button);
  if (Program().flags.treeTPMenuCommand >= 0) MainWindow().RedrawViewPorts();
}

// The tester tree: power supplies, GP relays, net pairs, TestJet sites, families, clock types and
// the net class menus; the rest as item clicks.
void TesterTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                         int32_t button) {
  const std::string kind = gfGetNodeKind(node);
  const bool right = button == 2;
  if (kind == "TSTR|") {
    if (right) TreeClicks().PopupToolsMenu(3);
    return;
  }
  if (ClickTextHolds(kind, "PI|") || ClickTextHolds(kind, "IMP|")) return;
  if (board && gfPowerOrRelayNodeClick(tree, node, *board, button)) return;
  if (ClickTextHolds(kind, "FMS|")) {
    if (right) TreeClicks().ShowForm("frmFamilies");
    return;
  }
  if (ClickTextHolds(kind, "FMN|")) {
    if (right && board) gsNetFamilyNodeClick(tree, node, *board);
    return;
  }
  if (kind == "CTK|") {
    if (right && board) TreeClicks().RunClockTypeMenu(*board, tree, node);
    return;
  }
  if (ClickTextHolds(kind, "TJ|")) return gsTestJetNodeClick(tree, node, button);
  if (board && gfNetPairNodeClick(tree, node, *board, button)) return;
  if (kind == "NCFXD|") {
    RunNetClassMenu(true);
    return;
  }
  if (kind == "NCGND|") {
    RunNetClassMenu(false);
    return;
  }
  gsTreeItemNodeClick(tree, node, board, button);
}

// A board keep-out node: it alone is selected among the product's keep-outs; the right button
// deletes the selected keep-out or all of its side.
void BoardKeepOutNodeClick(const platform::TreeNode& node, qsb::CircuitBoard& cb, int32_t button) {
  gsUnselectAllKeepOuts();
  gfSelectNodeKeepOuts(&node, &cb);
  const int32_t side = gfGetSideFromNodeKey(node.Key());
  if (button == 2) {
    MenuChoices().gMenuChoice = -1;
    MenuForm().Popup("CircuitBoardKeepOutMenu");
    constexpr int32_t kProbeKeepOuts = static_cast<int32_t>(qsb::qviKeepoutType::qvKOProbes);
    if (MenuChoices().gMenuChoice == 0) gfDeleteSelectedKeepOuts(&cb, true, kProbeKeepOuts);
    if (MenuChoices().gMenuChoice == 2) gfDeleteKeepOutsOnSide(&cb, kProbeKeepOuts, side, true);
  }
  MainWindow().RedrawViewPorts();
}

// The board definition tree: the device library follows a left click; a board node's left click
// makes the board current, the datum node points the view at the board datum, parts and pins act
// as in the other trees.
void BoardDefinitionNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                              int32_t button) {
  const std::string kind = gfGetNodeKind(node);
  const bool right = button == 2;
  if (button == 1 && node.Key().find("DV|") != std::string::npos && TreeClicks().FormVisible("frmDevice"))
    TreeClicks().ShowDeviceOfNode(node, false);
  qsb::CircuitBoard* cb = board ? board->CB.get() : nullptr;
  if (kind == "BRDDEF|") {
    if (right) TreeClicks().PopupToolsMenu(2);
  } else if (ClickTextHolds(kind, "KOSC|")) {
    gbKeepOutOnBoard() = true;
    if (right) TreeClicks().PopupPlatesMenu("EditKeepOuts");
  } else if (kind == "KO|") {
    if (cb) BoardKeepOutNodeClick(node, *cb, button);
  } else if (ClickTextHolds(kind, "PART|")) {
    gsPartNodeClick(board, node, button == 1 ? 1 : 2);
  } else if (ClickTextHolds(kind, "PI|")) {
    if (board) board->NodeClickPin(node, node.Text(), button, MainView());
  } else if (kind == "TLHS|") {
    if (right) MenuForm().Popup("EditCBToolingMenu");
  } else if (kind == "TLH|") {
    gsToolingHoleNodeClick(tree, node, button);
    gsColorCBToolingNodes();  // also when the hole does not resolve
  } else if (kind == "CBD|") {
    if (cb) MainWindow().SetViewArrow(cb->XDatum(), cb->YDatum(), static_cast<int32_t>(MainView().Side()), true);
  } else if (kind == "DVS|") {
  } else if (kind == "DV|") {
    if (right) {
      // Opened for this device: shown even with "Track Parts" off.
      TreeClicks().ShowForm("frmDevice");
      TreeClicks().ShowDeviceOfNode(node, true);
    }
  } else if (ClickTagBegins(kind, "CB|")) {
    if (!cb) return;
    // The left button makes the board current; the others open its pop-up for that board.
    if (button == 1) {
      gsMakeNodeBoardCurrent(node);
      TreeClicks().RedrawAll();
    } else {
      gsCBNodeClick(tree, node, *cb, button);
    }
  } else {
    gsTreeItemNodeClick(tree, node, board, button);
  }
}

void DispatchTreeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) {
  auto board = gfGetNodeBoardObject(node);
  // A click anywhere but on the board outline ends the outline's vertex selection.
  auto& outline = TreeClickState().selectedOutline;
  if (outline && !platform::ContainsNoCase(node.Key(), "BO|")) gsSelectPolyGonVertices(outline.get(), false);
  const std::string& key = node.Key();
  if (key.find("BDTK|") != std::string::npos) return BoardDefinitionNodeClick(tree, node, board.get(), button);
  if (key.find("FXTK|") != std::string::npos) return gsFixtureNodeClick(tree, node, button);
  if (key.find("CBTK|") != std::string::npos) return gsBoardDataNodeClick(tree, node, board.get(), button);
  if (key.find("TSTK|") != std::string::npos) return TesterTreeNodeClick(tree, node, board.get(), button);
  gsTreeItemNodeClick(tree, node, board.get(), button);
}

const bool kTreeClickHookSet = [] {
  TreeNodeClickHook() = DispatchTreeClick;
  return true;
}();

}  // namespace

void gsTesterNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                       clsMyCircuitBoard* board) {
  TesterTreeNodeClick(tree, node, board, button);
}

void gsBoardDataNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                          int32_t button) {
  const std::string tag = node.Tag();
  const std::string& key = node.Key();
  if (ClickTagBegins(tag, "CB|")) {
    if (board && board->CB) gsCBNodeClick(tree, node, *board->CB, button);
    TreeClicks().RedrawAll();
    return;
  }
  if (board && button == 2 && ClickTextHolds(tag, "HPSK|")) return RunHiddenPartsMenu(board->CB.get());
  if (ClickTagBegins(tag, "NT|")) return gsNodeClickNet(tree, node, button, board);
  if (ClickTextHolds(tag, "TPAD|") || ClickTextHolds(tag, "BPAD|")) return gsNodeClickPad(tree, node, button);
  if (ClickTextHolds(tag, "PART|")) return gsPartNodeClick(board, node, button);
  // A probes-on-side node is never taken for a test point.
  if (tag.find("POS|") != std::string::npos) {
    if (button == 2) TreeClicks().PopupToolsMenu(4);
    return;
  }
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
  if (ClickTextHolds(tag, "Tip") || ClickTextHolds(tag, "MovedFrom|") || ClickTextHolds(tag, "Nail|"))
    return gsTreeItemNodeClick(tree, node, board, button);
  if (tag == "PB|") {
    if (button != 2) return;
    MenuChoices().gCollapseCBChosen = false;
    MenuForm().Popup("CollapseCBMenu");
    if (MenuChoices().gCollapseCBChosen) gsCollapseNodesByTag(tree, "CB|");
    return;
  }
  if (ClickTextHolds(key, "Nets|")) return gsNetsNodeClick(tree, node, board, button);
  if (ClickTextHolds(key, "WIR|")) return platform::CurrentDesktop().Beep();
  gsTreeItemNodeClick(tree, node, board, button);
}

}  // namespace qx
