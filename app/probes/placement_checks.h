#pragma once
// The point checks of the placement rules: plate and board keep-outs, the probeable area, guide
// pins and other probes, the rule texts and the override prompt, the nudge of a probe along a
// surface pad, and a placement step set to match a pad. In report mode a failing check adds its
// text to the broken rules; every check fills its fields of the rule status record.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class DrawingObject;
class Fixture;
}  // namespace qsb

namespace qx {

class clsPlaceProbes;

// Drawing element identifiers of the plates' areas and pins.
inline constexpr int32_t kKeepoutElementID = -9, kProbeAreaElementID = -10, kGuidePinElementID = -16,
                         kToolingPinElementID = -2;

// The text of a placement rule 1 to 23 (rule 14 and others: empty).
std::string gfGetPlaceRuleText(int32_t rule);
// 7 when the point lies in a keep-out element of the plate's keep-out object, else 0.
int32_t gfCheckPlateKeepout(const qsb::DrawingObject* keepOut, float x, float y, bool report);
// 19 when the plate's keep-in object defines an area and the point lies outside it, else 0.
int32_t gfCheckProbeableArea(const qsb::DrawingObject* keepIn, float x, float y, bool report);
// True when the point lies in a keep-out element of a drawing object of the side's outer layer.
bool gfCheckLayerKeepouts(float x, float y, int32_t side, qsb::CircuitBoard* board, bool report);
// True when the point lies inside a probe keep-out of the board for that side.
bool gfCheckBoardKeepouts(float x, float y, int32_t side, qsb::CircuitBoard* board, bool report);
// True when the probe keeps its separation from every guide pin; else the pin's index and
// identifier. The side is not read.
bool gfCheckGuidePinSeparation(const qsb::DrawingObject* guidePins, float x, float y, int32_t& elementIndex,
                               int32_t& elementID, int32_t family, int32_t side);
float gfGetElementSeparation(const qsb::DrawingObject& object, int32_t family, int32_t elementIndex);
// The required separation minus the distance to the element's start point (that distance in
// `distance`).
float gfGetElementViolation(const qsb::DrawingObject& object, int32_t family, float x, float y,
                            int32_t elementIndex, float& distance);
// 2 when the probe (family -1: a hold-down) collides with a test point of the set on the side
// and spacing is not ignored, else 0; the colliding positions in `indices` (first `count` entries;
// {0} when none).
int32_t gfCheckTestPointCollision(const qsb::Fixture* set, int32_t family, float x, float y, int32_t side,
                                  std::vector<int32_t>& indices, bool report);
// Moves (x, y) along the pad away from its part's centre; the side is not read.
void gsNudgeProbeOnPad(qsb::CircuitBoard* board, const std::string& pinReference, float nudge, int32_t side,
                       float& x, float& y, float padWidth, float padHeight);
// 0 for rule 0; else Yes (6) or No (7) to "<rule text> Place anyway?".
int32_t gfPromptPlaceRuleConflict(int32_t rule);
// The step's pad rules set to take pads like this one (nothing without a step).
void gsSetStepFromPad(clsPlaceProbes* step, float padWidth, float padHeight, int32_t padShape,
                      const std::string& padText, int32_t padAccess);
inline void gsSetStepFromPad(clsPlaceProbes& step, float padWidth, float padHeight, int32_t padShape,
                             const std::string& padText, int32_t padAccess) {
  gsSetStepFromPad(&step, padWidth, padHeight, padShape, padText, padAccess);
}

}  // namespace qx
