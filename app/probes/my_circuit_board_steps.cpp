// The per-board object: the pad, drill and pad-access steps, and probes on parts and part types.
#include <memory>
#include <string>

#include "app/model/plate_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/tester_setup.h"
#include "app/probes/net_view.h"
#include "app/probes/place_probes.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The step's results for itself and for the board, made when missing; the side of its group.
int32_t OpenStepResults(clsPlaceProbes& cPlace, const std::string& boardKey, int32_t padCount) {
  // The step's own entry is requested and sized on every call, whereas the board's entry below is
  // added only when absent, so one already prepared by RunPlaceProbesClass is kept.
  cPlace.Results().Add(cPlace.Key, cPlace.Key)->SizeResults(padCount);
  if (!cPlace.Results().Item(boardKey)) cPlace.Results().Add(boardKey, "");
  // A step without a group works on side 1.
  return cPlace.Group() ? cPlace.Group()->Side() : 1;
}

}  // namespace

// Tries each pad of the group's side in pad order and counts the test points that were really
// added. A side without a layer gives 0.
int32_t clsMyCircuitBoard::pfPlaceOnAllPads(clsPlaceProbes& cPlace) {
  if (!CB || pfBusy()) return 0;
  const int32_t side = OpenStepResults(cPlace, Key, 0);
  auto layer = gfGetSideLayer(CB.get(), side);
  if (!layer) return 0;
  auto nets = colNets();
  const int32_t padCount = layer->PadsCount();
  MainWindow().SetProgressMax(padCount);
  int32_t count = 0;
  for (int32_t pad = 1; pad <= padCount; ++pad) {
    const int32_t netID = layer->PadNetID(pad);
    // A pad on no net has no limit to respect and is always tried.
    bool call = true;
    if (netID != 0) {
      auto net = GetNetFromNetID(netID);
      // Asked again for every pad, so that probes added at earlier pads of the same net can count.
      // A non-zero net ID that finds no net, or a step without a group, rules the pad out.
      call = net && cPlace.Group() && !net->EnoughProbesOnNet(*cPlace.Group(), side, nets->Count());
    }
    if (call && AddTestPointNoNet(cPlace, pad, layer->PadX(pad), layer->PadY(pad), layer->PadWidth(pad),
                                  layer->PadHeight(pad), layer->PadType(pad),
                                  static_cast<int32_t>(layer->PadShape(pad)),
                                  static_cast<int32_t>(layer->PadAccess(pad)), side, false, netID, 0.0f))
      ++count;
    MainWindow().SetProgressValue(pad);
  }
  return count;
}

int32_t clsMyCircuitBoard::pfPlaceOnDrills(clsPlaceProbes& cPlace) {
  if (!CB || pfBusy()) return 0;
  const int32_t side = OpenStepResults(cPlace, Key, 0);
  // The layer may be missing here, unlike in pfPlaceOnAllPads: every hole is then handled as one
  // without a pad.
  auto layer = gfGetSideLayer(CB.get(), side);
  auto drills = CB->DrillCollection();
  auto drill = drills ? drills->MainDrill() : nullptr;
  if (!drill) return 0;
  auto nets = colNets();
  const int32_t holes = drill->DrillCount();
  MainWindow().SetProgressMax(holes);
  int32_t count = 0;
  for (int32_t hole = 1; hole <= holes; ++hole) {
    const float x = drill->DrillX(hole), y = drill->DrillY(hole), diameter = drill->DrillDiameter(hole);
    const int32_t pad = layer ? layer->FindPad(x, y) : 0;
    bool added = false;
    // With no pad under the hole there is no pad size or net to pass on, so the point goes in as a
    // circle of zero size on net 0, and the hole's diameter describes it.
    if (pad < 1) {
      added = AddTestPointNoNet(cPlace, 0, x, y, 0.0f, 0.0f, "",
                                static_cast<int32_t>(qsb::qviShapesTypes::qvSTCircle), 0, side, false, 0,
                                diameter);
    } else {
      // A pad on net 7 gives 7 while that net still needs probes and -1 once it has enough. An ID
      // that finds no net gives 0, so the hole is still tried, whereas pfPlaceOnAllPads leaves
      // such a pad out.
      const int32_t padNet = layer->PadNetID(pad);
      auto net = GetNetFromNetID(padNet);
      int32_t netID = -1;  // -1: the net has enough probes
      if (!net)
        netID = 0;
      else if (cPlace.Group() && !net->EnoughProbesOnNet(*cPlace.Group(), side, nets->Count()))
        netID = padNet;
      if (netID >= 0)
        added = AddTestPointNoNet(cPlace, pad, x, y, layer->PadWidth(pad), layer->PadHeight(pad),
                                  layer->PadType(pad), static_cast<int32_t>(layer->PadShape(pad)),
                                  static_cast<int32_t>(layer->PadAccess(pad)), side, false, netID, diameter);
    }
    if (added) ++count;
    MainWindow().SetProgressValue(hole);
  }
  return count;
}

