// The net class table: its file, its editing commands, and classes set from it on two boards with
// the critical-pin checks.
#include <gtest/gtest.h>

#include "app/model/mod_nets.h"
#include "app/model/net_class_from_table.h"
#include "app/model/net_class_table.h"
#include "app/model/net_class_window.h"
#include "app/base/general_report.h"
#include "app/base/program_settings.h"
#include "tests/app/model/net_class_fixture.h"

namespace qx::test {
namespace {

using qsb::qviGCNetClass;

std::vector<std::string> RowTexts(const NetClassTable& t) {
  std::vector<std::string> out;
  for (const auto& r : t.Rows())
    out.push_back(r.cells[0] + "|" + r.cells[1] + "|" + r.cells[2] + "|" + r.cells[3]);
  return out;
}

TEST(NetClassWords, AcceptedSpellingsOnly) {
  struct Case {
    const char* word;
    int32_t code;
  } cases[] = {{"None", 0},   {"SIGNAL", 1},    {"Clk", 2},    {"CLK", 2},
               {"clock", -1}, {"FIXED", 3},     {"Gnd", 4},    {"GND", -1},
               {"GROUND", 4}, {"UNUSED", 5},    {"BSCAN", 6},  {"TAP", 6},
               {"Tap", -1},   {"Critical", 7},  {"Int NC", 8}, {"True No Connect", 8},
               {"", -1},      {"Critical ", -1}};
  for (const auto& c : cases) EXPECT_EQ(pfNetClassFromWord(c.word), c.code) << '"' << c.word << '"';
}

TEST_F(NetClassTest, TableFileReadSaveAndReload) {
  NetClassTable t;
  t.psInitTableGrid();
  t.SetDefaultClass("Critical");
  const std::string path =
      WriteFile("table.txt",
                "N1\tU1\t5\r\n"                        // three fields
                "\tU2\t3\tGnd\r\n"                     // a leading tab
                "\r\n"                                 // empty
                "  N4 \t U4 \t 7 \t Clock \tmore\r\n"  // spaces go, further fields ignored
                "N5\tU5\t1\t\r\n"                      // empty class
                "N6\tU6\t2\tGND");                     // not a class, kept as typed
  ASSERT_EQ(t.pfReadTableFile(path), 1);
  t.psFillTable(t.Lines());
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"N1|U1|5|Critical", "|U2|3|Gnd", "|||", "N4|U4|7|Clock",
                                                   "N5|U5|1|Critical", "N6|U6|2|GND"}));
  EXPECT_EQ(GetTarnwickSetting("NetClassTable", ""), path);
  EXPECT_FALSE(t.Changed());
  EXPECT_EQ(t.Grid().RowCount(), 6);
  EXPECT_EQ(t.Grid().Columns()[1].caption, "Net");
  EXPECT_EQ(t.Grid().Columns()[4].caption, "Class");

  // Saved without a question to the loaded file: every line ends with a tab, the blank row too.
  t.SetChanged(true);
  ASSERT_EQ(t.pfSaveTable(false, false), 1);
  EXPECT_EQ(ReadFile(path),
            "N1\tU1\t5\tCritical\t\r\n\tU2\t3\tGnd\t\r\n\t\t\t\t\r\nN4\tU4\t7\tClock\t\r\n"
            "N5\tU5\t1\tCritical\t\r\nN6\tU6\t2\tGND\t\r\n");
  EXPECT_FALSE(t.Changed());
  t.SetDefaultClass("Fixed");
  ASSERT_EQ(t.pfReadTableFile(path), 1);
  t.psFillTable(t.Lines());
  EXPECT_EQ(RowTexts(t)[2], "|||Fixed");  // the blank row's empty class takes the default
  EXPECT_EQ(RowTexts(t)[1], "|U2|3|Gnd");

  // An empty file gives one blank row; a missing one leaves the table as it was.
  ASSERT_EQ(t.pfReadTableFile(WriteFile("empty.txt", "")), 1);
  t.psFillTable(t.Lines());
  EXPECT_EQ(RowTexts(t), std::vector<std::string>{"|||"});
  EXPECT_EQ(t.pfReadTableFile((dir / "missing.txt").string()), 0);
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u);
  EXPECT_EQ(RowTexts(t), std::vector<std::string>{"|||"});
}

