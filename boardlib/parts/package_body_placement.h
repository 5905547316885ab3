#pragma once
// Placing a package's body for a part (placeholder until the package library places its own
// body graphics): the package's body outline, turned and mirrored, becomes the part's body
// outline at the placement, and its corners widen the GenCAM extents.
#include <cstdint>

namespace qsb {

class Device;
class GCPackage;
class Layers;
class Part;
class Product;

void psPlacePackageBody(GCPackage& package, Device* device, Part& part, Product& product, Layers& layers,
                        float x, float y, float rotation, int32_t mirror);

}  // namespace qsb
