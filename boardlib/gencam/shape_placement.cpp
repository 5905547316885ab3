#include "boardlib/gencam/shape_placement.h"

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/shape_builder.h"

namespace qsb {

void psPlaceShapeOnLayers(Layers& layers, const Primitives* primitives, GCShapeBuilder* builder,
                          const std::string& layersRef, const std::string& /*colorRef*/, float x, float y,
                          float rotation, int32_t mirror, int32_t /*side*/) {
  if (!builder) return;
  if (auto layer = layers.Item(std::string_view(layersRef))) {
    builder->psAddBuiltShapesToLayer(layers.pfOwner(), *layer, primitives, 0, x, y, rotation, mirror, 0);
    return;
  }
  if (auto set = layers.pfFindLayerSet(layersRef))
    set->PlaceShapesOnLayers(layers, primitives, builder, x, y, rotation, mirror, "Layers");
}

void psAddBuiltShapesToPackage(GCShapeBuilder& builder, int32_t /*context1*/, GCPackage& package,
                               int32_t /*context2*/, float x, float y, float rotation, int32_t mirror,
                               int32_t bodyFlag, int32_t pinNumber) {
  package.psAddShapeFromElements(builder, x, y, rotation, mirror, bodyFlag, pinNumber);
}

}  // namespace qsb
