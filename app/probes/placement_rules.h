#pragma once
// The placement rules' vocabulary: short names by rule number (the question texts are
// gfGetPlaceRuleText of placement_checks.h); the rule states live in ProbeLib().padRules and
// ProbeLib().ruleStatus.
#include <cstdint>
#include <string>

namespace qx {

// Rule numbers the pad rule chain and the net placement give.
namespace placerule {
inline constexpr int32_t kNone = 0, kPartSeparation = 1, kTPSeparation = 2, kShape = 3, kPadSize = 4,
                         kMasked = 5, kPadType = 6, kKeepOut = 7, kTestJet = 8, kWrongSide = 9,
                         kNetProbeCount = 10, kNoPlate = 11, kResizable = 12, kDrillTooLarge = 13,
                         kGuidePin = 15, kPadAccess = 16, kRelief = 17, kTipTooSmall = 18,
                         kProbeableArea = 19, kPartType = 20, kCutout = 21, kSpringForce = 22, kAnnulus = 23;
}  // namespace placerule

// The short name of a rule ("None", "Part Separation", ...); empty for rules without one and for
// numbers outside 0 to 23.
std::string gfGetRuleName(int32_t rule);

}  // namespace qx
