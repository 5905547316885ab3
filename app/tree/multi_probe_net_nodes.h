#pragma once
// The nets of a board that need more than one probe, listed under "Nets Requiring Multiple Probes".
#include <cstdint>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
}

namespace qx {

// The node's children made again: a net node (coloured by its completion) for every net whose
// test of the selected tester asks for more than one probe, whose current limit needs more than
// one, or, for a ground net, whose ground rule gives more than one; each net once. The count goes
// into the node's text; the placeholder when none. A failure ends the list, giving 0.
int32_t gfFillMultiProbeNetNodes(platform::TreeView& tree, const platform::TreeNode& node,
                                 qsb::CircuitBoard& board);

}  // namespace qx
