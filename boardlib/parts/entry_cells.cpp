/*
 * Files boxes under the grid cells they cover and finds the entries for a point by looking up its
 * one cell. File sorts pairs of cell key and entry and flattens them into arrays, which EntriesAt
 * searches using the same size and key function.
 */
#include "boardlib/parts/entry_cells.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qsb {

namespace {

// For cy from 0 up to 32 bits the last term is zero: cells 2 and 3 give 0x200000003. Cells sharing
// a key would share one list, which only adds entries to examine.
uint64_t EntryCellKey(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu) ^
         (static_cast<uint64_t>(cy) >> 32) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

void EntryCells::File(double size, const std::vector<EntryBox>& boxes, int64_t most) {
  size_ = size;
  cellKeys_.clear();
  cellStarts_.clear();
  filed_.clear();
  std::vector<std::pair<uint64_t, int32_t>> byCell;  // (cell key, entry)
  for (const EntryBox& b : boxes) {
    // floor keeps negative coordinates apart: -0.5 falls in cell -1, not 0.
    const double cx0 = std::floor(b.x0 / size_), cx1 = std::floor(b.x1 / size_);
    const double cy0 = std::floor(b.y0 / size_), cy1 = std::floor(b.y1 / size_);
    // Counted in doubles before any cast, so an oversized box is never walked.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > static_cast<double>(most)) {
      everywhere_.push_back(b.entry);
      continue;
    }
    for (auto cx = static_cast<int64_t>(cx0); cx <= static_cast<int64_t>(cx1); ++cx)
      for (auto cy = static_cast<int64_t>(cy0); cy <= static_cast<int64_t>(cy1); ++cy)
        byCell.emplace_back(EntryCellKey(cx, cy), b.entry);
  }
  std::sort(byCell.begin(), byCell.end());
  filed_.reserve(byCell.size());
  for (size_t i = 0; i < byCell.size(); ++i) {
    if (i == 0 || byCell[i].first != byCell[i - 1].first) {
      cellKeys_.push_back(byCell[i].first);
      cellStarts_.push_back(static_cast<uint32_t>(i));
    }
    filed_.push_back(byCell[i].second);
  }
  // This closing offset gives the last cell an end.
  cellStarts_.push_back(static_cast<uint32_t>(byCell.size()));
}

void EntryCells::EntriesAt(double x, double y, std::vector<int32_t>& out) const {
  out.assign(everywhere_.begin(), everywhere_.end());
  const uint64_t key =
      EntryCellKey(static_cast<int64_t>(std::floor(x / size_)), static_cast<int64_t>(std::floor(y / size_)));
  if (auto cell = std::lower_bound(cellKeys_.begin(), cellKeys_.end(), key);
      cell != cellKeys_.end() && *cell == key) {
    const auto k = static_cast<size_t>(cell - cellKeys_.begin());
    out.insert(out.end(), filed_.begin() + cellStarts_[k], filed_.begin() + cellStarts_[k + 1]);
  }
}

}  // namespace qsb
