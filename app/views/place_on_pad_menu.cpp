/*
 * Prepares the pop-up for a pad or test point, shows it and runs the command picked.
 * RunPlaceOnPadMenu gathers the pad, test point and net into a PadPopupRun, sets the rows, clears
 * the choice slots and opens the menu. Handlers and menu rows leave their choice in MenuChoices();
 * gfPadPopupCommand turns the slots into one command, and DispatchPadPopup runs it on the same
 * run. Main and alternate test points live in separate sets, so the helpers for marks and locks
 * first ask which set the run is on.
 */
#include "app/views/place_on_pad_menu.h"

#include <functional>
#include <memory>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probe_tips.h"
#include "app/probes/probe_series.h"
#include "app/views/main_views.h"
#include "app/views/net_menu_marks.h"
#include "app/views/pad_popup_run.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

platform::Command* PadMenuRow(const char* control, int16_t index = -1) { return MenuForm().Row(control, index); }

void SetPadRowEnabled(const char* control, int16_t index, bool enabled) {
  if (platform::Command* row = PadMenuRow(control, index)) row->enabled = enabled;
}
// For controls that are not arrays.
void SetPadRowEnabled(const char* control, bool enabled) { SetPadRowEnabled(control, -1, enabled); }

// The items a test point needs, by control and index (-1 for no array).
struct PadPopupItem {
  const char* control;
  int16_t index;
};
constexpr PadPopupItem kTPItems[] = {{"mnuPlaceWithMouse", 1}, {"mnuPlaceWithMouse", 3}, {"mnuPlaceWithMouse", 5},
                                     {"mnuPlaceWithMouse", 7}, {"NudgeMenu", -1},        {"ResizeMenu", 1},
                                     {"TipTypeMenu", -1},      {"TwistedPairMenu", -1},  {"LockProbeMenu", -1},
                                     {"SelectProbeMenu", -1}};
// Those of a main-set test point only.
constexpr PadPopupItem kMainTPItems[] = {{"mnuPlaceWithMouse", 1}, {"TipTypeMenu", -1},   {"TwistedPairMenu", -1},
                                         {"LockProbeMenu", -1},     {"ResizeMenu", 1}};

// Every choice slot of the pop-up to nothing chosen.
void ResetPadPopupChoices() {
  // The "nothing chosen" values differ by slot and must fit the tests in gfPadPopupCommand: -1
  // where 0 is a real item, 0 where only positive numbers count, and false for the flags. A slot
  // missing here could run its old command at the next pop-up.
  PopupChoices& c = MenuChoices();
  c.gMenuChoice = -1;
  c.gCaptureChoice = -1;
  c.mProbeNetChoice = -1;
  c.gResizeChoice = 0;
  c.gTwistedChoice = 0;
  c.gTipTypeChosen = false;
  c.gTipTypeChoice = -1;
  c.gLockProbeChosen = false;
  c.gPadAccessChoice = -1;
  c.gNetClassChoice = -1;
  c.gPowerSupplyChosen = false;
  c.gNetProbeChoice = -1;
  c.gAddGPRelayChosen = false;
  c.gSelectProbeChosen = false;
  c.mNetCoverageChoice = -1;
  c.gNumberProbesOnNet = false;
  c.gNumberProbesIncrement = false;
}

}  // namespace

void psInstallPadPopupHandlers() {
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("mnuAddTestPoint", [](int16_t index) {
    // Index 0 only stores a choice for the dispatch after the menu closes. Indexes 1 and 3 act at
    // once and store nothing, so the dispatch does not run them a second time.
    if (index == 0) MenuChoices().gMenuChoice = 0;
    if (index == 1) psAddProbesToPadNet();
    if (index == 3) psTogglePlaceWithMouse();
  });
  menu.SetClickHandler("mnuMoveTestPoint", [](int16_t index) {
    MainViews* views = gfMainViews();
    // Both move items need a loaded board, so without one not even the choice is stored.
    if (!views || !views->gMyCB) return;
    if (index == 0) MenuChoices().gMenuChoice = 1;
    if (index == 1) psAutoMoveToNewPad();
  });
  menu.SetClickHandler("LockProbeMenu", [](int16_t) {
    // The flag records that the row was clicked; the check mark alone could not tell a click from
    // the state set before the menu opened.
    MenuChoices().gLockProbeChosen = true;
    if (platform::Command* row = PadMenuRow("LockProbeMenu")) row->checked = !row->checked;
  });
  menu.SetClickHandler("mnuEditNetProbe", [](int16_t index) {
    MenuChoices().gNetProbeChoice = index;
    if (platform::Command* row = PadMenuRow("mnuEditNetProbe", index)) row->checked = !row->checked;
  });
}

