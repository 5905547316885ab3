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
