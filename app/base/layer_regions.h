#pragma once
// Region polygons of a layer by a text in their keys ("CutDown" areas of the paste stencil), and
// the parts whose location lies inside a polygon.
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

// The layer's regions whose key holds the text (any case); 0 without a layer.
int32_t gfCountLayerRegions(qsb::Layer* layer, std::string_view text);
// The n-th (from 1) of those regions; null when there are fewer.
std::shared_ptr<qsb::GCPolyGon> gfGetLayerRegion(qsb::Layer* layer, std::string_view text, int32_t n);
// The names, joined by "," (no blanks), of the board's parts on the side whose location (centre) lies inside
// the polygon; side 4 takes every side.
std::string gfPartNamesInPolygon(qsb::CircuitBoard* board, const qsb::GCPolyGon* polygon, int32_t side);

}  // namespace qx

namespace qx {

// ---- Cut-down areas of the paste stencils (regions keyed "CutDown...") ----

// The layer that receives new cut-down areas drawn in the main view (cursor modes 63 and 67);
// not owned: a closed board lets it go.
std::weak_ptr<qsb::Layer>& gCutDownLayer();
// The paste stencil the selected-cut-down commands (count, delete, resize, nudge) work on: the
// first paste-mask layer whose stack order holds "TOP" for side 1, "BOTTOM" for any other side
// (any case). The commands on a surface's cut-downs take its stencil by surface instead.
std::shared_ptr<qsb::Layer> gfGetSelectedCutDownLayer(qsb::CircuitBoard* board, int32_t side);
// The n-th (from 1) cut-down region on the paste stencil of the surface (1 top, 2 bottom).
std::shared_ptr<qsb::GCPolyGon> gfGetCutdownRegion(qsb::CircuitBoard* board, int32_t surface, int32_t n);
// A cut-down region counts as selected when its first vertex is.
bool gfIsRegionSelected(const qsb::GCPolyGon* region);
// The selected cut-down regions of both paste stencils deleted after "About to delete " n
// " Cut Downs. Continue?" when confirm (asked for none too); the number deleted (0 when declined).
int32_t gfDeleteSelectedCutDowns(qsb::CircuitBoard* board, bool confirm);
// Every cut-down region of the surface's paste stencil, after "About to delete " n
// " cutdowns. Continue?" when confirm (asked for none too); marks the bead masks out of date.
int32_t gfDeleteCutDownsOnSide(qsb::CircuitBoard* board, int32_t surface, bool confirm);
// Moves the selected cut-down regions of the side by step: "NudgeLeft" -X, "NudgeRight" +X,
// "NudgeUp" +Y, "NudgeDown" -Y. The number moved.
int32_t gfNudgeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step);
void gsNudgeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step);
// A resize or nudge command on a polygon: "WidthPlus", "HeightPlus", "ExpandWidth",
// "ExpandHeight" grow it by the step, "WidthMinus", "HeightMinus", "ContractWidth",
// "ContractHeight" shrink it, "NudgeLeft", "NudgeRight", "NudgeUp", "NudgeDown" move it by the
// step. Compared exactly: any other text (another letter case too) changes nothing. False when
// nothing changed (an unknown command, or a resize the polygon refuses).
bool gfApplyAreaCommand(qsb::GCPolyGon& polygon, std::string_view command, float step);
// Grows ("ExpandWidth", "ExpandHeight", "WidthPlus", "HeightPlus") or shrinks ("ContractWidth",
// "ContractHeight", "WidthMinus", "HeightMinus") the selected cut-down regions of the side by
// step about their middle, as the keep-outs' resize (gfApplyAreaCommand); a shrink the outline
// refuses (more than half its longest side) keeps its size. The number changed.
int32_t gfResizeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step);
void gsResizeSelectedCutDowns(qsb::CircuitBoard* board, int32_t side, std::string_view command, float step);
// Unselects every vertex of the region polygons of all the board's layers.
void gsUnselectLayerRegions(qsb::CircuitBoard* board);
// Adds a closed rectangle region keyed name & n (the first free n from 1); its tag the default
// cut-down thickness on a paste stencil (0.004 in), else the layer's thickness.
std::shared_ptr<qsb::GCPolyGon> gfAddLayerRegionRect(qsb::Layer* layer, float x1, float y1, float x2, float y2,
                                                     std::string_view name);
// Adds an empty open region keyed and tagged as above: a region to be drawn point by point.
std::shared_ptr<qsb::GCPolyGon> gfAddOpenLayerRegion(qsb::Layer* layer, std::string_view name);
inline constexpr float kDefaultCutDownThickness = 0.004f;
inline constexpr float kDefaultBeadMaskThickness = 0.0005f;

// The bead paste and bead mask thicknesses (in), process-wide; the region rectangles of paste
// and solder mask layers take them, first set to their defaults while they are 0.
float& gBeadPasteThickness();
float& gBeadMaskThickness();
// The thickness a region's Tag holds: written with ".", read with "." or ","; 0 when it holds
// no number.
float gfRegionThickness(const qsb::GCPolyGon& region);
// Unselects every vertex of every region of the layer; nothing without a layer.
void gsUnselectRegionVertices(qsb::Layer* layer);

}  // namespace qx
