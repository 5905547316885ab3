/*
 * Readies the place-on-part pop-up, shows it and carries out the one choice it left in the shared
 * PopupChoices. The choice fields go back to -1 before the menu opens, so a choice from an earlier
 * run is not repeated. The commands work on the main window's current board and the current
 * placement step. Points a command added are found by comparing the main set's count before and
 * after, and their IDs go to the step for undo. Steps run one by one in gfQuietStep, so a missing
 * board or step costs that step and the following ones still run.
 */
#include "app/views/place_on_part_menu.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/probes/macro_runs.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/views/main_views.h"
#include "app/views/part_def_commands.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/quiet_step.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The pins submenus' choices (item index + 1).
constexpr int16_t kForceTop = 1, kForceBottom = 2, kNetsTop = 4, kNetsBottom = 5, kAtCenter = 7;

// What a step works on; a missing one fails that step alone, as a call on nothing would.
template <typename T>
T& Need(T* object, const char* what) {
  // Throwing turns a null into an error the surrounding step can catch; dereferencing it would be
  // undefined behaviour that nothing could catch.
  if (!object) throw std::runtime_error(std::string("no ") + what);
  return *object;
}
clsPlaceProbes& NeedStep(clsPlaceProbes* step) { return Need(step, "current placement step"); }
clsMyCircuitBoard& NeedMyCB(clsMyCircuitBoard* myCB) { return Need(myCB, "current board"); }

// The main window's current board's per-board object.
std::shared_ptr<clsMyCircuitBoard> PlaceOnPartMyCB() {
  // The result is a shared pointer so that the caller can keep the board object alive while it
  // hands out raw pointers to it.
  MainViews* views = gfMainViews();
  auto board = views ? views->CurrentCB() : nullptr;
  return board ? gfGetMyCB(board.get()) : nullptr;
}

// The IDs of the main set's test points from position `from` on are the step's to undo.
void RecordPlacedForUndo(clsPlaceProbes& step, clsMyCircuitBoard& myCB, int32_t from) {
  qsb::Fixture* set = myCB.movCBTestPoints.get();
  if (!set) return;
  // Positions count from 1 and new points are expected at the end of the set. With from = 10 and a
  // count of 13, the IDs at 11, 12 and 13 are reported; with nothing added the loop does not run.
  for (int32_t i = from + 1; i <= set->TPCount(); ++i) step.TPIDChanged(myCB, set->TPID(i));
}
// Gives 0 without a board or set, so it can be called outside a guarded step.
int32_t MainSetCount(clsMyCircuitBoard* myCB) {
  return myCB && myCB->movCBTestPoints ? myCB->movCBTestPoints->TPCount() : 0;
}
void RecordPlaced(clsPlaceProbes* step, clsMyCircuitBoard* myCB, int32_t from) {
  gfQuietStep([&] { RecordPlacedForUndo(NeedStep(step), NeedMyCB(myCB), from); });
}

// The common end of the placing commands.
void AfterPartPlacement(clsPlaceProbes* step, clsMyCircuitBoard* myCB) {
  MainWindowServices& window = MainWindow();
  gfQuietStep([&] { gsEnableMacroUndo(NeedStep(step).UndoOK()); });
  gfQuietStep([&] { gsExpandStepResults(NeedStep(step)); });
  gfQuietStep([&] { window.SetWaitCursor(false); });
  gfQuietStep([&] { NeedMyCB(myCB).UpdateProbeCounts(window.ProbesTree(), false); });
  gfQuietStep([&] { window.ListCBProbeCounts(); });
  gfQuietStep([&] { window.RedrawViewPorts(); });
  // Set whatever the steps above did, also when no probe was placed.
  Program().flags.gbDataChanged = true;
}

