#pragma once
// How a clicked pad fares under the current step's pad rules: its data and the first placement
// rule it breaks, in the placement panel's pad rules list and in the caption block drawn on the
// main board view.
#include <cstdint>

namespace platform {
class TreeNode;
}
namespace qsb {
class PrintControl;
}

namespace qx {

class clsMyCircuitBoard;

// Sets up the caption block: nine rows of two cells (0.15 high, 0.7 and 1.5 wide, 8 points of
// the picked printer font), the labels of rows 1 to 8 in column 1.
void gsSetupPadRulesCaption(qsb::PrintControl& pc);
// Fills the caption block for the pad when it is visible and set up (row 1 reads "Type").
void gsShowPadRulesCaption(qsb::PrintControl& pc, int32_t padIndex, int32_t netID, clsMyCircuitBoard* board,
                           int32_t side, const platform::TreeNode* node);
// Shows the pad (index from 1; 0 none) of the side's outer conductor layer in the pad rules list,
// checked by the current step (no check without one), colours the rule controls and refreshes
// the caption block of the main view. A top or bottom pad node gives the pad and side instead.
// The pad and net are remembered (RulePanels()).
void gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* board, int32_t side,
                    const platform::TreeNode* node);
// Shows no pad (pad 0, net 0, the current board's per-board object, the side last shown) and
// takes arrow 1 off the main view. A net node click of the trees calls it.
void gsClearPadRules();

}  // namespace qx
