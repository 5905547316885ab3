#include "boardlib/shapes/polygon_builders.h"

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

constexpr int32_t kReferenceNotFound = 1014;

// The board code of a line description named in the primitives; 0 for an empty name, and 0 with
// "Reference Not Found" logged for a name that is not there.
int32_t LineDescCode(std::string_view name, const Primitives* primitives, std::string_view owner) {
  if (name.empty()) return 0;
  const auto primitive = primitives ? primitives->Item(name) : nullptr;
  if (!primitive) {
    gsAddCompileError(owner, name, "", kReferenceNotFound);
    return 0;
  }
  return primitive->pfGetShapeCode(0.0f, 0, 1.0f);
}

std::shared_ptr<GCPolyGon> NewDefinitionPolygon(int32_t kind, std::string_view lineDescRef,
                                                platform::KeyedCollection<GCPolyGon>& items) {
  auto polygon = std::make_shared<GCPolyGon>();
  polygon->SetLineDescRef(lineDescRef);
  gsNewPolyDef(kind, "");
  polygon->psSetPolyDefIndex(gfCurrentPolyDef());
  items.Add(polygon);
  return polygon;
}

template <typename T>
int32_t AddToList(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> builder) {
  if (list.empty()) list.emplace_back();  // element 0 names no builder
  list.push_back(std::move(builder));
  return static_cast<int32_t>(list.size()) - 1;
}

template <typename T>
std::shared_ptr<T> FromList(const std::vector<std::shared_ptr<T>>& list, int32_t index) {
  if (index < 1 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

}  // namespace

void psPlaceOnLayer(GCPolyGon& polygon, CircuitBoard* /*board*/, Layer& layer, const Primitives* primitives,
                    int32_t shapeCode, float x, float y, float rotation, int32_t mirror, int32_t netID) {
  try {
    if (shapeCode == 0) shapeCode = LineDescCode(polygon.LineDescRef(), primitives, "PolyGon");
    if (netID == 0 && polygon.NetID() > 0) netID = polygon.NetID();
    if (shapeCode == 0) shapeCode = 8192;
    if (polygon.PolyDefIndex() > 0)
      layer.psAddPolyGonToLayer(polygon.PolyDefIndex(), primitives, shapeCode, x, y, rotation, mirror, netID);
  } catch (const platform::Error&) {
    // a failing placement ends silently
  }
}

GCPolyGonBuilder::GCPolyGonBuilder() : items_(std::make_unique<platform::KeyedCollection<GCPolyGon>>()) {}

int16_t GCPolyGonBuilder::PolyGonRef(std::string_view polyGonReference, std::string_view lineDescRef,
                                     std::string_view paintDescRef, std::string_view colorRef,
                                     std::string_view place) {
  polyGonReference_ = polyGonReference;
  lineDescRef_ = lineDescRef;
  paintDescRef_ = paintDescRef;
  colorRef_ = colorRef;
  place_ = place;
  return 0;
}

std::shared_ptr<GCPolyGon> GCPolyGonBuilder::PolyGon(std::string_view lineDescRef, std::string_view /*paintDescRef*/,
                                                     std::string_view /*colorRef*/) {
  return NewDefinitionPolygon(0, lineDescRef, *items_);
}

void GCPolyGonBuilder::psPlacePolyGons(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                                       int32_t netID) {
  for (const auto& polygon : *items_) psPlaceOnLayer(*polygon, board, layer, primitives, 0, 0, 0, 0, 0, netID);
}

GCPolyLineBuilder::GCPolyLineBuilder() : items_(std::make_unique<platform::KeyedCollection<GCPolyGon>>()) {}

int16_t GCPolyLineBuilder::PolyLineRef(std::string_view polyLineReference, std::string_view lineDescRef,
                                       std::string_view colorRef, std::string_view place) {
  polyLineReference_ = polyLineReference;
  lineDescRef_ = lineDescRef;
  colorRef_ = colorRef;
  place_ = place;
  return 0;
}

std::shared_ptr<GCPolyGon> GCPolyLineBuilder::PolyLine(std::string_view lineDescRef, std::string_view /*colorRef*/) {
  return NewDefinitionPolygon(1, lineDescRef, *items_);
}

void GCPolyLineBuilder::psPlacePolyLines(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                                         int32_t netID, float x, float y, float rotation, int32_t mirror) {
  for (const auto& polygon : *items_)
    psPlaceOnLayer(*polygon, board, layer, primitives, 0, x, y, rotation, mirror, netID);
}

int32_t gfAddGCPolyLineBuilder(std::shared_ptr<GCPolyLineBuilder> builder) {
  return AddToList(State().gcPolyLineBuilders, std::move(builder));
}
int32_t gfAddGCPolyGonBuilder(std::shared_ptr<GCPolyGonBuilder> builder) {
  return AddToList(State().gcPolyGonBuilders, std::move(builder));
}
std::shared_ptr<GCPolyLineBuilder> gfGetGCPolyLineBuilder(int32_t index) {
  return FromList(State().gcPolyLineBuilders, index);
}
std::shared_ptr<GCPolyGonBuilder> gfGetGCPolyGonBuilder(int32_t index) {
  return FromList(State().gcPolyGonBuilders, index);
}

}  // namespace qsb