namespace {

void RunPadCommand(PadPopupRun& run, const char* title, const std::function<void()>& command) {
  psRunPadCommand(title, run, command);
}

// Carries out the command the choices reach; the result code.
int16_t DispatchPadPopup(PadPopupRun& run) {
  // A copy, so the lambdas below see the choices as they were made even if a command resets the
  // shared slots.
  const PopupChoices c = MenuChoices();
  using P = PadPopupCommand;
  switch (gfPadPopupCommand(c)) {
    case P::PadToStep: RunPadCommand(run, "Pad To Step", [&] { psCapturePadToStep(run); }); break;
    case P::NetToGroup: RunPadCommand(run, "Net To Group", [&] { psCaptureNetToGroup(run); }); break;
    case P::ToPad: RunPadCommand(run, "To Pad", [&] { psPadToPad(run); }); break;
    case P::WithMouseClick: RunPadCommand(run, "Move Probe", [&] { psPadWithMouseClick(run); }); break;
    case P::Delete:
      RunPadCommand(run, "Delete Probe", [&] { psPadDelete(run); });
      // The one command that returns a code other than 0. It is returned whether or not the
      // deletion succeeded, since it tells that the item was chosen.
      return kPadPopupDeleteChosen;
    case P::NumberCurrentProbe: RunPadCommand(run, "Edit Test Point", [&] { psPadNumberCurrentProbe(run); }); break;
    // Both items share one call, and the slot's value tells them apart: 0 sets the net, 1 clears
    // it.
    case P::SetToCurrentNet:
    case P::ClearProbeNet: RunPadCommand(run, "Probe Net", [&] { psPadSetProbeNet(run, c.mProbeNetChoice); }); break;
    // Choices 9 to 12 become directions 0 to 3, so a choice of 11 passes 2.
    case P::Nudge: RunPadCommand(run, "Nudge Probe", [&] { psPadNudge(run, c.gMenuChoice - 9); }); break;
    case P::SetToCenter: RunPadCommand(run, "Set To Center", [&] { psPadSetToCenter(run); }); break;
    case P::Resize: RunPadCommand(run, "Resize Test Point", [&] { psPadResize(run, c.gResizeChoice); }); break;
    case P::ProbeTip: RunPadCommand(run, "Probe Tip", [&] { psPadProbeTip(run); }); break;
    case P::Lock: RunPadCommand(run, "Lock", [&] { psPadLock(run); }); break;
    case P::PadAccess: RunPadCommand(run, "Pad Access", [&] { psPadAccess(run, c.gPadAccessChoice); }); break;
    case P::NetClass: RunPadCommand(run, "Set Net Class", [&] { psPadNetClass(run, c.gNetClassChoice); }); break;
    case P::PowerSupply: RunPadCommand(run, "Power Supply", [&] { psPadPowerSupply(run); }); break;
    case P::NetProbe: RunPadCommand(run, "Set Net Probe", [&] { psPadNetProbe(run, c.gNetProbeChoice); }); break;
    case P::GPRelay: RunPadCommand(run, "GP Relay", [&] { psPadGPRelay(run); }); break;
    case P::SelectProbe: RunPadCommand(run, "Select Probe", [&] { psPadSelectProbe(run); }); break;
    case P::Coverage: RunPadCommand(run, "Boundary Scan Coverage", [&] { psPadCoverage(run, c.mNetCoverageChoice); }); break;
    case P::NumberProbesOnNet:
      RunPadCommand(run, "Number Probes On Net", [&] { psPadNumberProbesOnNet(run, c.gNumberProbesIncrement); });
      break;
    case P::Twisted:
    case P::None: break;
  }
  return 0;
}

}  // namespace

void psRunPadCommand(const char* /*title*/, PadPopupRun& run, const std::function<void()>& command) {
  // A failing call is passed over without a word; the model calls' own messages are the only ones.
  run.Step(command);
}

