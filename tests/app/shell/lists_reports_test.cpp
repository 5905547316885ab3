// List view helpers, plate captions, pads by name, the report window and the format prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/format_prompt.h"
#include "app/base/general_report.h"
#include "app/base/list_view_helpers.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/core/library_state.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/list_view.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/shell/one_board_fixture.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx {
namespace {

using platform::ListView;

// Builds the list under test: five items keyed k1 to k5 in that order, each with three sub-items
// however many columns are asked for, and with check boxes on so that items can be ticked.
ListView MakeList(int columns, int32_t width) {
  ListView list;
  std::vector<platform::ListColumn> cols(static_cast<size_t>(columns));
  list.SetColumns(cols);
  list.SetWidth(width);
  list.SetCheckBoxes(true);
  for (int i = 1; i <= 5; ++i)
    list.Add(
        {.key = "k" + std::to_string(i), .text = "item" + std::to_string(i), .subItems = {"a", "b", "c"}});
  return list;
}

std::vector<int32_t> Widths(const ListView& list) {
  std::vector<int32_t> out;
  for (const auto& c : list.Columns()) out.push_back(c.width);
  return out;
}

TEST(ListViewHelpersTest, ColumnsSizedAsSharesOfTheWidth) {
  struct Case {
    int columns;
    void (*size)(ListView&);
    std::vector<int32_t> widths;
  };
  // With a width of 1000 a share reads off directly: 45 percent gives 450, 15 percent gives 150.
  // Lists with fewer columns than the helper has shares, down to none, must be handled without
  // touching a column that is not there.
  for (const Case& c : std::vector<Case>{{4, gsSizeListViewColumns4, {450, 150, 150, 150}},
                                         {2, gsSizeListViewColumns3, {500, 200}},  // no third column
                                         {3, gsSizeListViewColumns2, {700, 200, 100}},
                                         {0, gsSizeListViewColumns4, {}}}) {
    ListView list = MakeList(c.columns, 1000);
    c.size(list);
    EXPECT_EQ(Widths(list), c.widths);
  }
  ListView five = MakeList(5, 1000);
  gsSetListViewColumnPercents5(five, 40, 15, 15, 15, 10);
  EXPECT_EQ(Widths(five), (std::vector<int32_t>{400, 150, 150, 150, 100}));
  // Four shares on a five-column list leave the fifth column alone: it keeps the 100 that the call
  // before gave it.
  gsSetListViewColumnPercents4(five, 10, 20, 30, 40);
  EXPECT_EQ(Widths(five), (std::vector<int32_t>{100, 200, 300, 400, 100}));
}

// The steps build on one another: the ticks set at the start are what the later select and uncheck
// calls act on, so their order matters.
TEST(ListViewHelpersTest, CheckedSelectedAndBlankedItems) {
  ListView list = MakeList(3, 1000);
  EXPECT_EQ(gfGetCheckedListItem(&list), nullptr);
  EXPECT_EQ(gfGetCheckedListItem(nullptr), nullptr);
  list.SetChecked("k2", true);
  list.SetChecked("k4", true);
  ASSERT_NE(gfGetCheckedListItem(&list), nullptr);
  // k2 and k4 are both ticked, and the earlier of the two is handed back.
  EXPECT_EQ(gfGetCheckedListItem(&list)->key, "k2");

  // Multi-select allows several selected items at once, so k1 would show up in SelectedKeys if the
  // helper did not drop it.
  list.SetMultiSelect(true);
  list.SetSelected("k1", true);
  gsSelectOnlyListItem(list, "k4");
  // Selecting one item also settles the ticks: k4 keeps its own, while k2, ticked above, loses it.
  EXPECT_TRUE(list.Find("k4")->checked);
  EXPECT_EQ(list.SelectedKeys(), std::vector<std::string>{"k4"});
  EXPECT_FALSE(list.Find("k2")->checked);

  // Blanks the sub-item columns but not the item's own text; a null list, passed below, has to be
  // accepted as well.
  gsClearListViewSubItems(&list);
  EXPECT_EQ(list.Find("k3")->text, "item3");
  EXPECT_EQ(list.Find("k3")->Column(1), "");
  EXPECT_EQ(list.Find("k3")->Column(2), "");
  gsClearListViewSubItems(nullptr);

  // k4 is still ticked here, so the call has something to clear.
  gsUncheckAllListItems(list);
  EXPECT_EQ(gfGetCheckedListItem(&list), nullptr);
}

class BoardHelpersTest : public test::OneBoardTest {};

// Checks how a caption is put together from the plate's name, its type and, when more than the
// name is asked for, its size.
TEST_F(BoardHelpersTest, PlateCaptionsByNameTypeAndSize) {
  using qsb::qviPlateType;
  struct Case {
    qviPlateType type;
    std::string name;
    bool nameOnly;
    std::string caption;
  };
  // A press plate without a name falls back on a caption for its type. With the size asked for,
  // the probe plate gets width by height, the intermediate plate also its X and Y, and the flex
  // plate no size at all.
  const std::vector<Case> cases = {
      {qviPlateType::qvPLPress, "", true, "Press Plate"},
      {qviPlateType::qvPLPress, "Top Plate", true, "Top Plate"},
      {qviPlateType::qvPLZeroFlex, "", true, ""},
      {qviPlateType::qvPLOther, "", true, "Custom Plate"},
      {qviPlateType::qvPLProbe, "", false, "Probe Plate (10.5 X 8.)"},
      {qviPlateType::qvPLIntermediate, "Mid", false, "Mid (X 1., Y -2., W 10.5, H 8.)"},
      {qviPlateType::qvPLZeroFlex, "Flex", false, "Flex"},
  };
  for (const auto& c : cases) {
    qsb::Plate plate;
    plate.SetPlateType(c.type);
    plate.SetName(c.name);
    auto& outline = plate.Outline();
    // The rectangle runs from (1, -2) to (11.5, 6), so the width is 11.5 - 1 = 10.5 and the height
    // 6 - (-2) = 8, which the captions print as "8." with its point.
    outline.VertexAdd(1, qsb::qviPolyGonElementType::qvPGDStartAt, 1, -2);
    outline.VertexAdd(2, qsb::qviPolyGonElementType::qvPGDLINETO, 11.5f, -2);
    outline.VertexAdd(3, qsb::qviPolyGonElementType::qvPGDLINETO, 11.5f, 6);
    outline.VertexAdd(4, qsb::qviPolyGonElementType::qvPGDLINETO, 1, 6);
    // Called after the last vertex, so that the extents take in the whole outline.
    plate.psUpdatePlateExtents();
    // The caption function takes the flag by reference and leaves it true even when it went in
    // false, so each case passes a copy.
    bool nameOnly = c.nameOnly;
    EXPECT_EQ(gfGetPlateCaption(&plate, nameOnly), c.caption);
    EXPECT_TRUE(nameOnly);
  }
  bool flag = false;
  EXPECT_EQ(gfGetPlateCaption(nullptr, flag), "None");
}

TEST_F(BoardHelpersTest, PadsFoundByNameOnTheSidesTraceLayer) {
  // The key is handed over by address, so it needs a variable, which is reused for the second
  // layer.
  std::string key = "TraceTop";
  auto top = board->Layers()->Add("TraceTop", qsb::qviLayerTypes::qvLTTrace, "Top", &key);
  key = "TraceBottom";
  auto bottom = board->Layers()->Add("TraceBottom", qsb::qviLayerTypes::qvLTTrace, "Bottom", &key);
  for (float x : {1.0f, 2.0f})
    top->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, 3, 0.05f, 0.05f, 0, 0, 0,
                 qsb::qviAccessType::qvATAccessible, "");
  // Of the two pads on the top layer just the one at (2, 3) gets a name, so a search that returned
  // the wrong pad would show in the index and the coordinates.
  top->SetPadName(top->FindPad(2, 3), "U12-1");
  bottom->AddPad1(qsb::qviShapesTypes::qvSTCircle, 5, 6, 0.05f, 0.05f, 0, 0, 0,
                  qsb::qviAccessType::qvATAccessible, "");
  bottom->SetPadName(bottom->FindPad(5, 6), "J1-2");

