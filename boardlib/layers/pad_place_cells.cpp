#include "boardlib/layers/pad_place_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qsb {

namespace {
constexpr float kNotFiled = std::numeric_limits<float>::quiet_NaN();
// Cells further out than this (about 10^13 inches) are not filed: no look-up reaches them.
constexpr double kFarthestCell = 4.0e12;
// The pad of a flash that two pads of the table name.
constexpr int32_t kShared = -1;
}  // namespace

bool PadPlaceCells::CellOf(float v, int64_t& cell) {
  if (!std::isfinite(v)) return false;
  const double c = std::floor(static_cast<double>(v) / kCell);
  if (c < -kFarthestCell || c > kFarthestCell) return false;
  cell = static_cast<int64_t>(c);
  return true;
}

uint64_t PadPlaceCells::Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu) ^
         (static_cast<uint64_t>(cy) >> 32) * 0x9E3779B97F4A7C15ull;
}

size_t PadPlaceCells::SlotOf(uint64_t key) const {
  const size_t mask = cells_.size() - 1;
  // Every bit of the key mixed into the low bits the slot takes: cells of one row, and cells
  // of one column far apart, spread over the table.
  uint64_t h = key;
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  size_t at = static_cast<size_t>(h) & mask;
  while (cells_[at].head != kNoCell && cells_[at].key != key) at = (at + 1) & mask;
  return at;
}

void PadPlaceCells::Grow(size_t atLeast) {
  size_t size = cells_.empty() ? 1024 : cells_.size();
  while (size < 2 * atLeast) size *= 2;
  if (size == cells_.size()) return;
  std::vector<Cell> old(size);
  old.swap(cells_);
  for (const Cell& c : old)
    if (c.head != kNoCell) cells_[SlotOf(c.key)] = c;
}

int32_t& PadPlaceCells::HeadOf(uint64_t key) {
  if (cells_.empty() || 2 * (cellsUsed_ + 1) > cells_.size()) Grow(cellsUsed_ + 1);
  Cell& c = cells_[SlotOf(key)];
  if (c.head == kNoCell) {
    c.key = key;
    c.head = -1;
    ++cellsUsed_;
  }
  return c.head;
}

void PadPlaceCells::Clear() {
  cells_.clear();
  cellsUsed_ = 0;
  nextLine_.clear();
  filedX_.clear();
  filedY_.clear();
  padOfLine_.clear();
  mappedCount_ = 0;
  serial_ = -1;
  stamp_ = 0;
}

void PadPlaceCells::File(int32_t line, float x, float y) {
  const auto at = static_cast<size_t>(line);
  int64_t cx = 0, cy = 0;
  if (!std::isnan(filedX_[at]) && CellOf(filedX_[at], cx) && CellOf(filedY_[at], cy) && !cells_.empty()) {
    Cell& cell = cells_[SlotOf(Key(cx, cy))];
    if (cell.head != kNoCell)
      for (int32_t* link = &cell.head; *link >= 0; link = &nextLine_[static_cast<size_t>(*link)])
        if (*link == line) {
          *link = nextLine_[at];
          break;
        }
  }
  filedX_[at] = x;
  filedY_[at] = y;
  nextLine_[at] = -1;
  // A place that is not a finite number is within no distance of any point: it is not filed.
  if (CellOf(x, cx) && CellOf(y, cy)) {
    int32_t& head = HeadOf(Key(cx, cy));
    nextLine_[at] = head;
    head = line;
  }
}

void PadPlaceCells::Update(const PadList& pads, int32_t padCount, const LineArray& lines, int32_t serial,
                           uint64_t stamp) {
  if (serial != serial_) {
    Clear();
    serial_ = serial;
    stamp_ = stamp;
  }
  const int32_t count = std::min(padCount, static_cast<int32_t>(pads.size()) - 1);
  if (filedX_.size() < lines.size()) {
    filedX_.resize(lines.size(), kNotFiled);
    filedY_.resize(lines.size(), kNotFiled);
    nextLine_.resize(lines.size(), -1);
    padOfLine_.resize(lines.size(), 0);
  }
  int32_t from = mappedCount_ + 1;
  if (stamp != stamp_ || count < mappedCount_) {
    std::fill(padOfLine_.begin(), padOfLine_.end(), 0);
    from = 1;
    stamp_ = stamp;
  }
  // Room for a cell a flash at once when many come: the table is not laid out again at every
  // doubling while a whole table is filed.
  if (const auto batch = static_cast<size_t>(std::max(0, count - from + 1)); batch > 1024 && batch > cellsUsed_)
    Grow(cellsUsed_ + batch);
  for (int32_t i = from; i <= count; ++i) {
    const int32_t line = pads[static_cast<size_t>(i)].LineIndex;
    if (line < 0 || static_cast<size_t>(line) >= lines.size()) continue;  // no flash: never live
    const auto at = static_cast<size_t>(line);
    if (padOfLine_[at] != 0) {
      padOfLine_[at] = kShared;  // two pads on one flash: the walk tells them apart
      continue;
    }
    padOfLine_[at] = i;
    const LineRecord& r = lines[at];
    if (!(filedX_[at] == r.X && filedY_[at] == r.Y)) File(line, r.X, r.Y);
  }
  mappedCount_ = count;
}

bool PadPlaceCells::Near(const PadList& pads, float x, float y, float reach,
                         std::vector<int32_t>& padIndexes) const {
  padIndexes.clear();
  if (!std::isfinite(reach) || reach < 0.0f) return false;
  // The reach and more than the rounding of the float tests and of the cell bounds: a flash the
  // float test accepts lies inside.
  const double margin = static_cast<double>(reach) * (1 + 1e-6) +
                        1e-6 * (std::fabs(static_cast<double>(x)) + std::fabs(static_cast<double>(y))) + 1e-9;
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!CellOf(static_cast<float>(x - margin), x0) || !CellOf(static_cast<float>(x + margin), x1) ||
      !CellOf(static_cast<float>(y - margin), y0) || !CellOf(static_cast<float>(y + margin), y1))
    return false;
  if (x1 - x0 >= kMaxCellsPerSide || y1 - y0 >= kMaxCellsPerSide) return false;
  if (cells_.empty()) return true;
  for (int64_t cx = x0; cx <= x1; ++cx)
    for (int64_t cy = y0; cy <= y1; ++cy) {
      const Cell& cell = cells_[SlotOf(Key(cx, cy))];
      if (cell.head == kNoCell) continue;
      for (int32_t line = cell.head; line >= 0; line = nextLine_[static_cast<size_t>(line)]) {
        const int32_t pad = padOfLine_[static_cast<size_t>(line)];
        if (pad == kShared) return false;
        if (pad > 0 && static_cast<size_t>(pad) < pads.size() &&
            pads[static_cast<size_t>(pad)].LineIndex == line)
          padIndexes.push_back(pad);
      }
    }
  return true;
}

}  // namespace qsb
