#pragma once
// The main window's current net and the clicks on net and pad nodes of the project trees; the
// look-ups between the model's nets and the program's net objects; net-name widths.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
class Part;
class Product;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsNet;
class clsGroups;

// Net 1 of the board the main view shows; none when it shows no board or the board has none.
std::shared_ptr<qsb::Net> gfGetCurrentNet();
// The name of the board's current net 1; "" without a board or a current net.
std::string gfGetCurrentNetName(qsb::CircuitBoard* board);
// Looks the name up among the board's nets; when found the name becomes the net's own and the
// answer is True, otherwise "Can't find net '<name>'!" is shown.
bool gfLookUpNetName(qsb::CircuitBoard* board, std::string& netName);
// A click on a net node: the node's net becomes current; clicking the current net's node clicks
// the main window on the net's next pad of the side shown (gfClickCurrentNet). A right click
// opens the net menu (also without a net).
void gsNodeClickNet(platform::TreeView& tree, const platform::TreeNode& node, int32_t button,
                    clsMyCircuitBoard* board);
// A click on a pad node ("TPAD|" top before "BPAD|" bottom in its Tag).
void gsNodeClickPad(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
// Makes the net of the ID the current net unless it already is.
void gsSetCurrentNetByID(qsb::CircuitBoard* board, int32_t netID);
// Every board of the product highlights its current net on all layers (allLayers) or on its own
// layers; the current net is given again so that the highlight is drawn anew.
void gsSetNetsHighlightAllLayers(qsb::Product* product, bool allLayers);
// The program's net object of a model net, or of the net on a part's pin (1-based); none.
std::shared_ptr<clsNet> gfGetMyNet(qsb::Net* net);
std::shared_ptr<clsNet> gfGetMyNetOfPin(qsb::Part* part, int32_t pinIndex);
// Colours the placement panel's group rule nodes for the net: "NSI|" (side rule) and "TPXS|"
// (probe-count rule) by completion; other nodes keep their colour.
void gsColorGroupRuleNodes(clsNet* net, platform::TreeView& tree, const clsGroups* group);
// The longest net name of the board, never below 16 (16 without a board).
int32_t gfGetMaxNetNameLength(qsb::CircuitBoard* board);

}  // namespace qx