// Sets pad access and places no probes, so the returned count is 0 and the outcome is found in the
// step's records. A PadIndex of 0 handles all pads, another value just that pad.
int32_t clsMyCircuitBoard::pfRunPadAccessStep(clsPlaceProbes& cPlace, int32_t PadIndex) {
  if (!CB) return 0;
  const int32_t side = OpenStepResults(cPlace, Key, 0);
  auto layer = gfGetSideLayer(CB.get(), side);
  if (!layer) return 0;
  const int16_t probeSize = cPlace.ProbeSize();
  cPlace.Initialize();
  const int32_t padCount = layer->PadsCount();
  MainWindow().SetProgressMax(padCount);
  for (int32_t pad = 1; pad <= padCount; ++pad) {
    if (PadIndex != 0 && pad != PadIndex) continue;
    int32_t shape = static_cast<int32_t>(layer->PadShape(pad));
    // Starts at 0 for each pad, so a rule broken at one pad is not charged to the next.
    int32_t broke = 0;
    const int32_t access = cPlace.GetPadAccess(
        CB.get(), probeSize, layer->PadX(pad), layer->PadY(pad), layer->PadWidth(pad), layer->PadHeight(pad),
        layer->PadType(pad), shape, side, static_cast<int32_t>(layer->PadAccess(pad)), broke);
    // A pad that breaks a rule keeps the access it had and only raises that rule's tally; the
    // others are changed and noted in the step by pad number.
    if (broke != 0) {
      cPlace.IncrBrokeRule(broke);
    } else {
      SetPadAccess(side, pad, access, false);
      cPlace.AddModifiedPadPointer(pad);
    }
    MainWindow().SetProgressValue(pad);
  }
  return 0;
}

// Works pin by pin, either placing at the pin itself or letting the pin's net choose the spot. It
// changes settings on the shared series while it runs and puts them back at the end.
int32_t clsMyCircuitBoard::PlaceProbesOnPart(clsPlaceProbes& PlaceProbes, qsb::Part* CPart, bool /*Prompt*/,
                                             bool ClearNetResults, int32_t /*Side*/) {
  if (!CPart || !PlaceProbes.Group()) return 0;
  if (ClearNetResults) ClearPlaceResults(PlaceProbes);
  clsGroups& group = *PlaceProbes.Group();
  const int32_t side = group.Side();
  clsProbeSeries* series = group.ProbeSeries();
  // Both values are read before the loop, because the loop overwrites the tear-up setting and the
  // end needs the original.
  const bool parametersChanged = series && series->ParametersChanged;
  const bool tearUpAndMove = series && series->TearUpAndMove();
  auto setTearUp = [series](bool v) {
    if (series) series->SetTearUpAndMove(v);
  };
  // Any one of the four pin options is enough to choose placement at the pin's own position.
  const bool atLocation = PlaceProbes.PlaceOnSMPins() || PlaceProbes.PlaceOnTHPins() ||
                          PlaceProbes.PlaceOnFingers() || PlaceProbes.PlaceOnTHLegs();
  int32_t count = 0;
  for (int32_t pin = 1; pin <= CPart->PinCount(); ++pin) {
    try {
      const float x = CPart->PinX(pin), y = CPart->PinY(pin);
      const int32_t netID = CPart->PinNetID(pin);
      // A pin on no net is passed over, as is one whose net the group does not include.
      if (netID <= 0) continue;
      auto net = GetNetFromNetID(netID);
      if (!net || !net->IncludeNet(&group)) continue;
      if (atLocation) {
        // Tear-up is off for a probe bound to the pin's position and returns to the series' own
        // value when the net is free to choose.
        setTearUp(false);
        // This road adds at most one per pin; the other adds as many as the net received.
        if (net->PlaceProbeAtLocation(&PlaceProbes, x, y, side, false, false)) ++count;
      } else {
        setTearUp(tearUpAndMove);
        count += net->pfPlaceProbesOnNet(*this, &PlaceProbes, false, 0, 0, false, false);
      }
    } catch (...) {
      // One bad pin does not stop the part.
    }
  }
  // The series keeps the tear-up setting it had, whichever road the last pin took.
  setTearUp(tearUpAndMove);
  // Restored after the last setTearUp call, so that whatever the switching did to this mark does
  // not outlast the method.
  if (series) series->ParametersChanged = parametersChanged;
  return count;
}

