#pragma once
// Clicks on power supply and GP relay nodes of the project trees: the power supply menu of a net's
// "Power: " node, the value prompts of its children, the "Power Supply Nets" menu and the
// "GP Relays" group's add prompt.
#include <cstdint>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qsb {
class CircuitBoard;
}

namespace qx {

class clsMyCircuitBoard;

// Any button on a "Power: " node ("PWRSUP|") opens "Edit Power Supply": "Add Power Supply To Net "
// and the node's net (defined on that net) when it has none, else "Delete Power Supply" (asked
// first); the node's text and values follow. A value node prompts for its value.
void gsPowerSupplyNodeClick(platform::TreeView& tree, const platform::TreeNode& node,
                            clsMyCircuitBoard& board);
// The tester tree's power and GP relay rows: True when the node was one of them.
bool gfPowerOrRelayNodeClick(platform::TreeView& tree, const platform::TreeNode& node,
                             clsMyCircuitBoard& board, int32_t button);
// A right click on a GP relay node ("GPR|"): "Edit GP Relay" pops up; "Set Reference Net" and
// "Remove GP Relay From Net" act on the node's net, and the relay list is built again. A card
// preference is stored as the choice and changes nothing.
void gsGPRelayNodeMenu(platform::TreeView& tree, const platform::TreeNode& node, qsb::CircuitBoard& board);

}  // namespace qx
