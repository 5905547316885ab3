#pragma once
// GCShapeBuilder: collects the lines and arcs of GenCAM shapes while a board is read and puts
// them on a layer when the layer's references are compiled. So far it holds an element list
// (entries 1 .. upper bound; entry 0 unused) over the GenCAM shape arc and line tables.
#include <cstdint>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"

namespace qsb {

class CircuitBoard;
class Layer;
class Primitives;

class GCShapeBuilder {
 public:
  std::vector<GCShapeElement>& pfElements() { return elements_; }
  const std::vector<GCShapeElement>& pfElements() const { return elements_; }
  int32_t pfNetID() const { return netID_; }
  void psSetNetID(int32_t netID) { netID_ = netID; }
  // Puts every element on the layer at the placement.
  void psAddBuiltShapesToLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives, int32_t unused,
                               float x, float y, float rotation, int32_t mirror, int32_t unused2);

 private:
  std::vector<GCShapeElement> elements_ = std::vector<GCShapeElement>(1);
  int32_t netID_ = 0;
};

}  // namespace qsb