// Takes no step or group, so neither net filters nor probe limits are consulted here before a pin
// is tried. A pin that throws is passed over and the rest go on.
int32_t clsMyCircuitBoard::ForceProbesOnPartPins(qsb::Part* CPart, bool /*Prompt*/, bool /*ClearNetResults*/,
                                                 int32_t Side) {
  if (!CPart) return 0;
  int32_t count = 0;
  const bool throughHole = CPart->Technology() == "TH";
  for (int32_t pin = 1; pin <= CPart->PinCount(); ++pin) {
    try {
      // Through-hole parts take every pin whatever its side; other parts only the pins on the
      // requested side.
      if (static_cast<int32_t>(CPart->PinSide(pin)) != Side && !throughHole) continue;
      if (AddTestPoint("", 0, 0, CPart->PinX(pin), CPart->PinY(pin), Side, 1, "", CPart->PinNetID(pin), 0,
                       true) > 0)
        ++count;
    } catch (...) {
    }
  }
  return count;
}

// Only pins on the group's side are handled, and the part itself must be on that side or have side
// value 3, which is accepted with either.
int32_t clsMyCircuitBoard::SetPadAccessOnPartPins(clsPlaceProbes& PlaceProbes, qsb::Part* CPart,
                                                  bool /*Prompt*/, bool ClearResults) {
  try {
    if (!CPart || !PlaceProbes.Group() || !CB) return 0;
    // Has to come before the loop, which adds the newly changed pads to the step's list.
    if (ClearResults) PlaceProbes.ResetUndo();
    const int32_t side = PlaceProbes.Group()->Side();
    const int32_t access = PlaceProbes.PadAccessSet();
    const int32_t partSide = static_cast<int32_t>(CPart->Side());
    if (partSide != side && partSide != 3) {
      platform::MsgBox("Part side does not match Group side!", platform::MsgBoxStyle::OK,
                       "Set Pad Access On Part");
      return 0;
    }
    int32_t count = 0;
    for (int32_t pin = 1; pin <= CPart->PinCount(); ++pin) {
      if (static_cast<int32_t>(CPart->PinSide(pin)) != side) continue;
      if (auto layer = gfGetSideLayer(CB.get(), side)) {
        const int32_t pad = layer->FindPad(CPart->PinX(pin), CPart->PinY(pin));
        if (pad > 0) {
          SetPadAccess(side, pad, access, false);
          PlaceProbes.AddModifiedPadPointer(pad);
        }
      }
      // Counts pins on the side, not changed pads: with 8 such pins and pads under 6 of them, the
      // result is 8.
      ++count;
    }
    return count;
  } catch (...) {
    return 0;
  }
}

// With no part type given, the group's type list and name filter choose the parts; otherwise the
// type must match exactly, including case. Side matters only when forcing onto pins, since normal
// placement uses the group's side.
int32_t clsMyCircuitBoard::PlaceProbesOnPartType(clsPlaceProbes& PlaceProbes, const std::string& PartType,
                                                 bool ForceOnPins, int32_t Side) {
  try {
    // Old results are cleared once here, which is why the calls below pass false for clearing:
    // clearing per part would wipe the results of the parts before it.
    ClearPlaceResults(PlaceProbes);
    if (!CB || !PlaceProbes.Group()) return 0;
    clsGroups& group = *PlaceProbes.Group();
    auto parts = CB->Parts();
    if (!parts || parts->Count() == 0) return 0;
    MainWindow().SetProgressMax(parts->Count());
    int32_t count = 0, done = 0;
    for (const auto& part : *parts) {
      if (PartType.empty()) {
        if (gfPartMatchesFilter(*part, group.PlaceOnPartTypes(), group.PartsLike()))
          count += PlaceProbesOnPart(PlaceProbes, part.get(), false, false, group.Side());
      } else if (part->PartType() == PartType) {
        count += ForceOnPins ? ForceProbesOnPartPins(part.get(), false, true, Side)
                             : PlaceProbesOnPart(PlaceProbes, part.get(), false, false, group.Side());
      }
      // Progress is written before events are handled, while the window's state still belongs to
      // this part.
      MainWindow().SetProgressValue(done);
      ++done;
      // Esc ends the run between two parts; what was placed stays for the step's undo.
      if (!pfPumpEvents() || Program().flags.gbRunCancel) break;
    }
    return count;
  } catch (...) {
    return 0;
  }
}

int32_t clsMyCircuitBoard::PlaceProbesOnDrillType(clsPlaceProbes& PlaceProbes) {
  ClearPlaceResults(PlaceProbes);
  if (!CB) return 0;
  auto drills = CB->DrillCollection();
  auto drill = drills ? drills->MainDrill() : nullptr;
  if (drill && drill->DrillCount() > 0) {
    MainWindow().SetProgressMax(drill->DrillCount());
    for (int32_t i = 1; i <= drill->DrillCount(); ++i) MainWindow().SetProgressValue(i);
  }
  return 0;
}

