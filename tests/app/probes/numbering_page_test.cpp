// The numbering page: its start number checks, the option controls and the numbering runs.
#include "app/probes/numbering_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "app/probes/probes_editor.h"
#include "app/probes/placement_state.h"
#include "app/shell/main_commands.h"
#include "boardlib/fixtures/fixtures.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/temp_folder.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx::test {
namespace {

class NumberingPageTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    set = gfGetFixture(board.get(), "MFK|");
    set->TPAdd(0, "", 1, 1, qsb::qviSides::qvTop, 0.05f);     // TOPNET
    set->TPAdd(0, "", 2, 1, qsb::qviSides::qvBottom, 0.05f);  // BOTNET
    set->TPAdd(0, "", 3, 1, qsb::qviSides::qvTop, 0.05f);     // BOTHNET
    my = Load();
    CurrentMyFixture().SetMyCBs(&boards);
    page.hooks.currentBoard = [this] { return my.get(); };
    page.hooks.refreshGrid = [this](bool keep) { log.push_back(keep ? "refresh kept" : "refresh"); };
    page.hooks.setProbesDisplay = [this](clsMyCircuitBoard* b) { log.push_back(b ? "display" : "display none"); };
    page.hooks.setCaption = [this](const std::string& c) { caption = c; };
    page.InitNumberProbes();
  }
  void TearDown() override {
    CurrentMyFixture().SetMyCBs(nullptr);
    ProbeModelTest::TearDown();
  }
  std::vector<int32_t> Numbers() const {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= set->TPCount(); ++i) out.push_back(set->TPNumber(i));
    return out;
  }
  NumberingPage page;
  std::shared_ptr<qsb::Fixture> set;
  std::shared_ptr<clsMyCircuitBoard> my;
  std::vector<std::string> log;
  std::string caption;
};

TEST_F(NumberingPageTest, StartUpShowsTheStepAndStartNumbersAreChecked) {
  clsPlaceProbes& step = *page.Step();
  EXPECT_EQ(step.StepType, 1);
  EXPECT_EQ(step.NumberFrom(), 2);
  EXPECT_TRUE(step.UnlockZero());
  EXPECT_EQ(page.txtStartNumber, std::to_string(step.StartAt()));
  EXPECT_TRUE(page.optNumberFrom[2].value);
  EXPECT_FALSE(page.optNumberFrom[0].enabled);
  EXPECT_TRUE(page.optTPSort[0].value);
  EXPECT_TRUE(page.chkNumberZero.value);
  EXPECT_EQ(caption, "Number Probes   Last Number Used: 0");

  // Leaving the box: a good number is taken; letters, nothing or too large are refused.
  page.ControlGotFocus(true);
  EXPECT_TRUE(page.TextEntry());
  page.txtStartNumber = "100";
  page.StartNumberLostFocus();
  EXPECT_EQ(step.StartAt(), 100);
  EXPECT_FALSE(page.UserChange());
  EXPECT_FALSE(page.TextEntry());
  for (const char* bad : {"12a", "", "99999999999"}) {
    page.txtStartNumber = bad;
    page.StartNumberLostFocus();
    EXPECT_EQ(messages->Last().text, "Invalid entry!  The number must be a valid long integer") << bad;
    EXPECT_EQ(messages->Last().title, "Probe Numbering");
    EXPECT_EQ(page.txtStartNumber, "100");
    EXPECT_EQ(step.StartAt(), 100);
  }
  // A run with a refused start number numbers nothing.
  page.txtStartNumber = "x1";
  EXPECT_EQ(page.RunNumberProbesStep(4), 0);
  EXPECT_EQ(messages->Last().text, "Invalid entry!  The start at number must be a valid long integer");
  EXPECT_EQ(page.txtStartNumber, "100");
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(NumberingPageTest, OptionsActOnlyUnderTheUsersHandAndEnableTheirNeighbours) {
  clsPlaceProbes& step = *page.Step();
  // Code writing a control changes nothing.
  page.chkIncrement[1].value = true;
  page.IncrementClick(1);
  page.TPSortClick(1);
  EXPECT_FALSE(step.IncSameNetProbes());
  EXPECT_EQ(step.NumberSortOrder(), 0);
  EXPECT_TRUE(log.empty());
  // The user's clicks do.
  page.ControlGotFocus();
  page.IncrementClick(1);
  EXPECT_TRUE(step.IncSameNetProbes());
  page.cmbByLocationIndex = 2;
  page.TPSortClick(1);
  EXPECT_EQ(step.NumberSortOrder(), 5);
  EXPECT_TRUE(page.cmbByLocationEnabled);
  EXPECT_FALSE(page.chkIncrement[2].enabled);
  EXPECT_FALSE(page.chkIncludeNC.enabled);
  page.ByLocationClick(7);
  EXPECT_EQ(step.NumberSortOrder(), 10);
  for (int32_t option : {0, 2, 3}) {
    page.TPSortClick(option);
    EXPECT_TRUE(page.chkIncrement[2].enabled);
    EXPECT_TRUE(page.chkIncludeNC.enabled);
    EXPECT_FALSE(page.cmbByLocationEnabled);
  }
  EXPECT_EQ(step.NumberSortOrder(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"display", "display", "display", "display", "display"}));
  // "No Duplicates" off: "Start At" numbering, the two other sources greyed; on again: the
  // selected source back.
  page.chkNoDuplicates.value = false;
  page.NoDuplicatesClick();
  EXPECT_EQ(step.NumberFrom(), 0);
  EXPECT_FALSE(page.optNumberFrom[1].enabled);
  EXPECT_FALSE(page.optNumberFrom[2].enabled);
  page.chkNoDuplicates.value = true;
  page.NoDuplicatesClick();
  EXPECT_EQ(step.NumberFrom(), 2);
  page.NumberFromClick(1);
  EXPECT_EQ(step.NumberFrom(), 1);
  page.chkNoDuplicates.value = false;
  page.NoDuplicatesClick();
  page.chkNoDuplicates.value = true;
  page.NoDuplicatesClick();
  EXPECT_EQ(step.NumberFrom(), 1);
  page.ControlLostFocus();
  page.NumberFromClick(2);
  EXPECT_EQ(step.NumberFrom(), 1);
}

