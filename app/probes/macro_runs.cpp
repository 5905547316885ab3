/*
 * Starts each kind of macro run through the fixture object and then brings the window up to date.
 * Typically a run checks that there is a board and something to run, perhaps asks, works inside a
 * RunFrame and RunReported, then refreshes counts and views and records its kind for undo. A
 * failed run still goes through the refresh, with a count of 0. The last-run values, undo state
 * and running mark live in ProbeLib().macroRuns.
 */
#include "app/probes/macro_runs.h"

#include <exception>
#include <memory>

#include "app/model/my_cb_lookups.h"
#include "app/probes/probes_panel.h"
#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/base/project_trees.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/tester_setup.h"
#include "app/probes/net_view.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr char kRunningMark[] = " :RUNNING";
// Red is the low byte and blue the third, so the value is 16711935.
constexpr int32_t kRunningColor = 255 + 255 * 65536;  // magenta (255, 0, 255)

MacroRunState& Runs() { return ProbeLib().macroRuns; }

// The run count to the main window, which adds it to the placement panel's run results.
void ListRunCountOnPanel(int32_t count) { MainWindow().ListRunCount(count); }

std::shared_ptr<qsb::CircuitBoard> MacroRunBoard() { return CurrentSession().CurrentBoard(); }

int32_t ViewSide() { return static_cast<int32_t>(MainView().Side()); }

// The hourglass and the progress bar while a run works; both are put back on every path, a
// failing run included.
class RunFrame {
 public:
  explicit RunFrame(const std::string& text) {
    MainWindow().SetWaitCursor(true);
    MainWindow().ShowProgressBar(text, true);
    shown_ = true;
  }
  ~RunFrame() { End(); }
  void End() {
    // End runs twice after a failure, once from RunReported and again from the destructor; shown_
    // makes the second call do nothing.
    if (!shown_) return;
    shown_ = false;
    MainWindow().ShowProgressBar("", false);
    MainWindow().SetWaitCursor(false);
  }

 private:
  bool shown_ = false;
};

// Runs the fixture's part of a run; a failure is reported and gives no count (false).
template <class Run>
bool RunReported(RunFrame& frame, Run&& run, int32_t& count) {
  try {
    count = run();
    return true;
  } catch (const platform::Error& e) {
    // The frame ends before the message box opens, so the user does not have to answer it under
    // the hourglass and progress bar.
    frame.End();
    platform::MsgBox("The run stopped: " + e.Description(), platform::MsgBoxStyle::Exclamation);
  } catch (const std::exception& e) {
    frame.End();
    platform::MsgBox(std::string("The run stopped: ") + e.what(), platform::MsgBoxStyle::Exclamation);
  }
  // A run that threw never assigned its count. The run functions here go on with their refresh and
  // use this 0 rather than the returned false.
  count = 0;
  return false;
}

// The colour and selection of every test point of every board of the fixture are cleared.
void ResetSelections() {
  for (const auto& b : CurrentMyFixture().MyCircuitBoards())
    if (b) gsResetTestPointSelection(b->movCBTestPoints.get());
}

void RefreshProbesEditor() {
  MainWindowServices& w = MainWindow();
  if (!w.ProbesEditorVisible()) return;
  auto board = MacroRunBoard();
  w.ProbesEditorClearSelectOptions();
  w.ProbesEditorShowProbes(board.get());
  w.ProbesEditorSelectProbes(board.get());
}

void ShowSide() { MainWindow().SetSideView(ViewSide()); }

}  // namespace

void gsEnableMacroUndo(bool bEnabled) { Runs().macroUndoEnabled = bEnabled; }

// The old mark is undone before the new key and colour are stored, since they overwrite what is
// needed to undo it. Marking the same node twice therefore neither doubles the suffix nor saves
// magenta as its own colour.
void gsMarkRunningNode(const std::string& nodeKey) {
  MacroRunState& runs = Runs();
  platform::TreeView& tree = MacroTree();
  if (!runs.runningNodeKey.empty()) {
    if (const platform::TreeNode* node = tree.Find(runs.runningNodeKey)) {
      const std::string& text = node->Text();
      // The last occurrence is cut, with whatever follows it: "Step 3 :RUNNING" becomes "Step 3".
      // Text that has lost its mark meanwhile is left as it is, but the colour is still put back.
      const size_t mark = text.rfind(kRunningMark);
      if (mark != std::string::npos) tree.SetText(runs.runningNodeKey, text.substr(0, mark));
      tree.SetColor(runs.runningNodeKey, runs.runningNodeColor);
    }
  }
  runs.runningNodeKey = nodeKey;
  if (nodeKey.empty()) return;
  if (const platform::TreeNode* node = tree.Find(nodeKey)) {
    tree.EnsureVisible(nodeKey);
    runs.runningNodeColor = node->Color();
    tree.SetText(nodeKey, node->Text() + kRunningMark);
    tree.SetColor(nodeKey, kRunningColor);
  }
}

