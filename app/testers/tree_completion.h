#pragma once
// Colouring the project trees by readiness: every node that stands for something with a
// completion status (part, net, net list, net pair, power supply and its values, device, plate,
// board outline, tooling holes, logic families) takes the colour of its status. The project
// update (`gsUpdateProjectCompletion`, app/model/tester_setup.h) recomputes the devices first.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Power;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// Every node kind, in tree order; a node whose objects cannot be found keeps its colour and a
// failing node is skipped. The board is that of the last "CB|" node passed (or the node's own).
void gsColorTreeNodesByCompletion(platform::TreeView& tree);
// Net-list and tester set-up nodes only (pin nodes skipped).
void gsColorNetNodesByCompletion(platform::TreeView& tree);
// The net-list and tester nodes of trees 0, 2, 4 and 3 (the device trees' walks are
// app/library/device_tree_completion.h).
void gsColorTreePinsByCompletion();

// Each colours the node and answers true when the node is of its kinds.
bool gfColorNetNode(platform::TreeView& tree, const std::string& tag, const platform::TreeNode& node,
                    clsMyCircuitBoard* board);
bool gfColorTesterNode(platform::TreeView& tree, const std::string& tag, const platform::TreeNode& node,
                       clsMyCircuitBoard* board);
bool gfColorDeviceNode(platform::TreeView& tree, const std::string& tag, const platform::TreeNode& node);
// Colours a net pair node ("NPA|" or "N2NPP|") by the completion of its two nets.
void gsColorNetPairNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& board);
// Colours the supply's value children ("PWRSUP|V", "C", "R", "I") and the node; 0 when a value is
// missing (or no supply), else 2.
int32_t gfColorPowerSupplyNode(platform::TreeView& tree, const platform::TreeNode& node, const qsb::Power* power);

}  // namespace qx
