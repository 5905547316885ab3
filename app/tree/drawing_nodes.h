#pragma once
// The "Drawings" branch of a product node in the fixture tree: one node per overlay drawing of
// the current product, with a "Layers" node listing the drawing's layers, filled when expanded,
// and the look-up of a node's drawing and layer from its key.
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qsb {
class Drawing;
class DrawingLayer;
}  // namespace qsb

namespace qx {

// The Drawings node (key product key + "DWSK|") with its placeholder child.
void gsAddDrawingsNode(platform::TreeView& tree, const platform::TreeNode& productNode);
void gsExpandDrawingsNode(platform::TreeView& tree, const platform::TreeNode& node);
// The drawing's node and its Layers node (with a placeholder); the Layers node, or null when the
// drawing's node is there already.
const platform::TreeNode* gfAddDrawingNode(platform::TreeView& tree, const platform::TreeNode& drawingsNode,
                                           const qsb::Drawing& drawing);
void gsExpandFixtureDrawingLayersNode(platform::TreeView& tree, const platform::TreeNode& node);
const platform::TreeNode* gfAddFixtureDrawingLayerNode(platform::TreeView& tree, const platform::TreeNode& layersNode,
                                                const qsb::DrawingLayer& layer);
// The drawing of the current product a node's key names (after its last "DWK" field); null when none.
std::shared_ptr<qsb::Drawing> gfGetNodeDrawing(const platform::TreeNode& node);
std::shared_ptr<qsb::DrawingLayer> gfGetNodeDrawingLayer(const platform::TreeNode& node, qsb::Drawing& drawing);

}  // namespace qx
