#pragma once
// The board outline drawn on an outline layer, as an area.
namespace qsb {

class Layer;

// Sets `inside` when the point lies within the figures drawn on the layer (each drawn path a
// contour, contours by the even-odd rule, arcs as arcs); the result is the same value.
bool pfPointInOutlineLayer(const Layer& layer, float x, float y, bool& inside);

}  // namespace qsb
