// Filling a polygon from a GenCAM statement's parameter text.
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qsb {

bool GCPolyGon::pfFillPolyGon(std::string_view params) {
  if (params.empty()) return false;
  fillText_ = std::string(params);
  if (polyGonMode_ != 1) return true;
  const std::vector<std::string> f = gfSplitGCParams(params);
  auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
  referenceName_ = field(0);
  lineDescRef_ = field(1);
  referenceText3_ = field(2);
  referenceText4_ = field(3);
  int32_t point = 0;
  if (f.size() > 4 && gfParseGCPointIndex(f[4], point)) placePoint_ = point;
  if (f.size() > 5) placeRotation_ = gfConvGCStrToSng(f[5]);
  if (f.size() > 6) placeMirror_ = gfGetGCMirror(f[6]);
  return true;
}

}  // namespace qsb