TEST_F(NumberingPageTest, TopOnlyRunsLeaveTheBottomAndASecondRunNumbersNothing) {
  page.txtStartNumber = "1";
  page.ToolbarMenuClick("NumberTop");
  EXPECT_EQ(set->TPNumber(2), 0);
  EXPECT_NE(set->TPNumber(1), 0);
  EXPECT_NE(set->TPNumber(3), 0);
  EXPECT_EQ(messages->Last().text, "Numbered 2 probes");
  EXPECT_EQ(log.back(), "refresh kept");
  page.ToolbarMenuClick("NumberBottom");
  EXPECT_NE(set->TPNumber(2), 0);
  EXPECT_EQ(messages->Last().text, "Numbered 1 probes");
  const std::vector<int32_t> numbered = Numbers();
  page.ToolbarClick("Run");
  EXPECT_EQ(messages->Last().text, "Numbered 0 probes");
  EXPECT_EQ(Numbers(), numbered);
  // "Clear All" asks: No keeps every number, Yes clears them.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  page.ToolbarClick("Clear");
  EXPECT_EQ(messages->Last().text, "Clear all the Probe numbering?");
  EXPECT_EQ(Numbers(), numbered);
  EXPECT_EQ(log.back(), "refresh");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  page.ToolbarClick("Clear");
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 0, 0}));
  // No current board: nothing runs.
  page.hooks.currentBoard = [] { return static_cast<clsMyCircuitBoard*>(nullptr); };
  messages->ClearShown();
  EXPECT_EQ(page.RunNumberProbesStep(4), 0);
  EXPECT_TRUE(messages->Shown().empty());
}

class NoFormsHost : public MainCommandHost {
 public:
  qsb::Quorvex* View(int) override { return nullptr; }
  bool HasForm(const std::string&) const override { return false; }
  void OpenForm(const FormRequest&) override {}
};

