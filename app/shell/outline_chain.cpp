#include "app/shell/outline_chain.h"

#include <algorithm>
#include <cmath>

namespace qx {
namespace {

constexpr int16_t kPenMove = 2;
constexpr int16_t kPenDraw = 1;
constexpr float kMatchTolerance = 0.0001f;

bool Touches(float ax, float ay, float bx, float by) {
  return std::fabs(ax - bx) < kMatchTolerance && std::fabs(ay - by) < kMatchTolerance;
}

// The scan of pfNextOutlineSegment from point `from` on. Points before the first open one take
// no part in the scan (a used point ends it only once a polyline was found), so the chaining
// starts there instead of at 0.
bool NextSegmentFrom(size_t from, float cx, float cy, const std::vector<float>& x, const std::vector<float>& y,
                     const std::vector<int16_t>& pen, std::vector<int32_t>& segment, const std::vector<bool>& used) {
  segment.clear();
  bool found = false;
  const size_t n = std::min({x.size(), y.size(), pen.size(), used.size()});
  for (size_t i = from; i < n; ++i) {
    if (used[i]) {
      if (found) return true;
      continue;
    }
    const auto index = static_cast<int32_t>(i);
    if (pen[i] == kPenMove) {
      if (found) {
        if (segment.size() > 1) return true;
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
        return true;
      }
    }
    if (pen[i] == kPenDraw) segment.push_back(index);
  }
  return found;
}

}  // namespace

bool pfNextOutlineSegment(float currentX, float currentY, const std::vector<float>& x, const std::vector<float>& y,
                          const std::vector<int16_t>& pen, std::vector<int32_t>& segment,
                          const std::vector<bool>& used) {
  return NextSegmentFrom(0, currentX, currentY, x, y, pen, segment, used);
}

void gsChainOutlineSegments(const std::vector<float>& x, const std::vector<float>& y, const std::vector<int16_t>& pen,
                            std::vector<int32_t>& indexes) {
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
  while (NextSegmentFrom(firstOpen, cx, cy, x, y, pen, segment, used)) {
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