void PlaceOnPart(clsMyCircuitBoard* myCB, clsPlaceProbes* step, qsb::Part& part, int16_t pins) {
  MainWindowServices& window = MainWindow();
  // Must be read before any placing, since RecordPlaced takes every point beyond this count as
  // new.
  const int32_t before = MainSetCount(myCB);
  if (pins == kForceTop || pins == kForceBottom || pins == kNetsTop || pins == kNetsBottom) {
    gfQuietStep([&] { window.SetWaitCursor(true); });
    int32_t placed = 0;
    if (pins <= kForceBottom) {
      gfQuietStep([&] { placed = NeedMyCB(myCB).ForceProbesOnPartPins(&part, true, true, pins); });
    } else {
      gfQuietStep([&] { NeedStep(step).Initialize(); });
      // The nets choices 4 and 5 become 1 and 2 here, the same values the forced choices carry for
      // top and bottom.
      gfQuietStep([&] { placed = NeedMyCB(myCB).PlaceProbesOnPart(NeedStep(step), &part, true, true, pins - 3); });
    }
    RecordPlaced(step, myCB, before);
    platform::MsgBox("Placed " + std::to_string(placed) + " probes on " + part.Name() + ".",
                     platform::MsgBoxStyle::OK);
  } else if (pins == kAtCenter) {
    gfQuietStep([&] { NeedStep(step).Initialize(); });
    gfQuietStep([&] {
      const auto size = NeedStep(step).ProbeSize();
      NeedMyCB(myCB).AddTestPoint("", 0, 0, part.XCenter(), part.YCenter(), static_cast<int32_t>(part.Side()), size,
                                  "", 0, 0, Program().flags.gbAutoNumber);
    });
    RecordPlaced(step, myCB, before);
  } else {
    // Other values, such as -1 for no pins choice, end here without a message, a redraw or the
    // changed flag.
    return;
  }
  AfterPartPlacement(step, myCB);
}

void PlaceOnPartType(clsMyCircuitBoard* myCB, clsPlaceProbes* step, qsb::Part& part, int16_t pins) {
  // Only 1, 2, 4 and 5 mean something for a part type; 3 lies between the two groups and there is
  // no centre choice here.
  if (pins < kForceTop || pins > kNetsBottom || pins == 3) return;
  MainWindowServices& window = MainWindow();
  gfQuietStep([&] { window.SetWaitCursor(true); });
  gfQuietStep([&] { NeedStep(step).Initialize(); });
  const std::string type = part.PartType();
  gfQuietStep([&] { window.ShowProgressBar("Placing On " + type + " Part Types", true); });
  const int32_t before = MainSetCount(myCB);
  // Choices 1 and 2 force probes and pass unchanged; 4 and 5 place by net and pass as 1 and 2.
  const bool force = pins <= kForceBottom;
  int32_t placed = 0;
  gfQuietStep([&] { placed = NeedMyCB(myCB).PlaceProbesOnPartType(NeedStep(step), type, force, force ? pins : pins - 3); });
  RecordPlaced(step, myCB, before);
  platform::MsgBox("Placed " + std::to_string(placed) + " probes on part type " + type + ".",
                   platform::MsgBoxStyle::OK);
  gfQuietStep([&] { window.ShowProgressBar("Placing On Part Types", false); });
  AfterPartPlacement(step, myCB);
}

