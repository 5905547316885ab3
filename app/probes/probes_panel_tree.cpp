// The placement panel's macro tree events (node clicks by key prefix, the mouse state, Ctrl keys),
// the run count written after each placement run, the undo of the last run, and the circuit
// choice of the nets group page.
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/net_clicks.h"
#include "app/model/tester_setup.h"
#include "app/probes/macro_runs.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_panel.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Finds the mark anywhere in the key and ignores case, where KeyStarts accepts it only at the
// front.
bool KeyHas(const std::string& key, std::string_view part) { return platform::ContainsNoCase(key, part); }
bool KeyStarts(const std::string& key, std::string_view part) { return platform::StartsWithNoCase(key, part); }

// The node of a moved probe's former place: the key after its first 10 characters is "X|Y".
void ShowMovedFrom(const std::string& key) {
  if (key.size() < 10) return;
  // The prefix MovedFrom| is exactly 10 characters long, so MovedFrom|1.5|2.25 leaves 1.5|2.25,
  // which splits into x = 1.5 and y = 2.25.
  const std::string rest = key.substr(10);
  const size_t bar = rest.find('|');
  if (bar == std::string::npos) return;
  const float x = platform::LeadingSingle(rest.substr(0, bar));
  const float y = platform::LeadingSingle(rest.substr(bar + 1));
  qsb::Quorvex& view = MainView();
  const qsb::qviSides side = view.Side();
  view.SetSide(side, x, y);
  MainWindow().SetViewArrow(x, y, static_cast<int32_t>(side), true);
}

// A test point result node: the board's click handling, and the index it gives kept as the main
// window's clicked test point.
void ClickTestPointNode(const platform::TreeNode& node, int32_t button) {
  if (const auto board = gfGetMyCBFromNode(node))
    MainWindow().SetClickedTestPoint(board->NodeClickTestPoint(MacroTree(), node, button));
}

}  // namespace

// The click events carry no button, so each one first records 1 or 2 with the last known position
// and only then handles the node; TreeNodeClick reads treeButton and would otherwise act on the
// previous click. The handlers look the panel up when they run and hold no pointer to it.
void ProbesPanel::WireMacroTree() {
  platform::TreeView& tree = MacroTree();
  tree.events.Click = [](const platform::TreeNode& node) {
    ProbesPanel& panel = gProbesPanel();
    panel.TreeMouseDown(1, panel.treeX, panel.treeY);
    panel.TreeNodeClick(node);
  };
  tree.events.RightClick = [](const platform::TreeNode& node) {
    ProbesPanel& panel = gProbesPanel();
    panel.TreeMouseDown(2, panel.treeX, panel.treeY);
    panel.TreeNodeClick(node);
  };
  tree.events.Expand = [](const platform::TreeNode& node) {
    if (gProbesPanel().activeControl == "tvTemplate") gsExpandMacroTreeNode(MacroTree(), node);
  };
  tree.events.Collapse = [](const platform::TreeNode& node) { gsCollapseMacroTreeNode(MacroTree(), node); };
  tree.events.Key = [](int32_t keyCode, int32_t shift) { gProbesPanel().TreeKeyDown(keyCode, shift); };
}

void ProbesPanel::TreeMouseDown(int32_t button, float x, float y) {
  treeButton = button;
  treeX = x;
  treeY = y;
}

// Selection and rules are updated for either button before the key is examined. The tests form a
// chain in which the first match wins, so their order matters for a key that holds more than one
// mark. Button 2 leads to the menus; any other button acts on the node.
void ProbesPanel::TreeNodeClick(const platform::TreeNode& node) {
  const std::string key = node.Tag();
  gsSelectMacroNode(node);
  gsShowRulesForNode(node);
  const auto popup = [&](const char* kind, std::optional<TreePoint> at = std::nullopt) {
    if (hooks.popupMacroMenu) hooks.popupMacroMenu(kind, at);
  };
  if (treeButton != 2) {
    if (KeyHas(key, "TPAD|") || KeyHas(key, "BPAD|")) {
      gsNodeClickPad(MacroTree(), node, treeButton);
    } else if (KeyStarts(key, "NT|")) {
      if (const auto board = gfGetMyCBFromNode(node); board && board->CB) {
        const auto net = board->CB->Nets()->LookUp(node.Text());
        MainWindow().SetCurrentNet(net.get(), true, nullptr);
      }
      MainWindow().RedrawViewPorts();
    } else if (KeyHas(key, "PO|")) {
      ClickTestPointNode(node, treeButton);
    } else if (KeyHas(key, "MovedFrom|")) {
      ShowMovedFrom(key);
    }
  } else {
    if (KeyHas(key, "TMP|")) {
      popup("TMP|");
    } else if (KeyHas(key, "PS|")) {
      popup("PS|");
    } else if (KeyHas(key, "NG|")) {
      popup("NG|");
    } else if (KeyHas(key, "NS|") || KeyHas(key, "PT|")) {
      popup("NS|");
    } else if (KeyHas(key, "TPAD|") || KeyHas(key, "BPAD|")) {
      gsNodeClickPad(MacroTree(), node, treeButton);
    } else if (KeyHas(key, "PO|")) {
      // The menu's choice is the command the test point click carries out: never the one a
      // project tree menu left behind.
      Program().flags.treeTPMenuCommand = hooks.popupTestPointMenu ? hooks.popupTestPointMenu(node) : 0;
      // The command is stored before the click is handled, and it is 0 when no menu hook is
      // installed, so an older command is not carried out here.
      ClickTestPointNode(node, treeButton);
    } else if (KeyStarts(key, "WS")) {
      // The step menu at the point the tree was clicked.
      popup("NS|", TreePoint{treeX, treeY});
    }
  }
  Changed();
}

