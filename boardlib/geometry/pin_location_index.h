#pragma once
// Pin pad centres (pin place + pad offset) of a board pin table by grid cell, for "which pin sits
// on this point" look-ups that would otherwise scan every pin. The index holds table positions,
// not records: it is only good while no pin moves, changes side or is added, which the owner tracks.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "boardlib/geometry/pin_table.h"

namespace qsb {

class PinLocationIndex {
 public:
  void Build(const PinTable& pins);
  // The first record in table order whose pad centre lies within `tolerance` (below the cell
  // size) of (x, y) on `side` or on both sides; -1 when none.
  int32_t FirstAt(const PinTable& pins, float x, float y, int32_t side, float tolerance) const;

  static bool Matches(const PinRecord& r, float x, float y, int32_t side, float tolerance);

 private:
  static constexpr double kCell = 0.01;
  static int64_t CellOf(float v);
  static uint64_t Key(int64_t cx, int64_t cy);
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
  std::vector<int32_t> unplaced_;  // centres too far out or not a number: checked every time
};

}  // namespace qsb
