#pragma once
// The tester branch of the project trees: a board's net class and tester group nodes, the logic
// families and part test kinds, the expansion of the branch's nodes and the board nodes of the
// board definition and tester trees.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// The six net class groups ("Fixed Nets" "NCFXD|", "Ground Nets" "NCGND|", clock, scan tap,
// critical, true no-connect), each with a placeholder; the fixed and ground groups coloured by
// the completion of their nets, the board node by the fixed status (the ground status once the
// fixed nets are complete).
void gsAddNetClassNodes(platform::TreeView& tree, const platform::TreeNode& boardNode,
                        qsb::CircuitBoard& board);
// The net class groups, then "Power Supply Nets", "Net Pairs", "Net Test Connect", "GP Relays" and
// "Part Tests", each with a placeholder.
void gsAddTesterGroupNodes(platform::TreeView& tree, const platform::TreeNode& boardNode,
                           qsb::CircuitBoard& board);
// A node per keyed family of the product ("FM|" key "|") with its six values ("Drive Hi: " ...
// "Load: "); the placeholder when none is listed.
void gsExpandFamiliesNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Product* product);
// The nine part test kinds, each with a placeholder.
void gsExpandPartTestsNode(platform::TreeView& tree, const platform::TreeNode& node);
// A node of the tester branch expanded: families and part test kinds here, the net probe types
// and the rest through the board's tester expansion (the general expander without a board).
void gsExpandTesterNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board);

// The board's node under the board definition root with its definition nodes, "Devices" and
// "Parts Without Device"; the root and the board node expanded. Nothing when the board is there.
void gsAddCBToBoardDefTree(qsb::Product* product, platform::TreeView& tree, qsb::CircuitBoard& board,
                           const platform::TreeNode& rootNode);
// The board's node under the tester root with its tester groups; expanded. Nothing when there.
void gsAddCBToTesterTree(qsb::Product* product, qsb::CircuitBoard& board, platform::TreeView& tree,
                         const platform::TreeNode& rootNode);

}  // namespace qx
