#include "app/probes/bead_run_indexes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "boardlib/editing/edit_graphics.h"
#include "boardlib/editing/graphic_selection.h"
#include "boardlib/geometry/pick_radius.h"

#include "boardlib/layers/layer.h"
#include "boardlib/layers/trace_corner_index.h"

namespace qx {

namespace {

struct BeadCornerIndexEntry {
  const void* linesData = nullptr;
  std::unique_ptr<qsb::TraceCornerIndex> index;
};

// The flashes of a layer by cell, each with the aperture select in force at it; records are read
// up to `scanned`, later ones taken in at the next look-up (records are only added at the end).
struct BeadFlashCells {
  const void* linesData = nullptr;
  int32_t scanned = 0, shapeRecord = 0;
  std::unordered_map<int64_t, std::vector<qsb::NearPadCandidate>> cells;
};

constexpr float kBeadFlashCell = 0.02f;

int64_t BeadFlashCellOf(float v) {
  return static_cast<int64_t>(std::floor(std::clamp(v / kBeadFlashCell, -1e9f, 1e9f)));
}

int64_t BeadFlashCellKey(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }

struct BeadCornerIndexState {
  int32_t depth = 0;
  std::map<const qsb::Layer*, BeadCornerIndexEntry> layers;
  std::map<const qsb::Layer*, BeadFlashCells> flashes;
};

BeadCornerIndexState& BeadCornerIndexes() {
  static BeadCornerIndexState state;
  return state;
}

}  // namespace

BeadCornerIndexScope::BeadCornerIndexScope() { ++BeadCornerIndexes().depth; }

BeadCornerIndexScope::~BeadCornerIndexScope() {
  BeadCornerIndexState& state = BeadCornerIndexes();
  if (--state.depth <= 0) {
    state.depth = 0;
    state.layers.clear();
    state.flashes.clear();
  }
}

bool gfBeadTraceCornerOnNet(qsb::Layer& layer, float x, float y, float searchRadius, float& xCorner,
                            float& yCorner, int32_t netID) {
  BeadCornerIndexState& state = BeadCornerIndexes();
  if (state.depth == 0) return layer.FindTraceCornerOnNet(x, y, searchRadius, xCorner, yCorner, netID);
  // Each pad added marks the layer's lists stale; a rebuilt list holding the same trace records
  // keeps the index (a pad or aperture select added elsewhere leaves it right).
  const bool rebuilt = layer.pfIndexListsStale();
  if (rebuilt) layer.psBuildPadTraceIndex();
  const auto& list = layer.pfTraceList();
  const auto& lines = layer.Lines();
  BeadCornerIndexEntry& entry = state.layers[&layer];
  if (!entry.index || (rebuilt && (entry.linesData != lines.data() ||
                                   entry.index->Signature() != qsb::TraceCornerIndex::SignatureOf(lines, list)))) {
    entry.index = std::make_unique<qsb::TraceCornerIndex>(lines, list);
    entry.linesData = lines.data();
  }
  float cx = 0, cy = 0;
  if (entry.index->Find(lines, x, y, searchRadius, cx, cy, netID) == 0) return false;
  xCorner = cx;
  yCorner = cy;
  return true;
}

void gsBeadSelectPadsNear(qsb::Layer* layer, float x, float y, float radius) {
  if (!layer) return;
  BeadCornerIndexState& state = BeadCornerIndexes();
  const float reach = radius == 0 ? qsb::PickRadius() : radius;
  // A wide reach or a point that is not finite is left to the walk.
  if (state.depth == 0 || !std::isfinite(x) || !std::isfinite(y) || !(reach >= 0 && reach < 50 * kBeadFlashCell)) {
    layer->Edit()->SelectNear(x, y, radius, qsb::qviSelectedTypes::qvSTPads);
    return;
  }
  const auto& lines = layer->Lines();
  BeadFlashCells& flashes = state.flashes[layer];
  if (flashes.linesData != lines.data() || flashes.scanned > static_cast<int32_t>(lines.size())) {
    // Moved or shrunk: read again from the start (records of a grown array keep their places).
    if (flashes.scanned > static_cast<int32_t>(lines.size())) flashes = BeadFlashCells{};
    flashes.linesData = lines.data();
  }
  int32_t lastUsed = flashes.scanned - 1;
  for (auto i = static_cast<size_t>(flashes.scanned); i < lines.size(); ++i) {
    const qsb::LineRecord& r = lines[i];
    if (r.Pen == 0) continue;
    lastUsed = static_cast<int32_t>(i);
    if (r.Pen >= qsb::pen::kFirstAperture && r.Pen <= 268435454) {
      flashes.shapeRecord = static_cast<int32_t>(i);
    } else if ((r.Pen == qsb::pen::kFlash || r.Pen == qsb::pen::kPointFlash) && std::isfinite(r.X) &&
               std::isfinite(r.Y)) {
      flashes.cells[BeadFlashCellKey(BeadFlashCellOf(r.X), BeadFlashCellOf(r.Y))].push_back(
          qsb::NearPadCandidate{static_cast<int32_t>(i), flashes.shapeRecord});
    }
  }
  flashes.scanned = lastUsed + 1;
  // Every hit lies within the reach in X and in Y; one cell more on each side against rounding.
  std::vector<qsb::NearPadCandidate> candidates;
  for (int64_t cx = BeadFlashCellOf(x - reach) - 1; cx <= BeadFlashCellOf(x + reach) + 1; ++cx)
    for (int64_t cy = BeadFlashCellOf(y - reach) - 1; cy <= BeadFlashCellOf(y + reach) + 1; ++cy)
      if (const auto found = flashes.cells.find(BeadFlashCellKey(cx, cy)); found != flashes.cells.end())
        candidates.insert(candidates.end(), found->second.begin(), found->second.end());
  std::sort(candidates.begin(), candidates.end(),
            [](const qsb::NearPadCandidate& a, const qsb::NearPadCandidate& b) { return a.line < b.line; });
  qsb::gsSelectPadsNearAmong(lines, layer->Edit()->pfSelection(), candidates, x, y, radius, nullptr,
                             layer->GetCircuitBoard());
}

}  // namespace qx