void gsExpandStepResults(clsPlaceProbes& step) {
  if (step.NodeKey.empty()) return;
  try {
    platform::TreeView& tree = MacroTree();
    const platform::TreeNode* node = tree.Find(step.NodeKey);
    if (!node) return;
    step.ExpandPlaceProbeResults(tree, *node);
    tree.SetExpanded(step.NodeKey, true);
    tree.EnsureVisible(step.NodeKey);
    // Listing the results changes the tree, so the node is looked up afresh instead of using the
    // earlier pointer.
    node = tree.Find(step.NodeKey);
    if (node && !node->Children().empty()) tree.SetExpanded(node->Children().front()->Key(), true);
  } catch (const std::exception&) {
    // Results that cannot be listed leave the tree as it is.
  }
}

void gsRefreshCurrentNetNode() {
  auto board = MacroRunBoard();
  if (!board || !board->Nets()) return;
  auto net = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
  if (!net) return;
  auto myCB = gfGetMyCB(board.get());
  if (!myCB) return;
  // The current net comes from the board's own list and is mapped by its ID to the net object the
  // tree needs; a missing link on the way leaves the view unchanged.
  auto myNet = myCB->GetNetFromNetID(net->ID());
  if (!myNet || !myNet->mhrNet) return;
  platform::TreeView* view = MainWindow().CurrentNetTree();
  if (!view) view = ProjectTree(trees::kCurrentNets);
  if (view) gsShowNetInTree(*view, *myNet->mhrNet);
}

void gsRunMacro(bool bAsk) {
  if (!MacroRunBoard()) return;
  if (bAsk && platform::MsgBox("Run the Macro?", platform::MsgBoxStyle::YesNo, "Run Macro") !=
                  platform::MsgBoxResult::Yes)
    return;
  Program().flags.glDrilledAlternateTally = 0;
  int32_t count = 0;
  {
    // The inner block ends the frame before the redraws and counts below, so the hourglass and
    // progress bar cover only the run itself.
    RunFrame frame("Running Step");
    ResetSelections();
    RunReported(
        frame, [] { return CurrentMyFixture().RunTemplate(); }, count);
  }
  ShowSide();
  MainWindow().RedrawViewPorts();
  CurrentMyFixture().UpdateProbeCounts();
  MainWindow().ListCBProbeCounts();
  gsRefreshCurrentNetNode();
  ListRunCountOnPanel(count);
  gsUpdateProjectCompletion();
  gsEnableMacroUndo(true);
  Runs().lastRunKind = 2;
  Runs().lastRunSeries.reset();
  RefreshProbesEditor();
}

void gsRunCurrentProbeSeries(bool bAsk) {
  if (!MacroRunBoard()) return;
  // The local shared pointer keeps the series alive through the run, even if the current selection
  // changes meanwhile.
  auto series = gCurrentSeries();
  if (!series) {
    platform::MsgBox("No Probe Series Defined!", platform::MsgBoxStyle::OK);
    return;
  }
  if (bAsk && platform::MsgBox("Run the current Probe Series?", platform::MsgBoxStyle::YesNo, "Run") !=
                  platform::MsgBoxResult::Yes)
    return;
  Program().flags.glDrilledAlternateTally = 0;
  int32_t count = 0;
  {
    RunFrame frame("Running Probe Series");
    // A stop request left from before would otherwise still stand when this run starts.
    Program().flags.gbRunCancel = false;
    ResetSelections();
    RunReported(
        frame, [&] { return CurrentMyFixture().RunProbeSeries(series.get(), true, true); }, count);
  }
  MainWindow().ListCBProbeCounts();
  gsRefreshCurrentNetNode();
  gsColorTreesByCompletion();
  ShowSide();
  MainWindow().RedrawViewPorts();
  ListRunCountOnPanel(count);
  gsEnableMacroUndo(true);
  Runs().lastRunKind = 1;
  // Series and group runs both record kind 1; the series stored here is what tells them apart,
  // since a group run clears it.
  Runs().lastRunSeries = series;
  RefreshProbesEditor();
}

