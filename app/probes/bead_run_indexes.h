#pragma once
// The look-ups of the bead placement run: while a run's scope is open, each trace layer's corners
// are found through an index built once (rebuilt only when the layer's trace records change),
// and the pads near a point of a layer through a cell index of its flashes that takes the records
// added since as they come; outside a run the layer's own walks answer. Placement adds pads,
// never traces, and a run refuses edits of the board.
#include <cstdint>

namespace qsb {
class Layer;
}

namespace qx {

class BeadCornerIndexScope {
 public:
  BeadCornerIndexScope();
  ~BeadCornerIndexScope();
  BeadCornerIndexScope(const BeadCornerIndexScope&) = delete;
  BeadCornerIndexScope& operator=(const BeadCornerIndexScope&) = delete;
};

// As qsb::Layer::FindTraceCornerOnNet.
bool gfBeadTraceCornerOnNet(qsb::Layer& layer, float x, float y, float searchRadius, float& xCorner,
                            float& yCorner, int32_t netID);

// As layer->Edit()->SelectNear(x, y, radius, qvSTPads); nothing for a null layer.
void gsBeadSelectPadsNear(qsb::Layer* layer, float x, float y, float radius);

}  // namespace qx
