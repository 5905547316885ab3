// Part colours, counts of part groups and the extent of all pads of the parts.
#include <algorithm>

#include "boardlib/model/circuit_board.h"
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
  if (padsMinX_ == 0.0f && padsMaxX_ == 0.0f) {
    padsMinX_ = padsMinY_ = 1000000.0f;
    padsMaxX_ = padsMaxY_ = -1000000.0f;
    for (const auto& part : items_) {
      if (part->PinCount() < 1) continue;
      // The pads of the part's pins: each pad's box about its centre (the pin and its offset).
      const std::vector<int32_t>& list = part->pfPinIndexes();
      for (int32_t i = 0; i < part->PinCount() && static_cast<size_t>(i) < list.size(); ++i) {
        const PinRecord* r = Record(list[static_cast<size_t>(i)]);
        if (!r || list[static_cast<size_t>(i)] < 1) continue;
        BoardShapeParams p;
        if (owner_) owner_->pfGetBoardShapeParams(r->ShapeCode, p);
        const float halfW = p.Width / 2, halfH = (p.Height == 0.0f ? p.Width : p.Height) / 2;
        const float x = r->X + r->PadOffsetX, y = r->Y + r->PadOffsetY;
        padsMinX_ = std::min(padsMinX_, x - halfW);
        padsMaxX_ = std::max(padsMaxX_, x + halfW);
        padsMinY_ = std::min(padsMinY_, y - halfH);
        padsMaxY_ = std::max(padsMaxY_, y + halfH);
      }
    }
  }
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
