// The pad rule chain of a placement step: whether a probe may go on a pad, and which rule
// forbids it. The cheap tests on the pad come before the searches of the board and fixture.
#include <algorithm>
#include <cmath>

#include "app/model/plate_lookups.h"
#include "app/probes/testjet_preamps.h"
#include "app/model/mod_nets.h"
#include "app/model/part_types.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_checks.h"
#include "app/probes/placement_rules.h"
#include "app/probes/probe_helpers.h"
#include "app/probes/macro_run_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_rules.h"
#include "app/probes/spring_force.h"
#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/base/plate_objects.h"
#include "app/model/tester_options.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

using platform::ContainsNoCase;

// The 0.001 in tolerances of the size, relief and drill rules, widened by what single-precision
// lengths carry as noise, so that a value off by exactly 0.001 counts as within.
constexpr float kLengthTolerance = 0.001f + 1e-6f;
// The clearance (inches) a probe keeps from a TestJet sensor plate.
constexpr float kTestJetClearance = 0.1f;

// "Bead" words and the like are searched without regard to case.
bool RuleTextHas(const std::string& text, std::string_view word) { return ContainsNoCase(text, word); }

// The part a pin's type text names ("SM Pin U1-3, 1 Pin Part" names U1); none when the board
// has no such part.
std::shared_ptr<qsb::Part> PartOfPinText(const std::string& padType, qsb::CircuitBoard* board,
                                         std::string* pinName) {
  // The first seven characters are the kind and its blank ("SM Pin " or "TH Pin "), so a text no
  // longer than that names no pin. For "SM Pin U1-3, 1 Pin Part" the pin name becomes "U1-3" and
  // the part looked up is "U1". The pin name is handed out before the look-up, so it can be filled
  // although the result is null.
  if (!board || padType.size() <= 7) return nullptr;
  std::string name(platform::TrimBlanks(std::string_view(padType).substr(7)));
  for (size_t at; (at = name.find(", 1 Pin Part")) != std::string::npos;) name.erase(at, 12);
  if (pinName) *pinName = name;
  // The last dash separates part from pin, so a part name may hold dashes itself: "CN-1-4" looks
  // up "CN-1".
  const size_t dash = name.rfind('-');
  auto parts = board->Parts();
  if (!parts) return nullptr;
  return parts->LookUp(dash == std::string::npos ? name : name.substr(0, dash));
}

std::string DisplayLength(float inches, int decimals) {
  const int32_t units = Program().tables.gDisplayUnits;
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, static_cast<int16_t>(decimals))) + " " +
         gfGetUnitsLabel(units, false);
}

// The tip size of the probe-to-pad assignment; 0 for a pad kind outside 0 to 10 or an entry the
// table lacks. A probe size outside 0 to 12 is a bounds error.
float AssignedTipSize(int32_t probeSize, int32_t padKind) {
  // The probe size is a caller's precondition and raises an error, while an unknown pad kind or a
  // short table just gives 0. PadDrillOK skips its tip test for a tip of 0, so such a pad is not
  // refused for its tip.
  if (probeSize < 0 || probeSize > kLastProbeFamily)
    platform::Raise(platform::err::kSubscriptOutOfRange, "PadOK");
  if (padKind < 0 || padKind > kLastAssignedPadType) return 0.0f;
  const auto& table = ProbeLib().tables.ProbePadAssignments;
  if (static_cast<size_t>(probeSize) >= table.size()) return 0.0f;
  const auto& row = table[static_cast<size_t>(probeSize)];
  return static_cast<size_t>(padKind) < row.size() ? row[static_cast<size_t>(padKind)].TipDiam : 0.0f;
}

}  // namespace

// Without a prompt a broken rule always stands. Rule 0 means nothing is broken and is accepted
// without asking.
void clsPlaceProbes::psResolveRuleOverride(bool prompt, int32_t& rule, bool& ok) {
  if (rule == 0) {
    ok = true;
    return;
  }
  ok = prompt && gfPromptPlaceRuleConflict(rule) == static_cast<int32_t>(platform::MsgBoxResult::Yes);
}