TEST_F(NetClassTest, TableSaveDialogQuestionAndErrors) {
  NetClassTable t;
  t.psInitTableGrid();
  t.psNewTable();
  t.psAddTableEntry("N2", NetClassTable::kNet);
  ASSERT_TRUE(t.Changed());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(t.pfSaveTable(false, true), 7);
  EXPECT_EQ(messages->Last().text, "The Net Class Table has changed! Save Changes?");
  EXPECT_EQ(messages->Last().title, "Save Table");
  messages->QueueCancel();
  EXPECT_EQ(t.pfSaveTable(false, false), 2);  // a new table asks for a name
  EXPECT_EQ(messages->Last().title, "Save Net Class Table To File");

  // A folder in the way: the error is reported and the table stays changed.
  std::filesystem::create_directories(dir / "taken.txt");
  messages->QueueText((dir / "taken.txt").string());
  EXPECT_EQ(t.pfSaveTable(true, false), 0);
  EXPECT_EQ(messages->Last().text.rfind("Error saving file: " + (dir / "taken.txt").string() + ", ", 0), 0u);
  EXPECT_TRUE(t.Changed());

  const std::string path = (dir / "mine.txt").string();
  messages->QueueText(path);
  EXPECT_EQ(t.pfSaveTable(true, false), 1);
  EXPECT_EQ(ReadFile(path), "\t\t\tCritical\t\r\nN2\t\t\tCritical\t\r\n");
  EXPECT_TRUE(t.TableFile().empty());  // saving does not make it the table's file
  EXPECT_EQ(GetTarnwickSetting("NetClassTable", ""), path);
  t.SetChanged(true);
  messages->QueueCancel();
  t.pfSaveTable(false, false);
  EXPECT_EQ(messages->Last().text, "mine");  // the remembered name up to its first "."
}

TEST_F(NetClassTest, NewAndLoadTableAskAboutAChangedTable) {
  NetClassTable t;
  t.psInitTableGrid();
  t.psNewTable();
  t.psAddTableEntry("N1", NetClassTable::kNet);
  messages->QueueCancel();
  t.NewTableCommand();
  EXPECT_EQ(t.RowCountTable(), 2);  // Cancel keeps the table
  const std::string path = WriteFile("load.prn", "A\tU1\t1\tClock\r\n");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  messages->QueueText(path);
  t.LoadTableCommand();
  EXPECT_EQ(messages->Last().title, "Load Table");
  EXPECT_EQ(RowTexts(t), std::vector<std::string>{"A|U1|1|Clock"});
  EXPECT_EQ(t.TableFile(), path);
  t.NewTableCommand();  // unchanged: no question
  EXPECT_EQ(messages->Last().title, "Load Table");
  EXPECT_EQ(RowTexts(t), std::vector<std::string>{"|||Critical"});
  EXPECT_TRUE(t.TableFile().empty());
}