  std::shared_ptr<qsb::Layer> layer;
  // Neither value is a coordinate of a pad here, so a write by the search can be told from none.
  float x = -1, y = -1;
  // The name is matched without regard to case, and the empty layer pointer is filled with the
  // trace layer of side 1, the top one.
  const int32_t found = gfFindPadByName(board.get(), "u12-1", 1, layer, x, y);
  EXPECT_EQ(found, top->FindPad(2, 3));
  EXPECT_EQ(layer, top);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(y, 3);

  // The side counts only while no layer is given, so the pointer is emptied before the side is to
  // be used again.
  layer.reset();
  x = -1;
  EXPECT_EQ(gfFindPadByName(board.get(), "J1-2", 1, layer, x, y), 0);
  EXPECT_EQ(layer, top);  // the side's layer stays handed back
  EXPECT_FLOAT_EQ(x, -1);
  EXPECT_EQ(gfFindPadByName(board.get(), "J1-2", 1, layer, x, y), 0);  // layer given: side unused
  // The layer given wins over side 1: the pad is found on the bottom layer.
  layer = bottom;
  EXPECT_EQ(gfFindPadByName(board.get(), "j1-2", 1, layer, x, y), bottom->FindPad(5, 6));
  layer.reset();
  // Side 3 yields no layer, so the result is 0 and the pointer stays empty.
  EXPECT_EQ(gfFindPadByName(board.get(), "J1-2", 3, layer, x, y), 0);
  EXPECT_FALSE(layer);
}

