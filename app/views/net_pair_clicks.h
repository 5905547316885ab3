#pragma once
// Clicks on the net pair nodes of the tester tree: the "Net Pairs" group adds a pair, a pair node
// removes it, its "Wiring: " node sets twisted pair or coax and its "Connect: " node the wire mode
// stored in the pair's test.
#include <cstdint>
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class NetTest;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// The test of a pair node's text "net1:net2" (held by net 1, under either key form); none when a
// net is missing.
std::shared_ptr<qsb::NetTest> gfGetNetPairNetTest(qsb::CircuitBoard& board,
                                                  const platform::TreeNode& pairNode);
// True when the node was a net pair group, pair, wiring or connect node (right button acts).
bool gfNetPairNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board,
                        int32_t button);

}  // namespace qx
