// The engine window's step panels, step grids and runs from the window, without a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "tests/common/temp_folder.h"
#include "translator/editor/panel_handlers.h"
#include "translator/editor/run_commands.h"
#include "translator/editor/step_grids.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"
#include "translator/steps/print_report_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/save_step.h"
#include "translator/steps/search_steps.h"
#include "translator/steps/selection_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

namespace fs = std::filesystem;

class WindowPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    platform::ResetServices();
    messages_ = platform::UseScriptedMessages();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    engine_ = std::make_unique<Ventrix>();
    std::string key;
    job_ = State().gJobs->Add("J", key);
    State().gCurrentJob = job_;
  }
  void TearDown() override {
    engine_.reset();
    ResetState();
    platform::ResetServices();
  }
  // A new step of the code, shown for editing and unmarked.
  std::shared_ptr<clsStep> Edit(const std::string& code) {
    std::shared_ptr<clsStep> step;
    if (code == "JS") {
      step = job_->JobStep;
    } else {
      std::string type = code, key;
      step = job_->Steps().Add(type, job_.get(), 1, key);
      int32_t at = job_->LastPosition() + 1;
      job_->InsertLine(at, key);
    }
    step->Show(1, false);
    step->StepChanged = false;
    return step;
  }
  template <typename Kind>
  Kind& Option(const std::shared_ptr<clsStep>& step) {
    return *dynamic_cast<Kind*>(step->GetClass());
  }
  std::shared_ptr<platform::ScriptedMessages> messages_;
  quorvex::test::TempFolder folder_{"qvx_panels"};
  fs::path dir_;
  std::unique_ptr<Ventrix> engine_;
  std::shared_ptr<clsJob> job_;
};