// The permission is a bit mask, with 0 allowing every access. Access 0 needs bit 1, 3 needs bit 1
// or 2, 4 needs any of bits 1, 2 and 4, and 5 needs bit 8. A mask of 2 therefore takes accesses 3
// and 4 and refuses 0 and 5. No shared state is written, so it can be asked without disturbing the
// displayed result.
bool clsPlaceProbes::PadAccessPermissionOK(int32_t Access) const {
  const int32_t m = mlvAccessPermission;
  if (m == 0) return true;
  switch (Access) {
    case 0: return (m & 1) != 0;
    case 3: return (m & 3) != 0;
    case 4: return (m & 7) != 0;
    case 5: return (m & 8) != 0;
    default: return false;
  }
}

bool clsPlaceProbes::PadAccessOK(int32_t Access, bool) {
  const bool ok = PadAccessPermissionOK(Access);
  // The rule states share one scale: 2 is met, 0 is broken, and 1 is a rule that is waived or does
  // not apply to the pad.
  ProbeLib().padRules.Access = ok ? 2 : 0;
  return ok;
}

// Returns the broken rule or 0. The relief type selects the test: 0 a minimum, 1 a maximum, 2 an
// exact size within the tolerance, 3 no relief pads at all, 4 no test. With a minimum of 0.030 a
// relief of 0.025 is refused. A pad text naming neither masking nor relief is outside the rule and
// gets state 1.
int32_t clsPlaceProbes::PadReliefRule(const std::string& PadType, float Relief, bool) {
  int16_t& state = ProbeLib().padRules.Relief;
  state = 2;
  int32_t rule = 0;
  const int32_t t = reliefType_;
  // Masking is looked for first, so a text with both words is judged as masked. Masked pads pass
  // for types 3 and 4 only.
  if (RuleTextHas(PadType, "Masked")) {
    if (t == 4) {
      state = 1;
    } else if (t != 3) {
      rule = placerule::kMasked;
      state = 0;
    }
  } else if (RuleTextHas(PadType, "Relief")) {
    bool broken = false;
    switch (t) {
      case 0: broken = relief_ > 0 && Relief < relief_; break;
      case 1: broken = Relief > relief_; break;
      case 2: broken = std::fabs(relief_ - Relief) > kLengthTolerance; break;
      case 3: broken = true; break;
      default: break;
    }
    if (broken) {
      rule = placerule::kRelief;
      state = 0;
    }
  } else {
    state = 1;
  }
  if (t == 4 && state == 0) state = 1;
  return rule;
}

bool clsPlaceProbes::PadShapeOK(int32_t Shape, bool) {
  // A wanted shape of 0 takes any pad. A wanted 2 also takes shape 3, but a wanted 3 takes only 3.
  const bool ok = padShape_ == 0 || (padShape_ == 2 && (Shape == 2 || Shape == 3)) || Shape == padShape_;
  ProbeLib().padRules.PadShape = ok ? 2 : 0;
  return ok;
}

bool clsPlaceProbes::CheckPadSize(float Width, float Height) const {
  // The limits apply to the smaller side, and a limit of 0 is no limit. Against a minimum of 0.035
  // a pad of 0.030 x 0.060 fails, since 0.030 lies below 0.034; against a minimum of 0.031 it
  // passes within the tolerance.
  const float s = std::min(Width, Height);
  if (padWidth_[0] > 0 && s < padWidth_[0] - kLengthTolerance) return false;
  if (padWidth_[1] > 0 && s > padWidth_[1] + kLengthTolerance) return false;
  return true;
}

bool clsPlaceProbes::PadSizeOK(float Width, float Height, bool) {
  // A pad with a missing dimension cannot be measured and passes whatever the match mode.
  if (Width == 0.0f || Height == 0.0f) return true;
  bool ok = false;
  switch (padSizeMatch_) {
    case 0: ok = true; break;
    case 1: ok = padWidth_[0] > 0 || padWidth_[1] > 0 ? CheckPadSize(Width, Height) : true; break;
    case 2:
      // The exact match compares width with width and height with height, so a pad of 0.030 x
      // 0.060 does not match a rule of 0.060 x 0.030. A match mode other than 0 to 2 refuses the
      // pad.
      ok = std::fabs(Width - padWidth_[0]) <= kLengthTolerance &&
           std::fabs(Height - padHeight_[0]) <= kLengthTolerance;
      break;
    default: break;
  }
  ProbeLib().padRules.PadSize = ok ? 2 : 0;
  return ok;
}