bool gfPadPopupProbeSelected(const PadPopupRun& run) {
  // The main set is reached through the board object. For an alternate the index is checked here,
  // as test points count from 1 to TPCount; outside that range the answer is false.
  if (!run.alternate) return run.myCB.ProbeSelected(run.tp);
  const qsb::Fixture* set = run.TPSet();
  return set && run.tp > 0 && run.tp <= set->TPCount() && gfIsTestPointSelected(*set, run.tp);
}

void psSetPadPopupProbeSelected(PadPopupRun& run, bool selected) {
  // An alternate index outside the set is ignored without a message.
  if (!run.alternate) return run.myCB.SetProbeSelected(run.tp, selected);
  qsb::Fixture* set = run.TPSet();
  if (set && run.tp > 0 && run.tp <= set->TPCount()) gsSelectTestPoint(*set, run.tp, selected);
}

bool gfPadPopupProbeLocked(const PadPopupRun& run) {
  // Locks on the main set go by test point ID, unlike the selection, which goes by index.
  // RunPlaceOnPadMenu fills in tpID only for main-set points, so an alternate has to use its
  // index.
  if (!run.alternate) return run.myCB.ProbeLocked(run.tpID);
  const qsb::Fixture* set = run.TPSet();
  return set && run.tp > 0 && run.tp <= set->TPCount() && set->TPLocked(run.tp);
}

void psSetPadPopupProbeLocked(PadPopupRun& run, bool locked) {
  // The same split as in gfPadPopupProbeLocked: ID for the main set, checked index for an
  // alternate.
  if (!run.alternate) return run.myCB.SetProbeLocked(run.tpID, locked);
  qsb::Fixture* set = run.TPSet();
  if (set && run.tp > 0 && run.tp <= set->TPCount()) set->SetTPLocked(run.tp, locked);
}

// Several slots can be set at once, and the order of these tests decides which one counts. With
// gMenuChoice 10 and gResizeChoice 2 the result is Nudge, because the range 9 to 12 is tested
// before the resize slot. Moving a line changes which command wins.
PadPopupCommand gfPadPopupCommand(const PopupChoices& c) {
  using P = PadPopupCommand;
  if (c.gCaptureChoice == 0) return P::PadToStep;
  if (c.gCaptureChoice == 1) return P::NetToGroup;
  if (c.gMenuChoice == 0) return P::ToPad;
  if (c.gMenuChoice == 1) return P::WithMouseClick;
  if (c.gMenuChoice == 3) return P::Delete;
  if (c.gMenuChoice == 7) return P::NumberCurrentProbe;
  if (c.mProbeNetChoice == 0) return P::SetToCurrentNet;
  if (c.mProbeNetChoice == 1) return P::ClearProbeNet;
  if (c.gMenuChoice >= 9 && c.gMenuChoice <= 12) return P::Nudge;
  if (c.gMenuChoice == 14) return P::SetToCenter;
  if (c.gResizeChoice > 0) return P::Resize;
  if (c.gTwistedChoice > 0) return P::Twisted;
  if (c.gTipTypeChosen) return P::ProbeTip;
  if (c.gLockProbeChosen) return P::Lock;
  if (c.gPadAccessChoice >= 0) return P::PadAccess;
  // Here 0 is not a command, whereas for the pad access slot just above it is.
  if (c.gNetClassChoice > 0) return P::NetClass;
  if (c.gPowerSupplyChosen) return P::PowerSupply;
  if (c.gNetProbeChoice >= 0) return P::NetProbe;
  if (c.gAddGPRelayChosen) return P::GPRelay;
  if (c.gSelectProbeChosen) return P::SelectProbe;
  if (c.mNetCoverageChoice >= 0) return P::Coverage;
  if (c.gNumberProbesOnNet) return P::NumberProbesOnNet;
  return P::None;
}

