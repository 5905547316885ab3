// Macro runs from the main window: the four runs with their questions and messages, the side
// question, the selections, the undo button, the running mark, a failing run; the eight-series
// scaffold over a real board.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/analysis/dft_analysis.h"
#include "app/model/my_fixture.h"
#include "app/probes/macro_run_commands.h"
#include "app/probes/macro_runs.h"
#include "app/probes/macro_scaffolds.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/macro_library.h"
#include "app/probes/probes_panel.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_tree_events.h"
#include "app/base/project_trees.h"
#include "app/base/captions.h"
#include "app/base/model_lookups.h"
#include "app/base/session.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// The main window as the runs see it: a second view port to show or not, a failing progress bar.
class RunWindow : public RecordingMainWindow {
 public:
  bool SecondViewVisible() const override { return secondView; }
  void SetProgressMax(int32_t max) override {
    if (failRun) throw std::runtime_error("board run failed");
    RecordingMainWindow::SetProgressMax(max);
  }
  // As the program's window: the count recorded and added to the panel's run results.
  void ListRunCount(int32_t count) override {
    runCounts.push_back(count);
    if (Placement().probesPanel) gProbesPanel().ListRunCount(count);
  }
  void SetCursorMode(int32_t mode) override { cursorModes.push_back(mode); }
  void RedrawViewPorts() override { ++viewPortRedraws; }
  void RefreshBeadsCountView(qsb::CircuitBoard* board) override { beadCountBoards.push_back(board); }
  std::vector<int32_t> cursorModes;
  int viewPortRedraws = 0;
  std::vector<qsb::CircuitBoard*> beadCountBoards;
  platform::TreeView* CurrentNetTree() override { return &netView; }
  platform::TreeView netView;
  bool secondView = false;
  bool failRun = false;
  std::vector<int32_t> runCounts;
};

class MacroRuns : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    runWindow = std::make_shared<RunWindow>();
    window = runWindow;
    Program().mainWindow = runWindow;
    MakeBoard();
    b = Load();
    runWindow->log.clear();
    CurrentMyFixture().SetMyCBs(&boards);
    ProbeLib().macroRuns.placeOnCurrentBoard = false;
  }
  void TearDown() override {
    CurrentMyFixture().SetMyCBs(nullptr);
    ProbeModelTest::TearDown();
  }
  // A macro of one series on the side with one group and one place-probes step that takes any
  // pad; the three current.
  void MakeMacro(int32_t side) {
    auto series = gfAddProbeSeries(gActiveSeries());
    series->SetSide(side);
    series->SetTearUpAndMove(false);
    auto group = gfAddGroupToSeries(*series);
    group->SetPlaceOnNets(4);
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);
    step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPadSizeMatch(0);
    step->SetReliefType(4), step->SetIgnoreDrill(true);
    gCurrentSeries() = series;
    gCurrentGroup() = group;
    gCurrentStep() = step;
    gsListMacroTree(false);
  }
  bool Logged(const std::string& entry) const {
    return std::find(runWindow->log.begin(), runWindow->log.end(), entry) != runWindow->log.end();
  }
  std::shared_ptr<RunWindow> runWindow;
  std::shared_ptr<clsMyCircuitBoard> b;
};

TEST_F(MacroRuns, NothingWithoutABoardOrSomethingToRun) {
  gsRunMacro(true);
  gsRunCurrentProbeSeries(true);
  gsRunCurrentGroup(true);
  gsRunCurrentStep();
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_TRUE(runWindow->log.empty());

  CurrentSession().SetCurrentBoard(board);
  gsRunCurrentProbeSeries(false);
  EXPECT_EQ(messages->Last().text, "No Probe Series Defined!");
  gsRunCurrentGroup(false);
  EXPECT_EQ(messages->Last().text, "No Group Defined!");
  gsRunCurrentStep();
  EXPECT_EQ(messages->Last().text, "No Step Defined!");
  EXPECT_EQ(messages->Last().title, "");
  EXPECT_TRUE(runWindow->log.empty());
}

