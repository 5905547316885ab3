#include "app/base/outline_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qx {
namespace {

constexpr int16_t kPenMove = 2;
constexpr int16_t kPenDraw = 1;
constexpr float kMatchTolerance = 0.0001f;
// Points a scan visits before the chaining looks the current point up by place.
constexpr size_t kShortScan = 64;

bool Touches(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) < kMatchTolerance && std::fabs(ay - by) < kMatchTolerance;
}

// The scan of pfNextOutlineSegment from point `from` on. Points before the first open one take
// no part in the scan (a used point ends it only once a polyline was found), so the chaining
// starts there instead of at 0.
enum class Scan { Found, None, Unfinished };

// `budget` bounds the points visited before the scan finds a polyline at the current point;
// past it the scan gives up (Unfinished) and the caller looks the point up instead.
Scan ScanFrom(size_t from, float cx, float cy, const std::vector<float>& x, const std::vector<float>& y,
              const std::vector<int16_t>& pen, std::vector<int32_t>& segment, const std::vector<bool>& used,
              size_t budget) {
  segment.clear();
  bool found = false;
  const size_t n = std::min({x.size(), y.size(), pen.size(), used.size()});
  for (size_t i = from; i < n; ++i) {
    if (!found && i - from >= budget) return Scan::Unfinished;
    if (used[i]) {
      if (found) return Scan::Found;
      continue;
    }
    const auto index = static_cast<int32_t>(i);
    if (pen[i] == kPenMove) {
      if (found) {
        if (segment.size() > 1) return Scan::Found;
        segment.assign(1, index);
      } else {
        segment.assign(1, index);
      }
    }
    if (Touches(x[i], y[i], cx, cy)) {
      if (pen[i] == kPenMove) {
        found = true;
      } else if (pen[i] == kPenDraw) {
        segment.push_back(index);
        std::reverse(segment.begin(), segment.end());
        return Scan::Found;
      }
    }
    if (pen[i] == kPenDraw) segment.push_back(index);
  }
  return found ? Scan::Found : Scan::None;
}

bool NextSegmentFrom(size_t from, float cx, float cy, const std::vector<float>& x,
                     const std::vector<float>& y, const std::vector<int16_t>& pen,
                     std::vector<int32_t>& segment, const std::vector<bool>& used) {
  return ScanFrom(from, cx, cy, x, y, pen, segment, used, SIZE_MAX) == Scan::Found;
}

// The open points by place, to find the first open point that touches a given point without
// walking the list: cells a little larger than the tolerance, each with its point indexes in
// ascending order. Points too far out for a cell (or not numbers) are kept aside and tested
// one by one.
class PointCells {
 public:
  PointCells(const std::vector<float>& x, const std::vector<float>& y, const std::vector<int16_t>& pen,
             size_t n)
      : x_(x), y_(y) {
    for (size_t i = 0; i < n; ++i) {
      if (pen[i] != kPenMove && pen[i] != kPenDraw) continue;
      int64_t cx, cy;
      if (CellOf(x[i], y[i], cx, cy)) {
        cells_[Key(cx, cy)].push_back(static_cast<int32_t>(i));
      } else {
        aside_.push_back(static_cast<int32_t>(i));
      }
    }
  }

