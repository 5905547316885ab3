// The pad pop-up's commands that add, move, delete, nudge, centre, resize and number one probe.
#include <memory>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/tester_setup.h"
#include "app/probes/net_view.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_checks.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_editing.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/rule_panels.h"
#include "app/views/main_views.h"
#include "app/views/pad_popup_run.h"
#include "app/views/place_on_pad_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/view_names.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kPlaceWithMousePointer = 10;

// The main window's current per-board object; null without one.
clsMyCircuitBoard* PadPopupCurrentMyCB() {
  MainViews* views = gfMainViews();
  return views ? views->gMyCB.get() : nullptr;
}

}  // namespace

void psPadToPad(PadPopupRun& run) {
  if (!gCurrentStep()) {
    platform::MsgBox("No Place Probe step is selected!", platform::MsgBoxStyle::OK);
    return;
  }
  // Without a layer the side falls back to 1.
  const int32_t side = run.layer ? static_cast<int32_t>(run.layer->Surface()) : 1;
  run.Step([&] { run.myCB.AddProbeToPad(run.net.get(), run.pad, run.layer, run.reExpand, side); });
  psRefreshProbesEditor(true);
}

// Acts at once from the net ID stored in the pop-up state, without a run. The model call is
// therefore not wrapped in Step, and a failure in it reaches the caller.
void psAddProbesToPadNet() {
  clsMyCircuitBoard* myCB = PadPopupCurrentMyCB();
  if (!myCB) return;
  myCB->AddProbesToNetID(PopupMenus().gPadNetID, &MainView(), MainWindow().CurrentNetTree());
}

void psTogglePlaceWithMouse() {
  MainViews* views = gfMainViews();
  if (!views) return;
  // The view's cursor mode is the only state of this toggle, so a mode ended elsewhere simply
  // makes the next click start it again.
  if (views->gCursorMode == kPlaceWithMouseMode)
    views->CancelCursor();
  else
    views->SetCursor(kPlaceWithMouseMode, kPlaceWithMousePointer);
}

void psAutoMoveToNewPad() {
  clsMyCircuitBoard* myCB = PadPopupCurrentMyCB();
  if (!myCB) return;
  // The views are redrawn only when the call reports a move.
  if (myCB->AutoMoveTestPoint(PopupMenus().gEditedTPIndex, gCurrentStep().get(), true, false))
    MainWindow().RedrawViewPorts();
}

void psPadWithMouseClick(PadPopupRun& run) {
  if (psWarnIfProbeLocked(run.myCB, run.tp)) return;
  MainViews* views = gfMainViews();
  auto board = views ? views->CurrentCB() : nullptr;
  auto sets = board ? board->Fixtures() : nullptr;
  auto set = sets ? sets->Current() : nullptr;
  const int32_t tp = PopupMenus().gEditedTPIndex;
  // The edited index must lie within 1 to TPCount of the board's current set before its diameter
  // is read for the drag.
  if (!set || tp < 1 || tp > set->TPCount()) return;
  views->SetTestPointDrag(set->TPDiameter(tp));
}

// An alternate is deleted and redrawn without a lock check or any change to probe counts. A
// main-set probe must pass the lock check first, and its removal then updates the counts, the net
// tree and the completion colours.
void psPadDelete(PadPopupRun& run) {
  if (run.tp < 1) return;
  if (run.alternate) {
    run.Step([&] { run.myCB.DeleteAlternate(run.tp, 0); });
    psPadPopupRedraw();
    return;
  }
  if (psWarnIfProbeLocked(run.myCB, run.tp)) return;
  run.Step([&] { run.myCB.DeleteTestPoint(run.tp, 0); });
  psPadPopupRedraw();
  MainWindowServices& window = MainWindow();
  run.Step([&] { run.myCB.UpdateProbeCounts(window.ProbesTree(), run.reExpand); });
  // The net is looked up again by ID after the deletion, and its tree node is shown only if the ID
  // still resolves to a net with a model object.
  if (auto net = run.myCB.GetNetFromNetID(PopupMenus().gPadNetID); net && net->mhrNet)
    if (platform::TreeView* tree = window.CurrentNetTree()) gsShowNetInTree(*tree, *net->mhrNet);
  window.ListCBProbeCounts();
  gsColorTreesByCompletion();
}

