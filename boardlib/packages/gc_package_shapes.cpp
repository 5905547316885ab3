// Shapes that reach a package's own tables: artworks compiled into it, GenCAM polygons and the
// shapes of a board, each source copied once through the shape cache.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_shape_records.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polydef_geometry.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

constexpr int32_t kPrim1Base = 8192, kPrim2Base = 50000, kPrim3Base = 90000, kPolyBase = 150000,
                  kComplexBase = 200000, kComplexEnd = 8388608, kCodeEnd = 268435455;

void Rotate(float& x, float& y, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double nx = x * c - y * s, ny = x * s + y * c;
  x = static_cast<float>(nx);
  y = static_cast<float>(ny);
}

void RotateEntry(PolyDefEntry& entry, double angle) {
  for (PolyDefElement& e : entry.Elements) {
    Rotate(e.EndX, e.EndY, angle);
    Rotate(e.CenterX, e.CenterY, angle);
    Rotate(e.Focus2X, e.Focus2Y, angle);
  }
}

template <typename Table>
int32_t Append(Table& table, const typename Table::value_type& entry) {
  table.push_back(entry);
  return static_cast<int32_t>(table.size()) - 1;
}

}  // namespace

void GCPackage::psAddShapeFromElements(const GCShapeBuilder& builder, Product* product,
                                       const Primitives* primitives, float x, float y, float rotation,
                                       int32_t mirror, int32_t bodyFlag, int32_t pinNumber) {
  const std::vector<GCShapeElement>& elements = builder.pfElements();
  if (bodyFlag == 1) {
    BodyOutline()->psAddShapeBuilderElements(elements, primitives, x, y, rotation, mirror);
    return;
  }
  // Slot 0 of the list is unused: one element is a list of two.
  if (bodyFlag != 0 || pinNumber < 1 || pinNumber > PinCount() || elements.size() != 2) return;
  if (!primitives && product) primitives = &product->Primitives();
  pins_[static_cast<size_t>(pinNumber)].TopCode =
      product && primitives ? pfShapeFromPrimitiveRef(elements[1], *product, *primitives, rotation) : 0;
}

void GCPackage::psClearShapeCache() {
  shapeCacheKeys_.assign(1, 0);
  shapeCacheCodes_.assign(1, 0);
}

int32_t GCPackage::CachedShape(int32_t key) const {
  for (size_t i = 1; i < shapeCacheKeys_.size(); ++i)
    if (shapeCacheKeys_[i] == key) return static_cast<int32_t>(i);
  return 0;
}

namespace {

// A GenCAM polygon of the workspace as polygon definition elements: its points transformed once
// by the placement and moved by the offset; elliptic arcs are left out, their room empty at the
// end. False for a polygon of
// one element or one that names elements beyond the table.
bool PolygonElements(int32_t polygon, float rotation, int32_t mirror, float offsetX, float offsetY,
                     PolyDefEntry& entry) {
  const GenCamTables& ws = State().gencam;
  if (polygon < 1 || static_cast<size_t>(polygon) >= ws.polyDefs.size()) return false;
  const GCPolyDef& def = ws.polyDefs[static_cast<size_t>(polygon)];
  if (def.FirstElement == def.LastElement || def.FirstElement < 1 || def.LastElement < def.FirstElement ||
      static_cast<size_t>(def.LastElement) >= ws.polyDefElements.size())
    return false;
  const auto placed = [&](int32_t point) {
    GCPoint p = ws.Point(point);
    if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, p.X, p.Y);
    p.X += offsetX;
    p.Y += offsetY;
    return p;
  };
  entry.Elements.reserve(static_cast<size_t>(def.LastElement - def.FirstElement + 1));
  const GCPoint first = placed(ws.polyDefElements[static_cast<size_t>(def.FirstElement)].Point);
  for (int32_t i = def.FirstElement; i <= def.LastElement; ++i) {
    const GCPolyDefElement& el = ws.polyDefElements[static_cast<size_t>(i)];
    PolyDefElement out;
    out.VertexType = static_cast<qviPolyGonElementType>(el.Kind);
    out.Dir = el.Direction == 1 ? qviRotateDirection::qvDCCLKW : qviRotateDirection::qvDCLKW;
    GCPoint end, centre;
    switch (el.Kind) {
      case 1:
      case 2: end = placed(el.Point); break;
      case 3: end = placed(el.Point), centre = placed(el.Point2); break;
      case 5: end = first; break;
      case 6: end = first, centre = placed(el.Point); break;
      default: continue;  // elliptic arcs are left out
    }
    out.EndX = end.X, out.EndY = end.Y, out.CenterX = centre.X, out.CenterY = centre.Y;
    entry.Elements.push_back(out);
  }
  // The room of the elliptic arcs left out stays empty at the end.
  entry.Elements.resize(static_cast<size_t>(def.LastElement - def.FirstElement + 1));
  return true;
}

}  // namespace

