/*
 * Opens the pad pop-up's menu for a net, without its probe items, and carries out the one command
 * picked. RunDefineNetMenu gathers board, pad and net in a PadPopupRun, sets marks and permissions
 * from them, then shows the menu. Menu and command meet in the shared MenuChoices() fields, which
 * are cleared before Popup and read by DispatchNetDef after it, so that order must hold. The rows
 * are shared as well, so those hidden here are shown again afterwards.
 */
#include "app/views/net_def_menu.h"

#include <exception>
#include <memory>
#include <string>

#include "app/base/main_window_services.h"
#include "app/model/assembly_drawings.h"
#include "boardlib/layers/layer.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_test_flags.h"
#include "app/model/probe_net.h"
#include "app/probes/rule_panels.h"
#include "app/testers/tree_completion.h"
#include "app/views/flex_probe_menu.h"
#include "app/views/main_views.h"
#include "app/views/net_menu_marks.h"
#include "app/views/pad_popup_run.h"
#include "app/views/place_on_pad_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/nets/net.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

struct NetDefItem {
  const char* control;
  int16_t index;
};
// The probe items, in the order they are switched.
constexpr NetDefItem kNetDefProbeItems[] = {
    {"mnuPlaceWithMouse", 0}, {"mnuPlaceWithMouse", 1}, {"mnuPlaceWithMouse", 2}, {"mnuPlaceWithMouse", 3},
    {"mnuPlaceWithMouse", 4}, {"mnuPlaceWithMouse", 5}, {"mnuPlaceWithMouse", 6}, {"mnuPlaceWithMouse", 7},
    {"TwistedPairMenu", -1},  {"LockProbeMenu", -1},    {"TipTypeMenu", -1},      {"ResizeMenu", 0},
    {"ResizeMenu", 1},        {"SelectProbeMenu", -1},  {"NudgeMenu", -1},        {"ProbeNetMenu", 0},
    {"ProbeNetMenu", 1}};

// The numeric choices idle at -1 because 0 is a real choice to DispatchNetDef (flex choices count
// from 1). The fields outlive a pop-up: a value left from an earlier one would run again after a
// dismissal.
void ResetNetDefChoices() {
  PopupChoices& c = MenuChoices();
  c.gPadAccessChoice = c.mFlexProbeChoice = c.gNetClassChoice = c.gNetProbeChoice = c.mNetCoverageChoice = -1;
  c.mAssemblyDrawingChoice = -1;
  c.gPowerSupplyChosen = c.gAddGPRelayChosen = false;
  c.gNumberProbesOnNet = c.gNumberProbesIncrement = false;
}

// Choices 0 to 8 are the class values themselves, so 3 sets class 3, while 10 goes on to
// psPadNetClass. A failure in the step still lets the rules and pin colours be refreshed.
void NetDefClass(PadPopupRun& run, int16_t choice) {
  if (!run.net || !run.net->mhrNet) return;
  if (choice >= 0 && choice <= 8) {
    run.Step([&] { gsSetNetClass(run.myCB.CB.get(), run.net->mhrNet.get(), choice); });
    gsShowNetGroupRules(run.net->mhrNet.get());
    gsColorTreePinsByCompletion();
    return;
  }
  psPadNetClass(run, choice);  // "No Connect" and the identifier window as in the pad pop-up
}

