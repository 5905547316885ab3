#include "boardlib/shapes/shape_builder.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// The kinds' positions in the element list, as the open-shape keyword list numbers them.
enum BuilderKind : int32_t {
  kCircArc = 1,
  kDonut,
  kDonutRef,
  kDShape,
  kDShapeRef,
  kEllipArc,
  kLine,
  kRectCorner,
  kRectCornerRef
};

// Reads one entry's items in order; the first required item that is missing or does not
// convert ends the reading (Ok() false from then on, later reads do nothing).
class ItemReader {
 public:
  explicit ItemReader(const std::vector<std::string>& items) : items_(items) {}
  bool Ok() const { return ok_; }
  bool Has(size_t i) const { return ok_ && i < items_.size(); }
  // A point number that names a point of the table.
  void Point(size_t i, int32_t& out) {
    if (!Require(i)) return;
    int32_t value = 0;
    if (!gfParseGCPointIndex(items_[i], value))
      ok_ = false;
    else
      out = value;
  }
  void Text(size_t i, std::string& out) {
    if (Require(i)) out = items_[i];
  }
  void Dimension(size_t i, float& out) {
    if (Require(i)) out = gfConvGCDimToSng(items_[i]);
  }
  // The optional rotation and mirror after a location.
  void Rotation(size_t i, float& out) {
    if (Has(i)) out = gfConvGCStrToSng(items_[i]);
  }
  void Mirror(size_t i, int32_t& out) {
    if (Has(i)) out = gfGetGCMirror(items_[i]);
  }
  // An optional direction: 0 clockwise, -1 counter-clockwise as given, 1 when absent (also
  // counter-clockwise). Readers take any value but 0 as counter-clockwise.
  void Direction(size_t i, int32_t& out) {
    if (!ok_) return;
    out = i < items_.size() ? (gfIsCounterClockwise(items_[i]) != 0 ? -1 : 0) : 1;
  }
  void OptionalText(size_t i, std::string& out) {
    if (Has(i)) out = items_[i];
  }
  const std::string& At(size_t i) const { return items_[i]; }
  bool Require(size_t i) {
    if (i >= items_.size()) ok_ = false;
    return ok_;
  }

 private:
  const std::vector<std::string>& items_;
  bool ok_ = true;
};

int32_t Keyword(std::string_view text, std::initializer_list<std::string_view> words) {
  int32_t code = 0;
  for (std::string_view word : words) {
    if (text == word) return code;
    ++code;
  }
  return 0;
}

template <typename Table>
int32_t NextSlot(Table& table) {
  if (table.empty()) table.resize(1);  // slot 0 is never used
  if (table.size() == table.capacity()) table.reserve(table.size() + 10);
  table.emplace_back();
  return static_cast<int32_t>(table.size()) - 1;
}

void ReadPlaced(ItemReader& r, size_t first, GCShapePlaced& rec, bool locationRequired) {
  r.Text(first, rec.LineDescRef);
  r.Text(first + 1, rec.PaintDescRef);
  r.Text(first + 2, rec.ColorRef);
  if (locationRequired || r.Has(first + 3)) r.Point(first + 3, rec.Location);
  r.Rotation(first + 4, rec.Rotation);
  r.Mirror(first + 5, rec.Mirror);
}

// The item list of a public add member: the first three always, the later ones up to the last
// one given; then, when the member has a place, the place's point number, rotation and mirror at
// their fixed positions after the kind's own items.
std::vector<std::string> ItemList(std::initializer_list<std::string_view> own, size_t ownCount, bool hasPlace,
                                  std::string_view place) {
  std::vector<std::string> items(own.begin(), own.end());
  size_t used = items.size();
  while (used > 3 && items[used - 1].empty()) --used;
  items.resize(used);
  if (hasPlace) {
    items.resize(ownCount);
    gsAddGCPositionParams(place, items);
  }
  return items;
}

std::string PointRef(std::string_view text) { return gfGetGCPointRef(text); }

const std::vector<GCShapeElement>& NoEntries() {
  static const std::vector<GCShapeElement> none(1);
  return none;
}

}  // namespace

GCShapeBuilder::GCShapeBuilder() = default;
GCShapeBuilder::~GCShapeBuilder() = default;

// ---------------------------------------------------------------------------------------------
// Entries

bool GCShapeBuilder::pfEntriesValid() const { return epoch_ == State().gencam.shapeTablesEpoch; }

