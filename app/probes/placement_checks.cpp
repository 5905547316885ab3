/*
 * Tests whether a probe may stand at a point, and also moves a probe along its pad or turns a
 * clicked pad into step settings. The point checks share one record, ProbeLib().ruleStatus, where
 * a status of 0 means broken, 1 not applying and 2 kept. The verdict goes back to the caller,
 * while display texts and broken-rule lines are mostly written only when report is set. Because
 * texts stay in that record from one check to the next, gsClearPlaceRuleStatus has to run before a
 * new pad is reported.
 */
#include "app/probes/placement_checks.h"

#include <cmath>

#include "app/model/plate_lookups.h"
#include "app/model/part_types.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_helpers.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_resize.h"
#include "app/base/code_names.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

PlaceRuleStatus& Status() { return ProbeLib().ruleStatus; }

// Half the size of the family that stands for this one in spacing, which need not be the family
// passed in.
float FamilyRadius(int32_t family) {
  return gfGetProbeTypeSize(static_cast<int16_t>(gfSeparationFamily(family))) / 2;
}

// The status changes on every hit, but the list line and the text only in report mode, so a silent
// check leaves the displayed text alone.
void KeepoutFound(bool report, const char* text) {
  Status().KeepoutStatus = 0;
  if (report) {
    gsAddBrokenRuleText(text);
    Status().KeepoutText = "Yes";
  }
}

// The layer, board and plate keepout checks share one text. A "Yes" from an earlier check of the
// same pad must survive a later check that finds nothing, hence the test before "No" is written.
void KeepoutClear(bool report) {
  if (report && Status().KeepoutText != "Yes") Status().KeepoutText = "No";
}

}  // namespace

// The rule code is the index into the table, so entries must keep their places; 14 is an empty
// slot that holds the later codes in position. Codes outside 1 to 23 give an empty text.
std::string gfGetPlaceRuleText(int32_t rule) {
  static const char* const kTexts[] = {"",
                                       "Probe is too close to part!",
                                       "Probe is too close to another probe!",
                                       "Pad shape is does not match!",
                                       "Pad size does not match!",
                                       "Pad is masked!",
                                       "Pad type does not match!",
                                       "Placing Probe in a keep out area!",
                                       "Probe is under a test jet plate!",
                                       "Probe side does not match selected side!",
                                       "Exceeds probe count for net!",
                                       "No Top Plate Available!",
                                       "OK To place if other probe resized!",
                                       "Drill Diameter too large!",
                                       "",
                                       "Pad is too close to guide pin!",
                                       "Pad access permission is denied!",
                                       "Pad relief size does not match!",
                                       "Tip too small for Via!",
                                       "Outside Probeable Area!",
                                       "Incorrect part type!",
                                       "Inside Cutout!",
                                       "Spring Force!",
                                       "Via Annulus Too Small!"};
  return rule >= 1 && rule <= 23 ? kTexts[rule] : std::string();
}

// Returns 7, the keepout rule, on a hit and 0 otherwise. Without a drawing the status is left
// untouched; a miss sets it to 2 but does not write the text.
int32_t gfCheckPlateKeepout(const qsb::DrawingObject* keepOut, float x, float y, bool report) {
  if (!keepOut) return 0;
  int32_t start = 1;
  if (gfFindDrawingElementByID(keepOut, x, y, kKeepoutElementID, start, false) < 1) {
    Status().KeepoutStatus = 2;
    return 0;
  }
  Status().KeepoutStatus = 0;
  if (report) {
    gsAddBrokenRuleText("Plate Keepout");
    Status().KeepoutText = "Yes";
  }
  return 7;
}

// With no area drawn there is no limit, so the rule counts as not applying and the point passes.
// Once an area has elements, the point must lie in one of them or rule 19 is returned.
int32_t gfCheckProbeableArea(const qsb::DrawingObject* keepIn, float x, float y, bool report) {
  PlaceRuleStatus& s = Status();
  if (!keepIn || keepIn->ElementCount() == 0) {
    s.ProbeAreaStatus = 1;
    s.ProbeAreaText = "NA";
    return 0;
  }
  int32_t start = 1;
  if (gfFindDrawingElementByID(keepIn, x, y, kProbeAreaElementID, start, false) > 0) {
    s.ProbeAreaStatus = 2;
    s.ProbeAreaText = "Yes";
    return 0;
  }
  s.ProbeAreaStatus = 0;
  if (report) {
    gsAddBrokenRuleText("Outside Probe Area");
    s.ProbeAreaText = "No";  // outside report mode the text stays as it was
  }
  return 19;
}