TEST_F(MacroRuns, QuestionsKindsAndUndo) {
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(1);
  struct Case {
    std::function<void()> run;
    std::string question, title;
    int32_t kind;
  };
  const std::vector<Case> cases = {
      {[] { gsRunMacro(true); }, "Run the Macro?", "Run Macro", 2},
      {[] { gsRunCurrentProbeSeries(true); }, "Run the current Probe Series?", "Run", 1},
      {[] { gsRunCurrentGroup(true); }, "Run the current group?", "Run Template", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    ProbeLib().macroRuns = {};
    ProbeLib().macroRuns.placeOnCurrentBoard = false;
    ProbeLib().macroRuns.lastRunKind = 7;
    runWindow->log.clear();
    messages->QueueAnswer(platform::MsgBoxResult::No);
    c.run();
    EXPECT_EQ(messages->Last().text, c.question);
    EXPECT_EQ(messages->Last().title, c.title);
    EXPECT_TRUE(runWindow->log.empty());
    EXPECT_EQ(ProbeLib().macroRuns.lastRunKind, 7);

    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    CurrentMyFixture().UndoAll(false);
    c.run();
    EXPECT_EQ(ProbeLib().macroRuns.lastRunKind, c.kind);
    EXPECT_TRUE(ProbeLib().macroRuns.macroUndoEnabled);
    ASSERT_FALSE(runWindow->log.empty());
    EXPECT_EQ(runWindow->log.front(), "wait");
    EXPECT_EQ(runWindow->log.back(), "default");
    EXPECT_GT(runWindow->runCounts.back(), 0);
  }
  // Without asking: no question.
  const size_t shown = messages->Shown().size();
  CurrentMyFixture().UndoAll(false);
  gsRunMacro(false);
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_TRUE(Logged("show Running Step"));

  // A step run enables Undo exactly when the step can undo: placed probes, yes; a second run with
  // nothing left to place, no.
  CurrentMyFixture().UndoAll(false);
  gsRunCurrentStep();
  EXPECT_GT(runWindow->runCounts.back(), 0);
  EXPECT_TRUE(ProbeLib().macroRuns.macroUndoEnabled);
  EXPECT_EQ(ProbeLib().macroRuns.lastRunKind, 0);
  gsRunCurrentStep();
  EXPECT_EQ(runWindow->runCounts.back(), 0);
  EXPECT_FALSE(ProbeLib().macroRuns.macroUndoEnabled);
}

// "Run Step" rewrites the board's probe count nodes of the project tree with the probes it placed.
TEST_F(MacroRuns, StepRunRewritesTheBoardsProbeCountNodes) {
  CurrentSession().SetCurrentBoard(board);
  InitTreeViews();
  platform::TreeView& tree = *ProjectTree(trees::kCircuitBoard);
  tree.Add("", platform::TreeRelation::Child, {.key = "CBT|TPA|", .text = "All", .tag = "TPA|"});
  b->AddResultsKey("CBT|TPA|");
  MakeMacro(1);
  gsRunCurrentStep();
  const int32_t placed = b->CountProbes(0, 4);
  ASSERT_GT(placed, 0);
  EXPECT_EQ(tree.Find("CBT|TPA|")->Text(), "All: " + std::to_string(placed));
}

// The panel's undo of the last run: a probe series run is undone as that series (its second group
// too, not only the current one), a group run as the current group; declined, nothing changes; the
// message counts what was removed and the run count follows each run.
TEST_F(MacroRuns, PanelUndoTakesBackTheSeriesOrGroupThatRan) {
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(1);
  auto series = gCurrentSeries();
  auto first = gCurrentGroup();
  first->SetPlaceOnNets(2);
  first->SetNet("TOPNET");
  auto second = gfAddGroupToSeries(*series);
  second->SetPlaceOnNets(2);
  second->SetNet("ONEEACH");
  auto step2 = second->PlaceProbes().AddPlaceProbesStep(second);
  step2->SetPlaceOnSMPins(true), step2->SetPlaceOnTHPins(true), step2->SetPadSizeMatch(0);
  step2->SetReliefType(4), step2->SetIgnoreDrill(true);
  auto& set = *b->movCBTestPoints;
  ProbesPanel& panel = gProbesPanel();
  panel.lblRunResults.clear();
  gsRunCurrentProbeSeries(false);
  ASSERT_EQ(set.TPCount(), 2);
  EXPECT_EQ(panel.lblRunResults, "Placed 2 Probes");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  panel.psUndoLastRun("Macro");
  EXPECT_EQ(messages->Last().text, "Undo the last place probes?");
  EXPECT_EQ(set.TPCount(), 2);
  // Yes: both groups' probes go, though only the first group is current.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  panel.psUndoLastRun("Macro");
  EXPECT_EQ(set.TPCount(), 0);
  EXPECT_EQ(messages->Last().text, "Deleted 2 probes!");
  EXPECT_EQ(messages->Last().title, "Place Probes");
  EXPECT_FALSE(ProbeLib().macroRuns.macroUndoEnabled);
  // A group run: the current group's probes go, the other group's stay.
  gCurrentGroup() = second;
  gCurrentStep() = step2;
  gsRunCurrentGroup(false);
  gCurrentGroup() = first;
  gCurrentStep() = gfGetFirstStep(first.get());
  gsRunCurrentGroup(false);
  ASSERT_EQ(set.TPCount(), 2);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  panel.psUndoLastRun("Macro");
  EXPECT_EQ(set.TPCount(), 1);
  EXPECT_EQ(messages->Last().text, "Deleted 1 probes!");
}

TEST_F(MacroRuns, GroupRunsKeepTheSelections) {
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(1);
  auto& set = *b->movCBTestPoints;
  const int32_t extra = set.TPAddWithNet(900, "SEL", 9, 9, qsb::qviSides::qvTop, 0.05f, 0);
  set.SetTPSelected(extra, true);
  gsRunCurrentGroup(false);
  ASSERT_GT(set.TPCount(), 1);
  EXPECT_TRUE(set.TPSelected(extra));
  CurrentMyFixture().UndoAll(false);
  gsRunCurrentProbeSeries(false);
  EXPECT_FALSE(set.TPSelected(extra));
  set.SetTPSelected(extra, true);
  gsRunMacro(false);
  EXPECT_FALSE(set.TPSelected(extra));
}

TEST_F(MacroRuns, TheSideQuestion) {
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(2);
  const int32_t viewSide = static_cast<int32_t>(MainView().Side());
  ASSERT_NE(viewSide, 2);
  Program().flags.gbMacroChanged = false;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsRunCurrentStep();
  EXPECT_EQ(messages->Last().text,
            "ViewPort side does not match the probe macro placement side!  Continue on this side?");
  EXPECT_EQ(messages->Last().title, "Place Probes");
  EXPECT_EQ(gCurrentSeries()->Side(), 2);
  EXPECT_TRUE(runWindow->log.empty());

  // Both view ports shown: no question, the series keeps its side.
  runWindow->secondView = true;
  const size_t shown = messages->Shown().size();
  gsRunCurrentStep();
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(gCurrentSeries()->Side(), 2);
  CurrentMyFixture().UndoAll(false);

  runWindow->secondView = false;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsRunCurrentStep();
  EXPECT_EQ(gCurrentSeries()->Side(), viewSide);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  EXPECT_GT(b->movCBTestPoints->TPCount(), 0);
}

TEST_F(MacroRuns, TheRunningMarkGivesTextAndColourBack) {
  platform::TreeView& tree = MacroTree();
  tree.Add("", platform::TreeRelation::Last, {.key = "A", .text = "Step A", .color = 123});
  tree.Add("", platform::TreeRelation::Last, {.key = "B", .text = "Step B :RUNNING x"});
  gsMarkRunningNode("A");
  EXPECT_EQ(tree.Find("A")->Text(), "Step A :RUNNING");
  EXPECT_EQ(tree.Find("A")->Color(), 0xFF00FF);
  gsMarkRunningNode("B");
  EXPECT_EQ(tree.Find("A")->Text(), "Step A");
  EXPECT_EQ(tree.Find("A")->Color(), 123);
  gsMarkRunningNode("");
  EXPECT_EQ(tree.Find("B")->Text(), "Step B :RUNNING x");
  EXPECT_EQ(tree.Find("B")->Color(), platform::kDefaultTextColor);
  EXPECT_EQ(ProbeLib().macroRuns.runningNodeKey, "");

  // A step run marks its node and leaves it with its description and count, colour restored.
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(1);
  auto step = gCurrentStep();
  ASSERT_FALSE(step->NodeKey.empty());
  const int32_t colour = tree.Find(step->NodeKey)->Color();
  std::vector<std::string> seen;
  runWindow->failRun = false;
  gsRunCurrentStepOnFixture();
  EXPECT_EQ(tree.Find(step->NodeKey)->Text(),
            step->Description() + ": " + std::to_string(runWindow->runCounts.back()));
  EXPECT_EQ(tree.Find(step->NodeKey)->Color(), colour);
  // The step's results are listed under its node: the board's node, opened.
  const std::string boardKey = step->NodeKey + "CB|" + b->Key + "|";
  ASSERT_TRUE(tree.Exists(boardKey));
  EXPECT_TRUE(tree.Find(step->NodeKey)->Expanded());
  EXPECT_TRUE(tree.Find(boardKey)->Expanded());
}

// A step's node opens to its results whenever the tree is listed: after a run, another macro and
// then this one chosen in the library grid, the board's node is there and shows the run's counts.
TEST_F(MacroRuns, AStepListedAgainOpensToItsResults) {
  CurrentSession().SetCurrentBoard(board);
  gsNewMacro(false, "A");
  MakeMacro(1);
  auto step = gCurrentStep();
  gsRunButtonMenuClick("RunStep");
  ASSERT_GT(runWindow->runCounts.back(), 0);
  ASSERT_GT(step->mlvNetsPlaced, 0);
  gsNewMacro(false, "B");
  ProbesPanel& panel = gProbesPanel();
  panel.MacroRowSelected(1);
  ASSERT_EQ(Placement().macros->CurrentMacro()->Name(), "A");
  platform::TreeView& tree = MacroTree();
  const std::string boardKey = step->NodeKey + "CB|" + b->Key + "|";
  ASSERT_TRUE(tree.Exists(boardKey));
  EXPECT_EQ(tree.Find(boardKey)->Text(), gfGetCircuitBoardCaption(board.get(), false) + " Step Results");
  panel.WireMacroTree();
  panel.activeControl = "tvTemplate";
  tree.UserExpand(boardKey);
  ASSERT_TRUE(tree.Exists(boardKey + "NP|"));
  EXPECT_EQ(tree.Find(boardKey + "NP|")->Text(), "Nets Placed: " + std::to_string(step->mlvNetsPlaced));
}

TEST_F(MacroRuns, AFailingRunIsReportedAndPutsTheWindowBack) {
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(1);
  platform::TreeView& tree = MacroTree();
  const std::string text = tree.Find(gCurrentStep()->NodeKey)->Text();
  runWindow->failRun = true;
  gsRunCurrentStepOnFixture();
  EXPECT_NE(messages->Last().text.find("board run failed"), std::string::npos);
  ASSERT_GE(runWindow->log.size(), 4u);
  EXPECT_EQ(runWindow->log[0], "wait");
  EXPECT_EQ(runWindow->log[1], "show Running Step");
  EXPECT_EQ(runWindow->log[2], "hide ");
  EXPECT_EQ(runWindow->log[3], "default");
  // The running mark stays on the step that failed, until the next run marks a node.
  const std::string key = gCurrentStep()->NodeKey;
  EXPECT_EQ(tree.Find(key)->Text(), text + " :RUNNING");
  EXPECT_EQ(ProbeLib().macroRuns.runningNodeKey, key);
  runWindow->failRun = false;
  gsRunCurrentStepOnFixture();
  EXPECT_EQ(tree.Find(key)->Text().find(":RUNNING"), std::string::npos) << tree.Find(key)->Text();
  EXPECT_EQ(ProbeLib().macroRuns.runningNodeKey, "");
}

// "Run Step" on one circuit with a node whose net the board lacks: the run stops there and says
// so; the probe placed on the node before it stays.
TEST_F(MacroRuns, ACircuitNodeWithoutANetStopsTheStepRun) {
  CurrentSession().SetCurrentBoard(board);
  auto circuit = board->Circuits()->Add("Power", "C1");
  circuit->AddNode(nets[0]);
  circuit->Node("GONE")->SetID(9999);
  circuit->AddNode(nets[5]);
  MakeMacro(1);
  gCurrentGroup()->SetPlaceOnNets(6);
  gCurrentGroup()->SetPlaceOnCircuit("Power");
  gsRunCurrentStepOnFixture();
  EXPECT_EQ(messages->Last().text, "The run stopped: Object variable or With block variable not set");
  ASSERT_EQ(b->movCBTestPoints->TPCount(), 1);
  EXPECT_EQ(b->movCBTestPoints->TPNetID(1), nets[0]->ID());
}

TEST_F(MacroRuns, TheCurrentNetIsShownAloneInTheNetView) {
  runWindow->netView.Add("", platform::TreeRelation::Last, {.key = "OLD", .text = "old"});
  gsRefreshCurrentNetNode();  // no current board: nothing
  EXPECT_TRUE(runWindow->netView.Exists("OLD"));
  CurrentSession().SetCurrentBoard(board);
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[2]);
  gsRefreshCurrentNetNode();
  ASSERT_EQ(runWindow->netView.TopNodes().size(), 1u);
  EXPECT_EQ(runWindow->netView.TopNodes()[0]->Text(), "BOTHNET");
  EXPECT_TRUE(runWindow->netView.TopNodes()[0]->Expanded());
}