const std::vector<GCShapeElement>& GCShapeBuilder::pfElements() const {
  return elements_.size() > 1 && !pfEntriesValid() ? NoEntries() : elements_;
}

std::vector<GCShapeElement>& GCShapeBuilder::pfElements() {
  if (!pfEntriesValid()) {
    elements_.assign(1, GCShapeElement{});  // records of a reset workspace name nothing now
    epoch_ = State().gencam.shapeTablesEpoch;
  }
  return elements_;
}

void GCShapeBuilder::AddEntry(int32_t kind, const std::vector<std::string>& items) {
  GenCamTables& ws = State().gencam;
  std::vector<GCShapeElement>& list = pfElements();
  ItemReader r(items);
  int32_t slot = 0;
  switch (kind) {
    case kCircArc: {
      slot = NextSlot(ws.shapeArcs);
      list.push_back({kind, slot});
      GCShapeArc& rec = ws.shapeArcs[static_cast<size_t>(slot)];
      r.Point(0, rec.Start);
      r.Point(1, rec.End);
      r.Point(2, rec.Centre);
      r.Direction(3, rec.Direction);
      r.OptionalText(4, rec.LineDescRef);
      r.OptionalText(5, rec.ColorRef);
      return;
    }
    case kEllipArc: {
      slot = NextSlot(ws.shapeEllipArcs);
      list.push_back({kind, slot});
      GCShapeEllipArc& rec = ws.shapeEllipArcs[static_cast<size_t>(slot)];
      r.Point(0, rec.Start);
      r.Point(1, rec.End);
      r.Point(2, rec.Focus1);
      r.Point(3, rec.Focus2);
      r.Direction(4, rec.Direction);
      r.OptionalText(5, rec.LineDescRef);
      r.OptionalText(6, rec.ColorRef);
      return;
    }
    case kLine: {
      slot = NextSlot(ws.shapeLines);
      list.push_back({kind, slot});
      GCShapeLine& rec = ws.shapeLines[static_cast<size_t>(slot)];
      r.Point(0, rec.Start);
      r.Point(1, rec.End);
      if (r.Has(2) && !r.At(2).empty()) {
        // The line description may carry the colour after a "|"; further parts are not read.
        const std::string& text = r.At(2);
        const size_t bar = text.find('|');
        rec.LineDescRef = text.substr(0, bar);
        if (bar != std::string::npos) {
          const size_t next = text.find('|', bar + 1);
          rec.ColorRef = text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        }
      }
      return;
    }
    case kRectCorner: {
      slot = NextSlot(ws.shapeRectCorners);
      list.push_back({kind, slot});
      GCShapeRectCorner& rec = ws.shapeRectCorners[static_cast<size_t>(slot)];
      r.Point(0, rec.Corner1);
      r.Point(1, rec.Corner2);
      ReadPlaced(r, 2, rec, true);
      return;
    }
    case kDShape: {
      slot = NextSlot(ws.shapeDShapes);
      list.push_back({kind, slot});
      GCShapeDShape& rec = ws.shapeDShapes[static_cast<size_t>(slot)];
      if (r.Require(0)) rec.EndShape = Keyword(r.At(0), {"ROUND", "CHAMFER", "FILLET"});
      r.Dimension(1, rec.Width);
      r.Dimension(2, rec.Height);
      if (r.Require(3) && !r.At(3).empty()) rec.Corner = gfConvGCDimToSng(r.At(3));
      ReadPlaced(r, 4, rec, true);
      return;
    }
    case kDonut: {
      slot = NextSlot(ws.shapeDonuts);
      list.push_back({kind, slot});
      GCShapeDonut& rec = ws.shapeDonuts[static_cast<size_t>(slot)];
      if (r.Require(0)) rec.Shape = Keyword(r.At(0), {"ROUND", "SQUARE", "HEXAGON", "OCTAGON"});
      r.Dimension(1, rec.OuterDiameter);
      r.Dimension(2, rec.InnerDiameter);
      ReadPlaced(r, 3, rec, true);
      return;
    }
    case kDonutRef:
    case kDShapeRef:
    case kRectCornerRef: {
      auto& table = kind == kDonutRef    ? ws.shapeDonutRefs
                    : kind == kDShapeRef ? ws.shapeDShapeRefs
                                         : ws.shapeRectCornerRefs;
      slot = NextSlot(table);
      list.push_back({kind, slot});
      GCShapeRef& rec = table[static_cast<size_t>(slot)];
      r.Text(0, rec.Name);
      ReadPlaced(r, 1, rec, kind != kRectCornerRef);
      return;
    }
    default: return;
  }
}

