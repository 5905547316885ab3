#pragma once
// Tester set-up on nets: a power supply defined on a net, a net's general-purpose relay (its
// reference net or its removal), the TestJet plates under the tester tree and the refresh of a
// net class node.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// Asks the supply's name, voltage and current; the reference net is the board's ground net.
// "No net selected! Select a current net." without a net, "Net already has a power supply!" for
// a net that has one. The tester tree's power supply nodes are built again at the end.
void gsDefinePowerSupply(clsMyCircuitBoard& board, qsb::Net* net);
// The GP relay menu on a relay node: item 0 asks the reference net, item 3 removes the relay;
// other items, or a net without its relay, change nothing.
void gsEditGPRelay(qsb::CircuitBoard& board, const platform::TreeNode& node, int32_t menuItem);
// One child per plate of the current product that carries a TestJet drawing (no duplicates).
void gsExpandTestJetPlatesNode(platform::TreeView& tree, const platform::TreeNode& node);
// The tester tree's first "Power Supply Nets" node collapsed, its children made again and
// expanded again (its expansion lists the supplies anew).
void gsReExpandPowerSupplyNetsNode();
// Rebuilds the children of the tester tree's node of the no-connect class.
void gsReExpandNetClassNode(int32_t netClass);

}  // namespace qx
