/*
 * Finds trace corners through one index per layer, kept while at least one scope is open. Scopes
 * raise and lower a shared depth; at depth 0 the look-up goes straight to the layer, otherwise it
 * refreshes stale lists, reuses or rebuilds the index, and searches that.
 */
#include "app/probes/bead_corner_index.h"

#include <map>
#include <memory>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/trace_corner_index.h"

namespace qx {

namespace {

struct BeadCornerIndexEntry {
  // Compared as an address only, to notice that the line records have moved.
  const void* linesData = nullptr;
  std::unique_ptr<qsb::TraceCornerIndex> index;
};

struct BeadCornerIndexState {
  int32_t depth = 0;
  std::map<const qsb::Layer*, BeadCornerIndexEntry> layers;
};

BeadCornerIndexState& BeadCornerIndexes() {
  static BeadCornerIndexState state;
  return state;
}

}  // namespace

BeadCornerIndexScope::BeadCornerIndexScope() { ++BeadCornerIndexes().depth; }

BeadCornerIndexScope::~BeadCornerIndexScope() {
  BeadCornerIndexState& state = BeadCornerIndexes();
  // Scopes may nest; only the last one to close drops the indexes. They are keyed by layer
  // address, so keeping them longer could match a new layer with an old index.
  if (--state.depth <= 0) {
    state.depth = 0;
    state.layers.clear();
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
  // Locals keep the caller's corner unchanged when nothing is found.
  float cx = 0, cy = 0;
  if (entry.index->Find(lines, x, y, searchRadius, cx, cy, netID) == 0) return false;
  xCorner = cx;
  yCorner = cy;
  return true;
}

}  // namespace qx
