// The probes editor: its grid over the shown set, the selection between the grid and the model,
// and the selection commands over a product of two boards.
#include "app/probes/probes_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/grid_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/probes/completion.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_selection.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/tree_view.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using qsb::qviGCNetClass;

// Two boards "A" and "B", each with nets GND (ground), SIG, NC1 (no connect) and BS (complete
// boundary-scan coverage; SIG of board A partial) and a main set of six probes numbered 10 .. 60 (board B 110 .. 160):
// odd positions on top; families 1 .. 3; GND, SIG, NC1, BS, SIG, GND; the fourth locked. Board A
// also has two alternates.
class ProbesEditorTest : public PlacedProbesTest {
 protected:
  void SetUp() override {
    PlacedProbesTest::SetUp();
    for (const char* name : {"A", "B"}) {
      auto board = AddBoard(name);
      std::vector<int32_t> ids;
      for (const char* net : {"GND", "SIG", "NC1", "BS"}) {
        auto n = board->Nets()->Add(net);
        ids.push_back(n->ID());
        if (std::string(net) == "GND") n->SetClass(qviGCNetClass::qvNCGround);
        if (std::string(net) == "SIG") n->SetClass(qviGCNetClass::qvNCSignal);
        n->SetNoConnect(std::string(net) == "NC1");
        if (std::string(net) == "BS") n->SetCoverage(qsb::qviCoverage::qvCComplete);
        if (std::string(net) == "SIG" && std::string(name) == "A") n->SetCoverage(qsb::qviCoverage::qvCPartial);
      }
      auto set = AddSet(board, "MFK|");
      const size_t nets[] = {0, 1, 2, 3, 1, 0};
      const int32_t base = std::string(name) == "A" ? 0 : 100;
      for (int32_t i = 1; i <= 6; ++i) {
        const int32_t at = AddPoint(*set, base + 10 * i, static_cast<float>(i), 1, i % 2 ? 1 : 2,
                                    static_cast<int16_t>(1 + (i - 1) % 3), ids[nets[i - 1]]);
        set->SetTPLocked(at, i == 4);
      }
      boards.push_back(board);
    }
    auto alternates = AddSet(boards[0], "ALTF|");
    AddPoint(*alternates, 70, 7, 1, 1, 1, boards[0]->Nets()->Item(1)->ID());
    AddPoint(*alternates, 80, 8, 1, 2, 1, boards[0]->Nets()->Item(2)->ID());
    editor = std::make_unique<ProbesEditor>();
    editor->SetGrid(&grid);
    grid.SetSource(editor.get());
    editor->hooks.currentBoard = [this] { return boards[0]; };
    editor->hooks.redrawViews = [this] { ++redraws; };
    editor->hooks.visible = [this] { return visible; };
    ProbeLib().giProbeEditScope = 0;
    editor->Numbering()->SetNumberSortOrder(2);  // the sets shown in number order
  }
  void TearDown() override {
    editor.reset();
    PlacedProbesTest::TearDown();
  }
  std::vector<int32_t> Selected() const {
    std::vector<int32_t> out;
    for (const auto& b : boards)
      for (const auto& set : *b->Fixtures())
        for (int32_t n : SelectedNumbers(*set)) out.push_back(n);
    return out;
  }

  std::vector<std::shared_ptr<qsb::CircuitBoard>> boards;
  platform::FakeDataGrid grid{{"Number", "Name", "Net", "Class", "Series", "Lock", "Side", "X", "Y"}};
  std::unique_ptr<ProbesEditor> editor;
  int redraws = 0;
  bool visible = true;
};

