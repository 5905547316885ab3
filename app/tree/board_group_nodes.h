#pragma once
// Group nodes under a board: the parts on both current nets, and the schematic drawings with their
// layers, filled when they are expanded.
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Drawing;
class DrawingLayer;
}  // namespace qsb

namespace qx {

// "Parts On Both Nets" ("PN2|") under the parent, or at the top level keyed by the board.
const platform::TreeNode* gfAddPartsOnBothNetsNode(platform::TreeView& tree, const platform::TreeNode* parent,
                                                   qsb::CircuitBoard& board);
// Rebuilds the node's children: a part node per part on both of the board's current nets; none
// (the placeholder) unless both current nets are set.
void gsExpandPartsOnBothNetsNode(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::CircuitBoard& board);
// "SKM|" nodes list their schematic drawings, "SELKS|" nodes their drawing's layers; others nothing.
void gsExpandSchematicNodes(platform::TreeView& tree, const platform::TreeNode& node,
                            qsb::CircuitBoard* board);
void gsExpandSchematicNode(platform::TreeView& tree, const platform::TreeNode& node,
                           qsb::CircuitBoard* board);
// The drawing's node ("SEK|" and its key, its key alone when it holds "SEK|") with its "Layers"
// node; the "Layers" node, or null when the drawing's node was there.
const platform::TreeNode* gfAddSchematicDrawingNode(platform::TreeView& tree,
                                                    const platform::TreeNode& parent,
                                                    const qsb::Drawing& drawing);
void gsExpandDrawingLayersNode(platform::TreeView& tree, const platform::TreeNode& node,
                               qsb::CircuitBoard* board);
// The board's drawing of the key's last "SEK|" field; null.
std::shared_ptr<qsb::Drawing> gfGetDrawingFromNode(const platform::TreeNode& node, qsb::CircuitBoard* board);
// A layer node ("SELK|" and the layer's key); null when it was there.
const platform::TreeNode* gfAddDrawingLayerNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                const qsb::DrawingLayer& layer);

}  // namespace qx