bool GCShapeBuilder::pfAddGCPrimitive(const GCStatement& statement, int32_t kind) {
  if (kind < kCircArc || kind > kRectCornerRef) return false;
  AddEntry(kind, gfSplitGCParams(statement.Params));
  return true;
}

int16_t GCShapeBuilder::LineShape(std::string_view startXY, std::string_view endXY,
                                  std::string_view lineDescRef, std::string_view /*colorRef*/) {
  // A LINE record reads no colour item; the colour can only come with the line description.
  AddEntry(kLine, ItemList({PointRef(startXY), PointRef(endXY), lineDescRef}, 3, false, {}));
  return 0;
}

int16_t GCShapeBuilder::CircArc(std::string_view startXY, std::string_view endXY, std::string_view center,
                                std::string_view direction, std::string_view lineDescRef,
                                std::string_view colorRef) {
  AddEntry(kCircArc,
           ItemList({PointRef(startXY), PointRef(endXY), PointRef(center), direction, lineDescRef, colorRef},
                    6, false, {}));
  return 0;
}

int16_t GCShapeBuilder::EllipArc(std::string_view startXY, std::string_view endXY, std::string_view focus1,
                                 std::string_view focus2, std::string_view direction,
                                 std::string_view lineDescRef, std::string_view colorRef) {
  AddEntry(kEllipArc, ItemList({PointRef(startXY), PointRef(endXY), PointRef(focus1), PointRef(focus2),
                                direction, lineDescRef, colorRef},
                               7, false, {}));
  return 0;
}

int16_t GCShapeBuilder::RectCorner(std::string_view p1, std::string_view p2, std::string_view lineDescRef,
                                   std::string_view paintDescRef, std::string_view colorRef,
                                   std::string_view place) {
  AddEntry(kRectCorner,
           ItemList({PointRef(p1), PointRef(p2), lineDescRef, paintDescRef, colorRef}, 5, true, place));
  return 0;
}

int16_t GCShapeBuilder::RectCornerRef(std::string_view rectCornerReference, std::string_view lineDescRef,
                                      std::string_view paintDescRef, std::string_view colorRef,
                                      std::string_view place) {
  AddEntry(kRectCornerRef,
           ItemList({rectCornerReference, lineDescRef, paintDescRef, colorRef}, 4, true, place));
  return 0;
}

int16_t GCShapeBuilder::DShape(std::string_view endShape, std::string_view width, std::string_view height,
                               std::string_view corner, std::string_view lineDescRef,
                               std::string_view paintDescRef, std::string_view colorRef,
                               std::string_view place) {
  AddEntry(kDShape,
           ItemList({endShape, width, height, corner, lineDescRef, paintDescRef, colorRef}, 7, true, place));
  return 0;
}

int16_t GCShapeBuilder::DShapeRef(std::string_view dShapeReference, std::string_view lineDescRef,
                                  std::string_view paintDescRef, std::string_view colorRef,
                                  std::string_view place) {
  AddEntry(kDShapeRef, ItemList({dShapeReference, lineDescRef, paintDescRef, colorRef}, 4, true, place));
  return 0;
}

int16_t GCShapeBuilder::Donut(std::string_view donutShape, std::string_view outerDiam,
                              std::string_view innerDiam, std::string_view lineDescRef,
                              std::string_view paintDescRef, std::string_view colorRef,
                              std::string_view place) {
  AddEntry(kDonut,
           ItemList({donutShape, outerDiam, innerDiam, lineDescRef, paintDescRef, colorRef}, 6, true, place));
  return 0;
}

