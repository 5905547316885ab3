/*
 * Finds the part a TestJet node stands for and makes it the current part on a left click. The
 * lookup goes from the session's current product to the board named in the node's key and then to
 * the part named by the node's text.
 */
#include "app/tree/testjet_nodes.h"

#include <string>

#include "app/model/fixture_state.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"

namespace qx {

std::shared_ptr<qsb::Part> gfGetPartFromTestJetNode(const platform::TreeNode* node) {
  auto product = CurrentSession().CurrentProduct();
  if (!node || !product || node->Text().empty()) return nullptr;
  // The element's position after "TJ|" names no part; its tag, the node's text, does.
  const std::string boardKey = gfGetKeyPart("CB|", node->Key(), false);
  // Boards count from 1, so a key without a "CB|" field falls back to the product's first board.
  auto board = boardKey.empty() ? product->CircuitBoards().Item(1)
                                : product->CircuitBoards().Item(std::string_view(boardKey));
  auto parts = board ? board->Parts() : nullptr;
  return parts ? parts->Item(std::string_view(node->Text())) : nullptr;
}

void gsTestJetNodeClick(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button) {
  // Other buttons leave the current part alone, and so does a left click on a node whose part is
  // not found.
  if (button != 1) return;
  auto part = gfGetPartFromTestJetNode(&node);
  if (part) FixtureArea().calls.setCurrentPart(part, true);
}

}  // namespace qx
