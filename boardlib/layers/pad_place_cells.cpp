#include "boardlib/layers/pad_place_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qsb {

namespace {
constexpr float kNotFiled = std::numeric_limits<float>::quiet_NaN();
// Flashes further out than this (inches) are not filed, and look-ups that reach beyond half of
// it are left to the walk: within it the rounding of the cell bounds stays below a finest cell.
constexpr double kFarthestFiled = 2.0e9;
constexpr double kFarthestAsked = 1.0e9;
// The pad of a flash that two pads of the table name.
constexpr int32_t kShared = -1;
// A look-up reach and more than the rounding of the float tests and of the cell bounds.
double Margin(double reach, double x, double y) {
  return reach * (1 + 1e-6) + 1e-6 * (std::fabs(x) + std::fabs(y)) + 1e-9;
}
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

bool PadPlaceCells::CellOf(double v, int32_t level, int64_t& cell) {
  if (!(std::fabs(v) <= 2 * kFarthestFiled)) return false;
  cell = static_cast<int64_t>(std::floor(v / CellSide(level)));
  return true;
}

double PadPlaceCells::FiledHalf(float reach, float v) {
  // The float tests round the difference of two places (relative 2^-24); the cell bounds are
  // worked out in doubles, rounded relative to the place.
  return static_cast<double>(reach) * (1 + 1e-6) + 1e-12 * std::fabs(static_cast<double>(v)) + 1e-9;
}

int32_t PadPlaceCells::SquareCells(float x, float y, float reach, int32_t level, std::array<CellAt, 9>& cells) {
  if (!(std::fabs(x) <= kFarthestFiled) || !(std::fabs(y) <= kFarthestFiled)) return 0;
  const double hx = FiledHalf(reach, x), hy = FiledHalf(reach, y);
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!CellOf(x - hx, level, x0) || !CellOf(x + hx, level, x1) || !CellOf(y - hy, level, y0) ||
      !CellOf(y + hy, level, y1))
    return 0;
  // A reach of at most half a cell meets at most three cells a side.
  x1 = std::min(x1, x0 + 2);
  y1 = std::min(y1, y0 + 2);
  int32_t count = 0;
  for (int64_t cx = x0; cx <= x1; ++cx)
    for (int64_t cy = y0; cy <= y1; ++cy) cells[static_cast<size_t>(count++)] = CellAt{cx, cy, level};
  return count;
}

size_t PadPlaceCells::SlotOf(const CellAt& cell) const {
  const size_t mask = cells_.size() - 1;
  // Every bit of the cell mixed into the low bits the slot takes: cells of one row, and cells
  // of one column far apart, spread over the table.
  uint64_t h = (static_cast<uint64_t>(cell.cx) << 32) ^ (static_cast<uint64_t>(cell.cy) & 0xFFFFFFFFu) ^
               (static_cast<uint64_t>(cell.cy) >> 32) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(cell.level) * 0xD6E8FEB86659FD93ull;
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  size_t at = static_cast<size_t>(h) & mask;
  while (cells_[at].head != kNoCell && !(cells_[at].at == cell)) at = (at + 1) & mask;
  return at;
}

void PadPlaceCells::Grow(size_t atLeast) {
  size_t size = cells_.empty() ? 1024 : cells_.size();
  while (size < 2 * atLeast) size *= 2;
  if (size == cells_.size()) return;
  std::vector<Cell> old(size);
  old.swap(cells_);
  for (const Cell& c : old)
    if (c.head != kNoCell) cells_[SlotOf(c.at)] = c;
}

int32_t& PadPlaceCells::HeadOf(const CellAt& at) {
  if (cells_.empty() || 2 * (cellsUsed_ + 1) > cells_.size()) Grow(cellsUsed_ + 1);
  Cell& c = cells_[SlotOf(at)];
  if (c.head == kNoCell) {
    c.at = at;
    c.head = -1;
    ++cellsUsed_;
  }
  return c.head;
}

void PadPlaceCells::Clear() {
  *this = PadPlaceCells{};
}

size_t PadPlaceCells::HeldBytes() const {
  return cells_.capacity() * sizeof(Cell) + nodes_.capacity() * sizeof(Node) +
         (filedX_.capacity() + filedY_.capacity() + filedReach_.capacity()) * sizeof(float) +
         filedLevel_.capacity() * sizeof(int8_t) + padOfLine_.capacity() * sizeof(int32_t) +
         codes_.capacity() * sizeof(CodeLevel);
}

