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

// The completion colour table's entry for the status; status 0 with `partial` False gives the
// partial colour.
int32_t gfGetCompletionColor(int32_t status, bool partial);
// 2 without a net or when the net has its probes on any side; 1 when it has some; else 0.
int32_t gfGetNetCompletionStatus(qsb::Net* net);
// The completion and the placed-of-needed text ("1 of 2").
int32_t gfGetNetProbeCompletion(qsb::Net* net, std::string& text);
// The completion of the net's power supply definition (complete while there are none).
int32_t gfGetNetPowerCompletion(qsb::Net* net);
// 2 when the part has a probe on any side, else 0.
int32_t gfGetPartCompletionStatus(const platform::TreeNode* node, qsb::Part& part);
// 2 when the net is probed on any side; 1 when no net has that ID; an unprobed no-connect net 1
// while completion option 0 is off, else 0; else 0.
int32_t gfGetPinNetCompletionStatus(qsb::Nets& nets, int32_t netID);
// 2 when both nets carry at least the minimum probe count of their pair tests (also when the
// first net has no pair test), else 0 (net_pair_completion.cpp).
int32_t gfGetNetPairCompletion(qsb::Net* net1, qsb::Net* net2);
// The same for a pair node whose text is the two net names separated by ",".
int32_t gfGetNetPairCompletion(const std::string& pairText, qsb::CircuitBoard& board);
// The board's net named by the node text before its first ":"; none when there is none.
std::shared_ptr<qsb::Net> gfGetNetFromNodeText(qsb::CircuitBoard& board, const platform::TreeNode& node);

// Whether the net reaches the group's side: 2 when its side is the group's or both (3), else 0.
int32_t gfGetNetSideMatchCompletion(int32_t netSide, int32_t groupSide);
// The net's probes on the group's side against the group's minimum per net: 2 enough, 1 some, 0
// none. The board's net count is for the percentage quotas, not used yet.
int32_t gfGetNetSideCompletion(const clsNet& net, const clsGroups& group, int32_t netCount);

}  // namespace qx
