#include "app/tree/panel_board_nodes.h"


#include <string>
#include <tuple>

#include "app/base/tree_helpers.h"
#include "app/tree/drawing_nodes.h"
#include "app/base/tree_nodes.h"
#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plates.h"
#include "app/model/cb_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/tree/plate_nodes.h"
#include "app/tree/revision_nodes.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tree_expand.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

const platform::TreeNode* AddPanelBoardChild(platform::TreeView& tree, const std::string& boardKey,
                                             const char* kind, const char* text, const char* image) {
  const std::string key = boardKey + kind;
  if (const auto* found = tree.Find(key)) return found;
  return tree.Add(boardKey, platform::TreeRelation::Child,
                  {.key = key, .text = text, .image = image, .tag = kind});
}

}  // namespace

void gsAddPanelBoardNode(qsb::Product* /*product*/, qsb::CircuitBoard& board, platform::TreeView& tree,
                         const platform::TreeNode& panel) {
  const std::string panelKey = panel.Key();
  if (!panel.Children().empty()) gsRemovePlaceholderNode(tree, panel.Children().front());
  const auto* boardNode = gfAddCBNode(tree, tree.Find(panelKey), &board);
  if (!boardNode) return;
  const std::string boardKey = boardNode->Key();
  if (const auto* location = AddPanelBoardChild(tree, boardKey, "CBL|", "Location", "CBL|"))
    gsAddCBPlacementNodes(tree, *location, &board);
  for (const auto& [kind, text, image] :
       {std::tuple<const char*, const char*, const char*>{"CCBRES|", "Revisions", "Revision"},
        {"FPFK|", "Board Flex Probes", "FlexProbe"}}) {
    const auto* node = AddPanelBoardChild(tree, boardKey, kind, text, image);
    if (node && node->Children().empty()) gsAddPlaceholderNode(tree, node, "");
  }
  TreeBuildingScope building;
  tree.SetExpanded(panelKey, true);
  tree.SetExpanded(boardKey, true);
  // While building, the panel node only closes and opens again: its expander does not run.
  gsReExpandNodeByTag(tree, "CBS|");
}

void gsExpandFixtureTreeNode(platform::TreeView& tree, const platform::TreeNode& node,
                             clsMyCircuitBoard* board) {
  if (node.Tag() == "FPFK|") {
    // The node's own board, not the main window's current one.
    const std::string key = node.Key();
    const int32_t count = gfFillFlexProbeNodes(tree, node, board ? board->CB.get() : nullptr, 4, 0);
    if (const auto* filled = tree.Find(key); count == 0 && filled && filled->Children().empty())
      gsAddPlaceholderNode(tree, filled, "");
    return;
  }
  if (node.Tag() == "DWSK|") return gsExpandDrawingsNode(tree, node);
  if (node.Tag() == "DLSK|") return gsExpandFixtureDrawingLayersNode(tree, node);
  if (node.Tag() == "CCBRES|") {
    // Partners of the board the node stands under (not the main window's current board).
    qsb::CircuitBoard* cb = board ? board->CB.get() : nullptr;
    gsFillRevisionNodes(tree, node, cb ? cb->Container() : nullptr, cb);
    return;
  }
  if (node.Key().find("PLS|") != std::string::npos) {
    // A plate's keep-outs, probeable areas and guide pins are listed again on each expansion.
    const std::string& tag = node.Tag();
    if (tag != "KOS|" && tag != "PAS|" && tag != "PGPK|" && tag != "XFRF|") return;
    auto plate = gfGetPlateFromNode(node.Key());
    if (tag == "XFRF|") {
      // The plate's transfer probes, any side, by number; the placeholder stays without a set.
      if (auto set = plate ? gfGetPlateTransferFixture(plate.get()) : nullptr) {
        gsRemoveChildNodes(tree, node);
        gfFillTestPointNodes(tree, *tree.Find(node.Key()), nullptr, set.get(), 4, 0, 0, false);
      }
    } else if (!plate) {
      // A node whose plate is gone lists as a plate without drawing objects.
      const std::string key = node.Key();
      gsRemoveChildNodes(tree, node);
      if (tag == "PGPK|") tree.SetText(key, "Guide Pins (0)");
      if (const auto* emptied = tree.Find(key)) gsAddPlaceholderNode(tree, emptied, "");
    } else if (tag == "KOS|")
      gsFillPlateKeepOutNodes(tree, node, *plate);
    else if (tag == "PAS|")
      gsFillPlateAreaNodes(tree, node, *plate);
    else
      gsFillPlateGuidePinNodes(tree, node, *plate);
    return;
  }
  gsExpandTreeNodeByKey(tree, node, board, false);
}

}  // namespace qx