void RunPlaceProbesChoice(qsb::Part& part) {
  PopupChoices& c = MenuChoices();
  // Holds the board object for the whole run, as the commands below get only its raw pointer.
  auto held = PlaceOnPartMyCB();
  clsMyCircuitBoard* myCB = held.get();
  clsPlaceProbes* step = gCurrentStep().get();
  MainWindowServices& window = MainWindow();
  if (c.gMenuChoice == 0) {
    PlaceOnPart(myCB, step, part, c.gPlaceOnPinsChoice);
  } else if (c.gMenuChoice == 1) {
    PlaceOnPartType(myCB, step, part, c.gPlaceOnPinsChoice);
  } else if (c.gMenuChoice == 3 || c.gMenuChoice == 4) {
    gfQuietStep([&] { window.SetWaitCursor(true); });
    gfQuietStep([&] {
      clsMyCircuitBoard& my = NeedMyCB(myCB);
      my.NumberProbesOnPart(Need(my.CB.get(), "board"), part, NeedStep(step), c.gMenuChoice == 4,
                            static_cast<int32_t>(MainView().Side()));
    });
    gfQuietStep([&] { gsEnableMacroUndo(NeedStep(step).UndoOK()); });
    gfQuietStep([&] { window.SetWaitCursor(false); });
    gfQuietStep([&] { window.RedrawViewPorts(); });
  } else if (c.gMenuChoice == 6) {
    gfQuietStep([&] { window.SetWaitCursor(true); });
    gfQuietStep([&] { NeedMyCB(myCB).SetPadAccessOnPartPins(NeedStep(step), &part, false, true); });
    gfQuietStep([&] { gsEnableMacroUndo(NeedStep(step).UndoOK()); });
    gfQuietStep([&] { gsExpandStepResults(NeedStep(step)); });
    gfQuietStep([&] { window.SetWaitCursor(false); });
  } else if (c.gMenuChoice < 0) {
    // A negative main choice means one of the other submenus may have been used. They are tried in
    // the order list, circuit, population, and with all three at -1 nothing happens.
    if (c.mSelectPartChoice >= 0)
      RunSelectPartMenu(c.mSelectPartChoice, &part);
    else if (c.mCircuitChoice >= 0)
      RunLogicMenu(&part, c.mCircuitChoice);
    else if (c.mPartPopulationChoice >= 0)
      gsChangePartPopulation(c.mPartPopulationChoice, &part);
  }
}

}  // namespace

void SetPlaceOnPartMenu(qsb::Part* part) {
  PopupChoices& c = MenuChoices();
  c.gMenuChoice = c.gPlaceOnPinsChoice = c.mSelectPartChoice = c.mPartPopulationChoice = c.mCircuitChoice = -1;
  frmMenu& menu = MenuForm();
  if (platform::Command* circuit = menu.Row("CircuitDesignMenu1")) {
    circuit->visible = gfHasEditedCircuit();
    if (circuit->visible) circuit->caption = "Circuit Design: " + gfEditedCircuitName();
  }
  const bool placing = Program().window.designViewMode == 1;
  auto step = gCurrentStep();
  for (int16_t i = 0; i <= 7; ++i) {
    platform::Command* row = menu.Row("mnuPlaceOnPart", i);
    if (!row) continue;
    row->visible = placing;
    // Without a current step the rows keep the enabled state they had.
    if (!placing || !step) continue;
    const int32_t type = step->StepType;
    // The step's type opens its own rows: type 0 rows 0 and 1, type 1 rows 3 and 4, type 2 row 6.
    // Rows 2, 5 and 7 are left as they are.
    if (i == 0 || i == 1) row->enabled = type == 0;
    if (i == 3 || i == 4) row->enabled = type == 1;
    if (i == 6) row->enabled = type == 2;
  }
  if (part)
    if (platform::Command* first = menu.Row("mnuPlaceOnPart", 0)) first->caption = "Place Probes On Part: " + part->Name();
}

void RunPlaceProbesMenu(qsb::Part* part) {
  PopupChoices& c = MenuChoices();
  if (!part) {
    // Without a part every run is refused, a dismissed pop-up too.
    platform::MsgBox("No part selected!", platform::MsgBoxStyle::OK);
    // Cleared on this path and at the normal end, so the pins choice cannot leak into a later run.
    c.gPlaceOnPinsChoice = -1;
    return;
  }
  // The commands skip a failing step themselves; one of the list, circuit or population commands
  // that fails ends without a message, with the pointer back to normal.
  try {
    RunPlaceProbesChoice(*part);
  } catch (const std::exception&) {
    gfQuietStep([] { MainWindow().SetWaitCursor(false); });
  }
  c.gPlaceOnPinsChoice = -1;
}

void gsPopupPlaceOnPartMenu(qsb::Part* part) {
  SetPlaceOnPartMenu(part);
  // The choices are read right after this call, so it has to return only once the pop-up has
  // closed.
  MenuForm().Popup("PlaceOnPartMenu");
  RunPlaceProbesMenu(part);
}

}  // namespace qx