TEST_F(ProbesEditorTest, SelectionCommandsReplaceOrAddAndReportOnlyWhileHidden) {
  editor->SetCB(boards[0].get());
  EXPECT_EQ(editor->FrameCaption(), "Probes: A(1), Total: 6, Selected: 0");
  struct Case {
    const char* name;
    std::function<void()> command;
    std::vector<int32_t> expected;
    bool clearsFirst;  // false: adds to a selection of probe 20
  };
  const std::vector<Case> cases = {
      {"all on the current board", [&] { editor->SelectTPMenu(0); }, {10, 20, 30, 40, 50, 60}, false},
      {"on top", [&] { editor->SelectTPMenu(6); }, {10, 30, 50}, true},
      {"on bottom", [&] { editor->SelectTPMenu(7); }, {20, 40, 60}, true},
      {"no-connect nets, every board", [&] { editor->SelectTPMenu(8); }, {30, 130}, true},
      {"locked", [&] { editor->SelectTPMenu(12); }, {40}, true},
      {"by size 75 Mil", [&] { editor->psSelectBySize(1); }, {20, 50}, true},
      {"net class ground, every board", [&] { editor->psSelectOnNetClass(0); }, {10, 60, 110, 160}, true},
      {"net class signal", [&] { editor->psSelectOnNetClass(3); }, {20, 50, 120, 150}, true},
      {"boundary scan complete", [&] { editor->psSelectOnBScanNets(0); }, {40, 140}, true},
      {"boundary scan partial", [&] { editor->psSelectOnBScanNets(1); }, {20, 50}, true},
      {"boundary scan any", [&] { editor->psSelectOnBScanNets(2); }, {20, 40, 50, 140}, true},
      {"clear", [&] { editor->SelectTPMenu(15); }, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gsResetAllTestPointSelections();
    gsSelectTestPoint(*boards[0]->Fixtures()->Item(std::string_view("MFK|")), 2, true);  // probe 20
    messages->ClearShown();
    c.command();
    std::vector<int32_t> expected = c.expected;
    if (!c.clearsFirst && std::find(expected.begin(), expected.end(), 20) == expected.end()) expected.push_back(20);
    std::sort(expected.begin(), expected.end());
    std::vector<int32_t> got = Selected();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(messages->Shown().empty());  // the window is shown: its caption counts
  }
  // Hidden: a count in a message.
  visible = false;
  messages->ClearShown();
  editor->SelectTPMenu(6);
  EXPECT_EQ(messages->Last().text, "Selected 3 Probes");
  EXPECT_EQ(editor->FrameCaption(), "Probes: A(1), Total: 6, Selected: 3");
  // "Numbered..": 50 then 10 selects 10 to 50 on every board, added to the selection.
  gsResetAllTestPointSelections();
  messages->QueueText("50");
  messages->QueueText("10");
  editor->SelectTPMenu(5);
  EXPECT_EQ(messages->Last().text, "Selected 5 Probes");
  EXPECT_EQ(Selected(), (std::vector<int32_t>{10, 20, 30, 40, 50}));
  messages->QueueText("1x");
  editor->SelectTPMenu(5);
  EXPECT_EQ(messages->Last().text, "Number must be an integer!");
  // The edit target both: the alternates are selected too.
  editor->SelectWhatClick(2);
  EXPECT_EQ(editor->EditWhatText(), "Probes and Alternates");
  EXPECT_EQ(editor->mnuSelectWhatChecked, (std::array<bool, 3>{false, false, true}));
  gsResetAllTestPointSelections();
  editor->SelectTPMenu(6);
  EXPECT_EQ(Selected(), (std::vector<int32_t>{10, 30, 50, 70}));
  editor->SelectWhatClick(0);
}

// The Select menu's rows choose their option as the option buttons do: the option marked, its combo
// box the only one enabled, the current-net mode only under "On Current Net".
TEST_F(ProbesEditorTest, TheSelectMenuChoosesTheOptionAndEnablesOnlyItsComboBox) {
  editor->SetCB(boards[0].get());
  struct Case {
    const char* control;
    int32_t index;
    int32_t option;
    bool netClassCombo, bscanCombo, netMode;
  };
  const Case cases[] = {
      {"mnuSelectOnNetClass", 0, 0, true, false, false},
      {"mnuSelectOnBScanNets", 1, 1, false, true, false},
      {"mnuSelectTP", 11, 2, false, false, true},
      {"mnuSelectTP", 8, 3, false, false, false},
      {"mnuSelectOnNetClass", 3, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + "(" + std::to_string(c.index) + ")");
    editor->RunEditMenuItem(c.control, c.index);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(editor->optSelect[static_cast<size_t>(i)], i == c.option) << i;
    EXPECT_EQ(editor->cmbNetClassEnabled, c.netClassCombo);
    EXPECT_EQ(editor->cmbBScanEnabled, c.bscanCombo);
    EXPECT_EQ(editor->NetMode(), c.netMode);
  }
}

TEST_F(ProbesEditorTest, GridRowsSelectionBothWaysCurrentNetModeAndCellEdits) {
  editor->SetCB(boards[0].get());
  ASSERT_EQ(grid.ShownRows().size(), 6u);
  EXPECT_EQ(grid.ShownRows()[0][2], "GND");
  EXPECT_EQ(grid.ShownRows()[3][5], "Yes");
  // Model to grid: the selected probes are the selected rows, the first current.
  gsSelectTestPoint(*editor->ShownSet(), 3, true);
  gsSelectTestPoint(*editor->ShownSet(), 5, true);
  editor->SetProbesSelected(boards[0].get());
  EXPECT_EQ(grid.Selected(), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(editor->FrameCaption(), "Probes: A(1), Total: 6, Selected: 2");
  // While the guard is up the grid's own selection changes do not reach the model.
  EXPECT_TRUE(editor->RefreshGuard());
  grid.AddSelBookmark("0");
  editor->SelChange();
  EXPECT_EQ(SelectedNumbers(*editor->ShownSet()), (std::vector<int32_t>{30, 50}));
  // A mouse press lowers it: grid to model.
  editor->GridMouseDown();
  editor->SelChange();
  EXPECT_EQ(SelectedNumbers(*editor->ShownSet()), (std::vector<int32_t>{10, 30, 50}));
  EXPECT_EQ(editor->FrameCaption(), "Probes: A(1), Total: 6, Selected: 3");
  // Current-net mode: one row makes its net current, which selects every probe of the net.
  editor->hooks.setCurrentNet = [&](qsb::Net* net) { editor->SetCurrentNet(net); };
  editor->OptSelectClick(2);
  EXPECT_TRUE(editor->NetMode());
  gsClearGridSelection(&grid);
  grid.AddSelBookmark("1");  // SIG
  editor->GridMouseDown();
  editor->SelChange();
  EXPECT_EQ(SelectedNumbers(*editor->ShownSet()), (std::vector<int32_t>{20, 50}));
  EXPECT_EQ(grid.Selected(), (std::vector<std::string>{"1", "4"}));
  // Cell edits: only number and name; a number must be whole.
  EXPECT_TRUE(editor->BeforeColEdit(0));
  EXPECT_TRUE(editor->BeforeColEdit(1));
  EXPECT_FALSE(editor->BeforeColEdit(6));
  grid.SetRow(0);
  std::string text = "12.5";
  EXPECT_FALSE(editor->BeforeColUpdate(0, text, "10"));
  EXPECT_EQ(messages->Last().text, "Enter a valid integer!");
  EXPECT_EQ(text, "10");
  text = "99";
  EXPECT_TRUE(editor->BeforeColUpdate(0, text, "10"));
  EXPECT_EQ(editor->ShownSet()->TPNumber(1), 99);
  text = "  R12-1 ";
  gProbesChanged() = false;
  EXPECT_TRUE(editor->BeforeColUpdate(1, text, "TP10"));
  EXPECT_EQ(editor->ShownSet()->TPName(1), "R12-1");
  EXPECT_TRUE(gProbesChanged());
  EXPECT_FALSE(editor->BeforeColUpdate(4, text, ""));
  // The alternates; a board without them shows the word alone and no rows.
  editor->OptProbesClick(1);
  EXPECT_EQ(editor->FrameCaption(), "Alternates: A(1), Total: 2, Selected: 0");
  EXPECT_EQ(grid.ShownRows().size(), 2u);
  editor->SetProbesDisplay(boards[1].get());
  EXPECT_EQ(editor->FrameCaption(), "Alternates");
  EXPECT_TRUE(grid.ShownRows().empty());
  editor->OptProbesClick(0);
}

TEST_F(ProbesEditorTest, LocksAndDeletionsOfTheSelectedProbesAcrossTheBoards) {
  Bind(boards[0]);
  Bind(boards[1]);
  editor->SetCB(boards[0].get());
  qsb::Fixture& a = *editor->ShownSet();
  auto b = boards[1]->Fixtures()->Item(std::string_view("MFK|"));
  // Lock Selected shows "Yes" in the rows; Un-Lock Selected "No" again.
  gsSelectTestPoint(a, 1, true);
  gsSelectTestPoint(a, 3, true);
  editor->psSetProbeLocks(0);
  EXPECT_TRUE(a.TPLocked(1));
  EXPECT_TRUE(a.TPLocked(3));
  EXPECT_FALSE(a.TPLocked(2));
  EXPECT_EQ(grid.ShownRows()[0][5], "Yes");
  EXPECT_EQ(grid.ShownRows()[2][5], "Yes");
  gsResetTestPointSelection(&a);
  gsSelectTestPoint(a, 3, true);
  editor->psSetProbeLocks(1);
  EXPECT_FALSE(a.TPLocked(3));
  EXPECT_EQ(grid.ShownRows()[2][5], "No");
  // Clear all locks: asked; No keeps them, Yes clears every board's.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  editor->psSetProbeLocks(3);
  EXPECT_EQ(messages->Last().text, "Clear all the probe locks?");
  EXPECT_TRUE(a.TPLocked(1));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor->psSetProbeLocks(2);
  for (int32_t i = 1; i <= 6; ++i) {
    EXPECT_FALSE(a.TPLocked(i)) << i;
    EXPECT_FALSE(b->TPLocked(i)) << i;
  }
  // Delete selected on two boards: asked with the count; No deletes nothing.
  gsResetAllTestPointSelections();
  gsSelectTestPoint(a, 2, true);
  gsSelectTestPoint(*b, 5, true);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  editor->RunDeleteProbesMenu(1);
  EXPECT_EQ(messages->Last().text, "About to delete 2 Probes!  Continue?");
  EXPECT_EQ(a.TPCount(), 6);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor->RunDeleteProbesMenu(1);
  EXPECT_EQ(Numbers(a), (std::vector<int32_t>{10, 30, 40, 50, 60}));
  EXPECT_EQ(Numbers(*b), (std::vector<int32_t>{110, 120, 130, 140, 160}));
  EXPECT_EQ(editor->FrameCaption().substr(0, 24), "Probes: A(1), Total: 5");
  // Delete all with the alternates as the target: the alternates go, the probes stay.
  editor->SelectWhatClick(1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor->RunDeleteProbesMenu(0);
  EXPECT_EQ(messages->Last().text, "Delete all the Alternates on the fixture?");
  EXPECT_EQ(boards[0]->Fixtures()->Item(std::string_view("ALTF|"))->TPCount(), 0);
  EXPECT_EQ(a.TPCount(), 5);
  editor->SelectWhatClick(0);
}

TEST_F(ProbesEditorTest, NumberSelectedReadsTheLeadingNumberAndNumberPanelOffsetsTheBoards) {
  editor->SetCB(boards[0].get());
  qsb::Fixture& a = *editor->ShownSet();
  gsSelectTestPoint(a, 1, true);
  gsSelectTestPoint(a, 2, true);
  // No number at the start, or one beyond 32 bits: refused, nothing renumbered (never every
  // selected probe set to 0).
  for (const char* bad : {"abc", "probes 5", "99999999999"}) {
    messages->QueueText(bad);
    EXPECT_EQ(editor->RunNumberSelectedMenu(2), 0) << bad;
    EXPECT_EQ(messages->Last().text, std::string(bad) + " is not a valid integer!");
  }
  EXPECT_EQ(Numbers(a), (std::vector<int32_t>{10, 20, 30, 40, 50, 60}));
  messages->QueueText("");  // empty: nothing
  EXPECT_EQ(editor->RunNumberSelectedMenu(0), 0);
  messages->QueueText("5");
  EXPECT_EQ(editor->RunNumberSelectedMenu(0), 2);
  EXPECT_EQ(messages->Last().text, "Renumbered 2 probes");
  EXPECT_EQ(Numbers(a), (std::vector<int32_t>{15, 25, 30, 40, 50, 60}));
  messages->QueueText("7");
  EXPECT_EQ(editor->RunNumberSelectedMenu(2), 2);
  EXPECT_EQ(Numbers(a), (std::vector<int32_t>{7, 7, 30, 40, 50, 60}));
  // The answer's leading number, rounded to a whole one.
  struct Answer {
    const char* text;
    int32_t index;
    std::vector<int32_t> numbers;
  };
  for (const Answer& c : {Answer{" 5 probes", 0, {12, 12, 30, 40, 50, 60}}, Answer{"12.6", 2, {13, 13, 30, 40, 50, 60}},
                          Answer{"-2.5e0x", 0, {11, 11, 30, 40, 50, 60}}}) {
    messages->QueueText(c.text);
    EXPECT_EQ(editor->RunNumberSelectedMenu(c.index), 2) << c.text;
    EXPECT_EQ(messages->Last().text, "Renumbered 2 probes") << c.text;
    EXPECT_EQ(Numbers(a), c.numbers) << c.text;
  }

  // Three boards numbered 1 .. 6 each: from the last number of the boards before, then 1000 more
  // for each further board.
  boards.push_back(AddBoard("C"));
  auto c = AddSet(boards[2], "MFK|");
  for (int32_t i = 1; i <= 6; ++i) AddPoint(*c, 0, static_cast<float>(i), 2);
  for (size_t k = 0; k < boards.size(); ++k) {
    boards[k]->psSetInstance(static_cast<int32_t>(k + 1));
    for (const auto& set : *boards[k]->Fixtures())  // the alternates too: the highest is over every set
      for (int32_t i = 1; i <= set->TPCount(); ++i) {
        set->SetTPNumber(i, i);
        set->SetTPLocked(i, false);
      }
  }
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(editor->RunNumberPanelMenu(1), 12);
  EXPECT_EQ(messages->Last().text, "Incremented 12 probe numbers.");
  const auto numbersOf = [&](size_t b) { return Numbers(*boards[b]->Fixtures()->Item(std::string_view("MFK|"))); };
  EXPECT_EQ(numbersOf(0), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(numbersOf(1), (std::vector<int32_t>{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(numbersOf(2), (std::vector<int32_t>{13, 14, 15, 16, 17, 18}));
  messages->QueueText("1000");
  EXPECT_EQ(editor->RunNumberPanelMenu(0), 12);
  EXPECT_EQ(numbersOf(1), (std::vector<int32_t>{1007, 1008, 1009, 1010, 1011, 1012}));
  EXPECT_EQ(numbersOf(2), (std::vector<int32_t>{2013, 2014, 2015, 2016, 2017, 2018}));
  messages->QueueText("0");
  EXPECT_EQ(editor->RunNumberPanelMenu(0), 0);  // no offset: nothing
  // A board without sets in the middle of the panel still takes its share of the offset: with
  // instance 3 setless, instance 4 moves by three offsets.
  auto setless = AddBoard("D");
  setless->psSetInstance(3);
  boards[2]->psSetInstance(4);
  messages->QueueText("100");
  EXPECT_EQ(editor->RunNumberPanelMenu(0), 12);
  EXPECT_EQ(numbersOf(1), (std::vector<int32_t>{1107, 1108, 1109, 1110, 1111, 1112}));
  EXPECT_EQ(numbersOf(2), (std::vector<int32_t>{2313, 2314, 2315, 2316, 2317, 2318}));
}

TEST_F(ProbesEditorTest, SelectedProbesReportInMillimetresWithAnUnknownNet) {
  editor->SetCB(boards[0].get());
  EXPECT_TRUE(editor->PrintSelectedProbes("12/18/2026"));
  const std::string head =
      "Quorvex Selected Probes Report, 12/18/2026\r\nCircuit Board: A(1)\r\nUnits: Inches\r\nTab Delimited\r\n\r\n"
      "Number\tName\tNet\tNet Class\tSeries\tLocked\tSide\tX\tY\r\n" +
      std::string(70, '-') + "\r\n";
  EXPECT_EQ(frmGeneralPrint().ReportText(), head);  // nothing selected: the headings alone
  qsb::Fixture& set = *editor->ShownSet();
  set.SetTPPNetID(3, 987654);  // no net of the board has this ID
  gsSelectTestPoint(set, 3, true);
  gsSelectTestPoint(set, 4, true);
  Program().tables.gDisplayUnits = 3;
  MainView().SetUnits(qsb::qviUnits::qvMilliMeters);
  EXPECT_TRUE(editor->PrintSelectedProbes("12/18/2026"));
  Program().tables.gDisplayUnits = 0;
  MainView().SetUnits(qsb::qviUnits::qvInches);
  std::string expected = head;
  expected.replace(expected.find("Inches"), 6, "Millimeters");
  expected += "30\tTP30\t\t\t50 Mil\tNo\tTop\t76.2\t25.4\r\n";
  expected += "40\tTP40\tBS\tAny\t100 Mil\tYes\tBottom\t101.6\t25.4\r\n";
  EXPECT_EQ(frmGeneralPrint().ReportText(), expected);
  // No set shown: no report.
  ProbesEditor none;
  EXPECT_FALSE(none.PrintSelectedProbes("12/18/2026"));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(ProbesEditorTest, ResizeNudgeAndPasteCommandsCheckTheSelectionFirst) {
  editor->SetCB(boards[0].get());
  qsb::Fixture& a = *editor->ShownSet();
  // Resize with nothing selected: said, nothing asked.
  EXPECT_EQ(editor->RunResizeMenu(1), -1);
  EXPECT_EQ(messages->Last().text, "No Probes Selected!");
  // The paste increment takes whole numbers only.
  messages->QueueText("abc");
  editor->RunPasteProbesMenu(3);
  EXPECT_EQ(editor->pasteIncrement, 0);
  messages->QueueText("1000");
  editor->RunPasteProbesMenu(3);
  EXPECT_EQ(editor->pasteIncrement, 1000);

  // Nudge: declined does nothing.
  gsSelectTestPoint(a, 1, true);
  const float x = a.TPX(1);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(editor->RunNudgeMenu(2), -1);
  EXPECT_EQ(a.TPX(1), x);
  // Paste onto the current board: only from one other board's selection.
  qsb::Fixture& b = *gfFindMainFixture(boards[1].get());
  gsSelectTestPoint(b, 2, true);
  EXPECT_EQ(editor->RunPasteProbesToCBMenu(0), 0);
  EXPECT_EQ(messages->Last().text, "Select probes on only one circuit board!");
  gsSelectTestPoint(b, 2, false);
  gsSelectTestPoint(a, 2, true);
  EXPECT_EQ(editor->RunPasteProbesToCBMenu(0), 0);
  EXPECT_EQ(messages->Last().text, "Select a different circuit board from the selected probes!");
}

// Without its window (the Edit menu popped up over the board views) a nudge still follows the main
// view: "Left" on a bottom view flipped left to right is "Right" on the board.
TEST(ProbesEditorNudge, WithoutTheWindowANudgeFollowsAFlippedBottomView) {
  ProbesEditor editor;
  ASSERT_TRUE(editor.hooks.boardNudgeDirection);
  MainView().SetSide(qsb::qviSides::qvBottom);
  MainView().SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFHorizontal);
  EXPECT_EQ(editor.hooks.boardNudgeDirection(2), 3);
  EXPECT_EQ(editor.hooks.boardNudgeDirection(0), 0);
  MainView().SetSide(qsb::qviSides::qvTop);
  MainView().SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFNone);
  EXPECT_EQ(editor.hooks.boardNudgeDirection(2), 2);
}

// The shown set takes the numbering order, the alternates too when they are shown.
TEST_F(ProbesEditorTest, TheShownAlternatesFollowTheNumberingOrder) {
  boards[0]->Fixtures()->Item(std::string_view("ALTF|"))->SetTPNumber(1, 90);  // 90, 80: out of order
  editor->SetCB(boards[0].get());
  editor->OptProbesClick(1);
  ASSERT_EQ(grid.ShownRows().size(), 2u);
  EXPECT_EQ(grid.ShownRows()[0][0], "80");
  EXPECT_EQ(grid.ShownRows()[1][0], "90");
  editor->OptProbesClick(0);
}

// Records the pointer the commands ask of the main window, with what the probes look like then.
class PointerRecordingWindow : public MainWindowServices {
 public:
  void SetWaitCursor(bool wait) override { log.push_back(std::string(wait ? "wait " : "normal ") + state()); }
  std::function<std::string()> state;
  std::vector<std::string> log;
};

// The long edit commands show the hourglass from the user's Yes to the end of the work; a No
// shows none. The offset paste says "No Circuit Board Selected" through the board guard.
TEST_F(ProbesEditorTest, EditCommandsShowTheHourglassWhileTheyWork) {
  for (const auto& b : boards) Bind(b);
  editor->SetCB(boards[0].get());
  qsb::Fixture& a = *editor->ShownSet();
  qsb::Fixture& b = *gfFindMainFixture(boards[1].get());
  SaveTarnwickSetting("ManualModeNudgeFromEdge", "False");  // probes off pads are nudged too
  auto pointer = std::make_shared<PointerRecordingWindow>();
  Program().mainWindow = pointer;
  const auto counts = [&] { return std::to_string(a.TPCount()) + "+" + std::to_string(b.TPCount()); };
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> command;
    std::function<std::string()> state;
    std::vector<std::string> log;  // after a Yes
  };
  const std::vector<Case> cases = {
      {"delete selected", [&] {
         gsSelectTestPoint(a, 2, true);
         gsSelectTestPoint(b, 5, true);
       },
       [&] { editor->RunDeleteProbesMenu(1); }, counts, {"wait 6+6", "normal 5+5"}},
      {"nudge right", [&] { gsSelectTestPoint(a, 1, true); }, [&] { editor->RunNudgeMenu(3); },
       [&] { return a.TPX(1) > 1.0f ? std::string("moved") : std::string("in place"); },
       {"wait in place", "normal moved"}},
      {"delete all", [] {}, [&] { editor->RunDeleteProbesMenu(0); }, counts, {"wait 5+5", "normal 0+0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gsResetAllTestPointSelections();
    c.prepare();
    pointer->state = c.state;
    pointer->log.clear();
    messages->QueueAnswer(platform::MsgBoxResult::No);
    c.command();
    EXPECT_TRUE(pointer->log.empty());
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    c.command();
    EXPECT_EQ(pointer->log, c.log);
  }

  // "To Current CB": board B's selected probe onto board A, all of it under the hourglass.
  AddPoint(b, 170, 9.0f, 1);  // a place board A has free
  gsResetAllTestPointSelections();
  gsSelectTestPoint(b, 1, true);
  pointer->state = counts;
  pointer->log.clear();
  ASSERT_GT(editor->RunPasteProbesToCBMenu(0), 0);
  EXPECT_EQ(pointer->log, (std::vector<std::string>{"wait 0+1", "normal 1+1"}));

  // No board current: the offset paste stops at the board guard.
  messages->ClearShown();
  EXPECT_EQ(editor->RunPasteOffsetMenu(0), 0);
  EXPECT_EQ(messages->Last().text, "No Circuit Board Selected");
  EXPECT_EQ(messages->Last().title, "Edit Circuit Board");
}

// A paste onto the current board and the undo of a paste change which nets carry probes: the
// board data tree's net node takes its completion colour again after each.
// "Delete all" on the fixture: the boards' probes trees show the counts after the deletion.
TEST_F(ProbesEditorTest, DeleteAllRefreshesTheProbesTreeCounts) {
  auto my = Bind(boards[0]);
  boards[0]->Fixtures()->SetCurrent(gfFindMainFixture(boards[0].get()));  // the tree counts the current set
  auto data = std::make_shared<platform::TreeView>();
  Program().window.tvProject[trees::kCircuitBoard] = data;
  data->Add("", platform::TreeRelation::Child, {.key = "CBD|", .text = "Boards"});
  ASSERT_TRUE(my->AddCBToProbesTree(nullptr, *boards[0], *data, *data->Find("CBD|")));
  const std::string probes = "CBD|CB|" + boards[0]->Key() + "|POS|";
  ASSERT_EQ(data->Find(probes)->Text(), "Probes: 6");
  ASSERT_EQ(data->Find(probes + "TPT|")->Text(), "Top: 3");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor->RunDeleteProbesMenu(0);
  ASSERT_EQ(messages->Last().text, "Delete all the Probes on the fixture?");
  ASSERT_EQ(gfFindMainFixture(boards[0].get())->TPCount(), 0);
  EXPECT_EQ(data->Find(probes)->Text(), "Probes: 0");
  EXPECT_EQ(data->Find(probes + "TPT|")->Text(), "Top: 0");
}

TEST_F(ProbesEditorTest, PasteAndUndoPasteRecolourTheProjectTrees) {
  for (const auto& b : boards) Bind(b);
  auto data = std::make_shared<platform::TreeView>();
  Program().window.tvProject[trees::kCircuitBoard] = data;
  const auto gnd = boards[0]->Nets()->Item(1);
  const std::string boardKey = "CB|" + boards[0]->Key() + "|";
  const std::string netKey = boardKey + "NT|" + std::to_string(gnd->ID()) + "|";
  constexpr int32_t kStale = 0x123456;
  data->Add("", platform::TreeRelation::Child, {.key = boardKey, .text = "A", .tag = "CB|"});
  data->Add(boardKey, platform::TreeRelation::Child, {.key = netKey, .text = "GND", .tag = "NT|", .color = kStale});
  const auto colour = [&] { return gfGetCompletionColor(gfGetNetCompletionStatus(gnd.get()), true); };

  // "To Current CB": board B's selected probe pasted onto board A.
  qsb::Fixture& b = *gfFindMainFixture(boards[1].get());
  b.SetTPX(1, 9.0f);  // a place board A has free
  gsSelectTestPoint(b, 1, true);
  ASSERT_GT(editor->RunPasteProbesToCBMenu(0), 0);
  EXPECT_NE(colour(), kStale);
  EXPECT_EQ(data->Find(netKey)->Color(), colour());

  // "Undo Paste" takes it off again.
  data->SetColor(netKey, kStale);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor->RunPasteProbesMenu(1);
  ASSERT_EQ(messages->Last().text, "Deleted 1 probes.");
  EXPECT_EQ(data->Find(netKey)->Color(), colour());
}

}  // namespace
}  // namespace qx::test
