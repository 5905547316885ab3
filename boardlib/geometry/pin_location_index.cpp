/*
 * Build files each pin's table position under the grid cell of its pad centre, and FirstAt tests
 * only the pins filed around a point. The cells merely narrow the search: Matches decides on the
 * current records, so FirstAt needs the table that Build was given.
 */
#include "boardlib/geometry/pin_location_index.h"

#include <algorithm>
#include <cmath>

namespace qsb {

namespace {
constexpr double kPinCellLimit = 1e12;  // cells beyond this (or NaN) go to the checked-every-time list
constexpr int64_t kPinCellNone = INT64_MIN;
}  // namespace

int64_t PinLocationIndex::CellOf(float v) {
  // Floor, not truncation, keeps cells equally wide across zero: -0.005 falls in cell -1, not 0.
  const double c = std::floor(static_cast<double>(v) / kCell);
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(c) < kPinCellLimit)) return kPinCellNone;
  return static_cast<int64_t>(c);
}

uint64_t PinLocationIndex::Key(int64_t cx, int64_t cy) {
  // Two cells may share a key; their pins then share a list, still in table order, and Matches
  // sorts them out.
  return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
}

bool PinLocationIndex::Matches(const PinRecord& r, float x, float y, int32_t side, float tolerance) {
  if (r.Side != side && r.Side != 3) return false;
  return std::fabs(x - (r.X + r.PadOffsetX)) < tolerance && std::fabs(y - (r.Y + r.PadOffsetY)) < tolerance;
}

void PinLocationIndex::Build(const PinTable& pins) {
  cells_.clear();
  unplaced_.clear();
  for (size_t i = 0; i < pins.size(); ++i) {
    const PinRecord& r = pins[i];
    const int64_t cx = CellOf(r.X + r.PadOffsetX), cy = CellOf(r.Y + r.PadOffsetY);
    if (cx == kPinCellNone || cy == kPinCellNone)
      unplaced_.push_back(static_cast<int32_t>(i));
    else
      cells_[Key(cx, cy)].push_back(static_cast<int32_t>(i));
  }
}

int32_t PinLocationIndex::FirstAt(const PinTable& pins, float x, float y, int32_t side, float tolerance) const {
  int32_t best = 0;
  bool found = false;
  auto consider = [&](const std::vector<int32_t>& list) {
    for (int32_t i : list) {
      if (found && i >= best) return;  // lists are in table order
      // The bounds test skips positions beyond the end of a table that is shorter than at Build.
      if (static_cast<size_t>(i) < pins.size() && Matches(pins[static_cast<size_t>(i)], x, y, side, tolerance)) {
        best = i;
        found = true;
        return;
      }
    }
  };
  // These pins are in no cell, so they are tested even when the point itself has none.
  consider(unplaced_);
  const int64_t cx = CellOf(x), cy = CellOf(y);
  if (cx != kPinCellNone && cy != kPinCellNone) {
    // A match lies within the tolerance, less than a cell: in the point's cell or a neighbour.
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        auto it = cells_.find(Key(cx + dx, cy + dy));
        if (it != cells_.end()) consider(it->second);
      }
  }
  // Position 0 is a valid result, hence the separate flag.
  return found ? best : -1;
}

}  // namespace qsb
