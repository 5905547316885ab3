#pragma once
// Net pairs of the nets module: showing a pair of nets and stepping through the shorts between
// them, the power-to-ground pair nodes, the net pair tests of two nets, and the listing of the
// parallel-part groups as net pairs.
//
// Pair-test keys: a pair test made here is keyed with the current tester key, "NPA|" and the ID
// of the net that holds it; one made by the board's AddNetPair with "NPA|" and the partner's ID.
// Saved projects hold both, so every look-up of a pair's test (gfGetNetPairTest) takes either.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/keyed_collection.h"

namespace platform {
class TextWriter;
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
class NetTest;
}  // namespace qsb

namespace qx {

class clsParallelParts;
struct NetListEntry;

struct NetPairRecord {
  qsb::CircuitBoard* board = nullptr;
  int32_t net1ID = 0;
  int32_t net2ID = 0;
  float shortDistance = 0.0f;  // inches: the settings value "MaxShortSep"
};

// Makes the two nets the current nets 1 and 2 (a change starts the stepping again) and shows
// their next short.
void gsShowNetPair(const NetPairRecord& pair);
// Top shorts 1 to T, then bottom shorts 1 to B, then the top ones again; a beep when there is none.
void gsShowNextShort(qsb::CircuitBoard& board, float shortDistance);

// A "P2G" node (key parent key, "|P2G|", power ID, "|", ground ID; text "power-ground") per pair
// of listed nets with IDs above 0; True when a pair was added or found.
bool gfAddPowerToGroundNodes(const std::vector<NetListEntry>& power, const std::vector<NetListEntry>& ground,
                             platform::TreeView& tree, const platform::TreeNode& node);

// The pair test of the net with the partner under either key form: the own-ID form when it names
// the partner, else "NPA|" and the partner's ID. None when there is none.
std::shared_ptr<qsb::NetTest> gfGetNetPairTest(qsb::Net* net, qsb::Net* partner);
// The net's pair test with the other net (found under either form), else a new one under the
// own-ID form. When the own-ID key already holds the test of another partner, nothing is changed
// and none is returned (conflict set to that partner's name).
std::shared_ptr<qsb::NetTest> gfGetOrAddNetPairTest(qsb::Net& net, const std::string& otherName,
                                                    std::string* conflict = nullptr);
// Pair tests on both nets with the wiring and probe count. False when a net was not found or
// already holds a pair test with another net (said with showMessages).
bool gsAddNetPairTest(qsb::CircuitBoard& board, const std::string& net1, const std::string& net2,
                      const std::string& connect, int32_t minProbeCount, bool showMessages);
// Filter 0 every group, 1 groups of more than one part, 2 low-impedance groups.
bool gfParallelPartsMatch(const clsParallelParts& group, int32_t filter);
// The groups handled; pairs left unchanged because a net holds another partner's test are named
// in one message at the end.
int32_t gfAddNetTestToNetPairs(qsb::CircuitBoard& board, platform::KeyedCollection<clsParallelParts>& groups,
                               int32_t filter, const std::string& connect, int32_t minProbeCount);
int32_t gfClearNetTestsFromNetPairs(qsb::CircuitBoard& board,
                                    platform::KeyedCollection<clsParallelParts>& groups, int32_t filter);
bool gfRemoveNetPairTests(qsb::Net* net1, qsb::Net* net2);
bool gfGetNetPairTests(qsb::Net* net1, qsb::Net* net2, std::shared_ptr<qsb::NetTest>& test1,
                       std::shared_ptr<qsb::NetTest>& test2);
// "No Test", or Connect, ", ", twice the probe count, " Probes".
std::string gfGetNetPairTestText(const qsb::NetTest* test);
// Tree mode: one group node per matching group under the node, a placeholder when none. Print
// mode (file): "net1:net2" and the group's own lines per matching group.
void gsListNetPairs(qsb::CircuitBoard& board, platform::KeyedCollection<clsParallelParts>& groups,
                    platform::TreeView* tree, const platform::TreeNode* node, int32_t filter, bool print,
                    platform::TextWriter* file);

}  // namespace qx