int32_t GCPackage::pfAddPolygonShape(int32_t polygon, float rotation, int32_t mirror, float offsetX,
                                     float offsetY) {
  if (const int32_t slot = CachedShape(polygon)) return shapeCacheCodes_[static_cast<size_t>(slot)];
  shapeCacheKeys_.push_back(polygon);
  shapeCacheCodes_.push_back(0);
  const size_t slot = shapeCacheKeys_.size() - 1;
  PolyDefEntry entry;
  if (!PolygonElements(polygon, rotation, mirror, offsetX, offsetY, entry)) return 0;
  // The points were turned once, as the body outline's are; a pad is not turned a second time.
  gsGetPolyDefSize(entry, entry.Width, entry.Height);
  const int32_t code = kPolyBase + Append(tables_.PolyDefs, entry);
  shapeCacheCodes_[slot] = code;
  return code;
}

int32_t GCPackage::pfImportBoardShape(int32_t code, float rotation, const ShapeTables& board) {
  return ImportShape(code, rotation, board, nullptr);
}

int32_t GCPackage::pfImportProductShape(Product& product, int32_t code, float rotation) {
  return ImportShape(code, rotation, product.pfShapeTables(), &product);
}

namespace {

// The source's record at the index, entry 0 included. A product's record comes through the
// product's own copy of it, and an index outside the product's table leaves the record empty; an
// index beyond a board's table answers false.
template <typename Record>
bool FetchRecord(const std::vector<Record>& table, int32_t index, int32_t code, const Product* product,
                 Record& record) {
  if (product) {
    psCopyProductShapeRecord(*product, code, record);
    return true;
  }
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return false;
  record = table[static_cast<size_t>(index)];
  return true;
}

}  // namespace

int32_t GCPackage::ImportShape(int32_t code, float rotation, const ShapeTables& source, const Product* product) {
  if (const int32_t slot = CachedShape(code)) return shapeCacheCodes_[static_cast<size_t>(slot)];
  shapeCacheKeys_.push_back(code);
  shapeCacheCodes_.push_back(0);
  const size_t slot = shapeCacheKeys_.size() - 1;
  if (code < kPrim1Base || code >= kCodeEnd) return 0;
  // An index beyond a board's table adds nothing and answers 0; a product's gives an empty entry.
  const bool fromBoard = product == nullptr;
  int32_t answer = 0;
  if (code < kPrim2Base) {
    Primitive1Entry entry;
    if (!FetchRecord(source.Primitives1, code - kPrim1Base, code, product, entry)) return 0;
    entry.D3 = rotation;
    answer = kPrim1Base + Append(tables_.Primitives1, entry);
  } else if (code < kPrim3Base) {
    Primitive2Entry entry;
    if (!FetchRecord(source.Primitives2, code - kPrim2Base, code, product, entry)) return 0;
    entry.D5 = rotation;
    answer = kPrim2Base + Append(tables_.Primitives2, entry);
  } else if (code < kPolyBase) {
    return 0;  // line colours and PRIMITIVES3 shapes are not copied
  } else if (code < kComplexBase) {
    PolyDefEntry entry;
    if (!FetchRecord(source.PolyDefs, code - kPolyBase, code, product, entry)) return 0;
    if (fromBoard && rotation != 0.0f) RotateEntry(entry, -rotation);
    answer = kPolyBase + Append(tables_.PolyDefs, entry);
  } else if (code < kComplexEnd) {
    ComplexPrimitiveEntry entry;
    if (!FetchRecord(source.ComplexPrimitives, code - kComplexBase, code, product, entry)) return 0;
    const int32_t at = Append(tables_.ComplexPrimitives, std::move(entry));
    answer = kComplexBase + at;
    // The cache answers 0 for this code until the copy is done: an element that names the
    // complex primitive being copied gets no shape, and the import ends.
    // The elements' shapes come along, from a product too: codes of the source's tables would
    // name other entries (or none) in the package's.
    const size_t parts = tables_.ComplexPrimitives[static_cast<size_t>(at)].Parts.size();
    for (size_t p = 1; p < parts; ++p) {
      const ComplexPart part = tables_.ComplexPrimitives[static_cast<size_t>(at)].Parts[p];
      const int32_t imported = ImportShape(part.ShapeCode, part.Rotation, source, product);
      tables_.ComplexPrimitives[static_cast<size_t>(at)].Parts[p].ShapeCode = imported;
    }
  }
  shapeCacheCodes_[slot] = answer;
  return answer;
}

