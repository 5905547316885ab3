// The pad pop-up's commands that change an attribute: the probe's net, selection, tip and lock,
// the pad's access, the pad net's class, power supply, probe flags, relay and coverage.
#include <memory>
#include <string>

#include "app/base/tree_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/project_trees.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/base/model_lookups.h"
#include "app/model/net_test_flags.h"
#include "app/model/probe_net.h"
#include "app/model/test_pad_name.h"
#include "app/model/tester_setup.h"
#include "app/probes/rule_panels.h"
#include "app/testers/power_supplies.h"
#include "app/testers/tree_completion.h"
#include "app/tree/tree_branches.h"
#include "app/views/main_views.h"
#include "app/views/pad_popup_run.h"
#include "app/views/place_on_pad_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

// A pad net ID above this counts as no net: 8388608 lets the pad take over its probe's net in
// psPadSetProbeNet, while 12 leaves the pad's net alone.
constexpr int32_t kNoNetAbove = 8388607;

// The refresh after a probe's net changed: counts, the net's test point list, completion colours.
void RefreshAfterProbeNet(PadPopupRun& run) {
  MainWindowServices& window = MainWindow();
  // Only the count update is guarded by Step; if it fails, the trees and lists below are still
  // refreshed.
  run.Step([&] { run.myCB.UpdateProbeCounts(window.ProbesTree(), run.reExpand); });
  if (platform::TreeView* nets = window.CurrentNetTree()) gsReExpandNodeByTag(*nets, "TPXS|");
  window.ListCBProbeCounts();
  gsColorTreesByCompletion();
}

// A missing row reads as unchecked. psPadNetProbe negates the result and so turns its flag on in
// that case, while psPadLock uses it directly and unlocks.
bool PadPopupRowChecked(const char* control, int16_t index) {
  platform::Command* row = MenuForm().Row(control, index);
  return row && row->checked;
}

}  // namespace

// Choice 1 takes the net off the probe by assigning ID 0; other choices give it the board's
// current first net. Alternates and a missing test point change no net, but every path still ends
// in psPadPopupChanged.
void psPadSetProbeNet(PadPopupRun& run, int16_t choice) {
  if (run.alternate || run.tp < 1) return psPadPopupChanged();
  if (choice == 1) {
    run.Step([&] { run.myCB.ChangeProbeNetID(run.tp, 0); });
    RefreshAfterProbeNet(run);
    return psPadPopupChanged();
  }
  auto nets = run.myCB.CB ? run.myCB.CB->Nets() : nullptr;
  auto current = nets ? nets->Current(qsb::qviWhichNet::qvNet1) : nullptr;
  bool assigned = false;
  if (current) run.Step([&] { assigned = run.myCB.ChangeProbeNetID(run.tp, current->ID()); });
  // Still false when there is no current net, when the change was refused or when the call failed;
  // past this line `current` is known to be non-null.
  if (!assigned) return psPadPopupChanged();
  PopupMenuState& state = PopupMenus();
  if (state.gPadNetID > kNoNetAbove) {
    state.gPadNetID = current->ID();
    // The pad had no net of its own, so it joins the probe's net on both sides, and the pop-up's
    // stored ID above already names that net for the lookup below.
    if (run.layer) run.Step([&] { gsSetPadNetBothSides(run.myCB.CB.get(), run.layer, run.pad, current->ID()); });
    run.Step([&] {
      if (auto net = run.myCB.GetNetFromNetID(state.gPadNetID)) {
        // The pad has just joined this net, so each side's loaded flag is dropped before that
        // side's pad array is loaded again.
        net->TopPadsLoaded = false;
        net->LoadPadsArray(1);
        net->BottomPadsLoaded = false;
        net->LoadPadsArray(2);
        if (net->mhrNet) MainWindow().SetCurrentNet(net->mhrNet.get(), true, nullptr);
      }
    });
  }
  RefreshAfterProbeNet(run);
  psPadPopupChanged();
}

