/*
 * Picks out the regions of a layer by the text of their key, then counts them or returns one. The
 * two counting functions differ in how they find the layer, but both hand it to one collector,
 * which turns a null layer or a missing region collection into an empty list, so a layer that was
 * not found counts as 0.
 */
#include "app/model/board_cutdowns.h"

#include <vector>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Vertices are numbered from 1. The count is tested first, so a polygon with no vertices reads as
// unselected and vertex 1 is not asked for.
bool CutDownSelected(const qsb::GCPolyGon& region) {
  return region.VertexCount() >= 1 && region.VertexSelect(1);
}

// The cut-downs of the layer (selected ones only when asked), in collection order.
std::vector<std::shared_ptr<qsb::GCPolyGon>> LayerCutDowns(qsb::Layer* layer, bool selectedOnly) {
  std::vector<std::shared_ptr<qsb::GCPolyGon>> out;
  const auto regions = layer ? layer->pfExistingRegions() : nullptr;
  if (!regions) return out;
  for (const auto& region : *regions)
    if (region && gfIsCutDownKey(region->Key()) && (!selectedOnly || CutDownSelected(*region)))
      out.push_back(region);
  return out;
}

}  // namespace

bool gfIsCutDownKey(std::string_view key) { return platform::ContainsNoCase(key, "Cutdown"); }

std::shared_ptr<qsb::GCPolyGon> gfGetRegionAtXY(qsb::Layer* layer, float x, float y, std::string_view key) {
  const auto regions = layer ? layer->pfExistingRegions() : nullptr;
  if (!regions) return nullptr;
  // Where regions overlap, the earliest in the collection wins.
  for (const auto& region : *regions)
    if (region && platform::ContainsNoCase(region->Key(), key) && region->PointInside(x, y, 0)) return region;
  return nullptr;
}

int32_t gfCountCutDowns(qsb::CircuitBoard* board, int32_t surface) {
  return static_cast<int32_t>(LayerCutDowns(gfGetPasteMaskLayer(board, surface).get(), false).size());
}

int32_t gfCountSelectedCutDowns(qsb::CircuitBoard* board, int32_t side) {
  if (!board || side < 1 || side > 4) return 0;
  int32_t count = 0;
  // Side 1 skips the second call and side 2 the first, so 3 and 4 run both: 2 selected on one
  // layer and 3 on the other give 5.
  if (side != 2) count += static_cast<int32_t>(LayerCutDowns(gfGetSelectedCutDownLayer(board, 1).get(), true).size());
  if (side != 1) count += static_cast<int32_t>(LayerCutDowns(gfGetSelectedCutDownLayer(board, 2).get(), true).size());
  return count;
}

}  // namespace qx
