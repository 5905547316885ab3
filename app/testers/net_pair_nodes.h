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
class NetTest;
}

#include "app/base/tree_helpers.h"  // gfBuildPartKey

namespace qx {

class clsMyCircuitBoard;

// Adds (or finds) the group node under the parent: key parent key, "N2NPP|", the index, "|";
// Tag "N2NPP|" and the index (the caller colours it). Null when the node cannot be added.
const platform::TreeNode* gfAddN2NPPNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                         const std::string& text, const std::string& keyPart, int32_t index);
// For a group node (Tag holds "N2NPP|"): the pair tests of its two nets (named by the node text
// "net1, net2"); True when both exist.
bool gfGetN2NPPNodeNets(clsMyCircuitBoard& board, const platform::TreeNode& node,
                        std::shared_ptr<qsb::NetTest>& test1, std::shared_ptr<qsb::NetTest>& test2);
// 0 "2WIRE" 1; 1 "4WIRE" 1; 2 "4WIRE" 2; 3 "6WIRE" 1; 4 "6WIRE" 3; other indexes change nothing.
void gsGetWireModeKey(int32_t menuIndex, std::string& connect, int32_t& wires);

}  // namespace qx
