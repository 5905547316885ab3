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

// The builder's shapes on the layer named by `layersRef`, or on every layer of the set of that
// name; a reference that names neither places nothing, nor does a null builder.
void psPlaceShapeOnLayers(Layers& layers, const Primitives* primitives, GCShapeBuilder* builder,
                          const std::string& layersRef, const std::string& colorRef, float x, float y,
                          float rotation, int32_t mirror, int32_t side);
// The builder's shapes into the package: its body outline (body flag 1) or the pin given.
void psAddBuiltShapesToPackage(GCShapeBuilder& builder, int32_t context1, GCPackage& package,
                               int32_t context2, float x, float y, float rotation, int32_t mirror,
                               int32_t bodyFlag, int32_t pinNumber);

}  // namespace qsb