// Shift state 2 is Ctrl alone; combined with another modifier the value differs and the key is not
// passed on.
void ProbesPanel::TreeKeyDown(int32_t keyCode, int32_t shift) {
  if (shift == 2 && hooks.passKeyToView) hooks.passKeyToView(keyCode, shift);
}

// Adds one run to the caption of the runs before it. From an empty caption, 5 probes and 0
// alternates give "Placed 5 Probes"; a next run of 0 and 3 makes it "Placed 5 Probes, Placed 3
// Alternates". With 5 and 3 in one run the word Placed appears once. A run that placed nothing
// still adds "Placed 0 Probes".
std::string gfRunCountCaption(const std::string& old, int32_t count, int32_t alternates) {
  std::string caption = old.empty() ? std::string() : old + ", ";
  if (alternates == 0)
    caption += "Placed " + platform::FormatInt(count) + " Probes";
  else if (count < 1)
    caption += "Placed " + platform::FormatInt(alternates) + " Alternates";
  else
    caption += "Placed " + platform::FormatInt(count) + " Probes, " + platform::FormatInt(alternates) + " Alternates";
  return caption;
}

// The text grows with each call, since the old caption is fed back in. The alternates come from
// the program's tally, so that must already be set for this run.
void ProbesPanel::ListRunCount(int32_t count) {
  lblRunResults = gfRunCountCaption(lblRunResults, count, Program().flags.glDrilledAlternateTally);
  Changed();
}

// Any answer but Yes leaves the probes as they are. Otherwise the deletion comes first, so that
// the counts, colours and trees renewed after it show what is left.
void ProbesPanel::psUndoLastRun(const std::string& /*key*/) {
  if (platform::MsgBox("Undo the last place probes?", platform::MsgBoxStyle::YesNo, "Place Probes") !=
      platform::MsgBoxResult::Yes)
    return;
  MainWindow().SetWaitCursor(true);
  MacroRunState& runs = ProbeLib().macroRuns;
  int32_t count = 0;
  clsMyFixture& fixture = CurrentMyFixture();
  // Kind 1 covers a series or a group. The series is held weakly, so one that no longer exists
  // also leads to the current group; with neither, the count stays 0. Other kinds go to UndoAll.
  if (runs.lastRunKind == 1) {
    // A probe series run is undone as that series, a nets group run as the current group.
    if (const auto series = runs.lastRunSeries.lock())
      count = fixture.UndoSeries(&series->Groups(), true);
    else if (const auto& group = gCurrentGroup())
      count = fixture.UndoGroup(group.get(), true);
  } else {
    count = fixture.UndoAll(true);
  }
  gsEnableMacroUndo(false);
  platform::MsgBox("Deleted " + platform::FormatInt(count) + " probes!", platform::MsgBoxStyle::OK, "Place Probes");
  if (platform::TreeView* tree = ProjectTree(trees::kProbes)) tree->Clear();
  MainWindow().SetWaitCursor(false);
  MainWindow().RedrawViewPorts();
  if (const auto& step = gCurrentStep()) gsExpandStepResults(*step);
  MainWindow().ListCBProbeCounts();
  gsColorTreesByCompletion();
  gsRefreshCurrentNetNode();
  gsListMacroTree(MacroTree(), false);
  Bars();
  Changed();
}

// The entry All is there even without a board and stands at position 0, where
// psSelectPlaceOnCircuit falls back to it. Circuits count from 1 and a null one is skipped, so a
// list position need not equal the circuit's number.
void ProbesPanel::psFillPlaceOnCircuits(qsb::CircuitBoard* board) {
  platform::ComboBox& box = c.cmbPlaceOnCircuits;
  box.Clear();
  box.AddItem("All");
  if (board)
    if (const auto circuits = board->Circuits())
      for (int32_t i = 1; i <= circuits->Count(); ++i)
        if (const auto circuit = circuits->Item(i)) box.AddItem(circuit->Name());
  box.SetListIndex(0);
}

// Names are compared exactly, case included, and the first match is taken. A name without an entry
// selects All.
void ProbesPanel::psSelectPlaceOnCircuit(const std::string& name) {
  platform::ComboBox& box = c.cmbPlaceOnCircuits;
  for (int32_t i = 0; i < box.ListCount(); ++i)
    if (box.List(i) == name) {
      box.SetListIndex(i);
      return;
    }
  box.SetListIndex(0);
}

}  // namespace qx
