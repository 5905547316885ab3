#pragma once
// The "Tooling" nodes of the board definition and board data trees: their completion colour and
// the deletion of a tooling hole from its node, after which the lists are numbered again.
#include <cstdint>

namespace qsb {
class CircuitBoard;
}
namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

// Every "Tooling" node ("TLHS|") of the board definition and board data trees coloured by the
// tooling of its own board: complete while its tooling drill holds a hole, else incomplete.
void gsColorCBToolingNodes();
// The hole number after "TLH|" in the node's key; 0 when there is none.
int32_t gfGetToolingHoleNumber(const platform::TreeNode& node);
// Deletes the node's hole from its board's tooling drill, rebuilds the expanded "Tooling" lists
// of that board in both trees and recolours them. False when the node names no hole.
bool gfDeleteToolingHoleOfNode(const platform::TreeNode& node);
// The expanded "Tooling" lists of the board in both trees made again after its tooling holes
// changed, and every "Tooling" node recoloured.
void gsRefreshToolingHoleNodes(qsb::CircuitBoard* board);
// Every "Tooling" node of the board definition tree collapsed and expanded again, so that each
// lists the holes of its board as they are now.
void gsReExpandToolingHolesNode();

}  // namespace qx
