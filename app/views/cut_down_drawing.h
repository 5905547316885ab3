#pragma once
// Cut-down areas drawn point by point in the main view (cursor mode 67): the polygon is an open
// "CutDown" region of the layer that receives cut-downs (`gCutDownLayer`) and the current polygon
// while it is drawn; and the bead design's mask layer that follows a new area.
#include <cstdint>
#include <memory>

namespace qsb {
class CircuitBoard;
class GCPolyGon;
}  // namespace qsb

namespace qx {

// The polygon being drawn: the current polygon while it is an open region of that layer.
std::shared_ptr<qsb::GCPolyGon> gfCutDownPolygonBeingDrawn();
// Starts a cut-down polygon with the line from the press to the release (a click gives its first
// vertex): the only selected region of the board, the current polygon, its layer shown on the
// side. Null without a layer.
std::shared_ptr<qsb::GCPolyGon> gfStartCutDownPolygon(qsb::CircuitBoard* board, int32_t side, float x1, float y1,
                                                      float x2, float y2);
// Ends the drawing: a polygon of three or more points is closed, a shorter one is no area and is
// removed from its layer; the current polygon is cleared. True when an area remains.
bool gfEndCutDownPolygon();
// After a cut-down area was added: the bead design's selected mask layer (the row its mask-layers
// grid selects at the next refresh) becomes the layer that receives cut-downs. Nothing without
// that layer or a bead design.
void gsSelectCutDownMaskLayer();

}  // namespace qx