  // The smallest open index whose point touches (px, py); -1 when there is none. Used points
  // met on the way are dropped from their cell.
  int64_t FirstTouching(float px, float py, const std::vector<bool>& used) {
    int64_t best = -1;
    auto consider = [&](std::vector<int32_t>& list) {
      size_t kept = 0, read = 0;
      for (; read < list.size(); ++read) {
        const int32_t i = list[read];
        const auto at = static_cast<size_t>(i);
        if (used[at]) continue;
        list[kept++] = i;
        if ((best >= 0 && i >= best) || Touches(x_[at], y_[at], px, py)) {
          if (best < 0 || i < best) best = i;
          ++read;
          break;
        }
      }
      if (kept != read)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
                   list.begin() + static_cast<std::ptrdiff_t>(read));
    };
    int64_t cx, cy;
    if (CellOf(px, py, cx, cy)) {
      for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
          const auto found = cells_.find(Key(cx + dx, cy + dy));
          if (found != cells_.end()) consider(found->second);
        }
      }
    }
    consider(aside_);
    return best;
  }

 private:
  static constexpr double kCell = 0.001;
  static constexpr double kLimit = 1e12;
  static bool CellOf(float px, float py, int64_t& cx, int64_t& cy) {
    const double fx = std::floor(px / kCell), fy = std::floor(py / kCell);
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > kLimit || std::fabs(fy) > kLimit)
      return false;
    cx = static_cast<int64_t>(fx);
    cy = static_cast<int64_t>(fy);
    return true;
  }
  static uint64_t Mix(uint64_t v) {
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
  }
  static uint64_t Key(int64_t cx, int64_t cy) {
    return Mix(static_cast<uint64_t>(cx)) ^ static_cast<uint64_t>(cy);
  }
  struct KeyHash {
    size_t operator()(uint64_t k) const { return static_cast<size_t>(Mix(k)); }
  };
  const std::vector<float>& x_;
  const std::vector<float>& y_;
  std::unordered_map<uint64_t, std::vector<int32_t>, KeyHash> cells_;
  std::vector<int32_t> aside_;
};

}  // namespace

bool pfNextOutlineSegment(float currentX, float currentY, const std::vector<float>& x,
                          const std::vector<float>& y, const std::vector<int16_t>& pen,
                          std::vector<int32_t>& segment, const std::vector<bool>& used) {
  return NextSegmentFrom(0, currentX, currentY, x, y, pen, segment, used);
}

void gsChainOutlineSegments(const std::vector<float>& x, const std::vector<float>& y,
                            const std::vector<int16_t>& pen, std::vector<int32_t>& indexes) {
  const size_t n = std::min({x.size(), y.size(), pen.size()});
  indexes.assign(n, 0);
  std::vector<bool> used(n, false);
  float startX = 0.0f, startY = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    if (pen[i] == kPenMove) {
      startX = x[i];
      startY = y[i];
      break;
    }
  }
  float cx = startX, cy = startY;
  size_t copied = 0;
  size_t firstOpen = 0;
  std::vector<int32_t> segment;
  std::unique_ptr<PointCells> cells;  // made when a scan runs long
  for (;;) {
    Scan scan = ScanFrom(firstOpen, cx, cy, x, y, pen, segment, used, kShortScan);
    if (scan == Scan::Unfinished) {
      // Until the scan meets the first open point touching the current point, it only gathers
      // the open points since the last open move point (or since the first open point); starting
      // the scan at that move point gives the same segment.
      if (!cells) cells = std::make_unique<PointCells>(x, y, pen, n);
      const int64_t touching = cells->FirstTouching(cx, cy, used);
      if (touching < 0) break;
      size_t from = static_cast<size_t>(touching);
      while (from > firstOpen && !(pen[from] == kPenMove && !used[from])) --from;
      scan = ScanFrom(from, cx, cy, x, y, pen, segment, used, SIZE_MAX);
    }
    if (scan != Scan::Found) break;
    size_t taken = 0;
    for (int32_t index : segment) {
      if (copied >= n) break;
      const auto at = static_cast<size_t>(index);
      if (used[at]) continue;  // a segment holds open points only; kept as a guard
      indexes[copied++] = index;
      used[at] = true;
      ++taken;
      cx = x[at];
      cy = y[at];
    }
    // Each step takes a point not taken before, so the loop runs at most once per point.
    if (taken == 0) break;
    while (firstOpen < n && used[firstOpen]) ++firstOpen;
    if (cx == startX && cy == startY) break;
  }
  if (copied > 0) indexes.resize(copied);
}

}  // namespace qx