// The probes view ("Probes" tab) puts the placement in its numbering mode; in that mode the macro
// bar's run items number the probes through the numbering page's step, each the side it names.
TEST_F(NumberingPageTest, MacroBarRunItemsInTheNumberingModeNumberTheProbesOfTheirSide) {
  NumberingPage& shown = gNumberingPage();
  shown.hooks = page.hooks;
  shown.InitNumberProbes();
  NoFormsHost host;
  MainCommands commands(host);
  commands.Load();
  const int32_t keptMode = Placement().mode;
  commands.SelectRulesTab("Probes");
  EXPECT_EQ(Placement().mode, 2);
  struct Case {
    const char* item;
    std::vector<bool> numbered;
  };
  const Case cases[] = {
      {"RunTemplate", {true, true, true}},
      {"RunSeries", {true, false, true}},  // the top
      {"RunGroup", {false, true, false}},  // the bottom
  };
  // The bar's Run button is live on the macro tab; the numbering mode is the probes view's.
  commands.SelectRulesTab("Macro");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPNumber(i, 0);
    shown.txtStartNumber = "1";
    Placement().mode = 2;
    commands.tbRunTemplate_ButtonMenuClick("Run", c.item);
    std::vector<bool> numbered;
    for (int32_t n : Numbers()) numbered.push_back(n != 0);
    EXPECT_EQ(numbered, c.numbered);
  }
  Placement().mode = keptMode;
  shown.hooks = {};
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The probes editor's own numbering step over the same board: its controls, runs and undo.
class EditorNumberingTest : public NumberingPageTest {
 protected:
  void SetUp() override {
    NumberingPageTest::SetUp();
    editor = std::make_unique<ProbesEditor>();
    editor->hooks.currentBoard = [this] { return board; };
    editor->hooks.redrawViews = [] {};
    editor->numberingBoard = [this] { return my.get(); };
  }
  void TearDown() override {
    editor.reset();
    NumberingPageTest::TearDown();
  }
  std::unique_ptr<ProbesEditor> editor;
};

TEST_F(EditorNumberingTest, ControlsShowTheStepAndRunsNumberBySideNameAndUndoTogether) {
  // The controls show the step's values when the editor opens.
  EXPECT_EQ(editor->txtStartNumber, "1");
  EXPECT_TRUE(editor->optNumberFrom[2]);
  EXPECT_TRUE(editor->chkNoDuplicates);
  EXPECT_TRUE(editor->optTPSort[0]);
  EXPECT_TRUE(editor->chkNumberZero);
  EXPECT_TRUE(editor->chkIncrement[0]);
  EXPECT_FALSE(editor->chkIncrementEnabled[0]);
  EXPECT_FALSE(editor->chkSetName);
  EXPECT_FALSE(editor->cmdUndoEnabled);

  // A start number that is no whole number is refused and the stored one shown again.
  editor->txtStartNumber = "12x";
  editor->NumberBoxLostFocus(-1);
  EXPECT_EQ(messages->Last().text, "Invalid entry!  The number must be a valid long integer");
  EXPECT_EQ(editor->txtStartNumber, "1");

  // The prefix named in both "Set To Prefix + Number" marks; top side only first.
  editor->txtNamePrefix = "TP";
  editor->NamePrefixLostFocus();
  editor->SetNameClick(true);
  EXPECT_TRUE(editor->mnuProbeNameChecked);
  EXPECT_EQ(editor->mnuProbeNamePrefixCaption, "Prefix: TP");
  editor->optSide = 1;
  EXPECT_EQ(editor->RunNumbering(0), 2);
  EXPECT_TRUE(editor->cmdUndoEnabled);
  EXPECT_EQ(set->TPNumber(2), 0);  // the bottom probe
  for (int32_t i : {1, 3}) {
    EXPECT_GT(set->TPNumber(i), 0);
    EXPECT_EQ(set->TPName(i), "TP" + std::to_string(set->TPNumber(i)));
  }
  EXPECT_EQ(editor->caption.rfind("Number Probes   Last Number Used: ", 0), 0u);
  editor->optSide = 0;
  editor->ProbeNameMenuClick(0);  // names off for the second run
  EXPECT_FALSE(editor->chkSetName);
  EXPECT_EQ(editor->RunNumbering(0), 1);
  EXPECT_GT(set->TPNumber(2), 0);
  EXPECT_EQ(set->TPName(2), "");

  // One undo resets what both runs numbered.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(editor->UndoNumbering(), 3);
  EXPECT_EQ(messages->Last().text, "Reset 3 probe numbers to 0!");
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(editor->cmdUndoEnabled);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(editor->UndoNumbering(), -1);
}

