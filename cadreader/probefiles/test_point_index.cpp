#include "cadreader/probefiles/test_point_index.h"

#include <algorithm>
#include <cmath>

#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/core/checked_integer.h"

namespace qdr {

namespace {
constexpr float kCell = 0.1f;  // inches
// Cells beyond 10^8 inches are all the edge cell, so that the keys and the cells a search steps
// through stay far inside int64_t; a point there is still compared by its own coordinates.
constexpr int64_t kEdgeCell = 1'000'000'000;
// The cell of points with no number for a coordinate: one no search reaches.
constexpr int64_t kNoNumberCell = kEdgeCell + 1000;
}  // namespace

TestPointIndex::TestPointIndex(const qsb::Fixture& set) : set_(set) {
  for (int32_t i = 1; i <= set.TPCount(); ++i) Added(i);
}

int64_t TestPointIndex::Cell(float v) {
  if (std::isnan(v)) return kNoNumberCell;
  int64_t cell = 0;
  if (!platform::TryNarrowToInteger(std::floor(static_cast<double>(v) / kCell), cell))
    return v < 0 ? -kEdgeCell : kEdgeCell;
  return std::clamp(cell, -kEdgeCell, kEdgeCell);
}

void TestPointIndex::Added(int32_t index) {
  byNumber_.emplace(set_.TPNumber(index), index);
  cells_[Key(Cell(set_.TPX(index)), Cell(set_.TPY(index)))].push_back(index);
  const float radius = set_.TPDiameter(index) / 2;
  if (radius > maxRadius_) maxRadius_ = radius;
}

int32_t TestPointIndex::ByNumber(int32_t number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? 0 : it->second;
}

int32_t TestPointIndex::AtPoint(float x, float y, int32_t side) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0;
  // Test points of a very large radius: the set's own search.
  if (maxRadius_ > 50 * kCell) return set_.FindTestPoint(x, y, static_cast<qsb::qviSides>(side));
  const int64_t span = static_cast<int64_t>(std::ceil(maxRadius_ / kCell)) + 1;
  const int64_t cx = Cell(x), cy = Cell(y);
  int32_t best = 0;
  for (int64_t i = cx - span; i <= cx + span; ++i)
    for (int64_t j = cy - span; j <= cy + span; ++j) {
      auto it = cells_.find(Key(i, j));
      if (it == cells_.end()) continue;
      for (int32_t index : it->second) {
        if (best != 0 && index >= best) continue;
        const float radius = set_.TPDiameter(index) / 2;
        if (std::fabs(set_.TPX(index) - x) > radius || std::fabs(set_.TPY(index) - y) > radius) continue;
        if (static_cast<int32_t>(set_.TPSide(index)) == side) best = index;
      }
    }
  return best;
}

}  // namespace qdr
