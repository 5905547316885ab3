#include "boardlib/shapes/shape_builder.h"

#include "boardlib/gencam/gencam_points.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qsb {

GCShapeBuilder::GCShapeBuilder()
    : closedShapes_(std::make_unique<platform::KeyedCollection<GCClosedShape>>()),
      polyLines_(std::make_unique<platform::KeyedCollection<GCPolyGon>>()) {}

GCShapeBuilder::~GCShapeBuilder() = default;

bool GCShapeBuilder::pfAddOpenShape(const GCStatement& statement, int32_t type) {
  if (type < 1 || type > 9) return false;
  openShapes_.push_back(GCOpenShapeRecord{type, gfSplitGCParams(statement.Params)});
  return true;
}

void GCShapeBuilder::psAddBuiltShapesToLayer(CircuitBoard* /*board*/, Layer& layer, const Primitives* /*primitives*/,
                                             int32_t /*unused*/, float x, float y, float rotation, int32_t mirror,
                                             int32_t /*unused2*/) {
  if (elements_.size() > 1) layer.psAddShapeArrayToLayer(elements_, x, y, rotation, mirror, netID_);
}

}  // namespace qsb