// Alternates are numbered in their own set and redrawn only if a number was given. Main-set probes
// go through the lock check and the board object's prompt, after which the main window shows the
// last number used.
void psPadNumberCurrentProbe(PadPopupRun& run) {
  int32_t number = 0;
  if (run.alternate) {
    bool numbered = false;
    run.Step([&] { numbered = gfPromptTestPointNumber(run.tp, number, run.myCB.movAltTestPoints.get()); });
    if (numbered) psPadPopupRedraw();
  } else if (!psWarnIfProbeLocked(run.myCB, run.tp)) {
    run.Step([&] { run.myCB.PromptForNumber(run.tp, number, nullptr, 0, false); });
    std::string caption;
    gsShowLastNumberUsed(caption);
    if (MainViews* views = gfMainViews()) views->ShowLastNumberUsed(caption);
  }
  psPadPopupChanged();
}

void psPadNudge(PadPopupRun& run, int32_t direction) {
  // The direction arrives as seen in the view and is converted to the board's own direction, which
  // is what the move below takes.
  const int32_t boardDirection = gfGetBoardNudgeDirection(MainView(), direction);
  // The order of the tests matters: psWarnIfProbeLocked can show a message, and for an alternate
  // it is not reached.
  if (run.layer && (run.alternate || !psWarnIfProbeLocked(run.myCB, run.tp))) {
    const ProbeParameters& p = ProbeLib().params;
    run.Step([&] {
      run.myCB.NudgeTestPoint(run.TPSet(), p.NudgeDistance, p.NudgeFromEdge, run.tp, run.PadX(), run.PadY(),
                              run.PadWidth(), run.PadHeight(), boardDirection, run.pad, run.PadType());
    });
  }
  psPadPopupRedraw();
  psPadPopupChanged();
}

void psPadSetToCenter(PadPopupRun& run) {
  // A probe on no pad has no centre to go to: it stays where it is (not at the board's origin).
  if (run.layer && run.pad > 0 && (run.alternate || !psWarnIfProbeLocked(run.myCB, run.tp)))
    run.Step([&] { run.myCB.SetTestPointXY(run.TPSet(), run.tp, run.PadX(), run.PadY()); });
  psPadPopupRedraw();
  psPadPopupChanged();
}

void psPadResize(PadPopupRun& run, int16_t size) {
  qsb::Fixture* set = run.myCB.movCBTestPoints.get();
  // Only the main set is resized, so the index is checked against that set's count before any of
  // its values are read.
  if (run.tp < 1 || !set || run.tp > set->TPCount()) return;
  if (psWarnIfProbeLocked(run.myCB, run.tp)) return;
  auto sets = run.board.Fixtures();
  std::vector<int32_t> colliding;
  int32_t hit = 0;
  run.Step([&] {
    hit = gfCheckTestPointCollision(sets ? sets->Current().get() : nullptr, size, set->TPX(run.tp), set->TPY(run.tp),
                                    static_cast<int32_t>(set->TPSide(run.tp)), colliding, false);
  });
  // A probe may collide with its own old position, which is no reason to ask. For test point 7,
  // the list {7} passes quietly and {7, 9} asks; an empty list with a non-zero result also asks,
  // because onlyItself starts false.
  bool onlyItself = !colliding.empty();
  for (int32_t index : colliding) onlyItself = onlyItself && index == run.tp;
  if (hit != 0 && !onlyItself &&
      platform::MsgBox("New probe size conflicts with probe spacing rules! Continue?",
                       platform::MsgBoxStyle::YesNo, "Resize Test Point") == platform::MsgBoxResult::No)
    return;
  bool manual = true;
  // Net ID 0 stands for a probe that is on no pad or has no layer.
  const int32_t padNetID = run.layer && run.pad > 0 ? run.layer->PadNetID(run.pad) : 0;
  run.Step([&] { run.myCB.ResizeTestPoint(set, padNetID, run.tp, size, run.PadType(), manual); });
  psPadPopupRedraw();
  run.Step([&] { run.myCB.UpdateProbeCounts(MainWindow().ProbesTree(), true); });
  psPadPopupChanged();
}

void psPadNumberProbesOnNet(PadPopupRun& run, bool increment) {
  if (run.net) {
    int32_t count = 0;
    // The count starts at 0 and is filled inside Step, so the message below still appears,
    // reporting 0, if the numbering fails.
    run.Step([&] { count = run.myCB.NumberProbesOnNet(*run.net, increment); });
    platform::MsgBox("Numbered " + std::to_string(count) + " Probes on " + run.net->Name + ".",
                     platform::MsgBoxStyle::OK);
  }
  psPadPopupRedraw();
  psRefreshProbesEditor(false);
}

}  // namespace qx