// The text is tried against each enabled kind in turn, and the first one that matches settles the
// answer, so the order of the lines matters. Plain pads and vias exclude beads because a beaded
// pad's text also holds "Pad". An empty text passes, and a text no enabled kind takes is refused.
bool clsPlaceProbes::PadTypeOK(const std::string& PadType, qsb::CircuitBoard* CB, bool) {
  int16_t& state = ProbeLib().padRules.PadType;
  if (PadType.empty()) return true;
  const bool bead = RuleTextHas(PadType, "Bead");
  auto pass = [&]() {
    state = 2;
    return true;
  };
  auto fail = [&]() {
    state = 0;
    return false;
  };
  // The bead analysis's engine switches: the exclude-vias switch refuses a plain via that the
  // vias rule would take; the bead-exclusion switch refuses a bead that the beads rule would take.
  // Neither reaches the other rules (a bead via still passes the beaded-vias rule).
  const MacroRunState& sw = ProbeLib().macroRuns;
  const bool via = RuleTextHas(PadType, "Via");
  if (placeOnPads_ && RuleTextHas(PadType, "Pad") && !bead) return pass();
  if (placeOnVias_ && via && !bead) return sw.ExcludeViaPads ? fail() : pass();
  if (placeOnTHLegs_ && RuleTextHas(PadType, "TH Leg")) return pass();
  if (placeOnSMPins_ && RuleTextHas(PadType, "SM Pin")) {
    auto part = PartOfPinText(PadType, CB, nullptr);
    // A pin whose part is not found passes like one on a visible part. A hidden part's pin passes
    // only when the step's group places on part types 10.
    if (!part || part->Visible()) return pass();
    auto group = Group();
    if (group && group->PlaceOnPartTypes() == 10) return pass();
    return false;
  }
  if (placeOnTHPins_ && RuleTextHas(PadType, "TH Pin")) return pass();
  if (placeOnFingers_ && RuleTextHas(PadType, "Finger")) return pass();
  if (placeOnBeads_ && bead) return sw.ExcludeBeadPads ? fail() : pass();
  // A bead arrives here only with the beads rule off, since that rule returns for any bead it
  // sees.
  if ((placeOnBeadedPads_ && bead && RuleTextHas(PadType, "Pad")) ||
      (placeOnBeadedVias_ && bead && RuleTextHas(PadType, "Via")))
    return pass();
  return fail();
}

// Checks the hole against the largest drill allowed and, for vias, against the probe tip. A
// positive DrillDiam is used as given; otherwise the size comes from the pad text in thousandths
// and is scaled to inches. BR is set to the broken rule on failure. With the drill rule ignored
// the pad passes and the state shows 1.
bool clsPlaceProbes::PadDrillOK(const std::string& PadType, float THD, int32_t& BR, bool /*List*/,
                                float& DrillDiam) {
  PadRuleStates& states = ProbeLib().padRules;
  states.Drill = 2;
  bool ok = true;
  const float d = DrillDiam > 0 ? DrillDiam : gfGetDrillSizeFromDesc(PadType) * 0.001f;
  states.ViaDrillText = DisplayLength(d, 3);
  // With a limit of 0.020 a hole of 0.0215 is too large, being over by more than the tolerance,
  // while 0.0205 passes. This branch returns before DrillDiam is filled in, which is why PadOK
  // fetches the drill again before its annulus test.
  if (maxDrill_ > 0 && d - maxDrill_ > kLengthTolerance) {
    if (ignoreDrill_) {
      BR = 0;
      states.Drill = 1;
    } else {
      ok = false;
      BR = placerule::kDrillTooLarge;
      states.Drill = 0;
    }
    return ok;
  }
  // A via fails when its hole is wider than the tip by more than the tolerance. A tip of 0 means
  // no assignment and skips the test.
  if (RuleTextHas(PadType, "Via") && THD > 0 && d - THD > kLengthTolerance) {
    states.ViaDrillText += " (Tip Size)";
    if (ignoreDrill_) {
      states.Drill = 1;
    } else {
      states.Drill = 0;
      ok = false;
      BR = placerule::kTipTooSmall;
    }
  }
  if (DrillDiam == 0.0f) DrillDiam = d;
  return ok;
}