int32_t PadPlaceCells::LevelOf(int32_t code) const {
  const auto it = std::lower_bound(codes_.begin(), codes_.end(), code,
                                   [](const CodeLevel& c, int32_t k) { return c.code < k; });
  return it != codes_.end() && it->code == code ? it->level : -1;
}

const PadPlaceCells::CodeLevel& PadPlaceCells::FilingOf(int32_t code,
                                                        const std::function<ShapeReach(int32_t)>& reachOfCode) {
  if (code != lastCode_) {
    auto it = std::lower_bound(codes_.begin(), codes_.end(), code,
                               [](const CodeLevel& c, int32_t k) { return c.code < k; });
    if (it == codes_.end() || it->code != code) {
      const ShapeReach reach = reachOfCode ? reachOfCode(code) : ShapeReach{-1.0f, -1.0f};
      const int32_t level =
          std::isnan(reach.x) || std::isnan(reach.y) ? -1 : LevelFor(std::max(reach.x, reach.y));
      if (level < 0) unlevelled_ = true;
      it = codes_.insert(it, CodeLevel{code, level, level < 0 ? ShapeReach{} : reach});
    }
    lastCode_ = code;
    lastFiling_ = static_cast<size_t>(it - codes_.begin());
  }
  return codes_[lastFiling_];
}

void PadPlaceCells::File(int32_t line, float x, float y, int32_t level, ShapeReach reach) {
  const auto at = static_cast<size_t>(line);
  std::array<CellAt, 9> square{};
  if (!std::isnan(filedX_[at]) && !cells_.empty()) {
    const int32_t was = filedLevel_[at];
    const int32_t count = SquareCells(filedX_[at], filedY_[at], filedReach_[at], was, square);
    for (int32_t k = 0; k < count; ++k) {
      Cell& cell = cells_[SlotOf(square[static_cast<size_t>(k)])];
      if (cell.head == kNoCell) continue;
      for (int32_t* link = &cell.head; *link >= 0; link = &nodes_[static_cast<size_t>(*link)].next)
        if (nodes_[static_cast<size_t>(*link)].line == line) {
          const int32_t node = *link;
          *link = nodes_[static_cast<size_t>(node)].next;
          nodes_[static_cast<size_t>(node)].next = freeNodes_;
          freeNodes_ = node;
          break;
        }
    }
    if (count > 0) --filedAt_[static_cast<size_t>(was)];
  }
  const float most = std::max(reach.x, reach.y);
  filedX_[at] = x;
  filedY_[at] = y;
  filedReach_[at] = most;
  filedLevel_[at] = static_cast<int8_t>(level);
  // A place that is not a finite number is within no distance of any point: it is not filed.
  const int32_t count = SquareCells(x, y, most, level, square);
  for (int32_t k = 0; k < count; ++k) {
    int32_t& head = HeadOf(square[static_cast<size_t>(k)]);
    int32_t node = freeNodes_;
    if (node >= 0) {
      freeNodes_ = nodes_[static_cast<size_t>(node)].next;
    } else {
      node = static_cast<int32_t>(nodes_.size());
      nodes_.emplace_back();
    }
    nodes_[static_cast<size_t>(node)] = Node{x, y, reach, line, head};
    head = node;
  }
  if (count > 0) {
    ++filedAt_[static_cast<size_t>(level)];
    float& least = leastReach_[static_cast<size_t>(level)];
    least = filedAt_[static_cast<size_t>(level)] == 1 ? most : std::min(least, most);
  }
}

void PadPlaceCells::Update(const PadList& pads, int32_t padCount, const LineArray& lines, int32_t serial,
                           uint64_t stamp, const std::function<ShapeReach(int32_t)>& reachOfCode) {
  if (serial != serial_) {
    Clear();
    serial_ = serial;
    stamp_ = stamp;
  }
  const int32_t count = std::min(padCount, static_cast<int32_t>(pads.size()) - 1);
  if (filedX_.size() < lines.size()) {
    filedX_.resize(lines.size(), kNotFiled);
    filedY_.resize(lines.size(), kNotFiled);
    filedReach_.resize(lines.size(), 0.0f);
    filedLevel_.resize(lines.size(), 0);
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
  const auto batch = static_cast<size_t>(std::max(0, count - from + 1));
  if (batch > 1024 && batch > cellsUsed_) Grow(cellsUsed_ + batch);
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
    const CodeLevel& filing = FilingOf(e.ShapeCode, reachOfCode);
    const int32_t level = filing.level < 0 ? kLevels - 1 : filing.level;
    if (!(filedX_[at] == r.X && filedY_[at] == r.Y && filedLevel_[at] == level &&
          filedReach_[at] == std::max(filing.reach.x, filing.reach.y)))
      File(line, r.X, r.Y, level, filing.reach);
  }
  mappedCount_ = count;
}