// May be null when the board has no such set, so callers test it before use.
qsb::Fixture* PadPopupRun::TPSet() const {
  return alternate ? myCB.movAltTestPoints.get() : myCB.movCBTestPoints.get();
}
// A run can be on a test point with no pad or layer. These readers then give 0 or an empty text,
// so commands can call them without testing first.
float PadPopupRun::PadX() const { return layer && pad > 0 ? layer->PadX(pad) : 0.0f; }
float PadPopupRun::PadY() const { return layer && pad > 0 ? layer->PadY(pad) : 0.0f; }
float PadPopupRun::PadWidth() const { return layer && pad > 0 ? layer->PadWidth(pad) : 0.0f; }
float PadPopupRun::PadHeight() const { return layer && pad > 0 ? layer->PadHeight(pad) : 0.0f; }
std::string PadPopupRun::PadType() const { return layer && pad > 0 ? layer->PadType(pad) : std::string(); }

// Looks at the main set only. True means the user has been told and the caller should leave the
// probe alone; a missing set or an index outside 1 to TPCount gives false without a message.
bool psWarnIfProbeLocked(clsMyCircuitBoard& myCB, int32_t tpIndex) {
  auto& set = myCB.movCBTestPoints;
  if (!set || tpIndex < 1 || tpIndex > set->TPCount() || !set->TPLocked(tpIndex)) return false;
  platform::MsgBox("Probe is locked!", platform::MsgBoxStyle::OK);
  return true;
}

void SetTPMenuPermissions(clsMyCircuitBoard& myCB) {
  PopupMenuState& state = PopupMenus();
  // Read from the shared state, not passed in, so RunPlaceOnPadMenu must store the index and the
  // alternate flag's meaning must be settled before this is called.
  const int32_t tp = state.gEditedTPIndex;
  platform::Command* add = PadMenuRow("mnuPlaceWithMouse", 0);
  platform::Command* del = PadMenuRow("mnuPlaceWithMouse", 3);
  if (tp < 1) {
    // Without a current series the row keeps the caption it had.
    if (auto series = gCurrentSeries(); series && add)
      add->caption = series->DrilledAlternate() ? "Add Alternate" : "Add Probe";
    if (add) add->enabled = true;
    // With no test point, the rows that act on one are disabled, and the return skips everything
    // that would read it.
    for (const PadPopupItem& item : kTPItems) SetPadRowEnabled(item.control, item.index, false);
    return;
  }
  if (add) add->enabled = false;
  if (del) del->enabled = true;
  const bool main = !state.gAlternateTPSet;
  // For an alternate this disables the main-only rows; for a main-set point it enables them again
  // after an earlier pop-up turned them off.
  for (const PadPopupItem& item : kMainTPItems) SetPadRowEnabled(item.control, item.index, main);
  if (del) del->caption = main ? "Delete Probe" : "Delete Alternate";
  SetPadRowEnabled("mnuPlaceWithMouse", 5, true);
  SetPadRowEnabled("mnuPlaceWithMouse", 7, true);
  SetPadRowEnabled("NudgeMenu", true);
  if (platform::Command* number = PadMenuRow("mnuPlaceWithMouse", 7)) number->visible = true;
  if (platform::Command* tip = PadMenuRow("mnuTipType", 0)) {
    // The probe's tip as the library describes it (part number, description, spring); the tip
    // text reads the main set, so an alternate (whose row is disabled) shows "None".
    const std::string text = main ? gfGetTestPointTipText(tp, myCB) : std::string();
    tip->caption = text.empty() ? "None" : text;
  }
  SetPadRowEnabled("SelectProbeMenu", true);
}

// Called after SetTPMenuPermissions, so for rows 0 and 5 of mnuPlaceWithMouse the pad has the last
// word.
void SetPadMenuPermissions(int32_t padIndex, qsb::Layer* layer) {
  const bool pad = layer && padIndex > 0;
  SetPadRowEnabled("AccessMenu", pad);
  SetPadRowEnabled("mnuPlaceWithMouse", 5, pad);
  SetPadRowEnabled("mnuPlaceWithMouse", 0, pad);
  if (!pad) return;
  const auto access = static_cast<int32_t>(layer->PadAccess(padIndex));
  // The rows work like option buttons: an access value of 2 checks row 2 and clears the other
  // seven. A value outside 0 to 7 leaves them all unchecked.
  for (int16_t i = 0; i <= 7; ++i)
    if (platform::Command* row = PadMenuRow("mnuPadAccess", i)) row->checked = i == access;
}

void SetPlaceWithMouseMenu() {
  for (int16_t i = 0; i <= 8; ++i)
    if (platform::Command* row = PadMenuRow("mnuPlaceWithMouse", i)) row->visible = true;
}