bool clsPlaceProbes::PadAnnulusOK(float PadWidth, float DrillDiam, const std::string& PadType, float Relief,
                                  bool /*List*/) {
  PadRuleStates& states = ProbeLib().padRules;
  // A masked pad is given no ring width at all, so it passes only when the annulus rule is
  // ignored.
  if (RuleTextHas(PadType, "Masked")) {
    states.AnnulusText = "None";
    states.Annulus = ignoreAnnulus_ ? 1 : 0;
    return ignoreAnnulus_;
  }
  // The ring is measured on the exposed copper, so a relief narrower than the pad replaces the pad
  // width. A 0.030 pad with a 0.010 hole has a ring of 0.010; with a relief of 0.024 it has 0.007.
  // The tiny addition lets a ring exactly at the minimum pass despite rounding.
  const float s = RuleTextHas(PadType, "Relief") && Relief < PadWidth ? Relief : PadWidth;
  const float a = (s - DrillDiam) / 2 + 1e-6f;
  bool ok = true;
  if (a >= padAnnulus_) {
    states.Annulus = 2;
  } else if (ignoreAnnulus_) {
    states.Annulus = 1;
  } else {
    states.Annulus = 0;
    ok = false;
  }
  states.AnnulusText = DisplayLength(a, 4);
  return ok;
}

