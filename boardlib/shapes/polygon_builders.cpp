/*
 * Collects polygons and polylines in builders, then places them on a layer. Both builder kinds
 * create their items through one helper, which ties each item to a freshly made polygon
 * definition, and both can hold one named reference that is placed after those items. Finished
 * builders go into lists in the shared library state, and the number returned on adding is what
 * later fetches them. Making an item depends on the current definition, which is shared state too.
 */
#include "boardlib/shapes/polygon_builders.h"

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_lists.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

// The collection and the caller share the returned object, so changes made after this call also
// reach the polygon that is placed later.
std::shared_ptr<GCPolyGon> NewDefinitionPolygon(int32_t kind, std::string_view lineDescRef,
                                                std::string_view paintDescRef, std::string_view colorRef,
                                                platform::KeyedCollection<GCPolyGon>& items) {
  auto polygon = std::make_shared<GCPolyGon>();
  polygon->psSetLineDescRef(lineDescRef);
  polygon->psSetPaintDescRef(paintDescRef);
  polygon->psSetColorRef(colorRef);
  // The new definition's index is read back as the current one, so nothing that makes another
  // definition may come between these two calls; otherwise the polygon would point at the wrong
  // one.
  gsNewPolyDef(kind, "");
  polygon->psSetPolyDefIndex(gfCurrentPolyDef());
  items.Add(polygon);
  return polygon;
}

template <typename T>
int32_t AddToList(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> builder) {
  // The first builder added finds an empty list, goes in behind this null entry and gets number 1;
  // the second gets 2. Number 0 thus stays free to mean no builder.
  if (list.empty()) list.emplace_back();  // element 0 names no builder
  list.push_back(std::move(builder));
  return static_cast<int32_t>(list.size()) - 1;
}

template <typename T>
std::shared_ptr<T> FromList(const std::vector<std::shared_ptr<T>>& list, int32_t index) {
  // With two builders stored the list has three entries, so 1 and 2 are found while 0, -1 and 3
  // give null.
  if (index < 1 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

}  // namespace

GCPolyGonBuilder::GCPolyGonBuilder() : items_(std::make_unique<platform::KeyedCollection<GCPolyGon>>()) {}

// Only stores the values; placing happens in psPlacePolyGons. A second call replaces the first
// reference, and the result is always 0.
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

std::shared_ptr<GCPolyGon> GCPolyGonBuilder::PolyGon(std::string_view lineDescRef,
                                                     std::string_view paintDescRef,
                                                     std::string_view colorRef) {
  return NewDefinitionPolygon(0, lineDescRef, paintDescRef, colorRef, *items_);
}

void GCPolyGonBuilder::psPlacePolyGons(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                                       int32_t netID) {
  for (const auto& polygon : *items_) polygon->psPlaceOnLayer(board, layer, primitives, 0, 0, 0, 0, 0, netID);
  // An empty reference means none was set, so only the builder's own polygons are placed.
  if (!polyGonReference_.empty())
    gsPlaceGCPolyRef(polyGonReference_, lineDescRef_, paintDescRef_, place_, board, layer, primitives, netID);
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

std::shared_ptr<GCPolyGon> GCPolyLineBuilder::PolyLine(std::string_view lineDescRef,
                                                       std::string_view colorRef) {
  return NewDefinitionPolygon(1, lineDescRef, "", colorRef, *items_);
}

std::shared_ptr<GCPolyGon> GCPolyLineBuilder::RoutePolyLine(std::string_view lineDescRef) {
  auto polyline = NewDefinitionPolygon(1, lineDescRef, "", "", *items_);
  // Set after the polyline has joined the collection, which works because the collection holds
  // this same object.
  polyline->psSetDefinitionOnly(true);
  return polyline;
}

void GCPolyLineBuilder::psPlacePolyLines(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                                         int32_t netID, float x, float y, float rotation, int32_t mirror) {
  // Position, rotation and mirror apply to these polylines alone; the reference below gets just
  // its stored place, so moving the group does not move it.
  for (const auto& polygon : *items_)
    polygon->psPlaceOnLayer(board, layer, primitives, 0, x, y, rotation, mirror, netID);
  if (!polyLineReference_.empty())
    gsPlaceGCPolyRef(polyLineReference_, lineDescRef_, "", place_, board, layer, primitives, netID);
}

// Polylines and polygons are numbered separately: number 1 here and number 1 from
// gfAddGCPolyGonBuilder are different builders, so a number must go back to the getter of its own
// kind.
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