bool gfCheckLayerKeepouts(float x, float y, int32_t side, qsb::CircuitBoard* board, bool report) {
  Status().KeepoutStatus = 2;
  // Side 2 looks at layer 2; every other side value falls back to layer 1.
  const std::shared_ptr<qsb::Layer> layer = gfGetSideLayer(board, side == 2 ? 2 : 1);
  if (layer && layer->pfHasDrawingObjects()) {
    for (const auto& object : *layer->DrawingObjects()) {
      int32_t start = 1;
      if (object && gfFindDrawingElementByID(object.get(), x, y, kKeepoutElementID, start, false) > 0) {
        KeepoutFound(report, "Keepout");
        return true;
      }
    }
  }
  KeepoutClear(report);
  return false;
}

// Returns true when the point is blocked, the opposite sense to gfCheckGuidePinSeparation.
bool gfCheckBoardKeepouts(float x, float y, int32_t side, qsb::CircuitBoard* board, bool report) {
  Status().KeepoutStatus = 2;
  if (board && board->pfHasKeepOuts()) {
    for (const auto& keepout : board->KeepOuts()) {
      if (!keepout || keepout->KeepOutType() != qsb::qviKeepoutType::qvKOProbes) continue;
      const int32_t s = static_cast<int32_t>(keepout->Side());
      // Keepouts on sides 3 and 4 count for any probe side. For side 1, a keepout on side 2 is
      // skipped while one on side 4 is tested.
      if (s != side && s != 3 && s != 4) continue;
      if (keepout->pfHasOutline() && keepout->Outline().PointInside(x, y)) {
        KeepoutFound(report, "Keepout");
        return true;
      }
    }
  }
  KeepoutClear(report);
  return false;
}

// Returns true when the point is clear of the guide pins. The element index and ID are written
// only on failure, for the first pin found too close, so the caller must not read them after true.
bool gfCheckGuidePinSeparation(const qsb::DrawingObject* guidePins, float x, float y, int32_t& elementIndex,
                               int32_t& elementID, int32_t family, int32_t /*side*/) {
  if (!guidePins) return true;
  Status().GuidePinStatus = 2;
  const float clearance = ProbeLib().params.EdgeSeparations[3] + FamilyRadius(family);
  for (int32_t e = 1; e <= guidePins->ElementCount(); ++e) {
    if (guidePins->ElementID(e) != kGuidePinElementID) continue;
    // Centre-to-centre distance needed: a pin radius of 0.06, an edge separation of 0.03 and a
    // probe radius of 0.02 require 0.11.
    const float required = guidePins->Radius(e) + clearance;
    const float dx = x - guidePins->XStart(e);
    const float dy = y - guidePins->YStart(e);
    // A pin is tested when it could reach the point: its own separation bounds the box.
    if (std::fabs(dx) > required || std::fabs(dy) > required) continue;
    const float d =
        static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    // The tolerance keeps rounding from failing a probe placed exactly at the limit. With 0.11
    // required, a distance of 0.10995 still passes and 0.109 fails.
    if (required - d >= 0.0001f) {
      Status().GuidePinStatus = 0;
      elementIndex = e;
      elementID = guidePins->ElementID(e);
      return false;
    }
  }
  return true;
}

// The centre-to-centre distance the element demands. Tooling pins add radius, edge gap and probe
// radius; other elements use the spacing matrix or their own radius, depending on
// UseCenterSpacing.
float gfGetElementSeparation(const qsb::DrawingObject& object, int32_t family, int32_t elementIndex) {
  if (object.ElementID(elementIndex) == kToolingPinElementID)
    return object.Radius(elementIndex) + ProbeLib().params.EdgeSeparations[3] + FamilyRadius(family);
  int32_t other = 1;
  // The element's family comes from the "PS|" field of its tag; a missing or unreadable number
  // counts as family 1. It matters only for the matrix lookup.
  const std::string field = gfGetKeyPart("PS|", object.ElementTag(elementIndex), true);
  if (!field.empty() && platform::TryParseInt32(field, other))
    other = gfSeparationFamily(other);
  else
    other = 1;
  if (ProbeLib().params.UseCenterSpacing) return gfGetSpacingMatrixValue(family, other);
  return gfGetProbeToRadiusSeparation(gfSeparationFamily(family), object.Radius(elementIndex));
}

