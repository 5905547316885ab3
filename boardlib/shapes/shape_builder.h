#pragma once
// GCShapeBuilder: collects the lines and arcs of GenCAM shapes while a board is read and puts
// them on a layer when the layer's references are compiled. So far it holds an element list
// (entries 1 .. upper bound; entry 0 unused) over the GenCAM shape arc and line tables.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;
class GCClosedShape;
class GCPolyGon;
class Layer;
class Primitives;

// An open shape as its statement gives it: type 1 circular arc, 2 donut, 3 donut reference,
// 4 D-shape, 5 D-shape reference, 6 elliptic arc, 7 line, 8 corner rectangle, 9 corner
// rectangle reference; the statement's parameters split at "|". (Not drawn yet.)
struct GCOpenShapeRecord {
  int32_t Type = 0;
  std::vector<std::string> Fields;
};

class GCShapeBuilder {
 public:
  GCShapeBuilder();
  ~GCShapeBuilder();
  // Adds the open shape of that type from the statement; false for a type outside 1 to 9.
  bool pfAddOpenShape(const GCStatement& statement, int32_t type);
  const std::vector<GCOpenShapeRecord>& pfOpenShapes() const { return openShapes_; }
  // The closed shapes and the polylines (keyed by the polygon's Key) of the builder.
  platform::KeyedCollection<GCClosedShape>& pfGetClosedShapes() { return *closedShapes_; }
  platform::KeyedCollection<GCPolyGon>& pfGetPolyLines() { return *polyLines_; }

  std::vector<GCShapeElement>& pfElements() { return elements_; }
  const std::vector<GCShapeElement>& pfElements() const { return elements_; }
  int32_t pfNetID() const { return netID_; }
  void psSetNetID(int32_t netID) { netID_ = netID; }
  // Puts every element on the layer at the placement.
  void psAddBuiltShapesToLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives, int32_t unused,
                               float x, float y, float rotation, int32_t mirror, int32_t unused2);

 private:
  std::vector<GCShapeElement> elements_ = std::vector<GCShapeElement>(1);
  std::vector<GCOpenShapeRecord> openShapes_;
  std::unique_ptr<platform::KeyedCollection<GCClosedShape>> closedShapes_;
  std::unique_ptr<platform::KeyedCollection<GCPolyGon>> polyLines_;
  int32_t netID_ = 0;
};

}  // namespace qsb