// --- the report window and the format prompt ---

class ReportTest : public test::ShellTest {};

// The texts of the last document a printer sent, all pages.
std::vector<std::string> PrintedTexts(const platform::RecordingPrinter& printer) {
  std::vector<std::string> out;
  // Calling back() on an empty vector is undefined, so a printer that has sent nothing returns
  // early with no texts.
  if (printer.Documents().empty()) return out;
  for (const auto& page : printer.Documents().back().pages)
    for (const auto& call : page)
      if (call.kind == platform::DrawKind::Text) out.push_back(call.text);
  return out;
}

TEST_F(ReportTest, LinesShownAndReplaced) {
  GeneralReportWindow& window = frmGeneralPrint();
  // Each call hands back the same window, so its text carries over from one use to the next until
  // NewReport empties it.
  EXPECT_EQ(&window, &frmGeneralPrint());
  EXPECT_EQ(window.FileExtension(), "rpt");
  EXPECT_EQ(window.SaveFilePrompt(), "Save Quorvex Report");
  window.NewReport();
  for (const char* line : {"one", "two", "three"}) window.AddReportLine(line);
  // Added lines gather in the report text; the text box does not change until ShowReport is
  // called.
  EXPECT_EQ(window.TextBox().Text(), "");
  window.ShowReport("");
  EXPECT_EQ(window.TextBox().Text(), "one\r\ntwo\r\nthree\r\n");
  window.ShowReport("other\r\n");
  window.AddReportLine("more");
  // The line added after the show is in the report text but not yet in the box, so the two differ
  // here.
  EXPECT_EQ(window.ReportText(), "other\r\nmore\r\n");
  EXPECT_EQ(window.TextBox().Text(), "other\r\n");
  window.NewReport();
  EXPECT_EQ(window.ReportText(), "");
}

