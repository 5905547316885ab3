// A polygon's GenCAM references and the placement of its polygon definition on a layer or into
// a line array.
#include <string>
#include <vector>

#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/line_builders.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

constexpr int32_t kPolygonReferenceNotFound = 1014;
constexpr int32_t kDefaultLineCode = 8192;

std::vector<std::string> SplitBar(std::string_view text) {
  std::vector<std::string> fields;
  for (size_t from = 0;;) {
    const size_t bar = text.find('|', from);
    fields.emplace_back(
        text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) return fields;
    from = bar + 1;
  }
}

int32_t GenCamWholeNumber(std::string_view text) {
  int32_t value = 0;
  if (!platform::TryParseInt32(platform::TrimBlanks(text), value))
    platform::Raise(platform::err::kTypeMismatch, "PolyGon");
  return value;
}

// The definition number of the named polygon primitive (kind 18); 0 when there is none.
int32_t PolygonPrimitiveDef(std::string_view name, const Primitives* primitives) {
  if (name.empty() || !primitives) return 0;
  const auto primitive = primitives->Item(name);
  if (!primitive || primitive->pfGetKind() != primkind::kPolyGon) return 0;
  if (const auto& polygon = primitive->pfPolyGon(); polygon && polygon->pfGetPolyDefIndex() > 0)
    return polygon->pfGetPolyDefIndex();
  return primitive->pfGetPrimitiveIndex();
}

}  // namespace

void GCPolyGon::psSetGenCAMRef(std::string_view text) {
  if (text.empty()) return;
  const auto f = SplitBar(text);
  switch (refKind_) {
    case 1: {
      std::string* targets[] = {&primitiveRef_, &lineDescRef_, &paintDescRef_, &colorRef_};
      for (size_t i = 0; i < 4; ++i) {
        if (i >= f.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "PolyGon");
        *targets[i] = f[i];
      }
      if (f.size() > 4) placePoint_ = GenCamWholeNumber(f[4]);
      if (f.size() > 5) placeRotation_ = gfConvGCStrToSng(f[5]);
      if (f.size() > 6) placeMirror_ = gfGetGCMirror(f[6]);
      break;
    }
    case 2:
      if (f.size() > 4) return;
      if (f.size() >= 2) lineDescRef_ = f[0];
      if (f.size() >= 3) paintDescRef_ = f[1];
      if (f.size() == 4) colorRef_ = f[2];
      polyDefIndex_ = GenCamWholeNumber(f.back());
      break;
    case 0: {
      key_ = f[0];
      // The whole text is the number; with a name first, the number follows it.
      int32_t number = 0;
      polyDefIndex_ = platform::TryParseInt32(platform::TrimBlanks(text), number) || f.size() < 2
                          ? GenCamWholeNumber(text)
                          : GenCamWholeNumber(f.back());
      break;
    }
    default: break;
  }
}

void GCPolyGon::psPlaceOnLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                               int32_t shapeCode, float x, float y, float rotation, int32_t mirror,
                               int32_t netID) {
  try {
    if (shapeCode == 0) shapeCode = gfGetPrimitiveRefCode(lineDescRef_, primitives, board, "PolyGon");
    if (netID == 0 && netID_ > 0) netID = netID_;
    if (shapeCode == 0) shapeCode = kDefaultLineCode;
    if (refKind_ == 1 && polyDefIndex_ <= 0) polyDefIndex_ = PolygonPrimitiveDef(primitiveRef_, primitives);
    if ((refKind_ == 0 || refKind_ == 1 || refKind_ == 2) && polyDefIndex_ > 0)
      layer.psAddPolyGonToLayer(polyDefIndex_, primitives, shapeCode, x, y, rotation, mirror, netID);
  } catch (const platform::Error&) {
    // a failing placement ends silently
  }
}

void GCPolyGon::psPlaceInPackage(Product* product, GCPackage& package, const Primitives* primitives,
                                 float x, float y, float rotation, int32_t mirror, int32_t use,
                                 int32_t pinNumber) {
  if (packageClosed_ < 0) packageClosed_ = pfIsClosed() ? 1 : 0;
  if (refKind_ < 0 || refKind_ > 2) return;
  if (refKind_ == 1 && polyDefIndex_ <= 0) polyDefIndex_ = PolygonPrimitiveDef(primitiveRef_, primitives);
  // The definition goes on as it stands: the package ignores none (0) and takes a negative
  // number as a shape of the product's tables.
  package.psAddShapeFromPolygon(polyDefIndex_, product, primitives, kDefaultLineCode, x, y, rotation, mirror,
                                use, packageClosed_ == 1, pinNumber);
}

void GCPolyGon::psAddToLineArray(Product* product, LineArray& lines, const Primitives* primitives,
                                 bool useDefaultLine, float x, float y, float rotation, int32_t mirror,
                                 int32_t netID, int32_t& lastApertureIndex, int32_t& nextIndex) {
  int32_t code = kDefaultLineCode;
  if (!useDefaultLine) {
    const auto primitive = primitives && !lineDescRef_.empty() ? primitives->Item(lineDescRef_) : nullptr;
    if (!primitive)
      gsAddCompileError("PolyGon", lineDescRef_, "", kPolygonReferenceNotFound);
    else if (const int32_t c = gfGetPrimitiveProductCode(*primitive, product); c != 0)
      code = c;
  }
  if (polyDefIndex_ > 0)
    gsAddVerticesToLineArray(polyDefIndex_, lines, primitives, rotation, mirror, x, y, code, netID,
                             lastApertureIndex, nextIndex);
}

void GCPolyGon::psGetPolyDefExtents(float& minX, float& minY, float& maxX, float& maxY) const {
  if (polyDefIndex_ > 0) gsGetPolyDefExtents(polyDefIndex_, minX, minY, maxX, maxY);
}

void GCPolyGon::psCopyToLayer(Layer& layer) const { layer.psLoadPolyGonOutline(vertices_); }

}  // namespace qsb
