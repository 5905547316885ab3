// The project tree's net attribute menus: clock type, ground and power class, power supply.
#pragma once

#include <cstdint>

namespace qsb {
class Net;
}  // namespace qsb

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;

// Checks the clock type of the net's test under the current tester key ("None" without one);
// no net test is made.
void SetClockTypeMenu(qsb::Net* net);
// The clock type pop-up of a "CTK|" node: the chosen type goes to the net's test (made when
// missing) and the node reads "Type: <name>"; a dismissal changes nothing.
void RunClockTypeMenu(clsMyCircuitBoard& board, platform::TreeView& tree, const platform::TreeNode& node);
// The ground (power false) or power class menu of the tester tree: item 0 sets the current net's
// class to Ground or Fixed, item 2 shows the net class identifier window.
void RunNetClassMenu(bool power);
// The power supply menu of the "Power Supply Nets" node: item 0 defines a supply on the current
// net, item 1 asks "Delete the power supply?"; true when the deletion was confirmed.
bool RunCurrentNetPowerSupplyMenu();

}  // namespace qx