// At most one branch runs, the first whose field is set; with all fields idle nothing happens. A
// pad command without a layer or pad ends in its own branch and does not fall through to a later
// one.
void DispatchNetDef(PadPopupRun& run, qsb::Fixture* set, int32_t probe, int32_t flex,
                    const std::shared_ptr<qsb::Fixture>& flexSet, int32_t side) {
  // A copy, so a command that opens another menu or resets the shared choices cannot change the
  // values being dispatched.
  const PopupChoices c = MenuChoices();
  if (c.mAssemblyDrawingChoice >= 0) {
    // A note of the current assembly drawing at the pad, its text beside it.
    if (run.layer && run.pad > 0) {
      // Without a net the note is still placed, with an empty text.
      run.Step([&] {
        gsAddAssemblyNote(run.net ? run.net->Name : std::string(), run.layer->PadX(run.pad),
                          run.layer->PadY(run.pad), static_cast<qsb::qviSides>(side), false);
      });
      MainWindow().RedrawViewPorts();
      if (FillAssemblyNotesHook()) FillAssemblyNotesHook()();
    }
  } else if (c.gPadAccessChoice >= 0) {
    if (run.layer && run.pad > 0) psPadAccess(run, c.gPadAccessChoice);
  } else if (c.mFlexProbeChoice >= 1) {
    // A failing flex probe call ends that operation; the flex probes are still shown.
    run.Step([&] { RunFlexProbeMenu(c.mFlexProbeChoice, &run.board, set, probe, flex, flexSet); });
    MainWindow().SetShowFlexProbes(true);
    MainWindow().RedrawViewPorts();
  } else if (c.gNetClassChoice >= 0) {
    NetDefClass(run, c.gNetClassChoice);
  } else if (c.gPowerSupplyChosen) {
    psPadPowerSupply(run);
  } else if (c.gNetProbeChoice >= 0) {
    if (run.net) psPadNetProbe(run, c.gNetProbeChoice);
  } else if (c.gAddGPRelayChosen) {
    if (run.net) psPadGPRelay(run);
  } else if (c.mNetCoverageChoice >= 0) {
    psPadCoverage(run, c.mNetCoverageChoice);
  } else if (c.gNumberProbesOnNet) {
    // Shown here as in the pad pop-up: the net's probes are numbered the same way.
    psPadNumberProbesOnNet(run, c.gNumberProbesIncrement);
  }
}

}  // namespace

void SetDefineNetMenu(bool visible) {
  for (const NetDefItem& item : kNetDefProbeItems)
    if (platform::Command* row = MenuForm().Row(item.control, item.index)) row->visible = visible;
}

bool RunDefineNetMenu(clsMyCircuitBoard& myCB, qsb::CircuitBoard& board, clsNet* net, qsb::Layer* layer,
                      int32_t padIndex, bool reExpand, int32_t probe, qsb::Fixture* set, int32_t side) {
  PopupMenuState& state = PopupMenus();
  if (net) state.gPadNetID = net->NetID;
  // Any index below 1 becomes pad 0, which the dispatch treats as no pad: -1 gives 0, 5 stays 5.
  PadPopupRun run{myCB, board, layer, padIndex > 0 ? padIndex : 0, 0, 0, false, reExpand,
                  net ? net->NetID : 0, nullptr};
  // Looked up again by id so that run keeps its own smart pointer; the code below tests run.net
  // for null, not the parameter.
  if (net) run.net = myCB.GetNetFromNetID(net->NetID);
  int32_t flex = 0;
  std::shared_ptr<qsb::Fixture> flexSet;
  MenuChoices().mFlexProbeChoice = -1;
  SetFlexProbeMenu(&board, set, probe, flex, flexSet);
  SetNetClassMenu(run.net.get());
  gsCheckNetProbeMenu(run.net ? run.net->mhrNet.get() : nullptr);
  SetPadMenuPermissions(run.pad, layer);
  SetNetCoverageMenu(run.net ? run.net->mhrNet.get() : nullptr);
  // The note item shows only while an assembly drawing is current.
  for (const char* item : {"AssemblyDrawingMenu", "DashAssembly"})
    if (platform::Command* row = MenuForm().Row(item)) row->visible = gAssemblyDrawing() != nullptr;
  ResetNetDefChoices();
  psInstallPadPopupHandlers();
  SetDefineNetMenu(false);
  MenuForm().Popup("PlaceWithMouseMenu");
  SetDefineNetMenu(true);
  // The lambda captures this function's locals by reference, so it must run before the function
  // returns.
  psRunPadCommand("Net Definition", run, [&] { DispatchNetDef(run, set, probe, flex, flexSet, side); });
  return false;
}

}  // namespace qx
