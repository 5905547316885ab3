// The per-board object: adding test points and alternates, and the test point marks that later
// numbering work reads.
#include <algorithm>
#include <climits>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_rules.h"
#include "app/base/code_tables.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/tester_options.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qx {

// Places one probe and returns its test point ID, or 0 when an edit is refused or adding fails.
// With TPIndex 0 a new test point is added; any other value names an existing one, whose probe
// attributes are rewritten here while its name and position are left alone.
int32_t clsMyCircuitBoard::AddTestPoint(const std::string& PinName, int32_t ProbeNumber, int32_t PadIndex,
                                        float X, float Y, int32_t Side, int16_t ProbeSize,
                                        std::string PadType, int32_t NetID, int32_t /*PadAccess*/,
                                        bool AutoNumber, int32_t TPIndex) {
  int32_t tpid = 0, index = 0;
  bool added = false;
  try {
    if (!movCBTestPoints || busy_) return 0;  // no edit from an event a run lets through
    qsb::Fixture& set = *movCBTestPoints;
    float width = 0.0f, height = 0.0f;
    if (auto layer = gfGetSideLayer(CB.get(), Side)) {
      // A PadIndex of 0 asks for the pad at X and Y. A negative answer is raised to 0, so that the
      // PadIndex > 0 tests here and below take it as no pad.
      if (PadIndex == 0) PadIndex = std::max(layer->FindPad(X, Y), 0);
      if (PadIndex > 0) {
        // The layer's pad type replaces the one passed in. Without a pad the caller's type stands
        // and width and height stay 0.
        PadType = layer->PadType(PadIndex);
        width = layer->PadWidth(PadIndex);
        height = layer->PadHeight(PadIndex);
      }
    }
    const int32_t kind = gfGetPadTypeFromName(PadType);
    std::string partNumber;
    int32_t tipType = 0;
    float drill = 0.0f;
    gsGetProbePadAssignment(ProbeSize, kind, partNumber, tipType, drill);
    if (TPIndex != 0) {
      index = TPIndex;
    } else {
      index = set.TPAdd(0, PinName, X, Y, static_cast<qsb::qviSides>(Side), drill);
      added = index > 0;
    }
    // The setters below take the index, while the pad links and the return value use the ID.
    tpid = set.TPID(index);
    float spring = 0.0f;
    gfCheckSpringForceDensity(&set, kind, ProbeSize, width, height, X, Y, Side,
                              TesterOptions().MechanicalDensityThreshold, spring);
    set.SetTPTipType(index, tipType);
    set.SetTPPartNumber(index, partNumber);
    set.SetTPFamily(index, ProbeSize);
    set.SetTPNumber(index, ProbeNumber);
    set.SetTPColor(index, 238);
    set.SetTPSpring(index, spring);
    set.SetTPSelected(index, true);
    // Comes after SetTPNumber, which would otherwise put the 0 back over the number assigned here.
    if (AutoNumber && ProbeNumber == 0) NumberProbe(index);
    // A net the test point already has is kept; NetID fills in only a missing one.
    if (NetID > 0 && set.TPPNetID(index) == 0) set.SetTPPNetID(index, NetID);
    if (PadIndex > 0) {
      // Pad and test point are linked both ways, so a change to one link needs the other; the
      // catch block undoes both.
      SetPadTPID(PadIndex, Side, tpid);
      SetPadIndexFromTPID(tpid, Side, PadIndex);
    }
    Program().flags.gbDataChanged = true;
    return tpid;
  } catch (...) {
    // A test point added here and left half made is taken away again: the answer says that
    // nothing was added.
    if (added && movCBTestPoints) {
      // The pad is unlinked only if it points at this test point, so a pad held by another keeps
      // its link. TPDelete comes last because the number is released through the index.
      if (PadIndex > 0 && PadTPID(PadIndex, Side) == tpid) SetPadTPID(PadIndex, Side, 0);
      SetPadIndexFromTPID(tpid, Side, 0);
      SetTPNumbered(tpid, false);
      psReleaseNumber(*movCBTestPoints, index);  // a number NumberProbe gave it is free again
      movCBTestPoints->TPDelete(index);
      return 0;
    }
    // An existing test point is not rolled back: its ID is returned if it was read before the
    // failure, else 0.
    return tpid;
  }
}

