// The placement step's parameters: setters with their side effects, the snapshot, the copy, the
// description and the pad types the step includes.
#include <cstdint>

#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/probe_library_state.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {

// The starting pad access comes from the probe library's parameters. Saving comes last so that the
// snapshot for the step's type holds these starting values and ParametersChanged begins as false.
clsPlaceProbes::clsPlaceProbes() {
  padAccessSet_ = ProbeLib().params.SetPadAccess;
  ResetUndo();
  SaveParameters();
}

void clsPlaceProbes::SetPadShape(int32_t v) {
  // The value is held in 32 bits but must fit 16, the range the template reader also accepts.
  // 40000, for example, raises an overflow before the field or the changed flag is touched.
  if (v < INT16_MIN || v > INT16_MAX) platform::Raise(platform::err::kOverflow, "PadShape");
  padShape_ = v;
  ParametersChanged = true;
}

void clsPlaceProbes::SetAccessPermission(bool Accessible, bool Preferred, bool Mandatory, bool Unreliable) {
  // Each permission has its own bit, so they combine freely: Accessible with Mandatory gives 1 + 4
  // = 5, and all four give 15.
  mlvAccessPermission =
      (Accessible ? 1 : 0) + (Preferred ? 2 : 0) + (Mandatory ? 4 : 0) + (Unreliable ? 8 : 0);
  ParametersChanged = true;
}

// A step without a group, or whose group has no series, reports 0 here, while TearUpAndMove and
// OKToResize raise an error in the same situation.
int16_t clsPlaceProbes::ProbeSize() const {
  auto group = Group();
  if (!group || !group->ProbeSeries()) return 0;
  return group->ProbeSeries()->ProbeSize();
}

namespace {

// Raises an object-not-set error carrying the caller's name when the link from step to group to
// series is broken. The reference refers to the series itself, so it must not be kept beyond the
// series' life.
const clsProbeSeries& SeriesOfStep(const std::shared_ptr<clsGroups>& group, const char* what) {
  if (!group || !group->ProbeSeries()) platform::Raise(platform::err::kObjectNotSet, what);
  return *group->ProbeSeries();
}

std::string WidthInDisplayUnits(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3));
}

}  // namespace

bool clsPlaceProbes::TearUpAndMove() const { return SeriesOfStep(Group(), "TearUpAndMove").TearUpAndMove(); }
bool clsPlaceProbes::OKToResize() const { return SeriesOfStep(Group(), "OKToResize").OKToResize(); }

void clsPlaceProbes::SetStartAt(int32_t v) {
  startAt_ = v;
  ParametersChanged = true;
  gsSetMacroChanged();
}

void clsPlaceProbes::SetSkipFrom(int32_t v) {
  skipFrom_ = v;
  gsSetMacroChanged();
}

void clsPlaceProbes::SetSkipTo(int32_t v) {
  skipTo_ = v;
  gsSetMacroChanged();
}

void clsPlaceProbes::SetIncrementNetNumbers(bool v) {
  incrementNetNumbers_ = v;
  ParametersChanged = true;
  gsSetMacroChanged();
}

void clsPlaceProbes::SetNumberFrom(int32_t v) {
  numberFrom_ = v;
  ParametersChanged = true;
  // Choosing 0, which templates write as "None", also resets the last probe number of the whole
  // program. The effect reaches beyond this step, and Copy triggers it too, because it goes
  // through this setter.
  if (v == 0) Program().flags.glLastProbeNumber = 0;
}