int16_t GCShapeBuilder::DonutRef(std::string_view donutReference, std::string_view lineDescRef,
                                 std::string_view paintDescRef, std::string_view colorRef,
                                 std::string_view place) {
  AddEntry(kDonutRef, ItemList({donutReference, lineDescRef, paintDescRef, colorRef}, 4, true, place));
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Entries and shapes from numbers

void GCShapeBuilder::psAddLineShapeXY(float x1, float y1, float x2, float y2, std::string_view lineDescRef,
                                      std::string_view colorRef) {
  std::string line(lineDescRef);
  if (!colorRef.empty()) line += "|" + std::string(colorRef);
  AddEntry(kLine,
           {platform::FormatInt(gfStoreGCPoint(x1, y1)), platform::FormatInt(gfStoreGCPoint(x2, y2)), line});
}

void GCShapeBuilder::psAddCircArcShapeXY(float startX, float startY, float centerX, float centerY, float endX,
                                         float endY, int32_t direction, std::string_view lineDescRef,
                                         std::string_view colorRef) {
  const std::string s = platform::FormatInt(gfStoreGCPoint(startX, startY));
  const std::string c = platform::FormatInt(gfStoreGCPoint(centerX, centerY));
  const std::string e = platform::FormatInt(gfStoreGCPoint(endX, endY));
  AddEntry(kCircArc, {s, e, c});
  GCShapeArc& rec = State().gencam.shapeArcs[static_cast<size_t>(elements_.back().Index)];
  rec.Direction = direction;
  rec.LineDescRef = lineDescRef;
  rec.ColorRef = colorRef;
}

void GCShapeBuilder::psAddRectCornerShapeXY(float x1, float y1, float x2, float y2,
                                            std::string_view lineDescRef, std::string_view colorRef) {
  AddEntry(kRectCorner,
           {platform::FormatInt(gfStoreGCPoint(x1, y1)), platform::FormatInt(gfStoreGCPoint(x2, y2)),
            std::string(lineDescRef), "", std::string(colorRef), "0", "0", ""});
}

void GCShapeBuilder::psAddCircleShapeXY(float x, float y, float size) {
  auto shape = std::make_shared<GCClosedShape>();
  shape->psSetGCCircle(x, y, size);
  pfBuilderClosedShapes().Add(shape);
}

void GCShapeBuilder::psAddRectCenterShapeXY(float x, float y, float size1, float size2) {
  auto shape = std::make_shared<GCClosedShape>();
  shape->psSetGCRectCenter(x, y, size1, size2);
  pfBuilderClosedShapes().Add(shape);
}

bool GCShapeBuilder::pfAddShapeTextRecord(std::string_view keyword, std::string_view params,
                                          int32_t firstLetter) {
  size_t needed = 0;
  if (firstLetter == 'L' && keyword == "LINE")
    needed = 4;
  else if (firstLetter == 'A' && keyword == "ARC")
    needed = 6;
  else if (firstLetter == 'R' && keyword == "RECTANGLE")
    needed = 4;
  else if (firstLetter == 'C' && keyword == "CIRCLE")
    needed = 3;
  if (needed == 0) return false;
  const std::vector<std::string> fields = gfSplitGCParams(params);
  if (fields.size() < needed) return false;
  float n[6] = {};
  for (size_t i = 0; i < needed; ++i) n[i] = gfConvGCDimToSng(fields[i]);
  switch (firstLetter) {
    case 'L': psAddLineShapeXY(n[0], n[1], n[2], n[3], "", ""); break;
    case 'A': psAddCircArcShapeXY(n[0], n[1], n[4], n[5], n[2], n[3], 1, "", ""); break;
    case 'R': psAddRectCornerShapeXY(n[0], n[1], n[0] + n[2], n[1] + n[3], "", ""); break;
    default: psAddCircleShapeXY(n[0], n[1], n[2]); break;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Collections

std::shared_ptr<GCClosedShape> GCShapeBuilder::ClosedShape() {
  auto shape = std::make_shared<GCClosedShape>();
  pfBuilderClosedShapes().Add(shape);
  return shape;
}

std::shared_ptr<GCPolyLineBuilder> GCShapeBuilder::PolyLineBuilder() {
  auto builder = std::make_shared<GCPolyLineBuilder>();
  pfBuilderPolyLineBuilders().Add(builder);
  return builder;
}

std::shared_ptr<GCPolyGonBuilder> GCShapeBuilder::PolyGonBuilder() {
  auto builder = std::make_shared<GCPolyGonBuilder>();
  pfBuilderPolyGonBuilders().Add(builder);
  return builder;
}

template <typename T>
static platform::KeyedCollection<T>& Made(std::unique_ptr<platform::KeyedCollection<T>>& collection) {
  if (!collection) collection = std::make_unique<platform::KeyedCollection<T>>();
  return *collection;
}

platform::KeyedCollection<GCPolyGon>& GCShapeBuilder::pfBuilderPolyGons() { return Made(polyGons_); }
platform::KeyedCollection<GCClosedShape>& GCShapeBuilder::pfBuilderClosedShapes() {
  return Made(closedShapes_);
}
platform::KeyedCollection<GCPolyLineBuilder>& GCShapeBuilder::pfBuilderPolyLineBuilders() {
  return Made(polyLineBuilders_);
}
platform::KeyedCollection<GCPolyGonBuilder>& GCShapeBuilder::pfBuilderPolyGonBuilders() {
  return Made(polyGonBuilders_);
}

// ---------------------------------------------------------------------------------------------
// Placing

void GCShapeBuilder::psAddBuiltShapesToLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                                             int32_t /*lineCode*/, float x, float y, float rotation,
                                             int32_t mirror, int32_t netID) {
  const std::vector<GCShapeElement>& entries = pfElements();
  if (entries.size() > 1) layer.psAddShapeArrayToLayer(entries, x, y, rotation, mirror, netID);
  if (polyGons_)
    for (const auto& polygon : *polyGons_)
      polygon->psPlaceOnLayer(board, layer, primitives, 0, x, y, rotation, mirror, netID);
  if (closedShapes_)
    for (const auto& shape : *closedShapes_)
      shape->psPlaceOnLayer(board, layer, primitives, 0, x, y, rotation, mirror, netID);
  if (polyLineBuilders_)
    for (const auto& builder : *polyLineBuilders_)
      builder->psPlacePolyLines(board, layer, primitives, netID, x, y, rotation, mirror);
  if (polyGonBuilders_)
    for (const auto& builder : *polyGonBuilders_) builder->psPlacePolyGons(board, layer, primitives, netID);
}

void GCShapeBuilder::psAddBuiltShapesToPackage(Product* product, GCPackage& package,
                                               const Primitives* primitives, int32_t /*lineCode*/, float x,
                                               float y, float rotation, int32_t mirror, int32_t target,
                                               int32_t pinIndex) {
  if (pfElements().size() > 1)
    package.psAddShapeFromElements(*this, product, primitives, x, y, rotation, mirror, target, pinIndex);
  if (polyGons_)
    for (const auto& polygon : *polyGons_)
      polygon->psPlaceInPackage(product, package, primitives, x, y, rotation, mirror, target, pinIndex);
  if (closedShapes_)
    for (const auto& shape : *closedShapes_)
      shape->psPlaceInPackage(product, package, primitives, x, y, rotation, mirror, target, pinIndex);
}

// ---------------------------------------------------------------------------------------------
// Extents

void GCShapeBuilder::psGrowBuiltShapeExtents(const Primitives* primitives, float& minX, float& minY,
                                             float& maxX, float& maxY) const {
  if (polyGons_)
    for (const auto& polygon : *polyGons_) gsWidenByPolyDef(*polygon, minX, minY, maxX, maxY);
  if (closedShapes_)
    for (const auto& shape : *closedShapes_) shape->psGetShapeDefExtents(primitives, minX, minY, maxX, maxY);
}

void gsWidenByPolyDef(const GCPolyGon& polygon, float& minX, float& minY, float& maxX, float& maxY) {
  float x0 = 1000000.0f, y0 = 1000000.0f, x1 = -1000000.0f, y1 = -1000000.0f;
  polygon.psGetPolyDefExtents(x0, y0, x1, y1);
  if (x0 > x1) return;
  minX = std::min(minX, x0);
  minY = std::min(minY, y0);
  maxX = std::max(maxX, x1);
  maxY = std::max(maxY, y1);
}

void GCShapeBuilder::MeasureBuiltShape(const Primitives* primitives) {
  float minX = 1000000.0f, minY = 1000000.0f, maxX = -1000000.0f, maxY = -1000000.0f;
  psGrowBuiltShapeExtents(primitives, minX, minY, maxX, maxY);
  if (minX == 1000000.0f) return;
  width_ = maxX - minX;
  height_ = maxY - minY;
}

float GCShapeBuilder::pfBuiltShapeWidth(const Primitives* primitives) {
  if (width_ == 0.0f) MeasureBuiltShape(primitives);
  return width_;
}

float GCShapeBuilder::pfBuiltShapeHeight(const Primitives* primitives) {
  if (height_ == 0.0f) MeasureBuiltShape(primitives);
  return height_;
}

}  // namespace qsb
