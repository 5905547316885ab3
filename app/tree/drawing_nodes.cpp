/*
 * Builds the product's drawings branch level by level: each expand function takes the placeholder
 * out and adds the real children. A child's key is its parent's key plus a kind marker and the
 * item's own key, so the path to a node can be read back from its key. The two look-ups at the end
 * do this with gfGetKeyPart, and the layers level relies on the first of them to find its drawing.
 */
#include "app/tree/drawing_nodes.h"

#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/model/product.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/tree_view.h"

namespace qx {

void gsAddDrawingsNode(platform::TreeView& tree, const platform::TreeNode& productNode) {
  const std::string key = productNode.Key() + "DWSK|";
  const platform::TreeNode* node = tree.Find(key);
  if (!node)
    node = tree.Add(productNode.Key(), platform::TreeRelation::Child,
                    {.key = key, .text = "Drawings", .image = "DWSK|", .tag = "DWSK|"});
  gsAddPlaceholderNode(tree, node, "");
}

const platform::TreeNode* gfAddDrawingNode(platform::TreeView& tree, const platform::TreeNode& drawingsNode,
                                           const qsb::Drawing& drawing) {
  // For a drawings node "X|DWSK|" and a drawing "A" the key is "X|DWSK|DWK|A". It has no closing
  // bar, so the Layers key below supplies one: "X|DWSK|DWK|A|DLSK|".
  const std::string key = drawingsNode.Key() + "DWK|" + drawing.Key();
  if (gfNodeExists(tree, key)) return nullptr;
  if (!tree.Add(drawingsNode.Key(), platform::TreeRelation::Child,
                {.key = key, .text = drawing.Name(), .image = "DWK|", .tag = "DWK|"}))
    return nullptr;
  const platform::TreeNode* layers = tree.Add(
      key, platform::TreeRelation::Child, {.key = key + "|DLSK|", .text = "Layers", .image = "DLSK|", .tag = "DLSK|"});
  gsAddPlaceholderNode(tree, layers, "");
  return layers;
}

void gsExpandDrawingsNode(platform::TreeView& tree, const platform::TreeNode& node) {
  auto product = CurrentSession().CurrentProduct();
  // This test comes before the placeholder is removed, so a product without drawings keeps its
  // node expandable.
  if (!product || !product->pfHasDrawings() || product->Drawings()->Count() == 0) return;
  const std::string key = node.Key();
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  const platform::TreeNode* parent = tree.Find(key);
  if (!parent) return;
  // Items count from 1. The parent is found by key again for each drawing, so no node pointer is
  // held across an add.
  for (int32_t i = 1; i <= product->Drawings()->Count(); ++i)
    if (auto d = product->Drawings()->Item(i)) gfAddDrawingNode(tree, *tree.Find(key), *d);
}

const platform::TreeNode* gfAddFixtureDrawingLayerNode(platform::TreeView& tree, const platform::TreeNode& layersNode,
                                                const qsb::DrawingLayer& layer) {
  const std::string key = layersNode.Key() + "DLK|" + layer.Key();
  if (gfNodeExists(tree, key)) return nullptr;
  // A layer without a name shows its key instead.
  return tree.Add(layersNode.Key(), platform::TreeRelation::Child,
                  {.key = key, .text = layer.Name().empty() ? layer.Key() : layer.Name(), .image = "DLK|",
                   .tag = "DLK|"});
}

void gsExpandFixtureDrawingLayersNode(platform::TreeView& tree, const platform::TreeNode& node) {
  // The Layers node's key still holds the "DWK|" field of the drawing above it, which is enough to
  // find the drawing.
  auto drawing = gfGetNodeDrawing(node);
  if (!drawing) return;
  const std::string key = node.Key();
  if (!node.Children().empty()) gsRemovePlaceholderNode(tree, node.Children().front());
  if (!drawing->pfHasLayers()) return;
  for (const auto& layer : drawing->Layers())
    if (layer) gfAddFixtureDrawingLayerNode(tree, *tree.Find(key), *layer);
}

std::shared_ptr<qsb::Drawing> gfGetNodeDrawing(const platform::TreeNode& node) {
  try {
    const std::string key = gfGetKeyPart("DWK", node.Key(), false);
    auto product = CurrentSession().CurrentProduct();
    if (key.empty() || !product || !product->pfHasDrawings()) return nullptr;
    // The string_view picks the look-up by key, not the one by position used when the node is
    // expanded. Anything thrown here ends as null.
    return product->Drawings()->Item(std::string_view(key));
  } catch (...) {
    return nullptr;
  }
}

std::shared_ptr<qsb::DrawingLayer> gfGetNodeDrawingLayer(const platform::TreeNode& node, qsb::Drawing& drawing) {
  try {
    const std::string key = gfGetKeyPart("DLK", node.Key(), false);
    if (key.empty() || !drawing.pfHasLayers()) return nullptr;
    return drawing.Layers().Item(std::string_view(key));
  } catch (...) {
    return nullptr;
  }
}

}  // namespace qx
