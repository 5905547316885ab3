/*
 * Builds the branches of a board's tree step by step, as nodes are expanded. Each node's key is
 * its parent's key with a tagged field added, so a node deep in the schematic branch still carries
 * its drawing's key, and the drawing is looked up from that text alone. A schematic node fills
 * with drawings, each drawing gets a "Layers" node holding a placeholder, and expanding that node
 * swaps the placeholder for the layers. The parts branch is emptied and rebuilt on each expansion,
 * while the schematic branch keeps its nodes and skips keys already present.
 */
#include "app/tree/board_group_nodes.h"

#include <string>
#include <vector>

#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Takes the node's first child away when it is the placeholder.
void DropGroupPlaceholder(platform::TreeView& tree, const platform::TreeNode& node) {
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
}

}  // namespace

const platform::TreeNode* gfAddPartsOnBothNetsNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                                   qsb::CircuitBoard& board) {
  // A parent keyed "A|" gives "A|PN2|"; without a parent the board's own key takes that place and
  // the node is added with an empty relative.
  const std::string key = (parent ? parent->Key() : gfBuildCBKey(board.Key())) + "PN2|";
  return tree.Add(parent ? parent->Key() : std::string(), platform::TreeRelation::Child,
                  {.key = key, .text = "Parts On Both Nets", .tag = "PN2|"});
}

void gsExpandPartsOnBothNetsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::CircuitBoard& board) {
  // The key is copied before the tree changes, so the later steps find the node by key and do not
  // lean on the reference passed in.
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  // Only two current nets name a pair: an entry of 0 would match every part.
  auto nets = board.Nets();
  auto first = nets ? nets->Current(qsb::qviWhichNet::qvNet1) : nullptr;
  auto second = nets ? nets->Current(qsb::qviWhichNet::qvNet2) : nullptr;
  if (first && second && board.Parts()) {
    const std::vector<int32_t> ids = {first->ID(), second->ID()};
    for (const auto& part : *board.Parts())
      if (part && part->OnNets(ids, static_cast<int32_t>(ids.size())))
        gfAddPartNode(tree, *part, key, 0, false);
  }
  // With no part listed, the placeholder goes back in, so the node can be expanded again once
  // other nets are current.
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
}

void gsExpandSchematicNodes(platform::TreeView& tree, const platform::TreeNode& node,
                            qsb::CircuitBoard* board) {
  if (node.Tag() == "SKM|") {
    gsExpandSchematicNode(tree, node, board);
  } else if (node.Tag() == "SELKS|") {
    gsExpandDrawingLayersNode(tree, node, board);
  }
}

void gsExpandSchematicNode(platform::TreeView& tree, const platform::TreeNode& node,
                           qsb::CircuitBoard* board) {
  if (!board || !board->pfHasDrawings()) return;
  auto drawings = board->Drawings();
  // These early returns come before the placeholder is dropped, so a node with nothing to list yet
  // keeps it and can be tried again.
  if (!drawings || drawings->Count() == 0) return;
  const std::string key = node.Key();
  DropGroupPlaceholder(tree, node);
  // Drawings are numbered from 1. The parent is looked up again by key on each pass because the
  // tree has grown since the last one.
  for (int32_t i = 1; i <= drawings->Count(); ++i) {
    auto drawing = drawings->Item(i);
    const platform::TreeNode* parent = tree.Find(key);
    if (drawing && parent && drawing->DrawingType() == qsb::qviDrawingType::qvDTSchematic)
      gfAddSchematicDrawingNode(tree, *parent, *drawing);
  }
}

const platform::TreeNode* gfAddSchematicDrawingNode(platform::TreeView& tree,
                                                    const platform::TreeNode& parent,
                                                    const qsb::Drawing& drawing) {
  // A drawing keyed "7" gives "SEK|7", and one already keyed "SEK|7" is used unchanged, so the tag
  // is not doubled.
  const std::string part =
      platform::ContainsNoCase(drawing.Key(), "SEK|") ? drawing.Key() : "SEK|" + drawing.Key();
  const std::string key = parent.Key() + part;
  if (tree.Exists(key)) return nullptr;
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = key, .text = drawing.Name(), .tag = "SEK|"});
  if (!node) return nullptr;
  // Under a parent keyed "A|SKM|", drawing "7" is "A|SKM|SEK|7" and its layers node
  // "A|SKM|SEK|7|SELKS|"; the added bar ends the drawing's key before the next field.
  const auto* layers =
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "|SELKS|", .text = "Layers", .image = "SELKS|", .tag = "SELKS|"});
  gsAddPlaceholderNode(tree, layers, "");
  return layers;
}

void gsExpandDrawingLayersNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* board) {
  auto drawing = gfGetDrawingFromNode(node, board);
  if (!drawing) return;
  const std::string key = node.Key();
  DropGroupPlaceholder(tree, node);
  // The placeholder is already gone here, so a drawing without layers leaves an empty node,
  // whereas a drawing that was not found leaves the placeholder in place.
  if (!drawing->pfHasLayers()) return;
  for (const auto& layer : drawing->Layers()) {
    const platform::TreeNode* parent = tree.Find(key);
    if (layer && parent) gfAddDrawingLayerNode(tree, *parent, *layer);
  }
}

// Looks the drawing up by its key, not by the position used when the drawings are listed. An
// exception on the way also gives null, so callers need only the null test.
std::shared_ptr<qsb::Drawing> gfGetDrawingFromNode(const platform::TreeNode& node, qsb::CircuitBoard* board) {
  try {
    const std::string key = gfGetKeyPart("SEK|", node.Key(), false);
    if (key.empty() || !board || !board->pfHasDrawings()) return nullptr;
    auto drawings = board->Drawings();
    return drawings ? drawings->Item(std::string_view(key)) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

const platform::TreeNode* gfAddDrawingLayerNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                const qsb::DrawingLayer& layer) {
  const std::string key = parent.Key() + "SELK|" + layer.Key();
  if (tree.Exists(key)) return nullptr;
  return tree.Add(parent.Key(), platform::TreeRelation::Child,
                  {.key = key, .text = layer.Key(), .image = "SELK|", .tag = "SELK|"});
}

}  // namespace qx
