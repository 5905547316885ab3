/*
 * Stands between the design-for-test analysis and the code that does its bead and part checks, so
 * either side can be swapped at run time. The bead call table and the part check slot are each one
 * object shared by all callers and built on first use, so a replacement applies to every later
 * call.
 */
#include "app/analysis/dft_links.h"

#include "app/model/bead_edit.h"
#include "app/model/part_types.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/parts/part.h"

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
  // A failed lookup zeroes all three outputs, so the caller cannot take values left from an
  // earlier finding for this one.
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
  // Emptied first, so a call that finds nothing leaves no text from an earlier one.
  ruleText.clear();
  if (const auto& check = DftPartSeparationSlot())
    return check(board, x, y, side, family, distance, padType, part, ruleText);
  if (!gfCheckPartSeparation(board, x, y, side, family, distance, padType, part, false)) return false;
  // The part rule's own text of the finding.
  ruleText = ProbeLib().padRules.PartSepText;
  return true;
}

}  // namespace qx