// Returns 0 when the probe may go on the pad, otherwise the rule that forbids it. Normally the
// first rule not overridden ends the chain. In list mode most breaks let the later tests run so
// that their states are filled, and the result is then the last break recorded. X and Y belong to
// the caller and can change on the way.
int32_t clsPlaceProbes::PadOK(qsb::CircuitBoard* CB, qsb::Fixture* Fxr, int32_t iProbeSize, float& X,
                              float& Y, float Width, float Height, const std::string& PadType,
                              int32_t PadShape, int32_t PadAccess, int32_t Side,
                              std::vector<int32_t>& TPSepResults, bool PromptForOverride,
                              int32_t& ElementPointer, int32_t& /*ElementID*/, bool List, float& DrillDiam,
                              float& SpringForceInArea) {
  // Without a fixture nothing is tested, and the 0 returned looks the same as a pad that passed.
  if (!Fxr) return 0;
  ProbeLibraryState& lib = ProbeLib();
  lib.ruleStatus.KeepoutStatus = 2;
  lib.ruleStatus.ProbeAreaStatus = 2;
  int32_t result = 0;
  // A broken rule that is not overridden becomes the result; outside list mode it ends the chain.
  auto ends = [&](int32_t rule) {
    bool ok = false;
    psResolveRuleOverride(PromptForOverride, rule, ok);
    if (ok) return false;
    result = rule;
    return !List;
  };

  // Each test stands to the left of the &&, so it runs and updates its state even when the break
  // is later overridden.
  if (!PadAccessOK(PadAccess, List) && ends(placerule::kPadAccess)) return result;
  const float relief = gfGetReliefSizeFromDesc(PadType);
  if (const int32_t r = PadReliefRule(PadType, relief, List); r != 0 && ends(r)) return result;
  if (!PadShapeOK(PadShape, List) && ends(placerule::kShape)) return result;
  if (!PadSizeOK(Width, Height, List) && ends(placerule::kPadSize)) return result;
  if (!PadTypeOK(PadType, CB, List) && ends(placerule::kPadType)) return result;

  const int32_t code = gfGetPadTypeFromName(PadType);
  const float tip = AssignedTipSize(iProbeSize, code);
  int32_t drillRule = 0;
  if (!PadDrillOK(PadType, tip, drillRule, List, DrillDiam) && ends(drillRule)) return result;
  // Only pad kinds 2 and 7 are tested for a ring; the others get state 1, not applicable.
  if (code == 2 || code == 7) {
    if (DrillDiam == 0.0f) DrillDiam = gfGetDrillSizeFromDesc(PadType) * 0.001f;
    if (!PadAnnulusOK(Width, DrillDiam, PadType, relief, List) && ends(placerule::kAnnulus)) return result;
  } else {
    lib.padRules.Annulus = 1;
  }

  float distance = 0.0f;
  std::shared_ptr<qsb::Part> nearPart;
  if (gfCheckPartSeparation(CB, X, Y, Side, iProbeSize, distance, PadType, nearPart, List)) {
    // Closeness to a part is forgiven only when the access permission is exactly 2, the pad's
    // access is 3 and the pad is a pad or bead.
    const bool waived =
        mlvAccessPermission == 2 && PadAccess == 3 && (RuleTextHas(PadType, "Pad") || RuleTextHas(PadType, "Bead"));
    if (!waived && ends(placerule::kPartSeparation)) return result;
  }

  // This must stay between the part test and the rest: part separation is judged at the original
  // point, while every later test uses X and Y after the nudge. Pins of hidden or single-pin parts
  // are left where they are.
  if (RuleTextHas(PadType, "TH Pin") || RuleTextHas(PadType, "SM Pin")) {
    std::string pinName;
    auto part = PartOfPinText(PadType, CB, &pinName);
    if (part && part->PinCount() > 1 && part->Visible())
      gsNudgeProbeOnPad(CB, pinName, lib.params.NudgeDistance, Side, X, Y, Width, Height);
  }

  if (CB && gfTooCloseToTestJet(CB->Parts().get(), Side, X, Y, kTestJetClearance, distance, List) &&
      ends(placerule::kTestJet))
    return result;

  qsb::Product* product = CB ? CB->Container() : nullptr;
  std::shared_ptr<qsb::Plate> probePlate = gfGetProbePlate(product);
  // The bottom side goes straight to the probe plate; for other sides the plate is the one found
  // at the point.
  std::shared_ptr<qsb::Plate> plate = Side == 2 ? probePlate : gfGetPlateAtXY(product, X, Y, Side);
  bool plateKeepoutHit = false;
  if (plate) {
    if (auto keepOut = gfGetPlateKeepOutObject(plate.get())) {
      int32_t r = gfCheckPlateKeepout(keepOut.get(), X, Y, List);
      bool ok = r == 0;
      if (r != 0) psResolveRuleOverride(PromptForOverride, r, ok);
      if (!ok) {
        result = r;
        // In list mode this skips the layer and board keepouts below, which would otherwise
        // replace the plate's rule in the result. An overridden plate keepout does not set it, so
        // those are still tested.
        plateKeepoutHit = true;
        if (!List) return result;
      }
    }
    if (auto keepIn = gfGetPlateKeepInObject(plate.get())) {
      const int32_t r = gfCheckProbeableArea(keepIn.get(), X, Y, List);
      if (r != 0 && ends(r)) return result;
    }
    if (gfIsPointInPlateCutout(X, Y, plate.get()) && ends(placerule::kCutout)) return result;
  }
  if (!plateKeepoutHit &&
      (gfCheckLayerKeepouts(X, Y, Side, CB, List) || gfCheckBoardKeepouts(X, Y, Side, CB, List)) &&
      ends(placerule::kKeepOut))
    return result;

  int32_t c = gfCheckTestPointCollision(Fxr, iProbeSize, X, Y, Side, TPSepResults, List);
  // A nonzero ElementPointer names a test point already in the set, which must not collide with
  // itself. If it is 7 and the collisions are {7}, the collision is dropped; with {7, 9} it
  // stands. Zero entries are not counted.
  if (c != 0 && ElementPointer != 0) {
    int32_t colliding = 0;
    bool onlyMoved = true;
    for (const int32_t e : TPSepResults) {
      if (e == 0) continue;
      ++colliding;
      if (e != ElementPointer) onlyMoved = false;
    }
    if (colliding == 1 && onlyMoved) c = 0;
  }
  if (c != 0) {
    if (List) lib.ruleStatus.CollisionStatus = 0;
    auto group = Group();
    std::vector<int16_t> sizes;
    // Resizing is tried only when the probe series allows it. If sizes are found that clear the
    // collision, the prompt asks about the resizable rule in place of the plain collision.
    if (group && group->ProbeSeries() && group->ProbeSeries()->OKToResize() &&
        gfFindResizeForCollisions(Fxr, static_cast<int16_t>(iProbeSize), TPSepResults, X, Y, Side, sizes)) {
      c = placerule::kResizable;
      if (List) {
        lib.ruleStatus.CollisionText += "(R)";
        lib.ruleStatus.CollisionStatus = 1;
      }
    }
    int32_t asked = c;
    bool ok = false;
    psResolveRuleOverride(PromptForOverride, asked, ok);
    // The resizable rule comes back only after a yes at the prompt, so this nonzero result means a
    // resize was agreed to. A no, or no prompt, gives the separation rule unless spacing is
    // ignored. Either way the chain ends here, without the guide pin and spring force tests.
    if (ok && c == placerule::kResizable)
      result = placerule::kResizable;
    else if (!ok && !List && !lib.params.IgnoreSpacing)
      result = placerule::kTPSeparation;  // in list mode the collision shows in its state only
    return result;
  }

  if (probePlate) {
    if (auto pins = gfGetPlateGuidePinsObject(probePlate.get())) {
      int32_t pinIndex = 0, pinID = 0;
      if (!gfCheckGuidePinSeparation(pins.get(), X, Y, pinIndex, pinID, iProbeSize, Side)) {
        int32_t rule = placerule::kGuidePin;
        bool ok = false;
        psResolveRuleOverride(PromptForOverride, rule, ok);
        if (!ok) {
          result = placerule::kGuidePin;
          if (List) {
            lib.padRules.GuidePinText = "Guide Pin Separation";
            return result;
          }
        }
      }
    }
  }

  const float smaller = std::min(Width, Height), larger = std::max(Width, Height);
  const int32_t s = gfCheckSpringForceDensity(Fxr, code, static_cast<int16_t>(iProbeSize), smaller, larger, X,
                                              Y, Side, TesterOptions().MechanicalDensityThreshold, SpringForceInArea);
  // A spring force state below 2 goes straight into the result, with no prompt to override it.
  if (s < 2) result = placerule::kSpringForce;
  return result;
}