// Saves only the half of the snapshot that belongs to the current StepType: numbering values for
// type 1, pad values for the other types. StepType must therefore be the same at save and restore;
// otherwise the restore reads a half that this save did not fill.
void clsPlaceProbes::SaveParameters() {
  Saved& s = saved_;
  if (StepType == 1) {
    s.unlockZero = unlockZero_;
    s.startAt = startAt_;
    s.incSameNetProbes = incSameNetProbes_;
    s.skipFrom = skipFrom_;
    s.skipTo = skipTo_;
    s.numberFrom = numberFrom_;
    s.incrementNetNumbers = incrementNetNumbers_;
    s.numberSortOrder = numberSortOrder_;
    s.setName = setName_;
    s.numberUnplaced = numberUnplaced_;
    s.namePrefix = namePrefix_;
  } else {
    s.accessPermission = mlvAccessPermission;
    s.padAccessSet = padAccessSet_;
    s.lockProbes = lockProbes_;
    s.nudge = nudge_;
    s.relief = relief_;
    s.padSizeMatch = padSizeMatch_;
    s.padShape = padShape_;
    s.placeOnPads = placeOnPads_;
    s.placeOnVias = placeOnVias_;
    s.placeOnTHLegs = placeOnTHLegs_;
    s.placeOnSMPins = placeOnSMPins_;
    s.placeOnFingers = placeOnFingers_;
    for (int i = 0; i < 2; ++i) s.padWidth[i] = padWidth_[i], s.padHeight[i] = padHeight_[i];
    s.padAnnulus = padAnnulus_;
    s.drillOnly = drillOnly_;
    s.maxDrill = maxDrill_;
    s.ignoreDrill = ignoreDrill_;
    s.ignoreAnnulus = ignoreAnnulus_;
  }
  // Fields and snapshot agree from here on, so nothing counts as changed.
  ParametersChanged = false;
}

// Assigns the fields directly instead of calling the setters. Going back to the snapshot therefore
// neither marks the macro as changed nor resets the program's last probe number, as
// SetNumberFrom(0) would.
void clsPlaceProbes::RestoreParameters() {
  const Saved& s = saved_;
  if (StepType == 1) {
    unlockZero_ = s.unlockZero;
    startAt_ = s.startAt;
    incSameNetProbes_ = s.incSameNetProbes;
    skipFrom_ = s.skipFrom;
    skipTo_ = s.skipTo;
    numberFrom_ = s.numberFrom;
    incrementNetNumbers_ = s.incrementNetNumbers;
    numberSortOrder_ = s.numberSortOrder;
    setName_ = s.setName;
    numberUnplaced_ = s.numberUnplaced;
    namePrefix_ = s.namePrefix;
  } else {
    mlvAccessPermission = s.accessPermission;
    padAccessSet_ = s.padAccessSet;
    lockProbes_ = s.lockProbes;
    nudge_ = s.nudge;
    relief_ = s.relief;
    padSizeMatch_ = s.padSizeMatch;
    padShape_ = s.padShape;
    placeOnPads_ = s.placeOnPads;
    placeOnVias_ = s.placeOnVias;
    placeOnTHLegs_ = s.placeOnTHLegs;
    placeOnSMPins_ = s.placeOnSMPins;
    placeOnFingers_ = s.placeOnFingers;
    for (int i = 0; i < 2; ++i) padWidth_[i] = s.padWidth[i], padHeight_[i] = s.padHeight[i];
    padAnnulus_ = s.padAnnulus;
    drillOnly_ = s.drillOnly;
    maxDrill_ = s.maxDrill;
    ignoreDrill_ = s.ignoreDrill;
    ignoreAnnulus_ = s.ignoreAnnulus;
  }
  ParametersChanged = false;
}

// Fills the target through its setters, so their side effects happen as well: the numbering
// setters mark the macro as changed, and a numberFrom_ of 0 resets the last probe number. The
// target keeps its own group and results.
void clsPlaceProbes::Copy(clsPlaceProbes& t) const {
  t.SetIgnoreDrill(ignoreDrill_);
  // The type has to be set before the closing SaveParameters, which picks the half of the snapshot
  // to fill by it.
  t.StepType = StepType;
  t.SetPadShape(padShape_);
  t.SetPadSizeMatch(padSizeMatch_);
  t.SetPlaceOnPads(placeOnPads_);
  t.SetPlaceOnVias(placeOnVias_);
  t.SetPlaceOnTHLegs(placeOnTHLegs_);
  t.SetPlaceOnSMPins(placeOnSMPins_);
  t.SetPlaceOnTHPins(placeOnTHPins_);
  t.SetPlaceOnFingers(placeOnFingers_);
  t.SetPlaceOnBeads(placeOnBeads_);
  t.SetPadWidth(0, padWidth_[0]);
  t.SetPadWidth(1, padWidth_[1]);
  t.SetPadAnnulus(padAnnulus_);
  t.SetPadHeight(0, padHeight_[0]);
  t.SetPadHeight(1, padHeight_[1]);
  t.SetMaxDrill(maxDrill_);
  t.SetLockProbes(lockProbes_);
  t.SetReliefType(reliefType_);
  t.SetRelief(relief_);
  t.mlvAccessPermission = mlvAccessPermission;
  t.SetNumberFrom(numberFrom_);
  t.SetStartAt(startAt_);
  t.SetSkipFrom(skipFrom_);
  t.SetSkipTo(skipTo_);
  t.SetIncrementNetNumbers(incrementNetNumbers_);
  t.SetIncSameNetProbes(incSameNetProbes_);
  t.SetNumberSideOnly(numberSideOnly_);
  t.SetNumberSortOrder(numberSortOrder_);
  t.SetNumberSide(numberSide_);
  t.SetDrillOnly(drillOnly_);
  // The setters have raised the target's ParametersChanged. Saving makes the copied values its
  // snapshot and lowers the flag again.
  t.SaveParameters();
}