int32_t GCPackage::pfShapeFromPrimitiveRef(const GCShapeElement& element, Product& product,
                                           const Primitives& primitives, float rotation) {
  const auto& refs = State().gencam.shapeRectCornerRefs;
  if (element.Kind != 9 || element.Index < 1 || static_cast<size_t>(element.Index) >= refs.size()) return 0;
  return pfShapeFromPrimitiveRef(refs[static_cast<size_t>(element.Index)].Name, product, primitives, rotation);
}

int32_t GCPackage::pfShapeFromPrimitiveRef(const std::string& primitiveName, Product& product,
                                           const Primitives& primitives, float rotation) {
  try {
    auto primitive = primitives.Item(std::string_view(primitiveName));
    if (!primitive) return 0;
    const int32_t code = gfGetPrimitiveProductCode(*primitive, &product);
    return code == 0 ? 0 : pfImportProductShape(product, code, rotation);
  } catch (const platform::Error&) {
    return 0;
  }
}

void GCPackage::psAddShapeFromPolygon(int32_t polygon, Product* product, const Primitives* primitives,
                                      int32_t /*shapeCode*/, float x, float y, float rotation, int32_t mirror,
                                      int32_t bodyFlag, bool closed, int32_t pinNumber) {
  if (polygon == 0) return;
  if (!primitives && product) primitives = &product->Primitives();
  if (bodyFlag == 1) {
    // The outline's own GenCAM builder makes the definition's points the whole body outline.
    if (closed && polygon > 0) BodyOutline()->psSetOutlineFromPolyDef(polygon, primitives, rotation, mirror, x, y);
    return;
  }
  if (bodyFlag != 0 || pinNumber < 1 || pinNumber > PinCount()) return;
  GCPackagePin& pin = pins_[static_cast<size_t>(pinNumber)];
  if (polygon > 0)
    pin.TopCode = pfAddPolygonShape(polygon, rotation, mirror, x, y);
  else if (product)
    pin.TopCode = pfImportProductShape(*product, -polygon, rotation);
}

void GCPackage::psAddShapeFromClosedShape(const ClosedShapeDesc& shape, Product* product,
                                          const Primitives* primitives, int32_t shapeCode, float x, float y,
                                          float rotation, int32_t mirror, int32_t bodyFlag,
                                          int32_t pinNumber) {
  if (!primitives && product) primitives = &product->Primitives();
  if (bodyFlag == 1) {
    BodyOutline()->psAddClosedShapeOutline(shape, primitives, rotation, mirror, x, y);
    return;
  }
  if (bodyFlag == 0 && shapeCode != 0 && product)
    psSetPinShapeFromCode(pinNumber, shapeCode, *product, rotation);
}

void GCPackage::psSetPinShapeFromCode(int32_t pinNumber, int32_t shapeCode, Product& product,
                                      float rotation) {
  if (pinNumber < 1 || pinNumber > PinCount()) return;
  pins_[static_cast<size_t>(pinNumber)].TopCode = pfImportProductShape(product, shapeCode, rotation);
}

void GCPackage::psCompilePackageArtworks(Product* product, const Primitives* primitives,
                                         const ArtWorks& artWorks) {
  psClearShapeCache();
  if (artworksCompiled_) return;
  for (size_t i = 1; i < elementOrder_.size(); ++i) {
    const GCPackageElement& element = elementOrder_[i];
    const bool body = element.Kind == 1;
    const size_t at = static_cast<size_t>(element.Index);
    if (body ? at >= bodies_.size() : at >= pins_.size()) continue;
    const std::string& ref = body ? bodies_[at].ArtWorkRef : pins_[at].ShadowRef;
    auto art = artWorks.Item(std::string_view(ref));
    if (!art) {
      gsAddCompileError("Package", ref, "", loaderr::kReferenceNotFound);
      continue;
    }
    art->AddToPackage(product, *this, primitives, artWorks, 0, 0, 0, 0, body ? 1 : 0, body ? 0 : element.Index);
  }
  artworksCompiled_ = true;
}

}  // namespace qsb
