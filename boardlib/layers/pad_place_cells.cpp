#include "boardlib/layers/pad_place_cells.h"

#include <algorithm>
#include <array>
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

double PadPlaceCells::CellSide(int32_t level) {
  static const std::array<double, kLevels> sides = [] {
    std::array<double, kLevels> out{};
    for (int32_t k = 0; k < kLevels; ++k) out[static_cast<size_t>(k)] = std::ldexp(kFinestCell, k);
    return out;
  }();
  return sides[static_cast<size_t>(level)];
}

int32_t PadPlaceCells::LevelFor(float reach) {
  if (!std::isfinite(reach) || reach < 0.0f) return -1;
  for (int32_t level = 0; level < kLevels; ++level)
    if (2 * static_cast<double>(reach) <= CellSide(level)) return level;
  return -1;
}

bool PadPlaceCells::CellOf(float v, int32_t level, int64_t& cell) {
  if (!std::isfinite(v)) return false;
  const double c = std::floor(static_cast<double>(v) / CellSide(level));
  if (c < -kFarthestCell || c > kFarthestCell) return false;
  cell = static_cast<int64_t>(c);
  return true;
}

uint64_t PadPlaceCells::Key(int32_t level, int64_t cx, int64_t cy) {
  // Two cells of one key share a chain: a look-up of either meets the flashes of both, which
  // the place test drops, so the key need not tell every cell apart.
  return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu) ^
         (static_cast<uint64_t>(cy) >> 32) * 0x9E3779B97F4A7C15ull ^
         static_cast<uint64_t>(level) * 0xD6E8FEB86659FD93ull;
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
  filedLevel_.clear();
  padOfLine_.clear();
  filedAt_.fill(0);
  codes_.clear();
  lastCode_ = kNoCode;
  lastLevel_ = 0;
  unlevelled_ = false;
  mappedCount_ = 0;
  serial_ = -1;
  stamp_ = 0;
}

int32_t PadPlaceCells::LevelOf(int32_t code) const {
  const auto it = std::lower_bound(codes_.begin(), codes_.end(), code,
                                   [](const CodeLevel& c, int32_t k) { return c.code < k; });
  return it != codes_.end() && it->code == code ? it->level : -1;
}

int32_t PadPlaceCells::FilingLevel(int32_t code, const std::function<float(int32_t)>& reachOfCode) {
  if (code != lastCode_) {
    auto it = std::lower_bound(codes_.begin(), codes_.end(), code,
                               [](const CodeLevel& c, int32_t k) { return c.code < k; });
    if (it == codes_.end() || it->code != code) {
      const int32_t level = reachOfCode ? LevelFor(reachOfCode(code)) : -1;
      if (level < 0) unlevelled_ = true;
      it = codes_.insert(it, CodeLevel{code, level});
    }
    lastCode_ = code;
    lastLevel_ = it->level < 0 ? kLevels - 1 : it->level;
  }
  return lastLevel_;
}

void PadPlaceCells::File(int32_t line, float x, float y, int32_t level) {
  const auto at = static_cast<size_t>(line);
  const int32_t was = filedLevel_[at];
  int64_t cx = 0, cy = 0;
  if (!std::isnan(filedX_[at]) && CellOf(filedX_[at], was, cx) && CellOf(filedY_[at], was, cy) &&
      !cells_.empty()) {
    Cell& cell = cells_[SlotOf(Key(was, cx, cy))];
    if (cell.head != kNoCell)
      for (int32_t* link = &cell.head; *link >= 0; link = &nextLine_[static_cast<size_t>(*link)])
        if (*link == line) {
          *link = nextLine_[at];
          --filedAt_[static_cast<size_t>(was)];
          break;
        }
  }
  filedX_[at] = x;
  filedY_[at] = y;
  filedLevel_[at] = static_cast<int8_t>(level);
  nextLine_[at] = -1;
  // A place that is not a finite number is within no distance of any point: it is not filed.
  if (CellOf(x, level, cx) && CellOf(y, level, cy)) {
    int32_t& head = HeadOf(Key(level, cx, cy));
    nextLine_[at] = head;
    head = line;
    ++filedAt_[static_cast<size_t>(level)];
  }
}

