#include "app/analysis/dft_links.h"

#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "app/model/part_types.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

DftPartSeparationCheck& DftPartSeparationSlot() {
  static DftPartSeparationCheck check;
  return check;
}

}  // namespace

void gsRunDftBeadSeparation(clsBeadEdit& design, int32_t side) { design.RunBeadSeparationAnalysis(side); }

int32_t gfDftMaskSeparationCount(clsBeadEdit& design, int32_t side, int32_t rule) {
  return design.MaskSeparationCount(side, rule);
}

void gsGetDftMaskSeparation(clsBeadEdit& design, int32_t rule, int32_t side, int32_t index, int32_t& pad,
                            int32_t& other, float& distance) {
  if (!design.GetMaskSeparationValues(rule, side, index, pad, other, distance)) {
    pad = other = 0;
    distance = 0;
  }
}

DftBeadCalls& gDftBeadCalls() {
  static DftBeadCalls calls;
  return calls;
}

void gsSetDftPartSeparationCheck(DftPartSeparationCheck check) { DftPartSeparationSlot() = std::move(check); }

bool gfDftCheckPartSeparation(qsb::CircuitBoard* board, float x, float y, int32_t side, int32_t family,
                              float& distance, const std::string& padType, std::shared_ptr<qsb::Part>& part,
                              std::string& ruleText) {
  ruleText.clear();
  if (const auto& check = DftPartSeparationSlot())
    return check(board, x, y, side, family, distance, padType, part, ruleText);
  if (!gfCheckPartSeparation(board, x, y, side, family, distance, padType, part, false)) return false;
  const std::string name = part ? part->Name() : std::string();
  if (distance <= 0.0f)
    ruleText = name.empty() ? std::string("Inside Part") : "Inside " + name;
  else
    ruleText = platform::FormatSingle(gfConvInchesToDisplayUnits(distance, 3)) + " From Part " + name;
  return true;
}

}  // namespace qx