int16_t RunPlaceOnPadMenu(clsMyCircuitBoard& myCB, qsb::CircuitBoard& board, qsb::Layer* layer,
                          int32_t padIndex, int32_t tpIndex, bool reExpand) {
  PopupMenuState& state = PopupMenus();
  PadPopupRun run{myCB, board, nullptr, 0, 0, 0, false, false, 0, nullptr};
  run.layer = layer;
  run.pad = padIndex;
  run.tp = tpIndex;
  run.reExpand = reExpand;
  // The alternate flag counts only together with a test point; a click on a bare pad is always run
  // against the main set.
  run.alternate = state.gAlternateTPSet && tpIndex > 0;
  // Without a layer the pad has no net for this run: an earlier pad's net must not be acted on.
  state.gPadNetID = layer && padIndex > 0 ? layer->PadNetID(padIndex) : 0;
  state.gEditedTPIndex = tpIndex;
  qsb::Fixture* set = run.TPSet();
  // Test points are numbered from 1, so 0 means none. An index beyond the set is treated as no
  // test point when its position, ID and marks are read.
  const bool tpValid = set && tpIndex > 0 && tpIndex <= set->TPCount();
  // When only a test point was hit, the pad beneath it is looked up by the point's position, so
  // that the pad items have something to act on.
  if (tpValid && padIndex < 1 && layer) run.pad = layer->FindPad(set->TPX(tpIndex), set->TPY(tpIndex));
  // For an alternate the ID stays 0, and the lock helpers use the index instead.
  if (tpValid && !run.alternate) run.tpID = set->TPID(tpIndex);
  run.padNetID = state.gPadNetID;

  // The marks are those of the test point the commands act on: an alternate's own.
  if (platform::Command* select = PadMenuRow("SelectProbeMenu")) select->checked = tpValid && gfPadPopupProbeSelected(run);
  if (tpIndex > 0) SetPadRowEnabled("ProbeNetMenu", 0, true);
  MainViews* views = gfMainViews();
  if (platform::Command* place = PadMenuRow("mnuAddTestPoint", 3))
    place->checked = views && views->gCursorMode == kPlaceWithMouseMode;
  // Needs gEditedTPIndex, which was stored above.
  SetTPMenuPermissions(myCB);
  // IDs outside this range are not looked up, and run.net stays null.
  if (run.padNetID >= 1 && run.padNetID <= kMaxPadNetID) run.net = myCB.GetNetFromNetID(run.padNetID);
  if (run.net) {
    if (platform::Command* lock = PadMenuRow("LockProbeMenu")) lock->checked = gfPadPopupProbeLocked(run);
    SetNetCoverageMenu(run.net->mhrNet.get());
  }
  // Called with null as well, so that the net rows are also set for a pad without a net.
  SetNetClassMenu(run.net.get());
  gsCheckNetProbeMenu(run.net ? run.net->mhrNet.get() : nullptr);
  SetPadMenuPermissions(run.pad, layer);
  // Must come before Popup: if the menu is dismissed, the dispatch finds only empty slots and does
  // nothing.
  ResetPadPopupChoices();
  SetPlaceWithMouseMenu();
  psInstallPadPopupHandlers();
  MenuForm().Popup("PlaceWithMouseMenu");
  // Reads the slots that the clicks filled while Popup was open. Here run still refers to the
  // caller's board objects, so they must last until this returns.
  return DispatchPadPopup(run);
}

void psPadPopupChanged() { Program().flags.gbDataChanged = true; }
void psPadPopupRedraw() { MainWindow().RedrawViewPorts(); }

// Does nothing while the editor is hidden. Otherwise the options are cleared, the probe list is
// rebuilt if asked for, and the selection is applied last, as rebuilding the list after it could
// lose it. Pass false when only the selection has changed.
void psRefreshProbesEditor(bool list) {
  MainWindowServices& window = MainWindow();
  if (!window.ProbesEditorVisible()) return;
  window.ProbesEditorClearSelectOptions();
  MainViews* views = gfMainViews();
  auto board = views ? views->CurrentCB() : nullptr;
  if (list) window.ProbesEditorShowProbes(board.get());
  window.ProbesEditorSelectProbes(board.get());
}

}  // namespace qx