template <class NearNode>
bool PadPlaceCells::ReadLevel(const PadList& pads, double px, double py, double extra, int32_t level,
                              NearNode near, std::vector<int32_t>& padIndexes, bool& repeats) const {
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!CellOf(px - extra, level, x0) || !CellOf(px + extra, level, x1) || !CellOf(py - extra, level, y0) ||
      !CellOf(py + extra, level, y1))
    return false;
  if (x1 - x0 >= kMaxCellsPerSide || y1 - y0 >= kMaxCellsPerSide) return false;
  repeats = repeats || x1 > x0 || y1 > y0;
  for (int64_t cx = x0; cx <= x1; ++cx)
    for (int64_t cy = y0; cy <= y1; ++cy) {
      const Cell& cell = cells_[SlotOf(CellAt{cx, cy, level})];
      for (int32_t n = cell.head; n >= 0;) {
        const Node& node = nodes_[static_cast<size_t>(n)];
        n = node.next;
        if (!near(node)) continue;
        const int32_t pad = padOfLine_[static_cast<size_t>(node.line)];
        if (pad == kShared) return false;
        if (pad > 0 && static_cast<size_t>(pad) < pads.size() && pads[static_cast<size_t>(pad)].LineIndex == node.line)
          padIndexes.push_back(pad);
      }
    }
  return true;
}

namespace {
// Sorts out the pads that came from more than one cell.
void DropRepeats(std::vector<int32_t>& padIndexes) {
  std::sort(padIndexes.begin(), padIndexes.end());
  padIndexes.erase(std::unique(padIndexes.begin(), padIndexes.end()), padIndexes.end());
}
}  // namespace

bool PadPlaceCells::Near(const PadList& pads, float x, float y, float reach,
                         std::vector<int32_t>& padIndexes) const {
  padIndexes.clear();
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(reach) || reach < 0.0f) return false;
  const double px = x, py = y, margin = Margin(reach, px, py);
  if (std::max(std::fabs(px), std::fabs(py)) + 2 * margin > kFarthestAsked) return false;
  bool repeats = false;
  for (int32_t level = 0; level < kLevels; ++level) {
    if (filedAt_[static_cast<size_t>(level)] == 0) continue;
    // A flash within the reach of the point was filed in the cells its own reach meets around
    // it: those within the difference of the two around the point hold it.
    const float more = reach - leastReach_[static_cast<size_t>(level)];
    const double extra = more > 0.0f ? Margin(more, px, py) : 0.0;
    auto near = [&](const Node& n) { return std::fabs(n.x - px) <= margin && std::fabs(n.y - py) <= margin; };
    if (!ReadLevel(pads, px, py, extra, level, near, padIndexes, repeats)) return false;
  }
  if (repeats) DropRepeats(padIndexes);
  return true;
}

bool PadPlaceCells::Near(const PadList& pads, float x, float y, const LevelReaches& grown,
                         std::vector<int32_t>& padIndexes) const {
  padIndexes.clear();
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  const double px = x, py = y, slack = 1e-6 * (std::fabs(px) + std::fabs(py)) + 1e-9;
  bool repeats = false;
  for (int32_t level = 0; level < kLevels; ++level) {
    if (filedAt_[static_cast<size_t>(level)] == 0) continue;
    const float more = grown[static_cast<size_t>(level)];
    if (!std::isfinite(more) || more < 0.0f) return false;
    // A flash whose shape holds the point was filed in the point's cell unless its shape reaches
    // further now: then in a cell that far around it.
    const double extra = more > 0.0f ? Margin(more, px, py) : 0.0;
    if (std::max(std::fabs(px), std::fabs(py)) + CellSide(level) + extra > kFarthestAsked) return false;
    auto near = [&](const Node& n) {
      return std::fabs(n.x - px) <= (static_cast<double>(n.reach.x) + more) * (1 + 1e-6) + slack &&
             std::fabs(n.y - py) <= (static_cast<double>(n.reach.y) + more) * (1 + 1e-6) + slack;
    };
    if (!ReadLevel(pads, px, py, extra, level, near, padIndexes, repeats)) return false;
  }
  if (repeats) DropRepeats(padIndexes);
  return true;
}

}  // namespace qsb
