#pragma once
// The net pop-up of the project trees: a right click on a net's node. On the net's Probes node
// ("TPXS|") the probe items, on its Class node ("NCL|") the class items, elsewhere "Edit Net On
// Node": place the current step's probes on the net, delete them, set its minimum probe count,
// number its probes, set its coverage, class and no-connect state.
namespace platform {
class TreeNode;
}

namespace qx {

class clsMyCircuitBoard;
class clsNet;

// Nothing without a net; `node` may be null.
// The handlers of the net menu's rows that act at once ("Edit Net On Node", "Find Pads On Net").
void gsInstallEditNetHandlers();
void RunEditNetMenu(clsNet* net, const platform::TreeNode* node, clsMyCircuitBoard* board, bool noProbe);

}  // namespace qx
