#pragma once
// Cut-down regions of a board's paste-mask layers: region polygons whose key holds "Cutdown" (any
// case), selected when their first vertex is. Counted, found, resized, nudged and deleted for the
// bead design panel and the layer-thickness window; any region of a layer found at a point.
#include "app/base/layer_regions.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qsb {
class CircuitBoard;
class GCPolyGon;
class Layer;
}  // namespace qsb

namespace qx {

// True for a region key holding "Cutdown" in any case.
bool gfIsCutDownKey(std::string_view key);

// The first region of the layer whose key holds the text (any case; empty: any region) and which
// holds the point; none.
std::shared_ptr<qsb::GCPolyGon> gfGetRegionAtXY(qsb::Layer* layer, float x, float y, std::string_view key);
// The cut-downs of the surface's paste-mask layer (found by surface); 0 without one.
int32_t gfCountCutDowns(qsb::CircuitBoard* board, int32_t surface);
// The selected cut-downs of side 1, 2, or both (3 or 4), on the stencils found by stack order
// (gfGetSelectedCutDownLayer); 0 for any other side.
int32_t gfCountSelectedCutDowns(qsb::CircuitBoard* board, int32_t side);
// The n-th cut-down, the deletions of selected and of all cut-downs of a side, their resize and
// nudge commands and unselecting every region are in app/base/layer_regions.h.

// The resize and nudge commands on one polygon (gfApplyAreaCommand) are in app/base/layer_regions.h.

}  // namespace qx