// The main window without board views: the macro toolbar needs none.
class NoViewHost : public MainCommandHost {
 public:
  qsb::Quorvex* View(int) override { return nullptr; }
  bool HasForm(const std::string&) const override { return false; }
  void OpenForm(const FormRequest&) override {}
};

// Which run each command starts and whether it asks: the macro toolbar's Run button by rules
// tab, its run items by placement mode, the macro tree's "Run" menu.
TEST_F(MacroRuns, CommandsStartTheirRunAskingOrNot) {
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(static_cast<int32_t>(MainView().Side()));
  NoViewHost host;
  MainCommands commands(host);
  commands.Load();
  struct Case {
    std::string tab;  // the rules tab selected first
    std::function<void(MainCommands&)> command;
    std::string question;  // "" none; a question is answered Yes
    std::string progress;  // the run's progress text; "" nothing ran
    int32_t kind;
  };
  auto button = [](MainCommands& c) { c.tbRunTemplate_ButtonClick("Run", 0); };
  auto item = [](const char* key) {
    return [key](MainCommands& c) { c.tbRunTemplate_ButtonMenuClick("Run", key); };
  };
  auto tree = [](int16_t index) { return [index](MainCommands&) { gsMacroTreeRunMenuClick(index); }; };
  const std::vector<Case> cases = {
      {"Run", button, "Run the Macro?", "Running Step", 2},
      {"Macro", button, "", "Running Step", 2},
      {"Settings", button, "", "", 7},
      {"Probes", button, "", "", 7},
      {"Macro", item("RunTemplate"), "", "Running Step", 2},
      {"Macro", item("RunSeries"), "", "Running Probe Series", 1},
      {"Macro", item("RunGroup"), "", "Running Group", 1},
      {"Macro", item("RunStep"), "", "Running Step", 0},
      {"Run", tree(0), "Run the Macro?", "Running Step", 2},
      {"Run", tree(1), "Run the current Probe Series?", "Running Probe Series", 1},
      {"Run", tree(2), "Run the current group?", "Running Group", 1},
      {"Run", tree(3), "", "Running Step", 0},
      {"Manual", item("RunSeries"), "", "", 7},
      {"Manual", item("RunGroup"), "", "", 7},
      {"Manual", item("RunStep"), "", "", 7},
      {"Manual", item("RunTemplate"), "", "Running Step", 0},
      {"Manual", button, "", "Running Step", 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + " on tab " + c.tab);
    commands.SelectRulesTab(c.tab);
    CurrentMyFixture().UndoAll(false);
    ProbeLib().macroRuns.lastRunKind = 7;
    runWindow->log.clear();
    const size_t shown = messages->Shown().size();
    if (!c.question.empty()) messages->QueueAnswer(platform::MsgBoxResult::Yes);
    c.command(commands);
    if (c.question.empty()) {
      EXPECT_EQ(messages->Shown().size(), shown);
    } else {
      ASSERT_EQ(messages->Shown().size(), shown + 1);
      EXPECT_EQ(messages->Last().text, c.question);
    }
    EXPECT_EQ(Logged("show " + c.progress), !c.progress.empty());
    EXPECT_EQ(runWindow->log.empty(), c.progress.empty());
    EXPECT_EQ(ProbeLib().macroRuns.lastRunKind, c.kind);
  }
  // The manual step's own selection was active on the "Manual" tab; the macro's is back.
  commands.SelectRulesTab("Macro");
  EXPECT_EQ(Placement().mode, 0);
  EXPECT_TRUE(gCurrentSeries());

  // The probes view disables "Run"; the numbering mode stays on the settings tab, where "RunStep"
  // clears the numbers after asking; No changes nothing.
  commands.SelectRulesTab("Probes");
  EXPECT_EQ(Placement().mode, 2);
  EXPECT_FALSE(commands.RunTemplateBar().Find("Run")->enabled);
  commands.SelectRulesTab("Settings");
  EXPECT_EQ(Placement().mode, 2);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  commands.tbRunTemplate_ButtonMenuClick("Run", "RunStep");
  EXPECT_EQ(messages->Last().text, "Clear all the Probe numbering?");
}

