#pragma once
// What the design-for-test analysis asks of the bead design and of the part separation rules,
// as slots: the bead calls are the bead design object's members unless replaced; the part outlines'
// rules fill theirs when they load, until then the part check is the probe rules'
// gfCheckPartSeparation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

class clsBeadEdit;

// The bead design object's mask separation members, the default of the bead calls below.
void gsRunDftBeadSeparation(clsBeadEdit& design, int32_t side);
int32_t gfDftMaskSeparationCount(clsBeadEdit& design, int32_t side, int32_t rule);
void gsGetDftMaskSeparation(clsBeadEdit& design, int32_t rule, int32_t side, int32_t index, int32_t& pad,
                            int32_t& other, float& distance);

struct DftBeadCalls {
  // clsBeadEdit::RunBeadSeparationAnalysis of a side (1, 2).
  std::function<void(clsBeadEdit&, int32_t side)> RunBeadSeparationAnalysis = gsRunDftBeadSeparation;
  // clsBeadEdit::MaskSeparationCount of a side and rule (0 to 3).
  std::function<int32_t(clsBeadEdit&, int32_t side, int32_t rule)> MaskSeparationCount = gfDftMaskSeparationCount;
  // clsBeadEdit::GetMaskSeparationValues of a finding (1-based): pad, other, distance.
  std::function<void(clsBeadEdit&, int32_t rule, int32_t side, int32_t index, int32_t& pad, int32_t& other,
                     float& distance)>
      GetMaskSeparationValues = gsGetDftMaskSeparation;
};
DftBeadCalls& gDftBeadCalls();

// A probe of the family at (x, y) on the side too near a part: the part, the distance (-1 or 0
// inside) and the rule text ("Inside Part", "Inside U1", "0.012 From Part U1"). Unless replaced,
// the part rules' own check and the text it leaves.
using DftPartSeparationCheck =
    std::function<bool(qsb::CircuitBoard* board, float x, float y, int32_t side, int32_t family, float& distance,
                       const std::string& padType, std::shared_ptr<qsb::Part>& part, std::string& ruleText)>;
// Installs the check (null: the default again).
void gsSetDftPartSeparationCheck(DftPartSeparationCheck check);
bool gfDftCheckPartSeparation(qsb::CircuitBoard* board, float x, float y, int32_t side, int32_t family,
                              float& distance, const std::string& padType, std::shared_ptr<qsb::Part>& part,
                              std::string& ruleText);

}  // namespace qx