TEST_F(NetClassTest, TableDeleteRowsAndColumnCommands) {
  NetClassTable t;
  t.psInitTableGrid();
  t.psFillTable({"R1\tA", "R2\tB", "R3\tC", "R4\tD", "R5\tE", "R6\tF"});
  t.Select(2, 1, 4, 2);
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  t.psDeleteSelectedRows();
  EXPECT_EQ(messages->Last().text, "About to delete 3 rows. Continue?");
  EXPECT_EQ(t.RowCountTable(), 6);
  t.Select(2, 1, 4, 1);
  messages->QueueAnswer(platform::MsgBoxResult::OK);
  t.psDeleteSelectedRows();
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"R1|A||Critical", "R5|E||Critical", "R6|F||Critical"}));
  EXPECT_TRUE(t.Changed());
  t.psDeleteSelectedRows();  // the refill left nothing selected
  EXPECT_EQ(messages->Last().text, "No Table entry selected!");

  struct Case {
    int32_t left, right;
    const char* message;
  } refusals[] = {{4, 4, "Class Column not available!"},
                  {1, 2, "More than one column is selected!"},
                  {0, 0, "No Column Selected!"}};
  for (const auto& c : refusals) {
    t.Select(1, c.left, 1, c.right);
    messages->ClearShown();
    t.FillColumnCommand();
    ASSERT_FALSE(messages->Shown().empty()) << c.message;
    EXPECT_EQ(messages->Last().text, c.message);
    EXPECT_EQ(messages->Shown().size(), 1u);  // no input box after a refusal
  }
  EXPECT_EQ(RowTexts(t)[0], "R1|A||Critical");

  t.Select(1, 1, 1, 1);
  t.CopyColumnCommand();
  t.Select(1, 3, 1, 3);
  t.PasteColumnCommand();
  messages->QueueText("P");
  t.Select(2, 2, 2, 2);
  t.FillColumnCommand();
  EXPECT_EQ(messages->Last().text, "Enter the column text.");
  EXPECT_EQ(messages->Last().title, "Fill Column");
  EXPECT_EQ(RowTexts(t),
            (std::vector<std::string>{"R1|P|R1|Critical", "R5|P|R5|Critical", "R6|P|R6|Critical"}));
  t.Select(1, 1, 1, 1);
  t.ClearColumnCommand();
  EXPECT_EQ(RowTexts(t)[2], "|P|R6|Critical");

  // Class words by the class command: the current row, or every row while "Set All" is checked.
  t.SetCurrent(2, 1);
  t.SetNetClassCommand("Clock");
  EXPECT_EQ(t.Cell(2, 4), "Clock");
  EXPECT_EQ(t.Cell(1, 4), "Critical");
  t.SetAllCommand();
  t.SetNetClassCommand("Fixed");
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"|P|R1|Fixed", "|P|R5|Fixed", "|P|R6|Fixed"}));
  t.psFillTable({});
  t.SetAllCommand();
  t.SetNetClassCommand("Fixed");
  EXPECT_EQ(messages->Last().text, "No Net Selected!");

  // In-cell editing: a typed character starts the text, a space keeps the cell's text.
  t.psFillTable({"N1\tU1\t1\tClock"});
  t.SetCurrent(1, 2);
  t.psBeginCellEdit('X');
  EXPECT_EQ(t.EditText(), "X");
  t.SetEditText("U9");
  t.psCommitCellEdit();
  EXPECT_EQ(t.Cell(1, 2), "U9");
  t.psBeginCellEdit(32);
  EXPECT_EQ(t.EditText(), "U9");
  t.SetCurrent(1, 4);
  t.psCancelCellEdit();
  t.psBeginCellEdit('A');
  EXPECT_FALSE(t.EditVisible());
  EXPECT_EQ(t.PopupRequests().back(), "Set Net Class");
  // Leaving the cell commits into the cell the edit began on, not the one the grid moved to.
  t.SetCurrent(1, NetClassTable::kNet);
  t.psBeginCellEdit('Q');
  t.SetCurrent(1, NetClassTable::kPin);
  t.psCommitCellEdit();
  EXPECT_EQ(t.Cell(1, NetClassTable::kNet), "Q");
  EXPECT_EQ(t.Cell(1, NetClassTable::kPin), "1");

  // The grid's own editing: Net, Part and Pin take text, Class does not.
  t.SetChanged(false);
  EXPECT_TRUE(t.Grid().UserEdit(0, NetClassTable::kPin, "7"));
  EXPECT_EQ(t.Cell(1, NetClassTable::kPin), "7");
  EXPECT_TRUE(t.Changed());
  EXPECT_FALSE(t.Grid().UserEdit(0, NetClassTable::kClass, "Fixed"));
  EXPECT_EQ(t.Cell(1, NetClassTable::kClass), "Clock");
}

class NetClassFromTable : public NetClassTest {
 protected:
  // Nets of U1's pins 1 to 7, then pin "8" on DATA and pin "2_3" on CLKA.
  std::shared_ptr<qsb::CircuitBoard> Board(const std::string& name) {
    auto b = AddBoard(name, {"GNDA", "P5", "DATA", "N1 X", "N1", "N1X", "CLKA"});
    auto u1 = b->Parts()->LookUp("U1");
    u1->PinAdd1("8", 8, 0, qsb::qviSides::qvTop, b->Nets()->LookUp("DATA")->ID(), {}, {});
    u1->PinAdd1("2_3", 9, 0, qsb::qviSides::qvTop, b->Nets()->LookUp("CLKA")->ID(), {}, {});
    return b;
  }
};