bool clsMyCircuitBoard::AddTestPointNoNet(clsPlaceProbes& cPlace, int32_t PadIndex, float X, float Y,
                                          float PadWidth, float PadHeight, const std::string& PadType,
                                          int32_t PadShape, int32_t PadAccess, int32_t Side,
                                          bool PromptForOverride, int32_t NetID, float DrillDiam) {
  try {
    if (!cPlace.Results().Item(Key)) cPlace.Results().Add(Key, Key);
    const bool okToResize = cPlace.OKToResize();
    const int16_t probeSize = cPlace.ProbeSize();
    std::vector<int32_t> collisions;
    int32_t rule = cPlace.PadOK(CB.get(), movCBTestPoints.get(), probeSize, X, Y, PadWidth, PadHeight,
                                PadType, PadShape, PadAccess, Side, collisions, PromptForOverride, DrillDiam);
    // Rule 12 can be cured by resizing the colliding test points: if families are found for them,
    // the rule becomes 0 and placement goes on; otherwise 12 falls through to the false below.
    if (rule == 12 && okToResize) {
      std::vector<int16_t> families;
      const int32_t groupSide = cPlace.Group() ? cPlace.Group()->Side() : Side;
      if (gfFindResizeForCollisions(movCBTestPoints.get(), probeSize, collisions, X, Y, groupSide,
                                    families)) {
        gfResizeTestPoints(*this, collisions, families, groupSide);
        rule = 0;
      }
    }
    if ((rule == 0 || rule == 22) && (!cPlace.DrillOnly() || Program().flags.gbManualPlacement)) {
      // Reset before adding, since AddTestPoint selects the new test point.
      gsResetTestPointSelection(movCBTestPoints.get());
      return AddTestPoint("", 0, PadIndex, X, Y, Side, probeSize, PadType, NetID, 0,
                          Program().flags.gbAutoNumber, 0) != 0;
    }
    return false;
  } catch (...) {
    return false;
  }
}

// Returns the index in the alternates fixture, not an ID as AddTestPoint does, or 0 on failure.
// The number is the index but the name uses the ID: index 3 with ID 57 gets number 3 and name A57.
int32_t clsMyCircuitBoard::AddAlternate(float X, float Y, int32_t Side, int16_t ProbeSize,
                                        int32_t /*NetID*/) {
  try {
    if (busy_) return 0;
    if (!movAltTestPoints) {
      movAltTestPoints = gfGetOrAddFixture(CB.get(), "ALTF|");
      if (!movAltTestPoints) return 0;
      movAltTestPoints->SetView(qsb::qviTestPointsView::qvTPDrawAllOnSide);
      movAltTestPoints->SetTestPointsListMode(qsb::qviListTestPoints::qvLTPByName);
    }
    qsb::Fixture& set = *movAltTestPoints;
    const int32_t index =
        set.TPAdd(0, "", X, Y, static_cast<qsb::qviSides>(Side), gfGetDefaultProbeDrill(ProbeSize));
    if (index < 1) return 0;
    set.SetTPNumber(index, index);
    set.SetTPFamily(index, ProbeSize);
    set.SetTPName(index, "A" + platform::FormatInt(set.TPID(index)));
    set.SetTPColor(index, gfGetProbeFamilyColor(ProbeSize));
    set.SetTPTipType(index, 9);
    Program().flags.gbDataChanged = true;
    return index;
  } catch (...) {
    return 0;
  }
}

bool clsMyCircuitBoard::ChangeProbeNetID(int32_t TPIndex, int32_t NetID) {
  try {
    if (!movCBTestPoints) return false;
    // Only a probe that already has a net needs the question; No leaves the net as it was and
    // returns false.
    if (movCBTestPoints->TPNetID(TPIndex) != 0 &&
        platform::MsgBox("The probe already has a net.  Continue?", platform::MsgBoxStyle::YesNo) ==
            platform::MsgBoxResult::No)
      return false;
    movCBTestPoints->SetTPPNetID(TPIndex, NetID);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace qx