// A positive result is the amount by which the point is too close, a negative one the room to
// spare. Offsets of 0.03 and 0.04 give a distance of 0.05, so a separation of 0.08 returns 0.03.
float gfGetElementViolation(const qsb::DrawingObject& object, int32_t family, float x, float y,
                            int32_t elementIndex, float& distance) {
  const float dx = x - object.XStart(elementIndex);
  const float dy = y - object.YStart(elementIndex);
  distance = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  return gfGetElementSeparation(object, family, elementIndex) - distance;
}

int32_t gfCheckTestPointCollision(const qsb::Fixture* set, int32_t family, float x, float y, int32_t side,
                                  std::vector<int32_t>& indices, bool report) {
  ProbeLibraryState& lib = ProbeLib();
  PlaceRuleStatus& s = lib.ruleStatus;
  // Drops the collisions of an earlier call, leaving a single 0 entry.
  indices.assign(1, 0);
  // The row of separations for this family is a shared buffer that TestPointCollision reads next,
  // so it must be refilled before each search.
  gsFillFamilySpacingList(family, lib.FamilySpacingRow);
  const int32_t count =
      set ? set->TestPointCollision(x, y, static_cast<qsb::qviSides>(side), lib.FamilySpacingRow, indices)
          : 0;
  if (count == 0) {
    s.CollisionStatus = 2;
    if (report) {
      s.CollisionText = "No Probe Collision";
      s.CollisionDetail.clear();
    }
    return 0;
  }
  int32_t result = 2;
  s.CollisionStatus = 0;
  // Ignored spacing turns the verdict into 0, yet the collision indices stay filled and the report
  // below is still made.
  if (lib.params.IgnoreSpacing) {
    s.CollisionStatus = 1;
    result = 0;
  }
  if (report) {
    float required = 0, d = 0;
    gfFindNearestTestPoint(set, x, y, indices, required, d);
    s.CollisionDetail = "Min Probe Sep: " + gfFormatDistance(required);
    std::string text;
    // A distance of 0 is shown as "Probed" and adds no violation to the detail. Otherwise, with
    // 0.1 required and 0.08 found, the text shows 0.02 or 0.08 depending on ReportViolationAmount,
    // while the detail always gives 0.02.
    if (d != 0.0f) {
      text = gfFormatDistance(lib.ReportViolationAmount ? required - d : d);
      s.CollisionDetail += ", Violates Rule By: " + gfFormatDistance(required - d);
    } else {
      text = "Probed";
    }
    s.CollisionText = text;
    gsAddBrokenRuleText("Collision (" + text + ")");
  }
  return result;
}

// Shifts x or y along one axis, away from the part's centre. The point stays put when the nudge is
// 0, the part is not found or no axis can be chosen.
void gsNudgeProbeOnPad(qsb::CircuitBoard* board, const std::string& pinReference, float nudge,
                       int32_t /*side*/, float& x, float& y, float padWidth, float padHeight) {
  if (nudge == 0.0f || !board) return;
  // The part name is what precedes the first dash, so "U1-3" looks up "U1"; without a dash the
  // whole text is the name.
  const size_t dash = pinReference.find('-');
  const std::string partName = dash == std::string::npos ? pinReference : pinReference.substr(0, dash);
  auto parts = board->Parts();
  if (!parts) return;
  const std::shared_ptr<qsb::Part> part = parts->LookUp(partName);
  if (!part) return;
  const float cx = part->XCenter(), cy = part->YCenter();
  bool alongY = false, alongX = false;
  // On a two-pin part the pin's position decides: x within 0.005 of the centre means the pins lie
  // along Y. A two-pin part at an angle gets no axis. Other parts use the pad's longer side, and a
  // square pad gets none.
  if (part->PinCount() == 2) {
    if (std::fabs(x - cx) < 0.005f) {
      alongY = true;
    } else if (std::fabs(y - cy) < 0.005f) {
      alongX = true;
    }
  } else if (padWidth < padHeight) {
    alongY = true;
  } else if (padWidth > padHeight) {
    alongX = true;
  }
  const bool fromEdge = ProbeLib().params.NudgeFromEdge;
  if (alongY) {
    // Measured from the edge, the nudge is the gap left to the pad's end: a height of 0.06 and a
    // nudge of 0.01 move the probe by 0.02. Otherwise it is the move itself.
    const float amount = fromEdge ? padHeight / 2 - nudge : nudge;
    y += cy <= y ? amount : -amount;
  } else if (alongX) {
    const float amount = fromEdge ? padWidth / 2 - nudge : nudge;
    x += cx <= x ? amount : -amount;
  }
}