void gsRunCurrentGroup(bool bAsk) {
  auto board = MacroRunBoard();
  if (!board) return;
  auto group = gCurrentGroup();
  if (!group) {
    platform::MsgBox("No Group Defined!", platform::MsgBoxStyle::OK);
    return;
  }
  if (bAsk && platform::MsgBox("Run the current group?", platform::MsgBoxStyle::YesNo, "Run Template") !=
                  platform::MsgBoxResult::Yes)
    return;
  Program().flags.glDrilledAlternateTally = 0;
  int32_t count = 0;
  {
    RunFrame frame("Running Group");
    Program().flags.gbRunCancel = false;
    // The test-point selections stay as they are.
    RunReported(
        frame,
        [&] {
          return CurrentMyFixture().RunGroup(group.get(), true, Runs().placeOnCurrentBoard, board.get(),
                                             true);
        },
        count);
  }
  MainWindow().ListCBProbeCounts();
  gsRefreshCurrentNetNode();
  ShowSide();
  MainWindow().RedrawViewPorts();
  ListRunCountOnPanel(count);
  gsEnableMacroUndo(true);
  Runs().lastRunKind = 1;
  Runs().lastRunSeries.reset();
  gsColorTreesByCompletion();
}

// Dispatches on StepType: 2 and 1 go straight to their runs, any other value passes the side check
// first. The last-run values are set at the end for all three paths, because the quiet run does
// not set them.
void gsRunCurrentStep() {
  if (!MacroRunBoard()) return;
  auto step = gCurrentStep();
  if (!step) {
    platform::MsgBox("No Step Defined!", platform::MsgBoxStyle::OK);
    return;
  }
  if (step->StepType == 2) {
    gsRunCurrentStepOnFixture();
  } else if (step->StepType == 1) {
    gsRunCurrentStepQuiet();
  } else {
    auto group = step->Group();
    clsProbeSeries* series = group ? group->ProbeSeries() : nullptr;
    const int32_t side = ViewSide();
    // For example, with the series on side 2, the view on side 1 and no second view open, the user
    // is asked; Yes moves the whole series to side 1, not just this step, and No ends without
    // running. A step without a series skips the question.
    if (series && series->Side() != side && !MainWindow().SecondViewVisible()) {
      const auto answer = platform::MsgBox(
          "ViewPort side does not match the probe macro placement side!  Continue on this side?",
          platform::MsgBoxStyle::YesNo, "Place Probes");
      if (answer != platform::MsgBoxResult::Yes) return;
      series->SetSide(side);
      // The side change is a lasting edit of the macro, so the tree, the changed mark and the rule
      // settings are brought up to date before the run.
      gsListMacroTree(false);
      gsSetMacroChanged();
      Placement().panel.ShowRuleSettings();
    }
    ResetSelections();
    gsRunCurrentStepOnFixture();
  }
  Runs().lastRunKind = 0;
  Runs().lastRunSeries.reset();
  gsColorTreesByCompletion();
  RefreshProbesEditor();
}

void gsRunCurrentStepOnFixture() {
  auto step = gCurrentStep();
  auto board = MacroRunBoard();
  if (!step || !board) return;
  Program().flags.glDrilledAlternateTally = 0;
  int32_t count = 0;
  {
    RunFrame frame("Running Step");
    Program().flags.gbRunCancel = false;
    ResetSelections();
    RunReported(
        frame,
        [&] {
          return CurrentMyFixture().RunPlaceProbesClass(step.get(), true, Runs().placeOnCurrentBoard,
                                                        board.get(), true);
        },
        count);
  }
  // Undo is offered only if the step itself reports that it can be undone, also after a failed
  // run.
  gsEnableMacroUndo(step->UndoOK());
  ShowSide();
  MainWindow().RedrawViewPorts();
  MainWindow().ListCBProbeCounts();
  gsExpandStepResults(*step);
  ListRunCountOnPanel(count);
  gsRefreshCurrentNetNode();
  Runs().lastRunKind = 0;
  Runs().lastRunSeries.reset();
}

// Makes the same fixture call as gsRunCurrentStepOnFixture but leaves the selections, the
// alternates counter, the stop request and the last-run values alone, and its count is not shown.
void gsRunCurrentStepQuiet() {
  auto step = gCurrentStep();
  if (!step) return;
  auto board = MacroRunBoard();
  int32_t count = 0;
  {
    RunFrame frame("Running Step");
    RunReported(
        frame,
        [&] {
          return CurrentMyFixture().RunPlaceProbesClass(step.get(), true, Runs().placeOnCurrentBoard,
                                                        board.get(), true);
        },
        count);
  }
  gsEnableMacroUndo(step->UndoOK());
  MainWindow().RedrawViewPorts();
}

}  // namespace qx
