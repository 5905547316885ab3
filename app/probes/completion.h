#pragma once
// Completion of the probing of nets, pins and parts (0 incomplete, 1 partial, 2 complete) and its
// colours, as far as the project tree needs them today.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TreeNode;
}
namespace qsb {
class CircuitBoard;
class Net;
class Nets;
class Part;
}  // namespace qsb

namespace qx {

class clsNet;
class clsGroups;

// The completion colour table's entry for the status; status 0 with `required` False gives the
// don't-care colour.
int32_t gfGetCompletionColor(int32_t status, bool required);
// The probes a net needs (1, its current net test's minimum, its pair test's minimum, its supply
// current, its ground rule) against those placed in the board's main test-point set on the sides
// the plan allows; the text is the placed count, with " of " and the needed count when more
// than one is needed. An excused net (no-probe test, no-connect, boundary scan, hidden parts
// only, each unless the plan includes it) is 1 rather than 0.
int32_t gfGetNetProbeCompletion(qsb::Net* net, std::string& text);
// The status as net nodes show it: 2 without a net; 0 turns into 1 outside the probe placement
// design view.
int32_t gfGetNetCompletionStatus(qsb::Net* net);
// The net's power supply: 1 without one; 2 with a voltage, a current limit and a reference net;
// else 0 while "Define Power Supplies" is on, 1 when off.
int32_t gfGetNetPowerCompletion(const qsb::Net* net);
// The part's tests: 0 no part; 1 not testable or no-test; 2 with a test of any tester; else 0.
int32_t gfGetPartTestCompletion(qsb::Part* part);
// The part as shown under the node, by the tree its key names ("PB|" board data, "TSTR|" tester,
// "BRDDEF|" board definition, else probing with 0 turned into 1); a hidden part's 0 is 1.
int32_t gfGetPartCompletionStatus(const platform::TreeNode* node, qsb::Part& part);
// A pin's net: 1 when no net has that ID; 2 when probed on any side; an unprobed no-connect net
// 0 while the plan includes no-connect nets, else 1; any other net 0.
int32_t gfGetPinNetCompletionStatus(qsb::Nets& nets, int32_t netID);
// The combined net-node status of the board's nets on the side (`OnSide` with the flag) passing
// the pin-count mode (0 more than one pin, 1 at most one, 2 every net).
int32_t gfGetNetsCompletion(qsb::CircuitBoard& board, int32_t side, bool exclusive, int32_t pinCountMode);
// 2 when both nets carry at least the minimum probe count of their pair tests (also when the
// first net has no pair test), else 0 (net_pair_completion.cpp).
int32_t gfGetNetPairCompletion(qsb::Net* net1, qsb::Net* net2);
// The same for a pair node whose text is the two net names separated by ",".
int32_t gfGetNetPairCompletion(const std::string& pairText, qsb::CircuitBoard& board);
// The board's net named by the node text before its first ":"; none when there is none.
std::shared_ptr<qsb::Net> gfGetNetFromNodeText(qsb::CircuitBoard& board, const platform::TreeNode& node);

// The side rule: a net on both sides 2; top-only 2 while top probing is allowed, else 1; any
// other side 2 when it is the group's, else 0.
int32_t gfGetSideCompletion(int32_t netSide, int32_t groupSide);
// The net's probes for a placement group by its side, each side compared with what the group,
// the net test, the supply current and the ground rule ask (the model is not changed).
int32_t gfGetNetSideCompletion(const clsNet& net, const clsGroups& group, int32_t netCount);

}  // namespace qx
