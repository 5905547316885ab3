#pragma once
// Putting a shape builder's shapes on the layer or layer set a reference names, and into a
// package.
#include <cstdint>
#include <string>

namespace qsb {

class GCPackage;
class GCShapeBuilder;
class Layers;
class Primitives;
class Product;

// The builder's shapes on the layer named by `layersRef` (made when it is a reserved name), or on
// every layer of the set of that name. Shapes for a trace layer go to the graphic layer of the
// side; a silkscreen or component layer of the other side is replaced by the one of the side;
// a layer that lies on neither the side (1 top, 2 bottom) nor all sides gets nothing unless the
// side is 3 (both) or 4 (any). A colour reference the primitives do not hold is reported.
void psPlaceShapeOnLayers(Layers& layers, const Primitives* primitives, GCShapeBuilder* builder,
                          const std::string& layersRef, const std::string& colorRef, float x, float y,
                          float rotation, int32_t mirror, int32_t side);
// The builder's shapes (its elements, polygons and closed shapes) into the package: its body
// outline (body flag 1) or the pin given, made with the product's tables and the primitives.
void psAddBuiltShapesToPackage(GCShapeBuilder& builder, Product* product, GCPackage& package,
                               const Primitives* primitives, float x, float y, float rotation, int32_t mirror,
                               int32_t bodyFlag, int32_t pinNumber);

}  // namespace qsb