TEST_F(ReportTest, SaveAsksBeforeReplacingAndTakesTheProjectFolder) {
  GeneralReportWindow& window = frmGeneralPrint();
  window.ShowReport("a\r\nb\r\n");
  const std::string target = WriteFile("reports/x.rpt", "old");

  // Scripted answers are used up in the order they are queued; this click needs one, the later
  // ones need a path for the dialog and then an answer to the replace question.
  messages->QueueCancel();  // the save dialog
  window.cmdPrint_Click(0);
  EXPECT_EQ(window.DefaultDir(), "");  // no project open

  CurrentSession().SetProjectPath((dir / "reports" / "job.qvx").string());
  messages->QueueText(target);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.cmdPrint_Click(0);
  EXPECT_EQ(window.DefaultDir(), (dir / "reports").string());
  EXPECT_EQ(messages->Last().text, target + " already exists! Do you want to replace it?");
  // The window asks; the save dialog before it does not ask as well.
  ASSERT_GE(messages->Shown().size(), 2u);
  const platform::ShownPrompt& dialog = messages->Shown()[messages->Shown().size() - 2];
  EXPECT_EQ(dialog.kind, platform::PromptKind::SaveFile);
  EXPECT_FALSE(dialog.asksBeforeReplacing);
  EXPECT_EQ(ReadFile(target), "old");
  // The title follows the name chosen in the dialog, even though the answer No left the file
  // unwritten.
  EXPECT_EQ(window.ReportTitle(), "x.rpt");

  // The project now lies in another folder, yet the window's default folder must not follow it.
  CurrentSession().SetProjectPath((dir / "elsewhere" / "job.qvx").string());
  messages->QueueText(target);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.cmdPrint_Click(0);
  EXPECT_EQ(ReadFile(target), "a\r\nb\r\n");
  EXPECT_EQ(window.DefaultDir(), (dir / "reports").string());  // kept for the next click
}

