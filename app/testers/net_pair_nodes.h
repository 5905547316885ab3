#pragma once
// Project tree nodes of net pairs and parallel-part groups: the part key of a member node, the
// group node ("N2NPP|" and the group's position), the pair tests of a group node and the wiring
// choices of the net-pair menu.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class NetTest;
}  // namespace qsb

#include "app/base/tree_helpers.h"  // gfBuildPartKey

namespace qx {

class clsMyCircuitBoard;

// Adds (or finds) the group node of a net-to-net parallel part pair under the parent: key parent
// key, "N2NPP|", net 1's name, "|", net 2's name (a "|" inside a name written "&pipe;"); text
// "net1, net2"; Tag "N2NPP|" and the group's position; image "N2NPP|"; a placeholder child for a new
// node; coloured by the pair's completion on the board. Null when the node cannot be added.
const platform::TreeNode* gfAddN2NPPNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                         qsb::CircuitBoard& board, const std::string& net1Name,
                                         const std::string& net2Name, int32_t index);
// Keeps the two nets a pair node was made for with the node (by tree and key), so that its
// status does not depend on reading net names back from its text (names may hold ",").
void gsKeepNetPairNodeNets(const platform::TreeView& tree, const std::string& key, int32_t netID1, int32_t netID2);
// Drops the kept nets of the tree's pair nodes that are no longer in it (a list made again).
void gsForgetGoneNetPairNodeNets(const platform::TreeView& tree);
// The status of a pair node ("N2NPP|" or "NPA|") from the nets kept with it; a node made
// without them is read from its text ("net1, net2").
int32_t gfGetNetPairNodeCompletion(const platform::TreeView& tree, const platform::TreeNode& node,
                                   qsb::CircuitBoard& board);
// For a group node (Tag holds "N2NPP|"): the pair tests of its two nets (named by the node text
// "net1, net2"); True when both exist.
bool gfGetN2NPPNodeNets(clsMyCircuitBoard& board, const platform::TreeNode& node,
                        std::shared_ptr<qsb::NetTest>& test1, std::shared_ptr<qsb::NetTest>& test2);
// 0 "2WIRE" 1; 1 "4WIRE" 1; 2 "4WIRE" 2; 3 "6WIRE" 1; 4 "6WIRE" 3; other indexes change nothing.
void gsGetWireModeKey(int32_t menuIndex, std::string& connect, int32_t& wires);

}  // namespace qx
