#pragma once
// Pairs the nets of two compared boards (by name under the net-name filter, else by pin list)
// and the net pair tests the compare's lists and reports use.
#include <cstdint>
#include <memory>
#include <string>

#include "app/analysis/part_matching.h"  // CompareCancelCheck

namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsNet;
class NetPinIndex;

// Matches the net records of board 1 without a partner; parts must be matched first.
void gsMatchCompareNets(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2,
                        const CompareCancelCheck& cancelled = {});
// The board's net of the net's name, as gfFindPartByName finds parts.
std::shared_ptr<qsb::Net> gfFindNetByName(qsb::CircuitBoard& board, const qsb::Net& net,
                                          const MatchFilter& filter);
// 0 no match, 1 the same pins, 2 net 2's pins are all on net 1, which has more. Pin lists
// compare as sets; an empty pin list of net 1 matches nothing.
int32_t gfCompareNetPins(clsNet* net1, clsNet* net2, clsMyCircuitBoard* record1);
// The first net of board 2 (in collection order) whose pins compare 1 or 2 with the net's (the
// code goes to code); candidates come from an index of board 2's pins, made when none is given.
std::shared_ptr<clsNet> gfFindNetByPins(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2, clsNet& net1,
                                        int32_t& code, NetPinIndex* index = nullptr);
// The comma list holds the text as an item (case ignored); false when either is empty.
bool gfListHasItem(const std::string& text, const std::string& list);
// A compare list's net check (0..12) passes the pair; two no-connect nets pass only with the
// compare option IncludeNoConnectPairs.
bool gfNetPairIncluded(const clsNet* net1, const clsNet* net2, int32_t check);
// 2 matched with equal names, 3 matched and renamed, 5 same name not matched, 7 otherwise.
int32_t gfClassifyNetPair(const clsNet* net1, const clsNet* net2);
// The net check's long or short name; "" for a code without one.
std::string gfNetListTypeName(int32_t code, bool shortForm);
// The compare option "Include No Connect Pair Renames" (off at start).
bool& gIncludeNoConnectPairs();

}  // namespace qx