// An empty result means that no question was asked, which differs from the user answering No.
std::optional<platform::MsgBoxResult> clsMyCircuitBoard::PromptForPartSide(clsPlaceProbes& PlaceProbes,
                                                                           qsb::Part* CPart) {
  std::optional<platform::MsgBoxResult> answer;
  try {
    if (!CPart || !PlaceProbes.Group()) return answer;
    const int32_t groupSide = PlaceProbes.Group()->Side();
    const int32_t partSide = static_cast<int32_t>(CPart->Side());
    if (partSide != groupSide && CPart->Technology() == "TH") {
      // The question is put only for a part on side 1 with a group on side 2 and leg placement
      // chosen. Other mismatched through-hole cases leave here without a message.
      if (!PlaceProbes.PlaceOnTHLegs() || partSide != 1 || groupSide != 2) return answer;
      answer = platform::MsgBox("Place probes on through hole legs on opposite side?",
                                platform::MsgBoxStyle::YesNoCancel, "Place Probes On Part");
      // Cancel leaves before the pressure plate notice, which would be pointless for a command
      // being dropped.
      if (*answer == platform::MsgBoxResult::Cancel) return answer;
    }
    // This is a notice only: the answer is returned unchanged, so the caller decides whether to go
    // on.
    if (partSide == 1 && !gfGetPressurePlate(CB ? CB->Container() : nullptr))
      platform::MsgBox(
          "There is no Pressure Plate for the fixture!  Add a Pressure Plate to place probes on the top "
          "side.",
          platform::MsgBoxStyle::OK, "Add Probes to Part");
  } catch (...) {
  }
  return answer;
}

// The part's centre point on its own side stands for the whole part, and only keepouts of the
// probe type are looked for.
bool clsMyCircuitBoard::PartHasKeepOut(qsb::Part* lPart) {
  if (!CB || !lPart) return false;
  return CB->FindKeepout(lPart->XCenter(), lPart->YCenter(), lPart->Side(),
                         qsb::qviKeepoutType::qvKOProbes) != nullptr;
}

// Adds a probe at one picked pad with the currently selected step. Without a pad, layer or step it
// gives false before anything is changed.
bool clsMyCircuitBoard::AddProbeToPad(clsNet* lcvNet, int32_t PadIndex, qsb::Layer* Lyr, bool ReExpand,
                                      int32_t ViewSide) {
  if (PadIndex == 0 || !Lyr) return false;
  auto step = Program().currentPlaceStep;
  if (!step) return false;
  ProjectFlags& flags = Program().flags;
  MainWindowServices& window = MainWindow();
  if (!lcvNet) {
    // A pad on no net: the test point goes in as it is; the counts and the views follow, and the
    // command counts as done whatever the add answered (it has said why itself).
    AddTestPointNoNet(*step, PadIndex, Lyr->PadX(PadIndex), Lyr->PadY(PadIndex), Lyr->PadWidth(PadIndex),
                      Lyr->PadHeight(PadIndex), Lyr->PadType(PadIndex),
                      static_cast<int32_t>(Lyr->PadShape(PadIndex)), static_cast<int32_t>(Lyr->PadAccess(PadIndex)),
                      ViewSide, true, 0, 0.0f);
    UpdateProbeCounts(window.ProbesTree(), ReExpand);
    window.RedrawViewPorts();
    return true;
  }
  // The manual-placement flag lets a drill-only step take this one picked pad; it is lowered on
  // every way out, so that later drill-only steps do not place.
  flags.gbManualPlacement = true;
  int32_t placed = 0;
  try {
    // The pad index limits the placement to the picked pad; the steps that run over whole nets
    // pass 0 here.
    placed = lcvNet->pfPlaceProbesOnNet(*this, step.get(), true, PadIndex, ViewSide, true, false);
  } catch (...) {
    flags.gbManualPlacement = false;
    return false;
  }
  flags.gbManualPlacement = false;
  // Nothing was added, so the arrow, views and counts stay as they are and no change is flagged.
  if (placed < 1) return false;
  // The arrow marks the pad; the views, the counts, the net's own page and the completion
  // colours follow the new probe.
  window.SetViewArrow(Lyr->PadX(PadIndex), Lyr->PadY(PadIndex), ViewSide, true);
  window.RedrawViewPorts();
  UpdateProbeCounts(window.ProbesTree(), ReExpand);
  if (lcvNet->mhrNet)
    if (platform::TreeView* netTree = window.CurrentNetTree()) gsShowNetInTree(*netTree, *lcvNet->mhrNet);
  flags.gbDataChanged = true;
  window.ListCBProbeCounts();
  gsColorTreesByCompletion();
  return true;
}

}  // namespace qx
