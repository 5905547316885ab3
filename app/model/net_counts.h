#pragma once
// The records the probe model counts nets and keeps pads in.
#include <array>
#include <cstdint>

namespace qx {

// Four counts of one entry of a count table: nets (or probes on nets) that are not no-connect,
// those that are, and the same two counting only nets whose side is exactly the entry's side.
struct NetCounts {
  int32_t Connected = 0;
  int32_t NoConnect = 0;
  int32_t ConnectedOneSide = 0;
  int32_t NoConnectOneSide = 0;
};

// A count table: entries 1 top, 2 bottom, 3 nets on both sides, 4 all; entry 0 is not used.
using NetCountTable = std::array<NetCounts, 5>;

// One pad of a net's pad list on one outer layer.
struct PadOnNet {
  int32_t PadIndex = 0;   // index on the outer layer of that side
  int32_t BrokeRule = 0;  // rule code of the last placement pass, 0 none
  float PadX = 0.0f;
  float PadY = 0.0f;
};

// Of entry `index` of a four-count table: selector 0 the first count of the pair, 1 the second,
// any other value their sum; `secondPair` reads the one-side counts instead. An index outside 1
// to 4 raises "Subscript out of range".
int32_t gfGetCountBySide(const NetCountTable& table, int32_t index, int32_t selector, bool secondPair);

class clsNet;

// The answers of colNets::CountNets for every side 1 to 4, alone or not, and every probe filter
// -1 to 2, gathered net by net in one pass: a probe count refresh asks several of them, and each
// walk of the nets reads every net's model net again.
class NetCountsBySide {
 public:
  // A net that counts in the probe counts (clsNet::IncludeNetInProbeCounts).
  void Add(const clsNet& net);
  // The count CountNets(Side, Exclusive, ProbeCount) gives; -1 for a side or filter not held.
  int32_t Count(int32_t Side, bool Exclusive, int32_t ProbeCount) const;

 private:
  static constexpr int32_t kFilters = 4;  // -1 .. 2
  std::array<int32_t, 4 * 2 * kFilters> counts_{};
};

}  // namespace qx
