// Part colours, counts of part groups and the extent of all pads of the parts.

#include "boardlib/model/part_types.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/wildcard_match.h"

namespace qsb {

void Part::psSetTypeColor() { screenFillColor_ = savedFillColor_ = gfGetPartTypeColor(PartType()); }

void Parts::ResetPartColors() {
  for (const auto& part : items_) part->psSetTypeColor();
  for (PinRecord& r : pinTable_) r.PinColor = 0;
}

int32_t Parts::CountGroup(qviSides Side, const std::string& PartType, int32_t PinCount) {
  int32_t count = 0;
  for (const auto& part : items_) {
    if (part->Side() != Side && Side != qviSides::qvAny) continue;
    if (!PartType.empty() && !gfMatchesPattern(part->PartType(), PartType)) continue;
    if (PinCount != 0 && part->PinCount() != PinCount) continue;
    ++count;
  }
  return count;
}

float Parts::PadsExtent(qviMetric Extent, qviAxes Axis) {
  // The cache is filled by the first call (and any later one that finds both X values 0).
  if (padsMinX_ == 0.0f && padsMaxX_ == 0.0f) psGetPadsExtents(padsMinX_, padsMinY_, padsMaxX_, padsMaxY_);
  const bool x = Axis == qviAxes::qvXAxis, y = Axis == qviAxes::qvYAxis;
  switch (Extent) {
    case qviMetric::qvMEMin: return x ? padsMinX_ : y ? padsMinY_ : 0.0f;
    case qviMetric::qvMEMax: return x ? padsMaxX_ : y ? padsMaxY_ : 0.0f;
    case qviMetric::qvMELength: return padsMaxY_ - padsMinY_;
    case qviMetric::qvMEWidth: return padsMaxX_ - padsMinX_;
    default: return 0.0f;
  }
}

}  // namespace qsb