// Drops the group link and the results but leaves the parameters and their snapshot as they are.
void clsPlaceProbes::Clear() {
  mevGroup_.reset();
  results_ = colResults();
}

std::string clsPlaceProbes::BuildPadDesc() const {
  static const char* const kShapeWords[] = {"Any", "Circ", "Rect",    "",    "",   "Oblg",
                                            "",    "Poly", "Diamond", "Hex", "Oct"};
  // The shape number is the index into the table, so the range test guards the array access.
  // Numbers outside 0 to 10 give no word, and neither do 3, 4 and 6, whose entries are empty.
  std::string d = padShape_ >= 0 && padShape_ <= 10 ? kShapeWords[padShape_] : "";
  // Match mode 1 shows a range of widths, any other mode a single width. Shape 1 in mode 1, with
  // widths displayed as 30 and 60 and both pads and vias chosen, reads "Circ >= 30 <= 60, Pad,
  // Via".
  if (padSizeMatch_ == 1)
    d += " >= " + WidthInDisplayUnits(padWidth_[0]) + " <= " + WidthInDisplayUnits(padWidth_[1]);
  else
    d += " = " + WidthInDisplayUnits(padWidth_[0]);
  if (placeOnPads_) d += ", Pad";
  if (placeOnVias_) d += ", Via";
  if (placeOnTHLegs_) d += ", Leg";
  if (placeOnSMPins_) d += ", SMPin";
  if (placeOnFingers_) d += ", Finger";
  if (placeOnBeads_) d += ", Bead";
  if (placeOnBeadedVias_) d += ", Bead Via";
  if (placeOnBeadedPads_) d += ", Bead Pad";
  return d;
}

std::string clsPlaceProbes::Description() const {
  switch (StepType) {
    case 0: return "Pads: " + BuildPadDesc() + (lockProbes_ ? " (L)" : "");
    case 1: {
      std::string d = "Number Start: " + platform::FormatInt(startAt_);
      // The skip range counts only when its start is above 0. A start of 100 with a skip from 200
      // to 250 gives "Number Start: 100, Skip 200 - 250"; with skipFrom_ at 0 only the first part
      // remains.
      if (skipFrom_ > 0)
        d += ", Skip " + platform::FormatInt(skipFrom_) + " - " + platform::FormatInt(skipTo_);
      return d;
    }
    case 2: {
      static const char* const kAccessNames[] = {"Accessible", "No Access",  "No Probe", "Preferred",
                                                 "Mandatory",  "Unreliable", "Critical", "Extra"};
      // An access number outside the table gives an empty name instead of reading past the array.
      const std::string name = padAccessSet_ >= 0 && padAccessSet_ <= 7 ? kAccessNames[padAccessSet_] : "";
      return "Set Access: " + name + BuildPadDesc();
    }
    default: return {};
  }
}

bool clsPlaceProbes::IncludePadType(int32_t code) const {
  switch (code) {
    // Codes 2 and 7 both follow the via option. A code not listed here counts as not included.
    case 1: return placeOnPads_;
    case 2:
    case 7: return placeOnVias_;
    case 3: return placeOnTHLegs_;
    case 4: return placeOnFingers_;
    case 5: return placeOnSMPins_;
    case 6: return placeOnTHPins_;
    case 8: return placeOnBeads_;
    case 9: return placeOnBeadedVias_;
    case 10: return placeOnBeadedPads_;
    default: return false;
  }
}

}  // namespace qx
