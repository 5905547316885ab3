#pragma once
// The board outline's vertex nodes ("Start At: ", "Line To: ", "Circular Arc To: "), their refresh
// after an outline edit and the colouring of a contour, and the detail nodes of a layer with the
// cut down areas of a paste mask layer.
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class GCPolyGon;
class Layer;
class Layers;
}  // namespace qsb

namespace qx {

// The board's outline polygon as it is (none is made); null without a board or outline.
std::shared_ptr<qsb::GCPolyGon> gfGetCBOutlinePolyGonIfAny(qsb::CircuitBoard* board);
// Every outline node ("BO|") of the board in the tree gets its text again; an expanded one its
// vertex list, made again after a deletion (rebuild) or updated in place after a move.
void gsRefreshCBOutlineNode(platform::TreeView& tree, qsb::CircuitBoard& board, bool rebuild);
// The board's outline nodes refreshed in the fixture, circuit board data and board definition
// trees, in that order (those that exist); `rebuild` after vertices were deleted.
void gsRefreshCBOutlineNodes(qsb::CircuitBoard* board, bool rebuild);
// The vertex nodes beside the clicked one: blue from the clicked node up to the next "Start At",
// the others black.
void gsHighlightOutlineContourNodes(platform::TreeView& tree, const platform::TreeNode& node);
// "Type: ", "Surface: ", "Thickness: " under the layer node, and "Cut Down Areas" ("CBLRSK|", a
// placeholder) for a paste mask layer.
void gsAddLayerDetailNodes(platform::TreeView& tree, const platform::TreeNode& layerNode, qsb::Layer& layer);
// One node per region of the layer: its key and ", Thickness: " with its Tag; the placeholder for
// none.
void gsExpandLayerCutDownNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Layer& layer);
// The layer of a layer node ("CBLK|" and the layer's key) or of a child of one; null for none.
std::shared_ptr<qsb::Layer> gfGetLayerFromNode(qsb::Layers& layers, const platform::TreeNode& node);

}  // namespace qx