void psPadSelectProbe(PadPopupRun& run) {
  // The test point the pop-up marked: an alternate's own selection, else the main-set probe's.
  run.Step([&] { psSetPadPopupProbeSelected(run, !gfPadPopupProbeSelected(run)); });
  MainViews* views = gfMainViews();
  if (views && run.myCB.CB) views->SetCurrentCB(views->CurrentProduct(), run.myCB.CB, false);
  psPadPopupRedraw();
}

void psPadProbeTip(PadPopupRun& run) {
  MainViews* views = gfMainViews();
  if (!views) return;
  views->Calls().ShowForm("frmSelectProbeTips");
  // The follower is looked up under the name of the form shown just before, and gets the test
  // point with its board object.
  views->Followers().Follow("frmSelectProbeTips",
                            [&](ToolWindowFollower& f) { f.ListProbeTips(run.tp, &run.myCB); });
}

void psPadLock(PadPopupRun& run) {
  if (!run.net) return;
  // The row's check mark already holds the wanted state here, so it is passed on as it is, not
  // toggled.
  run.Step([&] { psSetPadPopupProbeLocked(run, PadPopupRowChecked("LockProbeMenu", -1)); });
}

void psPadAccess(PadPopupRun& run, int16_t access) {
  // The side comes from the main view, not from the run's layer.
  run.Step([&] { run.myCB.SetPadAccess(static_cast<int32_t>(MainView().Side()), run.pad, access, true); });
  psPadPopupRedraw();
}

// Choices 1 to 8 set that class, 10 flips the no-connect state and 12 opens the class form. Other
// values return before the rule panel and tree colours are refreshed.
void psPadNetClass(PadPopupRun& run, int16_t choice) {
  if (!run.net || !run.net->mhrNet) return;
  if (choice >= 1 && choice <= 8) {
    run.Step([&] { gsSetNetClass(run.myCB.CB.get(), run.net->mhrNet.get(), choice); });
  } else if (choice == 10) {
    platform::Command* row = MenuForm().Row("mnuNetClass", 10);
    // The menu row decides the new state when it exists; without it the net's own flag is
    // inverted.
    const bool noConnect = row ? !row->checked : !run.net->NoConnect();
    if (row) row->checked = noConnect;
    run.Step([&] { gsSetNetNoConnect(&run.myCB, run.net.get(), noConnect); });
  } else if (choice == 12) {
    if (MainViews* views = gfMainViews()) views->Calls().ShowForm("frmNetClass");
  } else {
    return;
  }
  gsShowNetGroupRules(run.net->mhrNet.get());
  gsColorTreePinsByCompletion();
}

void psPadPowerSupply(PadPopupRun& run) {
  if (run.net && run.net->mhrNet) gsDefinePowerSupply(run.myCB, run.net->mhrNet.get());
}

void psPadNetProbe(PadPopupRun& run, int16_t choice) {
  qsb::Net* net = run.net ? run.net->mhrNet.get() : nullptr;
  if (net) {
    const bool now = PadPopupRowChecked("mnuEditNetProbe", choice);
    // The flags count from 1 and the menu rows from 0, so row 0 toggles flag 1.
    run.Step([&] { gfToggleNetTestFlag(net, static_cast<int16_t>(choice + 1), !now); });
  }
  gsShowNetGroupRules(net);
}

void psPadGPRelay(PadPopupRun& run) {
  if (run.net && run.net->mhrNet) run.Step([&] { gsAddGPRelayToNet(run.net->mhrNet.get()); });
  if (platform::TreeView* relays = ProjectTree(trees::kTester)) gsReExpandNodeByTag(*relays, "GPRS|");
}

void psPadCoverage(PadPopupRun& run, int16_t choice) {
  // The menu index is cast straight to the enum, so the order of the rows must match the values of
  // qviCoverage.
  if (run.net && run.net->mhrNet) run.net->mhrNet->SetCoverage(static_cast<qsb::qviCoverage>(choice));
}

}  // namespace qx