TEST_F(WindowPanels, EveryPanelHandler) {
  using Check = std::function<bool(clsStep&)>;
  struct Row {
    const char* code;
    const char* control;
    PanelEvent event;
    const char* text;
    int32_t value;
    Check check;  // the option (and follow-up) as the event leaves it
    bool mark;
  };
  auto prompt = [](clsStep& s) -> clsPrompt& { return *dynamic_cast<clsPrompt*>(s.GetClass()); };
  auto load = [](clsStep& s) -> clsLoad& { return *dynamic_cast<clsLoad*>(s.GetClass()); };
  auto format = [](clsStep& s) -> clsFormat& { return *dynamic_cast<clsFormat*>(s.GetClass()); };
  auto search = [](clsStep& s) -> clsSearch& { return *dynamic_cast<clsSearch*>(s.GetClass()); };
  auto file = [](clsStep& s) -> clsSearchFile& { return *dynamic_cast<clsSearchFile*>(s.GetClass()); };
  auto message = [](clsStep& s) -> clsPopUpMessage& { return *dynamic_cast<clsPopUpMessage*>(s.GetClass()); };
  auto save = [](clsStep& s) -> clsSaveToDB& { return *dynamic_cast<clsSaveToDB*>(s.GetClass()); };
  auto print = [](clsStep& s) -> clsPrintReport& { return *dynamic_cast<clsPrintReport*>(s.GetClass()); };
  auto selection = [](clsStep& s) -> clsSelection& { return *dynamic_cast<clsSelection*>(s.GetClass()); };
  WindowModel& w = State().window;
  const Row rows[] = {
      {"PF", "optPromptType(1)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return prompt(s).PromptType == 1 && !s.ShowSource; }, true},
      {"PF", "optPromptType(3)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return prompt(s).PromptType == 3 && s.ShowSource; }, true},
      {"PF", "txtPromptTitle", PanelEvent::Change, "Pick", 0,
       [&](clsStep& s) { return prompt(s).PromptTitle == "Pick"; }, false},
      {"PF", "txtPromptTitle", PanelEvent::KeyDown, "", 0, [&](clsStep&) { return true; }, true},
      {"PF", "txtDefaultExtension", PanelEvent::Change, "gbr", 0,
       [&](clsStep& s) { return prompt(s).DefaultExtension == "gbr"; }, true},
      {"PF", "txtBrowseExample", PanelEvent::Change, "ex", 0,
       [&](clsStep& s) { return prompt(s).BrowseExample == "ex"; }, true},
      {"PF", "optSingleFile(1)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return !prompt(s).SingleFileView; }, true},
      {"LL", "optLoadType(1)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return load(s).LoadType == 2 && w["frDrillType"].Visible; }, true},
      {"LL", "optLoadType(0)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return load(s).LoadType == 1 && !w["frDrillType"].Visible; }, true},
      {"LL", "optDataStyle(1)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return load(s).DataStyle() == 2; }, true},
      {"LL", "chkAppendLayer", PanelEvent::Click, "", 1, [&](clsStep& s) { return load(s).Append; }, false},
      {"LL", "cmbDrillType", PanelEvent::Click, "Hole Type 1", 0,
       [&](clsStep& s) { return load(s).DrillType == "Hole Type 1"; }, true},
      {"GF", "optPacking(3)", PanelEvent::Click, "", 0,
       [&](clsStep& s) {
         return format(s).PackingStyle == 4 && !s.ShowAtRun && !w["framFormat"].Enabled &&
                !w["framSF"].Enabled;
       },
       true},
      {"GF", "optPacking(0)", PanelEvent::Click, "", 0,
       [&](clsStep& s) {
         return format(s).PackingStyle == 1 && !w["framFormat"].Enabled && w["framSF"].Enabled;
       },
       true},
      {"GF", "optPacking(1)", PanelEvent::Click, "", 0,
       [&](clsStep& s) {
         return format(s).PackingStyle == 2 && w["framFormat"].Enabled && !w["framSF"].Enabled;
       },
       true},
      {"GF", "optUnits(3)", PanelEvent::Click, "", 0, [&](clsStep& s) { return format(s).Units() == 3; },
       true},
      {"GF", "txtSF", PanelEvent::KeyUp, "2.5", 0, [&](clsStep& s) { return format(s).ScaleFactor == 2.5f; },
       true},
      {"GF", "txtFormat", PanelEvent::Change, "35", 0,
       [&](clsStep& s) { return format(s).FormatString == "35"; }, false},
      {"SR", "txtSearchFor", PanelEvent::KeyUp, "a", 0,
       [&](clsStep& s) { return search(s).SearchFor == "a"; }, true},
      {"SR", "txtReplaceWith", PanelEvent::KeyUp, "b", 0,
       [&](clsStep& s) { return search(s).ReplaceWith == "b"; }, true},
      {"SR", "optAction(4)", PanelEvent::Click, "", 0, [&](clsStep& s) { return search(s).Action == 5; },
       true},
      {"SR", "txtStartCol", PanelEvent::KeyUp, "4.5", 0,
       [&](clsStep& s) { return search(s).StartColumn == 4; }, true},
      {"SR", "txtEndCol", PanelEvent::Change, "7x", 0, [&](clsStep& s) { return search(s).EndColumn == 7; },
       true},
      {"FI", "txtFileIncludesString", PanelEvent::Change, "ok", 0,
       [&](clsStep& s) { return file(s).SearchForString == "ok"; }, true},
      {"FI", "optFileIncludesString(1)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return !file(s).IfIncludes; }, true},
      {"FI", "txtLinesToSearch", PanelEvent::Change, "120", 0,
       [&](clsStep& s) { return file(s).HaltSearchAtLine() == 120; }, true},
      {"FI", "txtIfTrue", PanelEvent::Change, "yes", 0,
       [&](clsStep& s) { return file(s).MessageIfTrue == "yes"; }, true},
      {"FI", "txtIfFalse", PanelEvent::Change, "no", 0,
       [&](clsStep& s) { return file(s).MessageIfFalse == "no"; }, true},
      {"PM", "txtMessage", PanelEvent::KeyUp, "Hello", 0,
       [&](clsStep& s) { return message(s).MessageText == "Hello"; }, true},
      {"PM", "txtMessageTitle", PanelEvent::KeyUp, "T", 0,
       [&](clsStep& s) { return message(s).MessageTitle == "T"; }, true},
      {"PM", "optYesNoType(4)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return message(s).MessageType == 4; }, true},
      {"SD", "optOverwrite(2)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return save(s).OverwriteWarning == 2; }, true},
      {"SD", "cmbGroupName", PanelEvent::Change, "G1", 0,
       [&](clsStep& s) { return save(s).GroupName == "G1"; }, true},
      {"SD", "cmbFixtureNames", PanelEvent::Click, "F1", 0,
       [&](clsStep& s) { return save(s).FixtureName == "F1"; }, true},
      {"SD", "cmbSaveToDBDestination", PanelEvent::Click, "", 2,
       [&](clsStep& s) {
         return save(s).SaveType == 2 && w["lstSaveToDB"].Items == clsSaveToDB::DestinationFields(2);
       },
       true},
      {"PR", "chkPrintReportToFile", PanelEvent::Click, "", 1, [&](clsStep& s) { return print(s).ToFile; },
       true},
      {"PR", "chkAppendPrintReport", PanelEvent::Click, "", 1, [&](clsStep& s) { return print(s).Append; },
       true},
      {"PR", "optPrintReportType(0)", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return print(s).PrintType == 0 && !w["lstPrintReport"].Visible; }, true},
      {"SJ", "chkRunImmediate", PanelEvent::Click, "", 0,
       [&](clsStep& s) { return !selection(s).RunImmediately; }, true},
      {"JS", "txtJobHeading", PanelEvent::Change, "Heading", 0,
       [&](clsStep& s) { return s.StepHeading == "Heading"; }, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    // While a step fills its panel, nothing is written.
    auto quiet = Edit(r.code);
    w["lstPrintReport"].Visible = true;
    const bool before = r.check(*quiet);
    State().gShowingStep = true;
    ASSERT_TRUE(gsPanelEvent(r.control, r.event, r.text, r.value));
    State().gShowingStep = false;
    EXPECT_EQ(r.check(*quiet), before);
    EXPECT_FALSE(quiet->StepChanged);
    // Shown for editing: the option, the follow-up and the changed mark.
    auto step = Edit(r.code);
    ASSERT_TRUE(gsPanelEvent(r.control, r.event, r.text, r.value));
    EXPECT_TRUE(r.check(*step));
    EXPECT_EQ(step->StepChanged, r.mark);
  }
  // A handler whose option object is of another kind does nothing.
  auto other = Edit("PM");
  ASSERT_TRUE(gsPanelEvent("optPacking(3)", PanelEvent::Click));
  EXPECT_FALSE(other->StepChanged);
  EXPECT_FALSE(gsPanelEvent("noSuchControl", PanelEvent::Click));
}

TEST_F(WindowPanels, FormatTestScaleFactorAndFormatString) {
  auto step = Edit("GF");
  clsFormat& f = Option<clsFormat>(step);
  WindowModel& w = State().window;
  // An empty test text: packing clicks leave the label as it was.
  w["lblFormatTest"].Caption = "old";
  gsPanelEvent("optPacking(1)", PanelEvent::Click);
  EXPECT_EQ(w["lblFormatTest"].Caption, "old");
  gsPanelEvent("txtFormatTest", PanelEvent::Change, "abc");
  EXPECT_EQ(w["lblFormatTest"].Caption, "Err");
  for (int i = 0; i < 4; ++i) {
    gsPanelEvent("optPacking(" + std::to_string(i) + ")", PanelEvent::Click);
    EXPECT_EQ(w["lblFormatTest"].Caption, i == 3 ? "0" : "Err") << i;
  }
  gsPanelEvent("optPacking(1)", PanelEvent::Click);
  gsPanelEvent("txtFormatTest", PanelEvent::Change, "12345");
  EXPECT_NE(w["lblFormatTest"].Caption, "Err");
  // Scale factor: "0" refused, the old one back in the box; "0." and empty accepted as 0.
  f.ScaleFactor = 2;
  gsPanelEvent("txtSF", PanelEvent::KeyUp, "0");
  EXPECT_EQ(messages_->Last().text, "Invalid Scale Factor!");
  EXPECT_EQ(messages_->Last().title, "Edit Format");
  EXPECT_EQ(f.ScaleFactor, 2.0f);
  EXPECT_EQ(w["txtSF"].Text, "2");  // the factor as its plain text
  EXPECT_TRUE(step->StepChanged);  // marked after a refusal too
  messages_->ClearShown();
  for (const char* accepted : {"0.", ""}) {
    f.ScaleFactor = 2;
    gsPanelEvent("txtSF", PanelEvent::KeyUp, accepted);
    EXPECT_EQ(f.ScaleFactor, 0.0f) << accepted;
  }
  gsPanelEvent("txtSF", PanelEvent::KeyUp, "abc");
  EXPECT_EQ(messages_->Shown().size(), 1u);
  // Format strings: refused ones put the last accepted one back.
  gsPanelEvent("txtFormat", PanelEvent::Change, "24");
  messages_->ClearShown();
  for (const char* refused : {"0", "101", "2.4"}) {
    gsPanelEvent("txtFormat", PanelEvent::Change, refused);
    EXPECT_EQ(messages_->Last().text, "Invalid Format String!") << refused;
    EXPECT_EQ(f.FormatString, "24");
    EXPECT_EQ(w["txtFormat"].Text, "24");
  }
  EXPECT_EQ(messages_->Shown().size(), 3u);
  gsPanelEvent("txtFormat", PanelEvent::Change, "");
  EXPECT_EQ(f.FormatString, "24");
}

TEST_F(WindowPanels, SelectionPanelOneJobAndSeveralJobs) {
  std::string key;
  State().gJobs->Add("A", key);
  State().gJobs->Add("B", key);
  WindowModel& w = State().window;
  // A run-job step: the combo chooses the one job.
  auto run = Edit("RJ");
  clsSelection& one = Option<clsSelection>(run);
  ASSERT_TRUE(one.NoSelect);
  gsPanelEvent("cmbSelection", PanelEvent::Click, "A");
  gsPanelEvent("cmbSelection", PanelEvent::Click, "B");
  EXPECT_EQ(w["lstSelection"].Items, std::vector<std::string>{"B"});
  // A selection step: the pick alone changes nothing until "Add Job".
  auto sel = Edit("SJ");
  w["lstSelection"].Items.clear();
  gsPanelEvent("cmbSelection", PanelEvent::Click, "A");
  EXPECT_TRUE(w["lstSelection"].Items.empty());
  gsPanelEvent("cmdAddSelection", PanelEvent::Click);
  gsPanelEvent("cmdAddSelection", PanelEvent::Click);
  EXPECT_EQ(w["lstSelection"].Items, (std::vector<std::string>{"A", "A"}));
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  w["lstSelection"].Value = -1;
  gsPanelEvent("cmdRemoveSelection", PanelEvent::Click);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  w["lstSelection"].Value = 0;
  gsPanelEvent("cmdRemoveSelection", PanelEvent::Click);
  for (const std::string& j : Option<clsSelection>(sel).JobList) EXPECT_NE(j, "A");
}

// A job picked in one select-job step's combo is no pick of the next step shown: "Add Job" there
// adds nothing, a run-job step does not list it, and a command that did nothing leaves the step
// unmarked.
TEST_F(WindowPanels, SelectionPanelKeepsNoPickFromAnotherStep) {
  std::string key;
  State().gJobs->Add("A", key);
  State().gJobs->Add("B", key);
  WindowModel& w = State().window;
  auto first = Edit("SJ");
  gsPanelEvent("cmbSelection", PanelEvent::Click, "A");
  auto second = Edit("SJ");
  EXPECT_EQ(w["cmbSelection"].Text, "");
  gsPanelEvent("cmdAddSelection", PanelEvent::Click);
  for (const std::string& j : Option<clsSelection>(second).JobList) EXPECT_NE(j, "A");
  EXPECT_FALSE(second->StepChanged) << "Add Job with no pick";
  w["lstSelection"].Value = -1;
  gsPanelEvent("cmdRemoveSelection", PanelEvent::Click);
  EXPECT_FALSE(second->StepChanged) << "Remove Job with no line chosen";
  // After a pick the commands mark the step.
  gsPanelEvent("cmbSelection", PanelEvent::Click, "B");
  gsPanelEvent("cmdAddSelection", PanelEvent::Click);
  EXPECT_EQ(Option<clsSelection>(second).JobList.back(), "B");
  EXPECT_TRUE(second->StepChanged);
  // The run-job step shown next lists only its own job.
  auto run = Edit("RJ");
  EXPECT_EQ(w["cmbSelection"].Text, "");
  for (const std::string& j : Option<clsSelection>(run).JobList) EXPECT_NE(j, "B");
}

// ---- the step grids ----

TEST_F(WindowPanels, GridRowsForwardsBackwardsAndCommits) {
  auto step = Edit("PF");
  clsPrompt& p = Option<clsPrompt>(step);
  p.PromptType = 4;
  StepGridSource& drill = *GridSource("dbgDrill");
  // A new drill prompt: its one entry and the empty row.
  EXPECT_EQ(p.DrillName(1), "Main");
  EXPECT_EQ(drill.RowCount(), 2);
  p.PromptType = 3;
  StepGridSource& layers = *GridSource("dbgLayers");
  EXPECT_EQ(layers.RowCount(), 1);  // a single entry with an empty path
  // An existing row keeps a path only of a file that exists.
  const std::string first = (dir_ / "l1.gbr").string();
  std::ofstream(first, std::ios::binary) << "M02*\r\n";
  p.SetLayerPath(1, first);
  for (int i = 2; i <= 4; ++i) p.SetLayerPath(i, "/b/l" + std::to_string(i) + ".gbr");
  ASSERT_EQ(layers.RowCount(), 5);
  auto read = [&](const std::string& start, bool prior, int32_t n) {
    platform::GridRowBuffer buffer(n, 5);
    layers.UnboundReadData(buffer, start, prior);
    std::vector<std::string> out;
    for (int32_t i = 0; i < buffer.RowsFilled(); ++i)
      out.push_back(buffer.Bookmark(i) + ":" + buffer.Value(i, 0).text);
    return out;
  };
  EXPECT_EQ(read("", false, 3), (std::vector<std::string>{"0:" + first, "1:/b/l2.gbr", "2:/b/l3.gbr"}));
  EXPECT_EQ(read("2", false, 9), (std::vector<std::string>{"3:/b/l4.gbr", "4:"}));
  EXPECT_EQ(read("2", true, 9), (std::vector<std::string>{"1:/b/l2.gbr", "0:" + first}));
  // Backwards without a row named: from the last row.
  EXPECT_EQ(read("", true, 2), (std::vector<std::string>{"4:", "3:/b/l4.gbr"}));
  // Commits: only the changed cells; a stack alone in the empty last row stores nothing.
  layers.UnboundWriteData(
      "1", {std::nullopt, std::nullopt, std::string("Bottom"), std::nullopt, std::string("Neg")});
  EXPECT_EQ(p.LayerSort(2), "Bottom");
  EXPECT_EQ(p.LayerPolarity(2), "Neg");
  EXPECT_EQ(p.LayerPath(2), "/b/l2.gbr");
  layers.UnboundWriteData("4", {std::nullopt, std::nullopt, std::string("Top")});
  EXPECT_EQ(layers.RowCount(), 5);
  layers.UnboundWriteData("4", {std::string("/b/new.gbr"), std::nullopt, std::string("Top")});
  EXPECT_EQ(layers.RowCount(), 6);
  EXPECT_EQ(p.LayerTitle(5), "new");
  EXPECT_EQ(p.LayerArrayType(5), "Trace");
  EXPECT_EQ(p.LayerSort(5), "Top");
  // The print grid always shows 20 rows; the layer grid none after the run ended.
  EXPECT_EQ(GridSource("dbgPrintReport")->RowCount(), 0);
  State().gJobsEnded = true;
  EXPECT_EQ(layers.RowCount(), 0);
  State().gJobsEnded = false;
  auto printStep = Edit("PR");
  EXPECT_EQ(GridSource("dbgPrintReport")->RowCount(), 20);
  EXPECT_EQ(layers.RowCount(), 0);
  EXPECT_TRUE(GridSource("dbgPrintReport")->AllowRowResize());
  EXPECT_FALSE(layers.AllowRowResize());
}

// Showing the load step refreshes the prompt panel's layer grid.
TEST_F(WindowPanels, TheLoadPanelRefreshesTheLayerGrid) {
  auto step = Edit("LL");
  const int32_t before = gfGridRefreshCount("dbgLayers");
  Option<clsLoad>(step).Show(*step);
  EXPECT_GT(gfGridRefreshCount("dbgLayers"), before);
}

// The load panel's append box sits below the data frame; at run time a drill load hides the frame
// and the box takes its top, the drill frame just below the box.
TEST_F(WindowPanels, TheLoadPanelPlacesItsControlsFromTheDataFrame) {
  auto step = Edit("LL");
  clsLoad& load = Option<clsLoad>(step);
  WindowModel& w = State().window;
  const WindowControl& data = w["framDataType"];
  const WindowControl& append = w["chkAppendLayer"];
  ASSERT_GT(data.Height, 0);
  ASSERT_GT(append.Height, 0);
  load.LoadType = 1;
  load.Show(*step);
  EXPECT_EQ(append.Top, data.Top + data.Height + 40);
  load.LoadType = 2;
  step->StepRunMode = 2;
  load.Show(*step);
  EXPECT_FALSE(data.Visible);
  EXPECT_EQ(append.Top, data.Top);
  EXPECT_EQ(w["frDrillType"].Top, append.Top + append.Height);
  EXPECT_TRUE(w["frDrillType"].Visible);
}

TEST_F(WindowPanels, GridDeletionsRemoveEachSelectedEntryOnce) {
  auto step = Edit("PF");
  clsPrompt& p = Option<clsPrompt>(step);
  p.PromptType = 4;
  for (int i = 1; i <= 5; ++i) p.SetDrillPath(i, "/b/d" + std::to_string(i) + ".drl");
  auto names = [&] {
    std::vector<std::string> out;
    for (int i = 1; i <= p.DrillFileCount(); ++i) out.push_back(p.DrillPath(i));
    return out;
  };
  // Selected rows 0 and 2 (row 0 twice, in any order): entries 1 and 3 go, once each.
  gsGridDeleteRows("dbgDrill", {"0", "2", "0"});
  EXPECT_EQ(names(), (std::vector<std::string>{"/b/d2.drl", "/b/d4.drl", "/b/d5.drl"}));
  // The Delete key with a row selected and the grid's own deletion of it: once.
  State().gGridCellRow = 1;
  gsGridKeyDown("dbgDrill", "Delete", true);
  gsGridDeleteRows("dbgDrill", {"1"});
  EXPECT_EQ(names(), (std::vector<std::string>{"/b/d2.drl", "/b/d5.drl"}));
  // The Delete key alone deletes the pick row.
  State().gGridCellRow = 0;
  const int32_t refreshes = gfGridRefreshCount("dbgDrill");
  gsGridKeyDown("dbgDrill", "Delete", false);
  EXPECT_EQ(names(), std::vector<std::string>{"/b/d5.drl"});
  EXPECT_GT(gfGridRefreshCount("dbgDrill"), refreshes);  // the grid shows what is left
}

// The print and mapping grids' pick lists are hidden until a press on their grid opens them,
// also when one was left open by the step shown before.
TEST_F(WindowPanels, PickListsOfThePrintAndSaveStepsStartHidden) {
  WindowModel& w = State().window;
  w["lstPrintReport"].Visible = w["lstSaveToDB"].Visible = true;
  Edit("PR");
  EXPECT_FALSE(w["lstPrintReport"].Visible);
  Edit("SD");
  EXPECT_FALSE(w["lstSaveToDB"].Visible);
}

TEST_F(WindowPanels, PickListsAndThePickCellInAScrolledGrid) {
  auto step = Edit("PF");
  clsPrompt& p = Option<clsPrompt>(step);
  p.PromptType = 3;
  for (int i = 1; i <= 13; ++i) p.SetLayerPath(i, "/b/l" + std::to_string(i) + ".gbr");
  WindowModel& w = State().window;
  const GridCellGeometry cell{40, 20, 3000, 500, 240};
  // Scrolled to row 10, a press on the third row in view: pick row 12, entry 13.
  gsGridMouseDown("dbgLayers", 2, 2, 10, cell);
  EXPECT_EQ(State().gGridCellRow, 12);
  EXPECT_EQ(State().gGridCellCol, 2);
  const WindowControl& list = w["lstPrompt"];
  EXPECT_TRUE(list.Visible);
  EXPECT_EQ(list.Left, 3040);
  EXPECT_EQ(list.Top, 760);
  ASSERT_EQ(list.Items.size(), 34u);
  EXPECT_EQ(list.Items[2], "Mid1");
  EXPECT_EQ(list.Items[33], "Mid32");
  gsPanelEvent("lstPrompt", PanelEvent::DblClick, "Bottom");
  EXPECT_EQ(p.LayerSort(13), "Bottom");
  EXPECT_FALSE(w["lstPrompt"].Visible);
  // Over an apertures grid the pick only hides the list.
  p.PromptType = 7;
  gsGridMouseDown("dbgLayers", 2, 2, 10, cell);
  gsPanelEvent("lstPrompt", PanelEvent::DblClick, "Mid2");
  EXPECT_EQ(p.LayerSort(13), "Bottom");
  EXPECT_FALSE(w["lstPrompt"].Visible);
  p.PromptType = 3;
  // The lists of each column.
  EXPECT_EQ(gfPickListLines("dbgLayers", 3).front(), "Trace");
  EXPECT_EQ(gfPickListLines("dbgLayers", 3).size(), 9u);
  EXPECT_EQ(gfPickListLines("dbgLayers", 4), (std::vector<std::string>{"Pos", "Neg"}));
  EXPECT_EQ(gfPickListLines("dbgDrill", 1).back(), "IVia9");
  EXPECT_EQ(gfPickListLines("dbgDrill", 4), (std::vector<std::string>{"Plated", "Un-Plated"}));
  EXPECT_TRUE(gfPickListLines("dbgLayers", 1).empty());
  // A press on a column header hides the list and keeps its lines; Esc over the layer grid.
  gsGridMouseDown("dbgLayers", 4, 0, 0, cell);
  ASSERT_TRUE(w["lstPrompt"].Visible);
  gsGridMouseDown("dbgLayers", 4, -1, 0, cell);
  EXPECT_FALSE(w["lstPrompt"].Visible);
  EXPECT_EQ(w["lstPrompt"].Items.size(), 2u);
  gsGridMouseDown("dbgLayers", 3, 0, 0, cell);
  gsGridKeyDown("dbgLayers", "Esc", false);
  EXPECT_FALSE(w["lstPrompt"].Visible);
  gsGridMouseDown("dbgDrill", 4, 0, 0, cell);
  gsGridKeyDown("dbgDrill", "Esc", false);
  EXPECT_TRUE(w["lstPrompt"].Visible);
  // A double-click on a name cell opens no dialog.
  gsGridMouseDown("dbgLayers", 1, 0, 0, cell);
  gsGridDblClick("dbgLayers");
  EXPECT_TRUE(messages_->Shown().empty());
  // The mapping grid opens its list over the destination column only; the print grid anywhere.
  gsGridMouseDown("dbgSaveToDB", 0, 0, 0, cell);
  EXPECT_FALSE(w["lstSaveToDB"].Visible);
  gsGridMouseDown("dbgSaveToDB", 1, 0, 0, cell);
  EXPECT_TRUE(w["lstSaveToDB"].Visible);
  gsGridMouseDown("dbgPrintReport", -1, 0, 0, cell);
  EXPECT_TRUE(w["lstPrintReport"].Visible);
  // A press on the path cell of an existing file makes it the source and previews it.
  const std::string path = (dir_ / "top.gbr").string();
  std::ofstream(path, std::ios::binary) << "G04 x*\r\nX0Y0D02*\r\nM02*\r\n";
  gsGridMouseDown("dbgLayers", 0, 0, 0, cell);
  gsGridCurrentCellChanged("dbgLayers", path);
  EXPECT_EQ(State().gSourceFile, path);
  EXPECT_EQ(w["lstSourcePreview"].Items.size(), 3u);
  gsGridCurrentCellChanged("dbgLayers", "");
  EXPECT_EQ(State().gSourceFile, path);
}

// ---- runs from the window ----

TEST_F(WindowPanels, RunStepAndASecondRunRefused) {
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  job_->CurrentStep = nullptr;
  EXPECT_FALSE(gsRunStepCommand());
  EXPECT_EQ(messages_->Last().text, "No Step Selected!");
  EXPECT_EQ(messages_->Last().title, "Run Step");
  auto step = Edit("PM");
  Option<clsPopUpMessage>(step).MessageType = 2;
  Option<clsPopUpMessage>(step).MessageText = "Hi";
  messages_->ClearShown();
  // Inside a run's pumped events: refused with a beep.
  State().gRunInProgress = true;
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  EXPECT_FALSE(gsRunStepCommand());
  EXPECT_FALSE(gsRunTemplateFromMenu());
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 2);
  EXPECT_TRUE(messages_->Shown().empty());
  State().gRunInProgress = false;
  // Alone: the message shows and the step is back in its edit view.
  EXPECT_TRUE(gsRunStepCommand());
  ASSERT_FALSE(messages_->Shown().empty());
  EXPECT_EQ(messages_->Shown()[0].text, "Hi");
  EXPECT_FALSE(State().gRunOneStep);
  EXPECT_TRUE(State().window["tvJob"].Visible);
  EXPECT_EQ(job_->CurrentStep, step);
  // A template run started from a handler of a running template is refused.
  const std::string source = (dir_ / "s.txt").string();
  std::ofstream(source, std::ios::binary) << "A 1\r\nB 2\r\n";
  auto t = gTranslator().AddNewTemplate("T", false);
  t->AddLine("Name Value Save", 1);
  gTranslator().SetSourceFileName(source);
  int nested = 0;
  gTranslator().Events.NewSourceLine = [&](bool&) {
    if (gTranslator().RunTemplate("T")) ++nested;
    EXPECT_TRUE(gfWindowRunInProgress());
  };
  EXPECT_TRUE(gTranslator().RunTemplate("T"));
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(gTranslator().ResultsCount("T"), 2);
}

TEST_F(WindowPanels, RunStepOfAWaitingStepNextAndCancel) {
  auto step = Edit("GF");
  step->ShowAtRun = false;  // alone it waits all the same
  ASSERT_TRUE(gsRunStepCommand());
  EXPECT_TRUE(State().gWaiting);
  EXPECT_TRUE(State().gRunOneStep);
  EXPECT_TRUE(State().window["cmdRunJob(2)"].Enabled);
  EXPECT_FALSE(State().window["tvJob"].Visible);  // the run view
  // Cancel during Run Step asks nothing and goes back to the edit view.
  messages_->ClearShown();
  gsRunButtonClick(0);
  EXPECT_TRUE(messages_->Shown().empty());
  EXPECT_FALSE(State().gRunOneStep);
  EXPECT_TRUE(State().window["tvJob"].Visible);
  EXPECT_EQ(job_->CurrentStep, step);
  // Run again and finish with Next: the step is done and shown for editing.
  ASSERT_TRUE(gsRunStepCommand());
  ASSERT_TRUE(State().gWaiting);
  gsRunButtonClick(2);
  EXPECT_FALSE(State().gRunOneStep);
  EXPECT_FALSE(State().window["cmdRunJob(2)"].Enabled);
  EXPECT_TRUE(State().window["tvJob"].Visible);
  EXPECT_EQ(step->StepRunMode, 1);
  EXPECT_FALSE(State().gJobsEnded);
}

TEST_F(WindowPanels, PromptPanelAfterARunAndItsLoadAllInDirButton) {
  WindowModel& w = State().window;
  // A source prompt with an example: Run Step shows the example as a list; Cancel goes back to
  // editing, where the example is the text box again.
  auto step = Edit("PF");
  Option<clsPrompt>(step).PromptType = 0;
  Option<clsPrompt>(step).BrowseExample = "Line one\r\nLine two";
  ASSERT_TRUE(gsRunStepCommand());
  ASSERT_TRUE(w["lstBrowseExample"].Visible);
  ASSERT_FALSE(w["txtBrowseExample"].Visible);
  gsRunButtonClick(0);
  EXPECT_EQ(step->StepRunMode, 1);
  EXPECT_TRUE(w["framTitle"].Visible);
  EXPECT_TRUE(w["txtBrowseExample"].Visible);
  EXPECT_EQ(w["txtBrowseExample"].Text, "Line one\r\nLine two");
  EXPECT_FALSE(w["lstBrowseExample"].Visible);

  // A layers prompt run over a board that holds a layer, no file chosen yet: the board's layer
  // is listed, but there is no folder to load from.
  auto board = std::make_shared<qsb::CircuitBoard>();
  std::string key;
  board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "TOP", &key);
  engine_->SetCircuitBoard(board);
  auto layers = Edit("PF");
  Option<clsPrompt>(layers).PromptType = 3;
  ASSERT_TRUE(gsRunStepCommand());
  EXPECT_TRUE(w["cmdLoadAllInDir"].Visible);
  EXPECT_FALSE(w["cmdLoadAllInDir"].Enabled);
  EXPECT_EQ(Option<clsPrompt>(layers).LayerPath(1), "** Layer Loaded **");
  // The run publishes the row with the board layer's ID as a number.
  ASSERT_TRUE(Option<clsPrompt>(layers).Run(*layers));
  ASSERT_EQ(State().gPromptLayers.size(), 1u);
  EXPECT_EQ(State().gPromptLayers[0].LayerID, board->Layers()->Item(1)->ID());

  // An apertures prompt whose first row has no layer path: Load All In Dir does nothing, though
  // the folder of the row's aperture file holds a file of the row's title.
  engine_->SetCircuitBoard(nullptr);
  auto apertures = Edit("PF");
  clsPrompt& a = Option<clsPrompt>(apertures);
  a.PromptType = 7;
  a.SingleFileView = false;
  const std::string own = (dir_ / "own.apt").string();
  std::ofstream(own, std::ios::binary) << "D10 ROUND 10\r\n";
  std::ofstream(dir_ / "TOP.apt", std::ios::binary) << "D10 ROUND 20\r\n";
  a.SetLayerTitle(1, "TOP");
  a.SetLayerPath(1, own);
  ASSERT_EQ(a.LayerPath(1), own);
  gsPanelEvent("cmdLoadAllInDir", PanelEvent::Click, "");
  EXPECT_EQ(a.LayerPath(1), own);
}

// The title frame stays where the panel's own layout put it at its last size change, whichever
// Show follows: below the type frame while editing, in its place at run time, 80 above "Browse";
// the example box and the example list are the same height.
TEST_F(WindowPanels, PromptShowKeepsThePanelsTitleFrame) {
  WindowModel& w = State().window;
  w.panelWidth = 6000;
  w.panelHeight = 4212;
  auto step = Edit("PF");
  ASSERT_EQ(w["picPrompt"].Height, 4212);
  auto expectTitle = [&](float top, float height) {
    EXPECT_EQ(w["framTitle"].Top, top);
    EXPECT_EQ(w["framTitle"].Height, height);
    EXPECT_EQ(w["txtBrowseExample"].Height, height - 288 - 300);
    EXPECT_EQ(w["lstBrowseExample"].Height, height - 288 - 300);
  };
  expectTitle(1832, 2300);
  // Run Step of a source prompt at the same size: the layout is left as it was.
  Option<clsPrompt>(step).BrowseExample = "Line one";
  ASSERT_TRUE(gsRunStepCommand());
  ASSERT_FALSE(w["framPromptType"].Visible);
  expectTitle(1832, 2300);
  // Shown at run time after a size change: the type frame's place.
  gsRunButtonClick(0);
  w.panelHeight = 5000;
  step->Show(1, false);
  w.panelHeight = 4212;
  ASSERT_TRUE(gsRunStepCommand());
  expectTitle(600, 3140);
  EXPECT_EQ(w["cmdBrowse"].Top, 3820);
}

// The grids' columns at run time: their captions and widths as shares of the grid's width; an
// apertures grid hides its fifth column, a layers grid shows it again.
TEST_F(WindowPanels, PromptGridsTakeTheirColumnWidths) {
  WindowModel& w = State().window;
  auto step = Edit("PF");
  clsPrompt& p = Option<clsPrompt>(step);
  const float width = w["dbgLayers"].Width;
  ASSERT_GT(width, 0);
  const std::vector<float> widths{0.5f * width, 0.15f * width, 0.1f * width, 0.1f * width, 0.1f * width};
  p.PromptType = 7;
  p.SingleFileView = false;
  ASSERT_TRUE(gsRunStepCommand());
  EXPECT_EQ(w["dbgLayers"].Items, (std::vector<std::string>{"Aperture Path", "Name", "Stack", "Type"}));
  EXPECT_EQ(w["dbgLayers"].ColumnWidths, std::vector<float>(widths.begin(), widths.begin() + 4));
  EXPECT_EQ(w["dbgLayers"].ColumnHidden, (std::vector<bool>{false, false, false, false, true}));
  gsRunButtonClick(0);
  p.PromptType = 3;
  ASSERT_TRUE(gsRunStepCommand());
  EXPECT_EQ(w["dbgLayers"].Items.back(), "Polarity");
  EXPECT_EQ(w["dbgLayers"].ColumnWidths, widths);
  EXPECT_EQ(w["dbgLayers"].ColumnHidden, std::vector<bool>(5, false));
  gsRunButtonClick(0);
  p.PromptType = 4;
  const int32_t refreshes = gfGridRefreshCount("dbgDrill");
  ASSERT_TRUE(gsRunStepCommand());
  EXPECT_GT(gfGridRefreshCount("dbgDrill"), refreshes);  // shown and refreshed
  EXPECT_EQ(w["dbgDrill"].Items.front(), "Drill File Path");
  EXPECT_EQ(w["dbgDrill"].ColumnWidths, widths);
  EXPECT_EQ(w["dbgDrill"].ColumnHidden, std::vector<bool>(5, false));
}

// Browse puts the chosen file into the pressed layer row: the grid reads its rows again with that
// row current. Load All In Dir and Browse for the drill grid refresh their grids too.
TEST_F(WindowPanels, FilesChosenIntoTheGridsRefreshThem) {
  WindowModel& w = State().window;
  auto step = Edit("PF");
  clsPrompt& p = Option<clsPrompt>(step);
  p.PromptType = 3;
  fs::create_directories(dir_ / "top");
  const std::string top = (dir_ / "top" / "top.gbr").string(), path = (dir_ / "inner.gbr").string();
  for (const std::string& file : {top, path}) std::ofstream(file, std::ios::binary) << "M02*\r\n";
  p.SetLayerPath(1, top);
  p.SetLayerPath(2, "/b/l2.gbr");
  p.SetLayerPath(3, "/b/l3.gbr");
  gsGridMouseDown("dbgLayers", 0, 2, 0, GridCellGeometry{40, 20, 0, 500, 240});
  const int32_t refreshes = gfGridRefreshCount("dbgLayers");
  messages_->QueueText(path);
  gsPanelEvent("cmdBrowse", PanelEvent::Click, "");
  EXPECT_EQ(p.LayerPath(3), path);
  EXPECT_EQ(w["dbgLayers"].Value, 2);
  EXPECT_GT(gfGridRefreshCount("dbgLayers"), refreshes);
  // The folder of row 1's file holds one layer file.
  const int32_t before = gfGridRefreshCount("dbgLayers");
  gsPanelEvent("cmdLoadAllInDir", PanelEvent::Click, "");
  ASSERT_EQ(p.LayersCount(), 1);
  EXPECT_EQ(p.LayerPath(1), top);
  EXPECT_GT(gfGridRefreshCount("dbgLayers"), before);
  // Browse into a drill row.
  p.PromptType = 4;
  State().gGridCellRow = 0;
  State().gGridCellCol = 0;
  const int32_t drills = gfGridRefreshCount("dbgDrill");
  messages_->QueueText(path);
  gsPanelEvent("cmdBrowse", PanelEvent::Click, "");
  EXPECT_EQ(p.DrillPath(1), path);
  EXPECT_GT(gfGridRefreshCount("dbgDrill"), drills);
}

TEST_F(WindowPanels, TemplatesMenu) {
  rowlex::Rowlex& control = gTranslator();
  auto bad = control.AddNewTemplate("Bad", false);
  bad->AddLine("Format: F(Text,)", 1);
  bad->AddLine("F Save", 1);
  control.SetSelectedTemplate("Bad");
  ASSERT_TRUE(gsTemplatesMenuCommand("Run.. Compile"));
  ASSERT_FALSE(messages_->Shown().empty());
  EXPECT_EQ(messages_->Last().text, control.ErrorString("Bad"));
  EXPECT_FALSE(messages_->Last().text.empty());
  EXPECT_EQ(messages_->Last().title, "");
  messages_->ClearShown();
  // Run.. Template on a template that does not compile: its error text, no run; the window put back.
  EXPECT_FALSE(gsRunTemplateFromMenu());
  EXPECT_EQ(messages_->Last().text, control.ErrorString("Bad"));
  EXPECT_FALSE(State().window.templateRunning);
  EXPECT_FALSE(State().window["cmdRunJob(0)"].Enabled);
  EXPECT_FALSE(State().window["pbStepProgress"].Visible);
  // Go To Line: a line the control refuses beeps; an empty answer does nothing.
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  messages_->QueueText("99");
  gsTemplatesMenuCommand("Go To Line");
  EXPECT_EQ(messages_->Last().text, "Enter the Line Number");
  EXPECT_EQ(messages_->Last().defaultText, "1");
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  messages_->QueueText("");
  gsTemplatesMenuCommand("Go To Line");
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  // The views.
  gsTemplatesMenuCommand("Template Results");
  EXPECT_TRUE(control.ResultsVisible());
  EXPECT_EQ(control.Mode(), rowlex::Modes::MODE_RUNONLY);
  gsTemplatesMenuCommand("Translation Errors");
  EXPECT_EQ(control.ViewResultsMode(), rowlex::ViewResultsType::ViewErrors);
  gsTemplatesMenuCommand("Debugger");
  EXPECT_TRUE(control.ShowDebugger());
  gsTemplatesMenuCommand("Debugger");
  EXPECT_FALSE(control.ShowDebugger());
  EXPECT_FALSE(gsTemplatesMenuCommand("Nothing"));
}

TEST_F(WindowPanels, ViewMenuAndGoToRow) {
  const std::string source = (dir_ / "rows.txt").string();
  {
    std::ofstream out(source, std::ios::binary);
    for (int i = 1; i <= 30; ++i) out << "row " << i << "\r\n";
  }
  std::string title;
  State().gSourceFile = source;
  WindowModel& w = State().window;
  gsEnableViewMenu();
  EXPECT_TRUE(w["mnuViewSource(0)"].Enabled);
  EXPECT_FALSE(w["mnuViewSource(2)"].Enabled);
  gsViewMenuCommand("Log File");
  EXPECT_TRUE(w["lstJobResults"].Visible);
  EXPECT_EQ(w["mnuViewSource(1)"].Value, 1);
  EXPECT_EQ(w["optViewFiles(1)"].Value, 1);
  gsViewMenuCommand("Source File");
  EXPECT_TRUE(w["lstSourcePreview"].Visible);
  EXPECT_TRUE(w["cmdBrowseForSource"].Visible);
  // Go To Row.
  WindowControl& list = w["lstSourcePreview"];
  struct Case {
    const char* answer;
    int32_t selected, top;
  };
  for (const Case c : {Case{"10", 9, 5}, Case{"3", 2, 0}, Case{"0", -7, -7}, Case{"-4", -7, -7},
                       Case{"31", -7, -7}, Case{"9.6", 9, 5}}) {
    // The list stays scrolled from the case before: row 3 after row 10 comes back to the top.
    list.Value = -7;
    if (c.top == -7) list.TopIndex = -7;
    messages_->QueueText(c.answer);
    gsViewMenuCommand("Go To Line");
    EXPECT_EQ(messages_->Last().title, "Go To Row");
    EXPECT_EQ(list.Value, c.selected) << c.answer;
    EXPECT_EQ(list.TopIndex, c.top) << c.answer;
  }
  ASSERT_EQ(list.Items[static_cast<size_t>(list.TopIndex)], "row 6");  // the sixth line at the top
  gsViewMenuCommand("Copy Line");
  EXPECT_EQ(w.clipboardText, "row 10");
}

}  // namespace
}  // namespace ventrix
