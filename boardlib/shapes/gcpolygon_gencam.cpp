// A polygon's GenCAM references and the placement of its polygon definition on a layer or into
// a line array.
#include <string>
#include <vector>

#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/line_builders.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

constexpr int32_t kReferenceNotFound = 1014;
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

int32_t WholeNumber(std::string_view text) {
  int32_t value = 0;
  if (!platform::TryParseInt32(platform::TrimBlanks(text), value))
    platform::Raise(platform::err::kTypeMismatch, "PolyGon");
  return value;
}

// The code of the named line description; 0 for an empty name, and 0 with "Reference Not Found"
// logged when the primitives do not hold it.
int32_t LineDescCode(std::string_view name, const Primitives* primitives) {
  if (name.empty()) return 0;
  const auto primitive = primitives ? primitives->Item(name) : nullptr;
  if (!primitive) {
    gsAddCompileError("PolyGon", name, "", kReferenceNotFound);
    return 0;
  }
  return primitive->pfGetShapeCode(0.0f, 0, 1.0f);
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
      if (f.size() > 4) placePoint_ = WholeNumber(f[4]);
      if (f.size() > 5) placeRotation_ = gfConvGCStrToSng(f[5]);
      if (f.size() > 6) placeMirror_ = gfGetGCMirror(f[6]);
      break;
    }
    case 2:
      if (f.size() > 4) return;
      if (f.size() >= 2) lineDescRef_ = f[0];
      if (f.size() >= 3) paintDescRef_ = f[1];
      if (f.size() == 4) colorRef_ = f[2];
      polyDefIndex_ = WholeNumber(f.back());
      break;
    case 0:
      key_ = f[0];
      polyDefIndex_ = WholeNumber(text);
      break;
    default: break;
  }
}

void GCPolyGon::psPlaceOnLayer(CircuitBoard* /*board*/, Layer& layer, const Primitives* primitives,
                               int32_t shapeCode, float x, float y, float rotation, int32_t mirror,
                               int32_t netID) {
  try {
    if (shapeCode == 0) shapeCode = LineDescCode(lineDescRef_, primitives);
    if (netID == 0 && netID_ > 0) netID = netID_;
    if (shapeCode == 0) shapeCode = kDefaultLineCode;
    // A reference to a polygon primitive is placed only once its definition is known.
    if ((refKind_ == 0 || refKind_ == 1 || refKind_ == 2) && polyDefIndex_ > 0)
      layer.psAddPolyGonToLayer(polyDefIndex_, primitives, shapeCode, x, y, rotation, mirror, netID);
  } catch (const platform::Error&) {
    // a failing placement ends silently
  }
}

void GCPolyGon::psAddToLineArray(LineArray& lines, const Primitives* primitives, bool useDefaultLine, float x,
                                 float y, float rotation, int32_t mirror, int32_t netID,
                                 int32_t& lastApertureIndex, int32_t& nextIndex) {
  int32_t code = kDefaultLineCode;
  if (!useDefaultLine) {
    const auto primitive = primitives && !lineDescRef_.empty() ? primitives->Item(lineDescRef_) : nullptr;
    if (!primitive)
      gsAddCompileError("PolyGon", lineDescRef_, "", kReferenceNotFound);
    else if (const int32_t c = primitive->pfGetShapeCode(0, 0, 1); c != 0)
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