TEST_F(MacroRuns, TheRunMenuFollowsTheModeAndPlaceOnCurrentTheButton) {
  NoViewHost host;
  MainCommands commands(host);
  ProbeLib().macroRuns.placeOnCurrentBoard = false;
  commands.Load();
  ToolbarButton& place = *commands.RunTemplateBar().Find("PlaceOnCurrent");
  EXPECT_EQ(place.value, 1);
  EXPECT_TRUE(ProbeLib().macroRuns.placeOnCurrentBoard);
  commands.tbRunTemplate_ButtonClick("PlaceOnCurrent", 0);
  EXPECT_EQ(place.value, 0);
  EXPECT_FALSE(ProbeLib().macroRuns.placeOnCurrentBoard);
  commands.tbRunTemplate_ButtonClick("PlaceOnCurrent", 1);
  EXPECT_TRUE(ProbeLib().macroRuns.placeOnCurrentBoard);
  // "Undo" stays disabled until a run placed something.
  EXPECT_FALSE(commands.RunTemplateBar().Find("Undo")->enabled);

  const ToolbarButton& run = *commands.RunTemplateBar().Find("Run");
  auto texts = [&] {
    std::string out;
    for (const ButtonMenuItem& i : run.menu) out += (i.visible ? "" : "(hidden)") + i.text + "|";
    return out;
  };
  EXPECT_EQ(texts(), "Run Entire Macro|Run Selected Probe Series|Run Selected Group|Run Selected Pad Step|");
  commands.SelectRulesTab("Manual");
  EXPECT_EQ(texts(),
            "Run Manual Step|(hidden)Run Selected Probe Series|(hidden)Run Selected Group|(hidden)Run "
            "Selected Pad Step|");
  commands.SelectRulesTab("Probes");  // the numbering mode leaves them
  EXPECT_EQ(texts(),
            "Run Manual Step|(hidden)Run Selected Probe Series|(hidden)Run Selected Group|(hidden)Run "
            "Selected Pad Step|");
  commands.SelectRulesTab("Run");
  EXPECT_EQ(texts(), "Run Entire Macro|Run Selected Probe Series|Run Selected Group|Run Selected Pad Step|");
}

