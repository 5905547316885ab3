/*
 * Finds the layer a reference names, swaps it for the one that suits the requested side, and has
 * the builder draw there. A reference that yields no layer may name a layer set, which then does
 * the placing itself. The package function only forwards to the builder.
 */
#include "boardlib/gencam/shape_placement.h"

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/shape_builder.h"

namespace qsb {

void psPlaceShapeOnLayers(Layers& layers, const Primitives* primitives, GCShapeBuilder* builder,
                          const std::string& layersRef, const std::string& colorRef, float x, float y,
                          float rotation, int32_t mirror, int32_t side) {
  // An unknown colour is reported but does not stop the placement; with no primitives, any
  // non-empty reference counts as unknown.
  if (!colorRef.empty() && (!primitives || !primitives->pfPrimitiveExists(colorRef)))
    gsAddCompileError("Layers", colorRef, "", loaderr::kReferenceNotFound);
  auto layer = layers.pfGetOrAddLayer(layersRef);
  if (!layer) {
    // The set is not given the side, so the side rules below do not act on this path.
    if (layers.pfGetLayerRefKind(layersRef) == 1)
      if (auto set = layers.pfGetLayerSet(layersRef))
        set->PlaceShapesOnLayers(layers, primitives, builder, x, y, rotation, mirror, "Layers");
    return;
  }
  const auto placeSide = static_cast<qviSides>(side);
  std::shared_ptr<Layer> target = layer;
  if (layer->LayerType() == qviLayerTypes::qvLTTrace) {
    // Artwork never goes on copper: it is drawn on the graphic layer of the side.
    target = layers.pfGetGraphicLayer(placeSide);
  } else if ((placeSide == qviSides::qvTop || placeSide == qviSides::qvBottom) &&
             placeSide != layer->Surface()) {
    // A part on the other side takes the silkscreen or component layer of its own side.
    if (layer->LayerType() == qviLayerTypes::qvLTSilkScreen)
      target = layers.pfGetSilkscreenLayer(placeSide);
    else if (layer->LayerType() == qviLayerTypes::qvLTCOMPONENT)
      target = layers.pfGetComponentLayer(placeSide, layer->Name());
  }
  // Tested only here, so the layer look-up above, which may add a layer, has run even without a
  // builder.
  if (!builder) return;
  // With side 1, a layer of another type on surface 2 was not swapped above and is refused here.
  // Side 3 passes on any surface, and side 4 skips the test.
  if (placeSide != qviSides::qvAny) {
    if (!target) return;
    if (target->Surface() != placeSide && target->Surface() != qviSides::qvAll &&
        placeSide != qviSides::qvBoth)
      return;
  }
  // Side 4 skipped the null test above, so the target is tested again.
  if (target)
    builder->psAddBuiltShapesToLayer(layers.pfOwner(), *target, primitives, 0, x, y, rotation, mirror, 0);
}

void psAddBuiltShapesToPackage(GCShapeBuilder& builder, Product* product, GCPackage& package,
                               const Primitives* primitives, float x, float y, float rotation, int32_t mirror,
                               int32_t bodyFlag, int32_t pinNumber) {
  builder.psAddBuiltShapesToPackage(product, package, primitives, 0, x, y, rotation, mirror, bodyFlag, pinNumber);
}

}  // namespace qsb