int32_t clsPlaceProbes::PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y,
                              float width, float height, const std::string& padType, int32_t padShape,
                              int32_t padAccess, int32_t side, std::vector<int32_t>& collisions,
                              bool promptForOverride, float drillDiameter, float& spring) {
  // An element pointer of 0 means no test point is being moved, so every collision counts. The
  // drill is passed by value, so a size worked out from the pad text does not reach the caller.
  int32_t elementPointer = 0, elementID = 0;
  return PadOK(board, set, family, x, y, width, height, padType, padShape, padAccess, side, collisions,
               promptForOverride, elementPointer, elementID, false, drillDiameter, spring);
}

int32_t clsPlaceProbes::PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y,
                              float width, float height, const std::string& padType, int32_t padShape,
                              int32_t padAccess, int32_t side, std::vector<int32_t>& collisions,
                              bool promptForOverride, float drillDiameter) {
  float spring = 0.0f;
  return PadOK(board, set, family, x, y, width, height, padType, padShape, padAccess, side, collisions,
               promptForOverride, drillDiameter, spring);
}

// Runs only the tests on the pad itself, without separation, keepout or collision searches, so
// passing here does not mean PadOK will accept the pad. Returns the step's access setting, or 0
// with the first broken rule in levBR. Access goes through the variant that leaves its state
// alone, but the other tests overwrite theirs.
int32_t clsPlaceProbes::GetPadAccess(qsb::CircuitBoard* CB, int16_t iProbeSize, float, float, float Width,
                                     float Height, const std::string& PadType, int32_t& PadShape, int32_t,
                                     int32_t PadAccess, int32_t& levBR) {
  levBR = 0;
  if (!PadAccessPermissionOK(PadAccess)) {
    levBR = placerule::kPadAccess;
    return 0;
  }
  if (const int32_t r = PadReliefRule(PadType, gfGetReliefSizeFromDesc(PadType), false); r != 0) {
    levBR = r;
    return 0;
  }
  if (!PadShapeOK(PadShape, false)) {
    levBR = placerule::kShape;
    return 0;
  }
  if (!PadSizeOK(Width, Height, false)) {
    levBR = placerule::kPadSize;
    return 0;
  }
  if (!PadTypeOK(PadType, CB, false)) {
    levBR = placerule::kPadType;
    return 0;
  }
  float drill = 0.0f;
  // The tip here is the probe's default drill, not the probe-to-pad assignment that PadOK uses.
  if (PadDrillOK(PadType, gfGetDefaultProbeDrill(iProbeSize), levBR, false, drill)) return padAccessSet_;
  return 0;
}

}  // namespace qx

