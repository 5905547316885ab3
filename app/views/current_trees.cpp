/*
 * Rebuilds the part tree and the net tree from up to two items, which may lie on different boards.
 * Both builders count the boards, put the items in compare order, empty the tree and add an
 * expanded node for each item given. Completion colours come first and the compare's marks last,
 * because the marks have to replace the colours. The compare state is shared with the rest of the
 * program and is only read here.
 */
#include "app/views/current_trees.h"

#include <utility>

#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_state.h"
#include "app/base/tree_nodes.h"
#include "app/probes/completion.h"
#include "app/tree/board_group_nodes.h"
#include "app/tree/project_tree.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The product's board count, or 0 without a current product.
int32_t CurrentTreesBoardCount() {
  MainViews* views = gfMainViews();
  auto product = views ? views->CurrentProduct() : nullptr;
  // A product without boards also gives 0, and both builders then return before they clear
  // anything, so the old tree stays.
  return product ? product->CircuitBoards().Count() : 0;
}

// Two items of a comparison: the first board's first.
template <typename Item>
void CurrentTreesOrder(Item*& first, Item*& second) {
  auto board2 = gCompareState().CompareCB2.lock();
  // The pointers are references, so the caller's own order changes for its loop and its marks.
  // Items on boards B and A, with B as the second compare board, become A and B. A compare board
  // that is gone leaves the order alone.
  if (first && second && board2 && first->CircuitBoard() == board2.get()) std::swap(first, second);
}

// Whether the item lies on a board of the compare that ran: its trees then show the compare's
// marks instead of the completion colours.
template <typename Item>
bool CurrentTreesCompared(const Item* first, const Item* second) {
  const CompareState& state = gCompareState();
  if (!state.CompareRunDone) return false;
  const auto board1 = state.CompareCB1.lock(), board2 = state.CompareCB2.lock();
  for (const Item* item : {first, second}) {
    const qsb::CircuitBoard* board = item ? item->CircuitBoard() : nullptr;
    // Testing board first keeps an item without a board from matching a compare board that is
    // gone, where both pointers are null. One item on either board is enough.
    if (board && (board == board1.get() || board == board2.get())) return true;
  }
  return false;
}

}  // namespace

void psSetPartTreeView(platform::TreeView& tree, qsb::Part* part1, qsb::Part* part2) {
  const int32_t boards = CurrentTreesBoardCount();
  if (boards == 0) return;
  CurrentTreesOrder(part1, part2);
  gsClearTree(tree);
  for (qsb::Part* part : {part1, part2}) {
    if (!part) continue;
    const platform::TreeNode* node = gfAddPartNode(tree, *part, "CP|", 0, boards > 1);
    if (!node) continue;
    const std::string key = node->Key();
    // The part's status is worked out from its node, so the colour can only follow the adding. A
    // net's status needs no node and is passed in when its node is added.
    tree.SetColor(key, gfGetCompletionColor(gfGetPartCompletionStatus(node, *part), true));
    tree.SetExpanded(key, true);
  }
  if (CurrentTreesCompared(part1, part2)) gsMarkPartTreeChanges(tree, part1, part2);
}

void psSetNetTreeView(platform::TreeView& tree, qsb::Net* net1, qsb::Net* net2) {
  const int32_t boards = CurrentTreesBoardCount();
  if (boards == 0) return;
  CurrentTreesOrder(net1, net2);
  // Hidden while it is rebuilt; shown again as it was on every way out.
  struct KeepVisibility {
    platform::TreeView& tree;
    const bool visible;
    ~KeepVisibility() { tree.SetVisible(visible); }
  } keep{tree, tree.Visible()};
  if (keep.visible) tree.SetVisible(false);
  tree.Clear();
  for (qsb::Net* net : {net1, net2}) {
    if (!net) continue;
    bool added = false;
    const int32_t color = gfGetCompletionColor(gfGetNetCompletionStatus(net), true);
    if (const platform::TreeNode* node = gfAddNetNode(tree, *net, "", color, added, boards > 1))
      tree.SetExpanded(node->Key(), true);
  }
  if (net1 && net2 && net1->CircuitBoard()) {
    if (const platform::TreeNode* node = gfAddPartsOnBothNetsNode(tree, nullptr, *net1->CircuitBoard())) {
      // The key is copied before the node is filled, so the expanding below does not depend on the
      // node pointer.
      const std::string key = node->Key();
      gsExpandPartsOnBothNetsNode(tree, *node, *net1->CircuitBoard());
      tree.SetExpanded(key, true);
    }
  }
  if (CurrentTreesCompared(net1, net2)) gsMarkNetTreeChanges(tree, net1, net2);
}

}  // namespace qx
