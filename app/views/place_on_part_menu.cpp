#include "app/views/place_on_part_menu.h"

#include <exception>
#include <memory>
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
#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The pins submenus' choices (item index + 1).
constexpr int16_t kForceTop = 1, kForceBottom = 2, kNetsTop = 4, kNetsBottom = 5, kAtCenter = 7;

// The main window's current board's per-board object.
std::shared_ptr<clsMyCircuitBoard> PlaceOnPartMyCB() {
  MainViews* views = gfMainViews();
  auto board = views ? views->CurrentCB() : nullptr;
  return board ? gfGetMyCB(board.get()) : nullptr;
}

// The IDs of the main set's test points from position `from` on are the step's to undo.
void RecordPlacedForUndo(clsPlaceProbes& step, clsMyCircuitBoard& myCB, int32_t from) {
  qsb::Fixture* set = myCB.movCBTestPoints.get();
  if (!set) return;
  for (int32_t i = from + 1; i <= set->TPCount(); ++i) step.TPIDChanged(myCB, set->TPID(i));
}
int32_t MainSetCount(clsMyCircuitBoard& myCB) {
  return myCB.movCBTestPoints ? myCB.movCBTestPoints->TPCount() : 0;
}

// The common end of the placing commands.
void AfterPartPlacement(clsPlaceProbes* step, clsMyCircuitBoard& myCB) {
  MainWindowServices& window = MainWindow();
  if (step) {
    gsEnableMacroUndo(step->UndoOK());
    gsExpandStepResults(*step);
  }
  window.SetWaitCursor(false);
  myCB.UpdateProbeCounts(window.ProbesTree(), false);
  window.ListCBProbeCounts();
  window.RedrawViewPorts();
  Program().flags.gbDataChanged = true;
}

void PlaceOnPart(clsMyCircuitBoard& myCB, clsPlaceProbes* step, qsb::Part& part, int16_t pins) {
  MainWindowServices& window = MainWindow();
  const int32_t before = MainSetCount(myCB);
  if (pins == kForceTop || pins == kForceBottom || pins == kNetsTop || pins == kNetsBottom) {
    window.SetWaitCursor(true);
    int32_t placed = 0;
    if (pins <= kForceBottom) {
      placed = myCB.ForceProbesOnPartPins(&part, true, true, pins);
    } else if (step) {
      step->Initialize();
      placed = myCB.PlaceProbesOnPart(*step, &part, true, true, pins - 3);
    }
    if (step) RecordPlacedForUndo(*step, myCB, before);
    platform::MsgBox("Placed " + std::to_string(placed) + " probes on " + part.Name() + ".",
                     platform::MsgBoxStyle::OK);
  } else if (pins == kAtCenter && step) {
    step->Initialize();
    myCB.AddTestPoint("", 0, 0, part.XCenter(), part.YCenter(), static_cast<int32_t>(part.Side()),
                      step->ProbeSize(), "", 0, 0, Program().flags.gbAutoNumber);
    RecordPlacedForUndo(*step, myCB, before);
  } else {
    return;
  }
  AfterPartPlacement(step, myCB);
}

void PlaceOnPartType(clsMyCircuitBoard& myCB, clsPlaceProbes* step, qsb::Part& part, int16_t pins) {
  if (!step || pins < kForceTop || pins > kNetsBottom || pins == 3) return;
  MainWindowServices& window = MainWindow();
  window.SetWaitCursor(true);
  step->Initialize();
  const std::string type = part.PartType();
  window.ShowProgressBar("Placing On " + type + " Part Types", true);
  const int32_t before = MainSetCount(myCB);
  const bool force = pins <= kForceBottom;
  const int32_t placed = myCB.PlaceProbesOnPartType(*step, type, force, force ? pins : pins - 3);
  RecordPlacedForUndo(*step, myCB, before);
  platform::MsgBox("Placed " + std::to_string(placed) + " probes on part type " + type + ".",
                   platform::MsgBoxStyle::OK);
  window.ShowProgressBar("Placing On Part Types", false);
  AfterPartPlacement(step, myCB);
}

void RunPlaceProbesChoice(qsb::Part& part) {
  PopupChoices& c = MenuChoices();
  auto myCB = PlaceOnPartMyCB();
  clsPlaceProbes* step = gCurrentStep().get();
  MainWindowServices& window = MainWindow();
  if (c.gMenuChoice == 0 && myCB) {
    PlaceOnPart(*myCB, step, part, c.gPlaceOnPinsChoice);
  } else if (c.gMenuChoice == 1 && myCB) {
    PlaceOnPartType(*myCB, step, part, c.gPlaceOnPinsChoice);
  } else if ((c.gMenuChoice == 3 || c.gMenuChoice == 4) && myCB && step && myCB->CB) {
    window.SetWaitCursor(true);
    myCB->NumberProbesOnPart(*myCB->CB, part, *step, c.gMenuChoice == 4, static_cast<int32_t>(MainView().Side()));
    gsEnableMacroUndo(step->UndoOK());
    window.SetWaitCursor(false);
    window.RedrawViewPorts();
  } else if (c.gMenuChoice == 6 && myCB && step) {
    window.SetWaitCursor(true);
    myCB->SetPadAccessOnPartPins(*step, &part, false, true);
    gsEnableMacroUndo(step->UndoOK());
    gsExpandStepResults(*step);
    window.SetWaitCursor(false);
  } else if (c.gMenuChoice < 0) {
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
    const std::string name = gfEditedCircuitName();
    circuit->visible = !name.empty();
    if (!name.empty()) circuit->caption = "Circuit Design: " + name;
  }
  const bool placing = Program().window.designViewMode == 1;
  auto step = gCurrentStep();
  for (int16_t i = 0; i <= 7; ++i) {
    platform::Command* row = menu.Row("mnuPlaceOnPart", i);
    if (!row) continue;
    row->visible = placing;
    if (!placing || !step) continue;
    const int32_t type = step->StepType;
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
    c.gPlaceOnPinsChoice = -1;
    return;
  }
  try {
    RunPlaceProbesChoice(*part);
  } catch (const std::exception& e) {
    MainWindow().SetWaitCursor(false);
    MainWindow().ShowProgressBar("Placing On Part Types", false);
    platform::MsgBox(std::string("The command could not be completed: ") + e.what(), platform::MsgBoxStyle::OK,
                     "Place On Current Part");
  }
  c.gPlaceOnPinsChoice = -1;
}

void gsPopupPlaceOnPartMenu(qsb::Part* part) {
  SetPlaceOnPartMenu(part);
  MenuForm().Popup("PlaceOnPartMenu");
  RunPlaceProbesMenu(part);
}

}  // namespace qx
