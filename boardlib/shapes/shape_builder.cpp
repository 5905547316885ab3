#include "boardlib/shapes/shape_builder.h"

#include "boardlib/layers/layer.h"

namespace qsb {

void GCShapeBuilder::psAddBuiltShapesToLayer(CircuitBoard* /*board*/, Layer& layer, const Primitives* /*primitives*/,
                                             int32_t /*unused*/, float x, float y, float rotation, int32_t mirror,
                                             int32_t /*unused2*/) {
  if (elements_.size() > 1) layer.psAddShapeArrayToLayer(elements_, x, y, rotation, mirror, netID_);
}

}  // namespace qsb
