#pragma once
// Pin counts by net ID, filled from a board's pin table (or while a board file is read) and then
// taken over by the board's nets. Net IDs come from files, so no storage is sized by an ID: the
// counts of the small IDs a board numbers its nets with sit in a table indexed by ID, which grows
// only in step with the pins counted; any larger ID is counted in a map beside it.
#include <cstddef>
#include <cstdint>

#include "boardlib/core/id_table.h"

namespace qsb {

struct NetPinCountTable {
  // The highest net ID the table answers for; 0 means the table is empty.
  int32_t UpperBound = 0;

  // Pins counted on the net; 0 for a net without pins or beyond the upper bound.
  int32_t Count(int32_t netID) const {
    const int32_t* count = counts_.Find(netID);
    return count ? *count : 0;
  }
  // How many nets have a pin counted.
  size_t NetsCounted() const { return netsCounted_; }
  void Reset(int32_t upperBound) {
    UpperBound = upperBound;
    counts_.Clear();
    pinsCounted_ = 0;
    netsCounted_ = 0;
  }
  // Counts one pin; a net beyond the upper bound moves it to the net ID + 100.
  void AddPin(int32_t netID) {
    if (netID > UpperBound) UpperBound = netID > INT32_MAX - 100 ? INT32_MAX : netID + 100;
    ++pinsCounted_;
    int32_t& count = counts_.At(netID, 2 * pinsCounted_ + kIndexedSlack);
    if (count++ == 0) ++netsCounted_;
  }

 private:
  // The table by ID reaches at most this far past twice the pins counted.
  static constexpr size_t kIndexedSlack = 4096;

  IdTable<int32_t> counts_;
  size_t pinsCounted_ = 0;
  size_t netsCounted_ = 0;
};

}  // namespace qsb
