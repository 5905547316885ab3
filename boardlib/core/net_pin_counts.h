#pragma once
// Pin counts by net ID, filled from a board's pin table (or while a board file is read) and then
// taken over by the board's nets. Net IDs come from files, so the counts are kept sparse: no
// storage is sized by an ID.
#include <cstdint>
#include <unordered_map>

namespace qsb {

struct NetPinCountTable {
  // The highest net ID the table answers for; 0 means the table is empty.
  int32_t UpperBound = 0;
  std::unordered_map<int32_t, int32_t> Counts;

  // Pins counted on the net; 0 for a net without pins or beyond the upper bound.
  int32_t Count(int32_t netID) const {
    auto it = Counts.find(netID);
    return it == Counts.end() ? 0 : it->second;
  }
  void Reset(int32_t upperBound) {
    UpperBound = upperBound;
    Counts.clear();
  }
  // Counts one pin; a net beyond the upper bound moves it to the net ID + 100.
  void AddPin(int32_t netID) {
    if (netID > UpperBound) UpperBound = netID > INT32_MAX - 100 ? INT32_MAX : netID + 100;
    ++Counts[netID];
  }
};

}  // namespace qsb
