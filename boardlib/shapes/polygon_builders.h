#pragma once
// The builders that collect GenCAM polygons (planes) and polylines (paths) while a GenCAM file is
// read and put them on a layer when the board is compiled, the path and plane records that name
// them, and the module-wide builder lists.
//
// A builder makes polygons each with its own new polygon definition, and may hold one placed
// reference to a polygon primitive (PolyGonRef / PolyLineRef), placed after its polygons.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;
class GCPolyGon;
class Layer;
class Primitives;

// A GenCAM path: the polygon definitions FirstSegment .. LastSegment (BuilderIndex below 1), or
// the content of polyline builder BuilderIndex.
struct GCPathRecord {
  std::string LayersRef, LineDescRef, ProfileDescRef;
  int32_t FirstSegment = 0, LastSegment = 0, BuilderIndex = 0;
};

// A GenCAM plane, with the same meaning, its builder being a polygon builder.
struct GCPlaneRecord {
  std::string LayersRef, PaintDescRef;
  int32_t FirstSegment = 0, LastSegment = 0, BuilderIndex = 0;
};

class GCPolyGonBuilder {
 public:
  GCPolyGonBuilder();
  int16_t PolyGonRef(std::string_view polyGonReference, std::string_view lineDescRef,
                     std::string_view paintDescRef, std::string_view colorRef, std::string_view place);
  // A new polygon with its own new polygon definition (kind 0), kept by the builder.
  std::shared_ptr<GCPolyGon> PolyGon(std::string_view lineDescRef, std::string_view paintDescRef,
                                     std::string_view colorRef);
  const std::string& PolyGonReference() const { return polyGonReference_; }
  const std::string& LineDescRef() const { return lineDescRef_; }
  const std::string& PaintDescRef() const { return paintDescRef_; }
  const std::string& ColorRef() const { return colorRef_; }
  const std::string& Place() const { return place_; }
  const platform::KeyedCollection<GCPolyGon>& Items() const { return *items_; }
  // Places every polygon made, in order, at no offset, with the net; then the referenced polygon
  // primitive at its place.
  void psPlacePolyGons(CircuitBoard* board, Layer& layer, const Primitives* primitives, int32_t netID);

 private:
  std::string polyGonReference_, lineDescRef_, paintDescRef_, colorRef_, place_;
  std::unique_ptr<platform::KeyedCollection<GCPolyGon>> items_;
};

class GCPolyLineBuilder {
 public:
  GCPolyLineBuilder();
  int16_t PolyLineRef(std::string_view polyLineReference, std::string_view lineDescRef,
                      std::string_view colorRef, std::string_view place);
  // A new polyline with its own new polygon definition (kind 1), kept by the builder.
  std::shared_ptr<GCPolyGon> PolyLine(std::string_view lineDescRef, std::string_view colorRef);
  // The same for a net's route: a polyline held only as its definition (GCPolyGon::DefinitionOnly).
  std::shared_ptr<GCPolyGon> RoutePolyLine(std::string_view lineDescRef);
  const std::string& PolyLineReference() const { return polyLineReference_; }
  const std::string& LineDescRef() const { return lineDescRef_; }
  const std::string& ColorRef() const { return colorRef_; }
  const std::string& Place() const { return place_; }
  const platform::KeyedCollection<GCPolyGon>& Items() const { return *items_; }
  // Places every polyline made, in order, with the position, rotation, mirror and net; then the
  // referenced primitive at its own place.
  void psPlacePolyLines(CircuitBoard* board, Layer& layer, const Primitives* primitives, int32_t netID,
                        float x, float y, float rotation, int32_t mirror);

 private:
  std::string polyLineReference_, lineDescRef_, colorRef_, place_;
  std::unique_ptr<platform::KeyedCollection<GCPolyGon>> items_;
};

// The module-wide builder lists (numbered from 1). Adding returns the builder's number; a number
// that names no builder gives null.
int32_t gfAddGCPolyLineBuilder(std::shared_ptr<GCPolyLineBuilder> builder);
int32_t gfAddGCPolyGonBuilder(std::shared_ptr<GCPolyGonBuilder> builder);
std::shared_ptr<GCPolyLineBuilder> gfGetGCPolyLineBuilder(int32_t index);
std::shared_ptr<GCPolyGonBuilder> gfGetGCPolyGonBuilder(int32_t index);

}  // namespace qsb