TEST_F(EditorNumberingTest, NumberSelectedTakesOnlyWholeAnswersAndNumbersTheSelectedProbes) {
  set->SetTPSelected(3, true);
  editor->NumberSelectedOptionClick(1);  // fixed
  messages->QueueText("4x");
  EXPECT_EQ(editor->RunNumbering(1), -1);
  EXPECT_EQ(messages->Last().text, "4x is not a valid integer!");
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 0, 0}));
  messages->QueueText("40");
  EXPECT_EQ(editor->RunNumbering(1), 1);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 0, 40}));
  EXPECT_EQ(editor->txtStartNumber, "40");
  // "Clear Selected Numbers" clears it again.
  editor->ClearNumbersClick(1);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(EditorNumberingTest, UndoOfARunOnTheAlternatesLeavesMainProbesOfTheSameIDAlone) {
  for (int32_t i = 1; i <= 3; ++i) set->SetTPNumber(i, 100 + i);
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  alternates->TPAdd(0, "", 1, 1, qsb::qviSides::qvTop, 0.05f);
  ASSERT_EQ(alternates->TPID(1), set->TPID(1));  // the case that matters: one ID in both sets
  clsPlaceProbes step;
  step.StepType = 1;
  step.SetNumberSortOrder(1);
  step.SetStartAt(500);
  step.SetNumberFrom(0);
  ASSERT_EQ(my->RunNumberingStep(step, false, alternates.get(), false, 0, true), 1);
  EXPECT_GT(alternates->TPNumber(1), 0);
  EXPECT_EQ(CurrentMyFixture().UndoStep(&step, false), 1);
  EXPECT_EQ(alternates->TPNumber(1), 0);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{101, 102, 103}));
}

TEST_F(EditorNumberingTest, GridNumbersAskWhenTakenAndAlternatesPromptForTheirNumber) {
  set->SetTPNumber(1, 101);
  CurrentMyFixture().InitNumbersTaken();
  editor->SetProbesDisplay(board.get());
  ASSERT_EQ(editor->ShownSet(), set.get());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(editor->RenumberProbe(2, 101));
  EXPECT_EQ(messages->Last().text, "Number 101 is already used.  Continue?");
  EXPECT_EQ(set->TPNumber(2), 0);
  EXPECT_TRUE(editor->RenumberProbe(2, 7));
  EXPECT_EQ(set->TPNumber(2), 7);
  // The alternates ask for the number instead of taking the typed one.
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  alternates->TPAdd(0, "", 1, 1, qsb::qviSides::qvTop, 0.05f);
  editor->optProbes = 1;
  editor->SetProbesDisplay(board.get());
  ASSERT_EQ(editor->ShownSet(), alternates.get());
  messages->QueueText("55");
  EXPECT_TRUE(editor->RenumberProbe(1, 9));
  EXPECT_EQ(messages->Last().text, "Enter the new number!");
  EXPECT_EQ(alternates->TPNumber(1), 55);
  messages->QueueText("R12-1");
  EXPECT_FALSE(editor->RenameProbe(1));
  EXPECT_EQ(alternates->TPName(1), "R12-1");
}

TEST_F(EditorNumberingTest, LocationSortOptionsAreSavedAndAWidthOutsideItsRangeIsRefused) {
  quorvex::test::TempFolder folder{"quorvex_editor_sort"};
  auto store = std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
  const auto previous = platform::Services().settings;
  platform::Services().settings = store;
  editor->ShowLocationSortOptions();
  EXPECT_EQ(editor->txtChannelWidth, "0");
  EXPECT_EQ(editor->optLocationSortType, 0);  // "Snake" for type 1
  editor->txtChannelWidth = "12";
  editor->ChannelWidthLostFocus();
  EXPECT_EQ(messages->Last().text.rfind("Enter a value from ", 0), 0u) << messages->Last().text;
  EXPECT_EQ(editor->txtChannelWidth, "0");
  EXPECT_EQ(store->GetSetting("Quorvex", "Settings", "LocationSortChannelWidth", "none"), "none");
  editor->txtChannelWidth = "0.5";
  editor->ChannelWidthLostFocus();
  EXPECT_EQ(store->GetSetting("Quorvex", "Settings", "LocationSortChannelWidth", ""), "0.5");
  editor->LocationSortTypeClick(1);
  EXPECT_EQ(store->GetSetting("Quorvex", "Settings", "LocationSortType", ""), "2");
  editor->ShowLocationSortOptions();
  EXPECT_EQ(editor->optLocationSortType, 1);
  EXPECT_EQ(editor->txtChannelWidth, "0.5");
  platform::Services().settings = previous;
}

}  // namespace
}  // namespace qx::test