namespace qx {

namespace {

// Nearest distance from the point to the colliding test points of the set and the separation
// the probe needs from that one (inches).
void CollisionDistances(const qsb::Fixture& set, const std::vector<int32_t>& colliding, int32_t family,
                        float x, float y, float& required, float& nearest) {
  // The separation returned is that of the nearest point's family, not the largest among the
  // collisions. Test points count from 1, and entries outside the set are passed over. The -1
  // marks that none was found yet and becomes 0 if it stays so.
  required = 0.0f;
  nearest = -1.0f;
  for (const int32_t i : colliding) {
    if (i < 1 || i > set.TPCount()) continue;
    const float d = std::hypot(set.TPX(i) - x, set.TPY(i) - y);
    if (nearest < 0 || d < nearest) {
      nearest = d;
      required = gfGetFamilyPairSeparation(family, set.TPFamily(i));
    }
  }
  if (nearest < 0) nearest = 0.0f;
}

// The amount as the display units' single-precision text, unrounded.
std::string UnitsText(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 0)) + " " +
         gfGetUnitsLabel(Program().tables.gDisplayUnits, false);
}

}  // namespace

std::string gfPartSeparationText(float distance) {
  // A probe inside the part reads "Inside" in the line as in the detail.
  return distance == 0.0f ? "Inside" : platform::FormatHashDecimals(distance * 1000.0f, 3) + " mils";
}

