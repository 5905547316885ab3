#include "app/base/layer_regions.h"

#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_compare.h"

namespace qx {

int32_t gfCountLayerRegions(qsb::Layer* layer, std::string_view text) {
  if (!layer) return 0;
  const auto regions = layer->Regions();
  int32_t n = 0;
  if (regions)
    for (const auto& region : *regions)
      if (region && platform::FindNoCase(region->Key(), text) != std::string_view::npos) ++n;
  return n;
}

std::shared_ptr<qsb::GCPolyGon> gfGetLayerRegion(qsb::Layer* layer, std::string_view text, int32_t n) {
  if (!layer || n < 1) return nullptr;
  const auto regions = layer->Regions();
  if (!regions) return nullptr;
  for (const auto& region : *regions)
    if (region && platform::FindNoCase(region->Key(), text) != std::string_view::npos && --n == 0) return region;
  return nullptr;
}

std::string gfPartNamesInPolygon(qsb::CircuitBoard* board, const qsb::GCPolyGon* polygon, int32_t side) {
  if (!board || !polygon) return {};
  const auto parts = board->Parts();
  if (!parts) return {};
  std::string names;
  for (const auto& part : *parts) {
    if (!part || (side != 4 && static_cast<int32_t>(part->Side()) != side)) continue;
    if (!polygon->PointInside(part->XCenter(), part->YCenter())) continue;
    if (!names.empty()) names += ",";
    names += part->Name();
  }
  return names;
}

}  // namespace qx