// Returns 0 without asking when no rule is broken, 6 when the user accepts the conflict and 7 when
// not.
int32_t gfPromptPlaceRuleConflict(int32_t rule) {
  if (rule == 0) return 0;
  const std::string text = gfGetPlaceRuleText(rule) + " Place anyway?";
  const platform::MsgBoxResult r = platform::MsgBox(
      text, platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Question, "Place Probe Rule Conflict");
  return r == platform::MsgBoxResult::Yes ? 6 : 7;
}

// Rewrites the step's rules through its setters to match the given pad. Settings not named here,
// such as the height range and the relief type, keep their values.
void gsSetStepFromPad(clsPlaceProbes* step, float padWidth, float padHeight, int32_t padShape,
                      const std::string& padText, int32_t padAccess) {
  if (!step) return;
  clsPlaceProbes& s = *step;
  // Both ends of the width range get the shorter side, so a pad of 0.03 by 0.06 gives the range
  // 0.03 to 0.03 whichever way it is turned.
  const float smaller = std::min(padWidth, padHeight);
  s.SetPadWidth(0, smaller);
  s.SetPadWidth(1, smaller);
  s.SetPadSizeMatch(1);
  s.SetPadShape(padShape);
  // All pad kinds are switched off first, so that at most the one chosen below is on; a kind
  // without a case leaves them all off.
  s.SetPlaceOnFingers(false), s.SetPlaceOnPads(false), s.SetPlaceOnVias(false), s.SetPlaceOnTHLegs(false);
  s.SetPlaceOnSMPins(false), s.SetPlaceOnTHPins(false), s.SetPlaceOnBeads(false),
      s.SetPlaceOnBeadedPads(false);
  s.SetPlaceOnBeadedVias(false);
  s.SetMaxDrill(0.0f);
  switch (gfGetPadTypeFromName(padText)) {
    case 1: s.SetPlaceOnPads(true); break;
    case 2:
      s.SetPlaceOnVias(true);
      // The description gives the drill in thousandths while the step holds inches: 12 becomes
      // 0.012.
      s.SetMaxDrill(gfGetDrillSizeFromDesc(padText) * 0.001f);
      s.SetIgnoreDrill(false);
      break;
    case 3:  // the drill limit of a via, but the step's own IgnoreDrill
      s.SetPlaceOnTHLegs(true);
      s.SetMaxDrill(gfGetDrillSizeFromDesc(padText) * 0.001f);
      break;
    case 4: s.SetPlaceOnFingers(true); break;
    case 5: {
      s.SetPlaceOnSMPins(true);
      // The last dash separates the pin number, and the last word before it is the part: "Pin
      // R1-2" gives "R1". If that part is hidden, the part filter of the whole group is changed,
      // not just this step.
      const size_t dash = padText.rfind('-');
      auto group = s.Group();
      if (dash != std::string::npos && group) {
        if (auto board = CurrentSession().CurrentBoard()) {
          if (auto parts = board->Parts()) {
            std::string partName = padText.substr(0, dash);
            // The pin reference follows the pad kind's words: the part name is the last word.
            if (const size_t blank = partName.find_last_of(' '); blank != std::string::npos)
              partName = partName.substr(blank + 1);
            if (auto part = parts->LookUp(partName); part && !part->Visible()) group->SetPlaceOnPartTypes(10);
          }
        }
      }
      break;
    }
    case 6: s.SetPlaceOnTHPins(true); break;
    case 8: s.SetPlaceOnBeads(true); break;
    case 9: s.SetPlaceOnBeadedVias(true); break;
    case 10: s.SetPlaceOnBeadedPads(true); break;
    default: break;
  }
  // "Masked" is tested first and wins over "Relief"; a text with neither keeps the step's relief.
  if (platform::ContainsNoCase(padText, "Masked")) {
    s.SetRelief(0.0f);
  } else if (platform::ContainsNoCase(padText, "Relief")) {
    s.SetRelief(gfGetReliefSizeFromDesc(padText));
  }
  // The four flags are cleared first, so an access code without a case below leaves them all off.
  s.SetAccessPermission(false, false, false, false);
  switch (padAccess) {
    case 0: s.SetAccessPermission(true, false, false, false); break;
    case 3: s.SetAccessPermission(false, true, false, false); break;
    case 4: s.SetAccessPermission(false, false, true, false); break;
    case 5: s.SetAccessPermission(false, false, false, true); break;
    default: break;
  }
}

}  // namespace qx
