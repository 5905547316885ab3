#pragma once
// A board's outline polygon: the polygon of its outline shape, filled on load from the board's
// outline layer (its segments chained end to end) or, failing that, from the board's extents.
#include <memory>

namespace qsb {
class CircuitBoard;
class GCPolyGon;
class Layer;
}  // namespace qsb

namespace qx {

// The polygon of the board's outline shape (the shape made empty on first request); none when
// there is no board, the outline shape is of another kind, or a step fails.
std::shared_ptr<qsb::GCPolyGon> gfGetCBOutlinePolyGon(qsb::CircuitBoard* board);
// A polygon without vertices becomes the rectangle of the board's extents (True); one with
// vertices is left alone (False).
bool gfSetPolyGonToBoardExtents(qsb::CircuitBoard& board, qsb::GCPolyGon& polygon);
// Adds the layer's line points, chained end to end, to the polygon: a start, then lines.
void gsPolyGonFromLayer(const qsb::Layer& layer, qsb::GCPolyGon& polygon);
// The outline step of a board's load: from the outline layer, else from the extents.
void gsLoadBoardOutlinePolyGon(qsb::CircuitBoard& board);

}  // namespace qx
