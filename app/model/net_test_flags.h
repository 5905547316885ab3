#pragma once
// The nets module's net test flags (1 NoProbe, 2 NoAccess, 3 NoManual, 4 Critical, 5 DualStage)
// of the current tester, the general-purpose relay test and a net's no-connect state.
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/mod_nets.h"

namespace platform {
class TreeView;
class TreeNode;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsNet;

// Sets the flag of the net's test for the current tester (added when missing) to the opposite of
// `clear` and returns the text of its new state; "" for no net or a flag outside 1 to 5.
std::string gfSetNetTestFlag(qsb::Net* net, int32_t flag, bool clear);
// The flag of the net's test for the current tester; False without one.
bool gfNetHasTestFlag(qsb::Net* net, int32_t flag);
// Sets (or clears) the flag on every net whose name matches the list; how many.
int32_t gfSetNetTestFlagByName(qsb::CircuitBoard* board, const std::vector<std::string>& list, int32_t flag,
                               bool clear);
// The nets carrying the flag and, unless flagOnly, those whose names match the list.
void gsGetNetsByProbeTypeOrName(clsMyCircuitBoard* board, const std::vector<std::string>& list,
                                std::vector<NetListEntry>& nets, int32_t flag, bool flagOnly);
// Replaces the node's children by the net's five flag nodes (a placeholder without a net).
void gsExpandNetTestNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net* net);
// A minimum probe count of 2 or more of the current tester's test becomes 0 (True); 1 stays.
bool gfClearNetMinProbeCount(qsb::Net* net);
int32_t gfClearMinProbeCounts(qsb::CircuitBoard* board);
// Adds the "GPR|" relay test, or says "Net already has GP Relay".
void gsAddGPRelayToNet(qsb::Net* net);
// Sets or clears the net's no-connect state, asking where the net's pins or class call for it;
// the board's net type counts follow whatever the answer.
void gsSetNetNoConnect(clsMyCircuitBoard* board, clsNet* net, bool noConnect);
// The node key and the two texts of a flag 1 to 5.
const char* gfNetTestFlagKey(int32_t flag);

}  // namespace qx