// The main window's windows as requests.
class FormsHost : public MainCommandHost {
 public:
  qsb::Quorvex* View(int) override { return nullptr; }
  bool HasForm(const std::string&) const override { return true; }
  void OpenForm(const FormRequest& r) override { forms.push_back(r); }
  std::vector<FormRequest> forms;
};

// The macro toolbar's other buttons and items: windows, new macros on the edit tab, keep-out
// drawing modes, the lock, Save and Restore by the changed flag, "ShowMacro" outside the edit tab.
TEST_F(MacroRuns, ToolbarButtonsAndItemsReachTheirCommands) {
  CurrentSession().SetCurrentBoard(board);
  FormsHost host;
  MainCommands commands(host);
  commands.Load();
  ProbesPanel& panel = gProbesPanel();
  struct FormCase {
    const char* button;
    const char* item;  // "" the button itself
    const char* form;
    const char* tab;
    int32_t mode;
  };
  for (const FormCase& f : {FormCase{"ProbeSep", "", "frmProbeSpacing", "", -1},
                            FormCase{"ProbeSep", "Analyzer", "frmProbeResize", "", -1},
                            FormCase{"ProbeSep", "DTA", "frmDefaultTipTypes", "", -1},
                            FormCase{"ProbeSep", "SPT", "frmSelectProbeTips", "", -1},
                            FormCase{"DFT", "", "frmDFTSettings", "Pads", -1},
                            FormCase{"Edit", "", "frmProbesEdit", "", -1},
                            FormCase{"Print", "PDFTPP", "frmTestability", "", 1}}) {
    SCOPED_TRACE(std::string(f.button) + "/" + f.item);
    host.forms.clear();
    if (*f.item)
      commands.tbRunTemplate_ButtonMenuClick(f.button, f.item);
    else
      commands.tbRunTemplate_ButtonClick(f.button, 0);
    ASSERT_EQ(host.forms.size(), 1u);
    EXPECT_EQ(host.forms[0].form, f.form);
    EXPECT_EQ(host.forms[0].tab, f.tab);
    EXPECT_EQ(host.forms[0].mode, f.mode);
  }
  // Drawing a keep-out or a no-fly area: cursor modes 36 and 69.
  commands.tbRunTemplate_ButtonMenuClick("Keepout", "DRAWKO");
  commands.tbRunTemplate_ButtonMenuClick("NoFly", "DRAWNOFLY");
  EXPECT_EQ(runWindow->cursorModes, (std::vector<int32_t>{36, 69}));
  // A no-fly area between the markers needs both: without them the marker service says so and
  // nothing is added.
  const int32_t keepouts = board->KeepOuts().Count();
  runWindow->viewPortRedraws = 0;
  commands.tbRunTemplate_ButtonMenuClick("NoFly", "ADDNOFLYMK1TO2");
  EXPECT_EQ(messages->Last().title, "Add Flying Probe Keepout");
  EXPECT_EQ(board->KeepOuts().Count(), keepouts);
  EXPECT_EQ(runWindow->viewPortRedraws, 0);
  // With both set it is named in the same series as a dragged no-fly area: "FPKO1", "FPKO2".
  qsb::qviSides markerSide = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 0.5f, 0.5f, markerSide, true);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 0.75f, 1.0f, markerSide, true);
  commands.tbRunTemplate_ButtonMenuClick("NoFly", "ADDNOFLYMK1TO2");
  EXPECT_EQ(runWindow->viewPortRedraws, 1);  // every view port, not the marked view alone
  commands.tbRunTemplate_ButtonMenuClick("NoFly", "ADDNOFLYMK1TO2");
  ASSERT_EQ(board->KeepOuts().Count(), keepouts + 2);
  for (const char* key : {"FPKO1", "FPKO2"}) {
    ASSERT_TRUE(board->KeepOuts().Contains(key)) << key;
    EXPECT_EQ(board->KeepOuts().Item(std::string_view(key))->KeepOutType(), qsb::qviKeepoutType::qvKOFlyingProbe);
  }
  EXPECT_TRUE(board->KeepOuts().Item(std::string_view("FPKO2"))->Selected());
  EXPECT_FALSE(board->KeepOuts().Item(std::string_view("FPKO1"))->Selected());
  // The pad rules caption block on the board view, on and off.
  commands.tbRunTemplate_ButtonClick("PadRules", 1);
  EXPECT_TRUE(MainView().PrintControl().CaptionVisible());
  commands.tbRunTemplate_ButtonClick("PadRules", 0);
  EXPECT_FALSE(MainView().PrintControl().CaptionVisible());
  // The buttons with a menu only do nothing themselves.
  for (const char* key : {"Keepout", "NoFly", "Lock"}) commands.tbRunTemplate_ButtonClick(key, 0);
  EXPECT_EQ(runWindow->cursorModes.size(), 2u);
  // A new single-step macro switches to the edit tab first.
  commands.SelectRulesTab("Run");
  messages->QueueText("Fresh");
  commands.tbRunTemplate_ButtonMenuClick("FileOpen", "NPMSS");
  EXPECT_EQ(panel.tabKey, "Macro");
  ASSERT_TRUE(Placement().macros->CurrentMacro());
  EXPECT_EQ(Placement().macros->CurrentMacro()->Name(), "Fresh");
  // Lock and unlock from the toolbar.
  messages->QueueText("pw");
  commands.tbRunTemplate_ButtonMenuClick("Lock", "LockMacro");
  EXPECT_TRUE(Placement().macros->CurrentMacro()->Locked());
  messages->QueueText("pw");
  commands.tbRunTemplate_ButtonMenuClick("Lock", "UnlockMacro");
  EXPECT_FALSE(Placement().macros->CurrentMacro()->Locked());
  // Save and Restore follow the step's changed flag; Restore gives the saved rules back.
  auto step = gCurrentStep();
  ASSERT_TRUE(step);
  step->SaveParameters();
  panel.SetRulesDisplay("Step");
  commands.SyncRunTemplateBar();
  EXPECT_FALSE(commands.RunTemplateBar().Find("Restore")->enabled);
  const float width = step->PadWidth(0);
  step->SetPadWidth(0, width + 0.01f);
  panel.SetRulesDisplay("Step");
  commands.SyncRunTemplateBar();
  ASSERT_TRUE(commands.RunTemplateBar().Find("Restore")->enabled);
  commands.tbRunTemplate_ButtonClick("Restore", 0);
  EXPECT_FLOAT_EQ(step->PadWidth(0), width);
  EXPECT_FALSE(commands.RunTemplateBar().Find("Restore")->enabled);
  // "ShowMacro" changes only its own state outside the edit tab.
  commands.SelectRulesTab("Settings");
  commands.tbRunTemplate_ButtonClick("ShowMacro", 0);
  EXPECT_EQ(commands.RunTemplateBar().Find("ShowMacro")->value, 0);
  EXPECT_FALSE(panel.layout.tvTemplate.Visible);
  commands.SelectRulesTab("Macro");
  EXPECT_TRUE(panel.layout.tvTemplate.Visible);
  commands.tbRunTemplate_ButtonClick("ShowMacro", 0);
  EXPECT_FALSE(panel.layout.tvTemplate.Visible);
  EXPECT_FALSE(panel.ShowMacroTree);
}

