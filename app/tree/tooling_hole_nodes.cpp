/*
 * Colours, rebuilds and re-expands the "Tooling" nodes and deletes a tooling hole from its node.
 * Everything starts from the keys of the "TLHS|" nodes, gathered by walking the trees from their
 * top nodes. A deletion changes the drill first, then rebuilds the open lists of that board and
 * recolours all tooling nodes.
 */
#include "app/tree/tooling_hole_nodes.h"

#include <string>
#include <vector>

#include "app/base/project_trees.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/completion.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_expand.h"
#include "boardlib/layers/drill.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Walks the whole subtree, parent before children; the tag and not the key decides what counts as
// a tooling node.
void CollectToolingNodeKeys(const platform::TreeNode& node, std::vector<std::string>& keys) {
  if (node.Tag() == "TLHS|") keys.push_back(node.Key());
  for (const auto* child : node.Children()) CollectToolingNodeKeys(*child, keys);
}

// The keys of the "Tooling" nodes of the board definition and board data trees, with their tree.
std::vector<std::pair<platform::TreeView*, std::string>> ToolingNodeKeys() {
  // Keys are collected instead of node pointers, because callers change the trees while they go
  // through the result.
  std::vector<std::pair<platform::TreeView*, std::string>> found;
  for (int index : {trees::kCBDef, trees::kCircuitBoard}) {
    platform::TreeView* tree = ProjectTree(index);
    if (!tree) continue;
    std::vector<std::string> keys;
    for (const auto* top : tree->TopNodes()) CollectToolingNodeKeys(*top, keys);
    for (auto& key : keys) found.emplace_back(tree, std::move(key));
  }
  return found;
}

}  // namespace

void gsColorCBToolingNodes() {
  for (const auto& [tree, key] : ToolingNodeKeys()) {
    const auto* node = tree->Find(key);
    auto board = node ? gfGetNodeBoardObject(*node) : nullptr;
    auto drill = board ? gfGetToolingDrill(board->CB.get()) : nullptr;
    // There is no partial state: one hole gives 2, while no hole, no drill or no board gives 0.
    const int32_t status = drill && drill->DrillCount() > 0 ? 2 : 0;
    tree->SetColor(key, gfGetCompletionColor(status, true));
  }
}

int32_t gfGetToolingHoleNumber(const platform::TreeNode& node) {
  const std::string& key = node.Key();
  // Takes the last "TLH|" in the key; "TLHS|" does not match, as its bar comes after the S. For a
  // key ending in "TLHS|TLH|12|" the digits are "12" and the result is 12. Without a closing bar
  // the rest of the key is read.
  const size_t at = key.rfind("TLH|");
  if (at == std::string::npos) return 0;
  int32_t number = 0;
  const std::string digits = key.substr(at + 4, key.find('|', at + 4) - at - 4);
  return platform::TryParseInt32(digits, number) && number > 0 ? number : 0;
}

bool gfDeleteToolingHoleOfNode(const platform::TreeNode& node) {
  const int32_t index = gfGetToolingHoleNumber(node);
  auto board = gfGetNodeBoardObject(node);
  auto drill = board ? gfGetToolingDrill(board->CB.get()) : nullptr;
  // Holes count from 1 to DrillCount, so the number 0 of a key without a hole is turned away here,
  // as is a number past the end.
  if (index < 1 || !drill || index > drill->DrillCount()) return false;
  drill->DrillDelete(index);
  // Both trees list the holes by number: every list of this board is made again.
  gsRefreshToolingHoleNodes(board->CB.get());
  return true;
}

void gsRefreshToolingHoleNodes(qsb::CircuitBoard* board) {
  for (const auto& [tree, key] : ToolingNodeKeys()) {
    const auto* tooling = tree->Find(key);
    // Only open lists are rebuilt; collapsed ones keep the children they have.
    if (!tooling || !tooling->Expanded()) continue;
    auto owner = gfGetNodeBoardObject(*tooling);
    if (!owner || owner->CB.get() != board) continue;
    gsExpandToolingHolesNode(*tree, *tooling, board);
  }
  // Recolours even when no list was open, since removing the last hole turns the node from 2 to 0.
  gsColorCBToolingNodes();
}

void gsReExpandToolingHolesNode() {
  platform::TreeView* tree = ProjectTree(trees::kCBDef);
  if (!tree) return;
  // The keys are complete before the first node is re-expanded, so the walk never runs over
  // children that are being replaced.
  std::vector<std::string> keys;
  for (const auto* top : tree->TopNodes()) CollectToolingNodeKeys(*top, keys);
  for (const auto& key : keys) gsReExpandNodeByKey(*tree, key);
}

}  // namespace qx
