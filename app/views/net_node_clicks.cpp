// The net and pad node clicks of the trees and the colours of a net's group-rule nodes: they
// show the pad rules of the current step and the completion colours, so they live above both.
#include "app/model/net_clicks.h"

#include <algorithm>
#include <vector>

#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/tree/tree_branches.h"
#include "app/views/click_current_net.h"
#include "app/views/place_on_pad_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/tree_item_clicks.h"
#include "app/views/view_helpers.h"
#include "app/base/model_lookups.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
constexpr auto kNet1 = qsb::qviWhichNet::qvNet1;
}

// A left or right click first makes the node's net current, then the right button opens the net
// menu, which therefore runs with that net already selected. The menu also opens when the node
// yields no net, with a null net passed.
void gsNodeClickNet(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button,
                    clsMyCircuitBoard* board) {
  // Keeps the looked-up board alive to the end of the function, since board is only a raw pointer
  // into it.
  std::shared_ptr<clsMyCircuitBoard> held;
  if (!board) {
    held = gfGetMyCBFromNode(node);
    board = held.get();
  }
  if (!board) return;
  auto net = board->GetMyNetFromNode(node);
  if (net && net->mhrNet && board->CB) {
    auto current = board->CB->Nets()->Current(kNet1);
    // Compares addresses: a click on the net that is already current goes to gfClickCurrentNet
    // instead of setting it again.
    if (current.get() != net->mhrNet.get())
      MainWindow().SetCurrentNet(net->mhrNet.get(), true, nullptr);
    else
      gfClickCurrentNet(MainView(), board->CB, 1);
    gsClearPadRules();  // no pad shown for a net, and the pad's arrow off
  }
  if (button == 2) MainWindow().RunEditNetMenu(net.get(), node, board, false);
}

// The tag picks the side number handed on, 1 for "TPAD|" and 2 for "BPAD|"; a node with neither
// tag is ignored.
void gsNodeClickPad(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) {
  auto board = gfGetMyCBFromNode(node);
  if (!board) return;
  if (platform::ContainsNoCase(node.Tag(), "TPAD|"))
    gsPadNodeClick(button, 1, tree, node, *board);
  else if (platform::ContainsNoCase(node.Tag(), "BPAD|"))
    gsPadNodeClick(button, 2, tree, node, *board);
  // The right button's pad pop-up runs inside gsPadNodeClick (through the tree's click calls).
}

// Walks the whole tree with an explicit stack instead of recursion. The visiting order does not
// matter, because each matching node is coloured from the net and group alone. Tags must match
// exactly here, unlike the substring tests of the pad click.
void gsColorGroupRuleNodes(clsNet* net, platform::TreeView& tree, const clsGroups* group) {
  if (!net || !group) return;
  auto currentBoard = MainView().CurrentCircuitBoard();
  // Counted on the current circuit board, with 0 when there is none.
  const int32_t netCount = currentBoard ? currentBoard->Nets()->Count() : 0;
  const auto& colors = Program().flags.completionColors;
  auto colorOf = [&](int32_t status) {
    // Keeps the index within the three colours used: status 2 takes colour 2, while -1 or 3 falls
    // back to colour 0.
    return colors[status >= 0 && status < 3 ? static_cast<size_t>(status) : 0];
  };
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().begin(), tree.TopNodes().end());
  while (!stack.empty()) {
    const auto* node = stack.back();
    stack.pop_back();
    for (const auto* c : node->Children()) stack.push_back(c);
    if (node->Tag() == "NSI|") {
      // A clsNet without its board net counts as side 0.
      const int32_t netSide = net->mhrNet ? static_cast<int32_t>(net->mhrNet->Side()) : 0;
      tree.SetColor(node->Key(), colorOf(gfGetSideCompletion(netSide, group->Side())));
    } else if (node->Tag() == "TPXS|") {
      tree.SetColor(node->Key(), colorOf(gfGetNetSideCompletion(*net, *group, netCount)));
    }
  }
}

}  // namespace qx