// "Undo" takes back the last run, which may have placed on every board: the bead counts are
// refreshed for no board in particular, so the bead editor shows its own board's counts again
// whichever board is current.
TEST_F(MacroRuns, TheUndoButtonRefreshesTheBeadCountsOfWhateverBoardTheEditorShows) {
  CurrentSession().SetCurrentBoard(board);
  MakeMacro(1);
  FormsHost host;
  MainCommands commands(host);
  commands.Load();
  gsRunCurrentStep();
  ASSERT_GT(b->movCBTestPoints->TPCount(), 0);
  commands.SyncRunTemplateBar();
  ASSERT_TRUE(commands.RunTemplateBar().Find("Undo")->enabled);
  runWindow->beadCountBoards.clear();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  commands.tbRunTemplate_ButtonClick("Undo", 0);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 0);
  // The undo's own last refresh is for no board.
  ASSERT_FALSE(runWindow->beadCountBoards.empty());
  EXPECT_EQ(runWindow->beadCountBoards.back(), nullptr);
}

class ScaffoldRun : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    qdr::ResetImportContext();
  }
  void TearDown() override {
    CurrentMyFixture().SetMyCBs(nullptr);
    qdr::ResetImportContext();
    ProbeModelTest::TearDown();
  }
};

TEST_F(ScaffoldRun, TheEightSeriesScaffoldOnARealBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  quorvex::test::TempFolder folder("qx_scaffold");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  product = video.product;
  ASSERT_TRUE(video.read);
  board = video.Board();
  ASSERT_TRUE(board);
  auto my = Load();
  CurrentMyFixture().SetMyCBs(&boards);
  CurrentSession().SetCurrentBoard(board);
  ProbeLib().macroRuns.placeOnCurrentBoard = false;

  // Access-pad definitions for every kind but the blind vias, from 0.01 in, no relief asked.
  struct AllKinds : clsDFTPads {
    bool PadIsProbeable(qsb::Layer&, int32_t, bool&, bool&, bool&, int32_t&, bool, bool, int32_t&,
                        bool&) override {
      return false;
    }
    bool Include(int32_t) const override { return true; }
    float MinSize(int32_t, int32_t) const override { return 0.01f; }
  } definitions;
  gsSetDFTPads(&definitions);
  gsBuildDefaultDFTMacro();
  gsSetDFTPads(nullptr);
  auto series = gActiveSeries();
  ASSERT_EQ(series->Count(), 8);
  const int32_t before = my->movCBTestPoints->TPCount();
  const int32_t placed = CurrentMyFixture().RunTemplate();
  int32_t stepSum = 0;
  for (const auto& s : *series)
    for (const auto& g : s->Groups())
      for (const auto& step : g->PlaceProbes()) stepSum += step->ProbesPlaced();
  EXPECT_GT(placed, 0);
  EXPECT_EQ(placed, stepSum);
  EXPECT_EQ(my->movCBTestPoints->TPCount(), before + placed);

  EXPECT_EQ(CurrentMyFixture().UndoAll(true), placed);
  EXPECT_EQ(my->movCBTestPoints->TPCount(), before);
}

}  // namespace
}  // namespace qx::test
