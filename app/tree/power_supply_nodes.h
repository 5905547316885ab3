#pragma once
// A net's power supply in the project trees: the four value nodes under its "Power: " node and
// their edit prompts, the definition of a supply on a net, GP relays added from the tester tree
// and the low-impedance net pair threshold.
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

// The node's children made again: with a supply "Voltage: ", "Current: ", "Reference: " and
// "Number: " (keys and Tags "PWRSUP|" and V, C, R, I), each in the colour of its completion;
// the node coloured by the supply's completion (also without a supply).
void gsExpandPowerSupplyNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net* net);
// A click on a value node of the net's supply: prompts for the value its Tag names and rewrites
// the node's text. Voltage and current take engineering text ("5m"); a text that is no number is
// refused with "Invalid Value: " and the text. The number must be 1 to 16; the reference a net
// of the board (stored in the net's own spelling). Nothing without a supply. The values, their
// supply's node and the board's "Power Supply Nets" node above take their completion colours.
void gsEditPowerSupplyValue(platform::TreeView& tree, const platform::TreeNode& node,
                            qsb::CircuitBoard& board, qsb::Net* net);
// Asks "Add GP Relay Connection." (the board's current net proposed) and gives the named net a GP
// relay test; an unknown name or a net that has one is reported. True when one was added.
bool gfAddGPRelayFromTree(qsb::CircuitBoard& board);
// "Low Impedance Net Pairs, Threshold: " and the threshold; when asked, first prompts for a new
// one: an answer is rounded to a whole number (halves to even) and taken when that is above 0
// (stored and saved as "TeradyneMaxShortRes"); a refused or empty answer gives "".
std::string gfGetLowImpThresholdText(bool ask);
// After a new threshold: the fixture object of the board's product (else the program's) has
// every board forget its low-impedance net pairs.
void gsClearLoImpNetPairsOfFixture(const clsMyCircuitBoard* board);

}  // namespace qx