// Lists every broken rule for display, without stopping at the first, asking for overrides or
// nudging the point. Three fixed lines come first: shape and size in mils (0.03 x 0.06 gives
// 30x60), the pad text and a heading. The shared rule states are rewritten along the way, so they
// describe this pad afterwards.
void clsPlaceProbes::GetPadRulesList(qsb::CircuitBoard* CB, float X, float Y, float Width, float Height,
                                     const std::string& PadType, int32_t PadShape, int32_t Side,
                                     std::vector<std::string>& List, int32_t Access, bool /*OKToResize*/) {
  List.assign(3, std::string());
  List[0] = gfGetPadShapeName(PadShape) + ", " + platform::FormatHashWhole(Width * 1000.0) + "x" +
            platform::FormatHashWhole(Height * 1000.0);
  List[1] = PadType;
  if (StepType == 1) {
    List[2] = "Number";
    return;
  }
  List[2] = "Pad Rules Broken:";
  ProbeLibraryState& lib = ProbeLib();
  PadRuleStates& states = lib.padRules;
  const int32_t p = ProbeSize();

  if (!PadAccessOK(Access, false)) List.emplace_back("Pad Access");
  if (gfCheckLayerKeepouts(X, Y, Side, CB, false) || gfCheckBoardKeepouts(X, Y, Side, CB, false))
    List.emplace_back("Keep Out");
  const int32_t relief = PadReliefRule(PadType, gfGetReliefSizeFromDesc(PadType), false);
  if (relief == placerule::kMasked) List.emplace_back("Masked");
  if (relief == placerule::kRelief) List.emplace_back("Relief");
  if (!PadShapeOK(PadShape, false)) List.emplace_back("Pad Shape");
  if (!PadSizeOK(Width, Height, false)) List.emplace_back("Pad Size");
  if (!PadTypeOK(PadType, CB, false)) List.emplace_back("Pad Type");
  int32_t drillRule = 0;
  float drill = 0.0f;
  if (!PadDrillOK(PadType, AssignedTipSize(p, gfGetPadTypeFromName(PadType)), drillRule, false, drill))
    List.emplace_back(drillRule == placerule::kDrillTooLarge ? "Drill Diameter" : "Tip Size Too Small");

  const float partSep = gfGetProbePartSeparation(p);
  float distance = 0.0f;
  std::shared_ptr<qsb::Part> part;
  if (RuleTextHas(PadType, "TH Pin") || RuleTextHas(PadType, "SM Pin")) {
    states.PartSepText = "On Part Pin";
    // Pins take over the pad type's state, so PadTypeOK has to run before this line.
    states.PartSeparation = states.PadType;
  } else if (gfCheckPartSeparation(CB, X, Y, Side, p, distance, PadType, part, false)) {
    const std::string amount = gfPartSeparationText(distance);
    List.emplace_back("Part Sep (" + amount + ")");
    states.PartSepText = amount;
  } else {
    states.PartSepText = "> " + platform::FormatHashWhole(partSep * 1000.0) + " mils";
  }
  states.PartSepTip = "Min Sep: " + platform::FormatHashWhole(partSep * 1000.0) + " mils";

  qsb::Product* product = CB ? CB->Container() : nullptr;
  std::shared_ptr<qsb::Plate> probePlate = gfGetProbePlate(product);
  std::shared_ptr<qsb::Plate> plate = Side == 2 ? probePlate : gfGetPlateAtXY(product, X, Y, Side);
  lib.ruleStatus.KeepoutStatus = 2;
  lib.ruleStatus.ProbeAreaStatus = 2;
  lib.ruleStatus.KeepoutText = "No";
  lib.ruleStatus.ProbeAreaText = "Yes";
  // The clearance is stored before the test because the "greater than" text below is built from
  // the same field.
  states.TestJetDistance = kTestJetClearance;
  if (CB && gfTooCloseToTestJet(CB->Parts().get(), Side, X, Y, states.TestJetDistance, distance, false)) {
    List.emplace_back("Test Jet Conflict");
    states.TestJetText = platform::FormatHashDecimals(distance * 1000.0f, 3) + " mils";
  } else {
    states.TestJetText = "> " + platform::FormatHashDecimals(states.TestJetDistance * 1000.0f, 3) + " mils";
  }
  if (plate) {
    if (auto keepOut = gfGetPlateKeepOutObject(plate.get());
        keepOut && gfCheckPlateKeepout(keepOut.get(), X, Y, false) > 0) {
      List.emplace_back("Plate Keepout");
      lib.ruleStatus.KeepoutStatus = 0;
      lib.ruleStatus.KeepoutText = "Yes";
    }
    if (auto keepIn = gfGetPlateKeepInObject(plate.get())) {
      if (const int32_t r = gfCheckProbeableArea(keepIn.get(), X, Y, false); r > 0) {
        List.emplace_back(gfGetRuleName(r));
        lib.ruleStatus.ProbeAreaText = "No";
        lib.ruleStatus.ProbeAreaStatus = 0;
      }
    }
  }

  std::vector<int32_t> colliding;
  // The board's current test-point set: an alternate or bead set while it is current.
  std::shared_ptr<qsb::Fixture> current = CB && CB->Fixtures() ? CB->Fixtures()->Current() : nullptr;
  qsb::Fixture* set = current.get();
  if (set && gfCheckTestPointCollision(set, p, X, Y, Side, colliding, false) != 0) {
    float required = 0.0f, nearest = 0.0f;
    CollisionDistances(*set, colliding, p, X, Y, required, nearest);
    // With the nearest point at 0.085 and 0.100 required, this shows either the shortfall of 0.015
    // or the distance of 0.085, converted to display units.
    const std::string amount = UnitsText(lib.ReportViolationAmount ? required - nearest : nearest);
    List.emplace_back("Collision (" + amount + ")");
    lib.ruleStatus.CollisionText = amount;
  } else {
    // With no collision, or no current set, the text gives the spacing between two probes of this
    // size when centre spacing is in use, and otherwise 0.
    const float s = lib.params.UseCenterSpacing ? gfGetFamilyPairSeparation(p, p) : 0.0f;
    lib.ruleStatus.CollisionText = "> " + UnitsText(s);
  }
  if (probePlate) {
    if (auto pins = gfGetPlateGuidePinsObject(probePlate.get())) {
      int32_t pinIndex = 0, pinID = 0;
      if (!gfCheckGuidePinSeparation(pins.get(), X, Y, pinIndex, pinID, p, Side)) {
        float d = 0.0f;
        List.emplace_back("Tooling (" + UnitsText(gfGetElementViolation(*pins, p, X, Y, pinIndex, d)) + ")");
      }
    }
  }
  // Still three lines means no rule was added. Another fixed line at the top would need this count
  // changed as well.
  if (List.size() == 3) List[2] = "   Pad Rules Broken: None";
}

}  // namespace qx
