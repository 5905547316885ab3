#pragma once
// The trace corner look-up of the bead placement run: while a run's scope is open, each trace
// layer's corners are found through an index built once (rebuilt only when the layer's trace list
// is rebuilt); outside a run the layer's own walk answers. Placement adds pads, never traces.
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

}  // namespace qx
