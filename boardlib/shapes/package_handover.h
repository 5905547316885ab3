#pragma once
// What a GenCAM polygon or closed shape hands to a package when a shape builder is placed on it:
// the body outline (use 1) or the shape of one pin (use 0).
#include <cstdint>

namespace qsb {

class GCPackage;
class Primitive;
class Primitives;
class Product;
struct ClosedShapeDesc;

// The primitive's code without rotation or mirror; when it has none yet, the code of its new copy
// in the product's tables (0 without a product).
int32_t gfGetPrimitiveProductCode(Primitive& primitive, Product* product);
// Use 1 with a closed polygon: the definition's points become the package's body outline. Use 0:
// the definition becomes the shape of pin `pinNumber` (its top shape code); a pin number beyond
// the package's pins, or no definition, does nothing.
void gsHandPolyDefToPackage(GCPackage& package, int32_t polyDef, const Primitives* primitives, float x,
                            float y, float rotation, int32_t mirror, int32_t use, bool closed,
                            int32_t pinNumber);
// Target 1: the closed shape becomes the package's body outline. Pin shapes from closed shapes
// are not made yet.
void gsAddClosedShapeToPackage(GCPackage& package, const ClosedShapeDesc& shape, const Primitives* primitives,
                               int32_t shapeCode, float x, float y, float rotation, int32_t mirror,
                               int32_t target, int32_t pinNumber);

}  // namespace qsb