TEST_F(ReportTest, PrintsTheSelectionOrEverythingOnTheChosenPrinter) {
  GeneralReportWindow& window = frmGeneralPrint();
  MemoryReportTextBox box;
  window.SetTextBox(&box);
  window.ShowReport("line 1\r\nline 2\r\n");

  EXPECT_FALSE(window.ShowPrinter(false));
  EXPECT_EQ(messages->Last().text, "No Printers installed!  Install a printer using Windows Print Control.");

  auto printers = std::make_shared<platform::FixedPrinterList>();
  auto first = std::make_shared<platform::RecordingPrinter>();
  first->SetDeviceName("First");
  auto second = std::make_shared<platform::RecordingPrinter>();
  second->SetDeviceName("Second");
  printers->Add(first);
  printers->Add(second);
  platform::Services().printers = printers;
  auto prompt = std::make_shared<ConfirmingPrinterPrompt>();
  window.SetPrinterPrompt(prompt);

  prompt->choose = "Second";
  window.cmdPrint_Click(1);
  // The prompt opens on the first printer of the list; confirming with another name makes that one
  // current and sends the job there.
  EXPECT_EQ(prompt->lastPrimed, "First");
  EXPECT_EQ(prompt->lastFlags, 268);
  EXPECT_EQ(printers->Current(), second.get());
  EXPECT_EQ(PrintedTexts(*second), (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_TRUE(PrintedTexts(*first).empty());

  box.Select("line 2");
  // With no name chosen the job goes to First, although Second was made current by the print
  // before.
  prompt->choose.clear();
  ASSERT_TRUE(window.ShowPrinter(true));
  EXPECT_EQ(prompt->lastFlags, 262508);
  EXPECT_EQ(PrintedTexts(*first), std::vector<std::string>{"line 2"});

  prompt->cancel = true;
  // The count is taken before the cancelled call, so that any message it showed would be noticed.
  const size_t shown = messages->Shown().size();
  EXPECT_FALSE(window.ShowPrinter(false));
  EXPECT_EQ(messages->Shown().size(), shown);  // a cancel says nothing
  // The window outlives this test and holds a plain pointer to the local box, so the box must be
  // detached before it goes out of scope. The window's own box then shows the report text.
  window.SetTextBox(nullptr);
  EXPECT_EQ(window.TextBox().Text(), "line 1\r\nline 2\r\n");
}

// "&Print" on a narrow page: a line wider than the page goes on over the next printed lines, and
// tab-delimited fields reach the paper at their tab stops.
TEST_F(ReportTest, PrintKeepsWideLinesWholeAndTabsAtTheirStops) {
  GeneralReportWindow& window = frmGeneralPrint();
  std::string wide;
  // Joins F0 to F39 with commas into 150 characters without a space, so the line cannot be broken
  // between words.
  for (int i = 0; i < 40; ++i) wide += "F" + std::to_string(i) + ",";
  window.ShowReport(wide + "\r\nR1\t10K\tTop\r\n");
  auto printers = std::make_shared<platform::FixedPrinterList>();
  auto narrow = std::make_shared<platform::RecordingPrinter>(3.5, 11.0);
  printers->Add(narrow);
  platform::Services().printers = printers;
  window.SetPrinterPrompt(std::make_shared<ConfirmingPrinterPrompt>());
  window.cmdPrint_Click(1);
  const std::vector<std::string> printed = PrintedTexts(*narrow);
  ASSERT_GE(printed.size(), 3u);
  std::string joined;
  // Every printed text but the last is a piece of the wide line; joined again they must give it
  // back with nothing lost or added at the breaks.
  for (size_t i = 0; i + 1 < printed.size(); ++i) joined += printed[i];
  EXPECT_EQ(joined, wide);
  // Tab stops lie eight columns apart: "R1" is filled up with six spaces and "10K" with five, so
  // "Top" starts after sixteen characters.
  EXPECT_EQ(printed.back(), "R1      10K     Top");
}

TEST_F(ReportTest, FormatPromptStoresOnOkAndEnterOnly) {
  struct Case {
    // Formats count from one and options from zero, so format 3 shows option 2. The values 0 and 7
    // match no option and show the first.
    int32_t before;
    int32_t shown;   // option selected at load
    int32_t choose;  // -1 keeps the shown option
    int32_t key;     // 0 the OK button, 1 the Cancel button, else a key code
    int32_t after;
    // Stays empty where the prompt must not write the setting.
    std::string setting;
  };
  const std::vector<Case> cases = {
      {0, 0, -1, 0, 1, "1"}, {0, 0, 2, 13, 3, "3"},  {3, 2, 1, 27, 3, ""},
      {2, 1, 0, 1, 2, ""},   {7, 0, -1, 13, 1, "1"},
  };
  for (const auto& c : cases) {
    // Removes what the case before stored, so that an empty value later proves that nothing was
    // written.
    settings->DeleteSetting(Program().settingsApp, "Settings", "FormatPrompt");
    Program().reportFormat = c.before;
    FormatPrompt prompt;
    prompt.Form_Load();
    EXPECT_EQ(prompt.SelectedOption(), c.shown);
    if (c.choose >= 0) prompt.SetSelectedOption(c.choose);
    // A key other than Enter (13) or Escape (27) must leave the prompt open.
    prompt.Form_KeyDown(65);
    EXPECT_FALSE(prompt.Unloaded());
    if (c.key == 0)
      prompt.cmdOK_Click();
    else if (c.key == 1)
      prompt.cmdCancel_Click();
    else
      prompt.Form_KeyDown(c.key);
    EXPECT_TRUE(prompt.Unloaded());
    // In the third case option 1 is picked and Escape pressed, so format 3 stays. In the last one
    // Enter on the untouched prompt replaces 7 with 1.
    EXPECT_EQ(gfReportFormat(), c.after);
    EXPECT_EQ(GetTarnwickSetting("FormatPrompt", ""), c.setting);
  }
}

}  // namespace
}  // namespace qx
