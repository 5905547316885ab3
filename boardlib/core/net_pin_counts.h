#pragma once
// Pin counts by net ID, filled from a board's pin table (or while a board file is read) and then
// taken over by the board's nets. Net IDs come from files, so no storage is sized by an ID: the
// counts of the small IDs a board numbers its nets with sit in a table indexed by ID, which grows
// only in step with the pins counted; any larger ID is counted in a map beside it.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qsb {

struct NetPinCountTable {
  // The highest net ID the table answers for; 0 means the table is empty.
  int32_t UpperBound = 0;

  // Pins counted on the net; 0 for a net without pins or beyond the upper bound.
  int32_t Count(int32_t netID) const {
    if (netID >= 0 && static_cast<size_t>(netID) < byID_.size()) return byID_[static_cast<size_t>(netID)];
    auto it = large_.find(netID);
    return it == large_.end() ? 0 : it->second;
  }
  // How many nets have a pin counted.
  size_t NetsCounted() const { return netsCounted_; }
  void Reset(int32_t upperBound) {
    UpperBound = upperBound;
    byID_.clear();
    large_.clear();
    pinsCounted_ = 0;
    netsCounted_ = 0;
  }
  // Counts one pin; a net beyond the upper bound moves it to the net ID + 100.
  void AddPin(int32_t netID) {
    if (netID > UpperBound) UpperBound = netID > INT32_MAX - 100 ? INT32_MAX : netID + 100;
    ++pinsCounted_;
    int32_t& count = Slot(netID);
    if (count++ == 0) ++netsCounted_;
  }

 private:
  // The table by ID reaches at most this far past twice the pins counted.
  static constexpr int64_t kIndexedSlack = 4096;

  int32_t& Slot(int32_t netID) {
    if (netID >= 0) {
      const auto at = static_cast<size_t>(netID);
      if (at < byID_.size()) return byID_[at];
      if (static_cast<int64_t>(netID) < 2 * pinsCounted_ + kIndexedSlack) {
        byID_.resize(std::max(at + 1, byID_.size() * 3 / 2), 0);
        // Counts the map holds for IDs the table now reaches move into it.
        for (auto it = large_.begin(); it != large_.end();) {
          if (it->first >= 0 && static_cast<size_t>(it->first) < byID_.size()) {
            byID_[static_cast<size_t>(it->first)] = it->second;
            it = large_.erase(it);
          } else {
            ++it;
          }
        }
        return byID_[at];
      }
    }
    return large_[netID];
  }

  std::vector<int32_t> byID_;                    // counts of the IDs below its size
  std::unordered_map<int32_t, int32_t> large_;  // counts of the other IDs
  int64_t pinsCounted_ = 0;
  size_t netsCounted_ = 0;
};

}  // namespace qsb
