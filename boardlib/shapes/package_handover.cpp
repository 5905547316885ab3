/*
 * Passes GenCAM geometry on to a package, where the use or target number picks the destination and
 * any unhandled number leaves the package as it was.
 */
#include "boardlib/shapes/package_handover.h"

#include "boardlib/gencam/primitives.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/outline.h"

namespace qsb {

int32_t gfGetPrimitiveProductCode(Primitive& primitive, Product* product) {
  int32_t code = primitive.pfGetShapeCode(0.0f, 0, 1.0f);
  // Only a code of 0 leads to an add, so a primitive that already has a code is not copied again;
  // the new code comes back through `code`.
  if (code == 0 && product) primitive.pfAddPrimitiveToProduct(*product, 0.0f, 0, code);
  return code;
}

void gsHandPolyDefToPackage(GCPackage& package, int32_t polyDef, const Primitives* primitives, float x,
                            float y, float rotation, int32_t mirror, int32_t use, bool closed,
                            int32_t pinNumber) {
  if (polyDef < 1) return;
  if (use == 1) {
    // An open polygon with use 1 is dropped here: it neither sets the outline nor falls through to
    // the pin case.
    if (closed) package.BodyOutline()->psSetOutlineFromPolyDef(polyDef, primitives, rotation, mirror, x, y);
    return;
  }
  if (use != 0) return;
  // The pin is looked up first, so an unknown pin number adds no shape to the package.
  if (GCPackagePin* pin = package.pfPin(pinNumber))
    pin->TopCode = package.pfAddPolygonShape(polyDef, rotation, mirror, x, y);
}

void gsAddClosedShapeToPackage(GCPackage& package, const ClosedShapeDesc& shape, const Primitives* primitives,
                               int32_t /*shapeCode*/, float x, float y, float rotation, int32_t mirror,
                               int32_t target, int32_t /*pinNumber*/) {
  if (target == 1) package.BodyOutline()->psAddClosedShapeOutline(shape, primitives, rotation, mirror, x, y);
}

}  // namespace qsb