TEST_F(NetClassFromTable, TwoBoardsFixedAndGroundFirstConflictsDuplicatesAndSummary) {
  auto a = Board("A");
  auto b = Board("B");
  MakeCurrent();
  frmNetClass w;
  w.Form_Load();
  NetClassTable& t = w.Table();
  t.psFillTable({"\tU1\t1\tCritical",     // 1 critical pin on a net the table makes Ground
                 "GNDA\t\t\tGnd",         // 2
                 "P5\t\t\tFIXED",         // 3
                 "P5\t\t\tGround",        // 4 already Fixed
                 "U1.3\t\t\tCritical",    // 5 part U1, pin 3
                 "\tU1\t8\tCritical",     // 6 a second critical pin on DATA
                 "U1-2_3\t\t\tClock",     // 7 split at "-" only
                 "\tU1\t4\tCritical",     // 8 N1 X
                 "\tU1\t5\tCritical",     // 9 N1: "N1 X" begins with its name and a space
                 "\tU1\t6\tCritical",     // 10 N1X: begins with N1
                 "NOSUCH\t\t\tCritical",  // 11
                 "X\t\t\tGND",            // 12 not a class
                 "DATA\t\t\tSignal"});    // 13 already Critical
  Program().flags.gbDataChanged = false;
  w.mnuSet_Click(3);

  const std::string expected =
      "Set the class on 14 nets - Clock: 2, Fixed: 2, Ground: 2, Critical: 8. NOTE: 2 Critical Pins "
      "connected to Fixed "
      "or Ground were found (highlight in red)!2 duplicate Critical Pins To Critical Pins were found!";
  EXPECT_EQ(messages->Last().text, expected);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  for (const auto& board : {a, b}) {
    EXPECT_EQ(ClassOf(board, "GNDA"), qviGCNetClass::qvNCGround);
    EXPECT_EQ(ClassOf(board, "P5"), qviGCNetClass::qvNCFixed);
    EXPECT_EQ(ClassOf(board, "DATA"), qviGCNetClass::qvNCCritical);
    EXPECT_EQ(ClassOf(board, "CLKA"), qviGCNetClass::qvNCClk);
    EXPECT_EQ(board->Nets()->LookUpID(board->Parts()->LookUp("U1")->PinNetID(4))->Class(),
              qviGCNetClass::qvNCCritical);
    EXPECT_EQ(board->Nets()->LookUpID(board->Parts()->LookUp("U1")->PinNetID(5))->Class(),
              qviGCNetClass::qvNCCritical);
  }
  const NetClassTableRun& run = w.Findings();
  EXPECT_EQ(run.conflicts, (std::vector<std::string>{"GNDA\tU1\t1\tCritical", "GNDA\tU1\t1\tCritical"}));
  EXPECT_EQ(run.duplicates, (std::vector<std::string>{"DATA U1-3, U1-8", "DATA U1-3, U1-8"}));
  const int32_t blue = kTableRowSetColor, red = kTableRowConflictColor, black = kTableRowBlackColor,
                none = platform::kDefaultTextColor;
  const std::vector<int32_t> colours = {red,  blue, blue, black, blue, black, blue,
                                        blue, blue, blue, black, none, black};
  for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(t.Rows()[i].color, colours[i]) << "row " << i + 1;

  // The class nodes show the new counts; the findings can be printed.
  const platform::TreeNode* critical = w.Tree().Find("CB|" + a->Key() + "|NCLS|NCCRIT|");
  ASSERT_TRUE(critical);
  EXPECT_EQ(critical->Text(), "Critical: 4");
  EXPECT_TRUE(w.PrintConflictsEnabled());
  w.mnuEditTable_Click(11);
  EXPECT_EQ(frmGeneralPrint().ReportText(), "DATA U1-3, U1-8\r\nDATA U1-3, U1-8\r\n");
}

TEST_F(NetClassFromTable, SummaryOfClockRowsAndAnEmptyProduct) {
  auto a = Board("A");
  NetClassTable t;
  t.psFillTable({"CLKA\t\t\tClock", "DATA\t\t\tCLK", "P5\t\t\tSignal"});
  NetClassTableRun run;
  EXPECT_EQ(gsSetNetClassesFromTable({a}, t, run), "Set the class on 3 nets - Clock: 2.");
  EXPECT_EQ(gsSetNetClassesFromTable({}, t, run), "Set the class on 0 nets.");
  EXPECT_EQ(pfClassCountSummary({}), "");
}

TEST_F(NetClassTest, VideoBoardOneCriticalPinOnANetWithDashesIsNoDuplicate) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto b = ReadVideo();
  ASSERT_TRUE(b && b->Nets()->LookUp("Net-(U20-VCC)"));
  gsClearAllNetClasses(*b);
  NetClassTable t;
  t.psFillTable({"\tU20\t8\tCritical"});
  NetClassTableRun run;
  EXPECT_EQ(gsSetNetClassesFromTable({b}, t, run), "Set the class on 1 nets - Critical: 1.");
  EXPECT_EQ(run.duplicateCount, 0);
  EXPECT_EQ(b->Nets()->LookUp("Net-(U20-VCC)")->Class(), qviGCNetClass::qvNCCritical);
}

}  // namespace
}  // namespace qx::test