void PadPlaceCells::Update(const PadList& pads, int32_t padCount, const LineArray& lines, int32_t serial,
                           uint64_t stamp, const std::function<float(int32_t)>& reachOfCode) {
  if (serial != serial_) {
    Clear();
    serial_ = serial;
    stamp_ = stamp;
  }
  const int32_t count = std::min(padCount, static_cast<int32_t>(pads.size()) - 1);
  if (filedX_.size() < lines.size()) {
    filedX_.resize(lines.size(), kNotFiled);
    filedY_.resize(lines.size(), kNotFiled);
    filedLevel_.resize(lines.size(), 0);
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
    const PadEntry& e = pads[static_cast<size_t>(i)];
    const int32_t line = e.LineIndex;
    if (line < 0 || static_cast<size_t>(line) >= lines.size()) continue;  // no flash: never live
    const auto at = static_cast<size_t>(line);
    if (padOfLine_[at] != 0) {
      padOfLine_[at] = kShared;  // two pads on one flash: the walk tells them apart
      continue;
    }
    padOfLine_[at] = i;
    const LineRecord& r = lines[at];
    const int32_t level = FilingLevel(e.ShapeCode, reachOfCode);
    if (!(filedX_[at] == r.X && filedY_[at] == r.Y && filedLevel_[at] == level)) File(line, r.X, r.Y, level);
  }
  mappedCount_ = count;
}

bool PadPlaceCells::Near(const PadList& pads, float x, float y, float reach,
                         std::vector<int32_t>& padIndexes) const {
  LevelReaches reaches;
  reaches.fill(reach);
  return Near(pads, x, y, reaches, padIndexes);
}

bool PadPlaceCells::Near(const PadList& pads, float x, float y, const LevelReaches& reaches,
                         std::vector<int32_t>& padIndexes) const {
  padIndexes.clear();
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  const double px = x, py = y;
  for (int32_t level = 0; level < kLevels; ++level) {
    if (filedAt_[static_cast<size_t>(level)] == 0) continue;
    const float reach = reaches[static_cast<size_t>(level)];
    if (!std::isfinite(reach) || reach < 0.0f) return false;
    // The reach and more than the rounding of the float tests and of the cell bounds: a flash
    // the float test accepts lies inside.
    const double margin =
        static_cast<double>(reach) * (1 + 1e-6) + 1e-6 * (std::fabs(px) + std::fabs(py)) + 1e-9;
    int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!CellOf(static_cast<float>(px - margin), level, x0) ||
        !CellOf(static_cast<float>(px + margin), level, x1) ||
        !CellOf(static_cast<float>(py - margin), level, y0) ||
        !CellOf(static_cast<float>(py + margin), level, y1))
      return false;
    if (x1 - x0 >= kMaxCellsPerSide || y1 - y0 >= kMaxCellsPerSide) return false;
    for (int64_t cx = x0; cx <= x1; ++cx)
      for (int64_t cy = y0; cy <= y1; ++cy) {
        const Cell& cell = cells_[SlotOf(Key(level, cx, cy))];
        if (cell.head == kNoCell) continue;
        for (int32_t line = cell.head; line >= 0; line = nextLine_[static_cast<size_t>(line)]) {
          const auto at = static_cast<size_t>(line);
          const int32_t pad = padOfLine_[at];
          if (pad == kShared) return false;
          // Flashes of another level, or of another cell of the key, are not near.
          if (filedLevel_[at] != level || !(std::fabs(filedX_[at] - px) <= margin) ||
              !(std::fabs(filedY_[at] - py) <= margin))
            continue;
          if (pad > 0 && static_cast<size_t>(pad) < pads.size() &&
              pads[static_cast<size_t>(pad)].LineIndex == line)
            padIndexes.push_back(pad);
        }
      }
  }
  return true;
}

}  // namespace qsb
