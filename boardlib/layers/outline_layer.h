#pragma once
// The board outline drawn on an outline layer, as an area.
namespace qsb {

class Layer;

// Sets `inside` when the point lies within the figures drawn on the layer (even-odd over its
// drawn segments, arcs taken by their chords); the result is the same value.
bool pfPointInOutlineLayer(const Layer& layer, float x, float y, bool& inside);

}  // namespace qsb
