/*
 * Runs small templates over short source texts and checks the stored rows, error codes, error
 * lists and row search. Table cases go through RunText and compare only the rows. Tests that need
 * control over compiling, or a run that fails, take the steps themselves: add the lines, compile,
 * write a temporary file, call RunOverFile and then look at the template's state.
 */
#include <gtest/gtest.h>

#include "tests/asciitemplates/template_fixture.h"

namespace rowlex::testing {
namespace {

struct RunCase {
  std::string name;
  std::vector<std::string> lines;
  std::string source;
  // The stored rows in order, cells joined by "|". A field that has no value yet leaves its cell
  // empty, as in "|x".
  std::vector<std::string> rows;
};

class RunnerTable : public RowlexTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunnerTable, Rows) {
  const RunCase& c = GetParam();
  clsTemplate t;
  EXPECT_EQ(RunText(t, c.lines, c.source), c.rows);
}

// Field values stay in the record from one Save to the next until Clear: in
// EndSuffixMatchesAndEndsTheLine the 9 read from the TOTAL line appears again in the row "2|9". In
// LinesByLevel "PART R1" only fills Name; the "->" line below it then stores "R1|10|20" and
// "R1|30|40", passing over "junk", until the next PART. In RepeatStopsWithoutComma the "c" has no
// comma after it, so its pass fails and only a and b are stored.
INSTANTIATE_TEST_SUITE_P(
    Templates, RunnerTable,
    ::testing::Values(
        RunCase{"LinesByLevel",
                {"\"PART\" Name", "->X\",\" Y Save"},
                "PART R1\r\n10, 20\r\njunk\r\n30, 40\r\nPART C5\r\n50, 60\r\n",
                {"R1|10|20", "R1|30|40", "C5|50|60"}},
        RunCase{
            "RepeatToTheEnd", {"\"ITEMS:\" StartRepeat V\",\" Repeat"}, "ITEMS: a, b, c,\n", {"a", "b", "c"}},
        RunCase{"RepeatStopsWithoutComma",
                {"\"ITEMS:\" StartRepeat V\",\" Repeat"},
                "ITEMS: a, b, c\n",
                {"a", "b"}},
        RunCase{"RepeatStopsAtItsTerminator",
                {"\"ITEMS:\" StartRepeat V\",\" Repeat \"END\""},
                "ITEMS: a, b, end x, y,\n",
                {"a", "b"}},
        RunCase{"RepeatWithoutStartRepeatOnTheFirstLine", {"V\",\" Repeat"}, "x, y, z,\n", {"x", "y", "z"}},
        RunCase{"RepeatWithoutStartRepeatOnALaterLine",
                {"\"A\" Q Save", "\"B\" V\",\" Repeat"},
                "B x, y,\n",
                {"|x"}},
        RunCase{"RepeatPassThatConsumesNothingEnds",
                {"Dim K", "K = 5", "\"A\" StartRepeat N=K Repeat"},
                "A b c\n",
                {"5"}},
        // The size written for a counter field does not fix it: it widens to its longest value.
        RunCase{"AppendCounterWidensPastItsWrittenSize",
                {"Format: N(AppendCounter,3T)", "\"R\" N Save"},
                "R ABCD\nR XY\n",
                {"ABCD1", "XY2"}},
        RunCase{"FirstMatchGivesTheLastWord", {"Name\",\" Save"}, "the part C12, 100\n", {"C12"}},
        RunCase{"FieldAfterFieldTakesTheNextWord", {"Ref\",\" Qty Save"}, "R1, 4 more\n", {"R1|4"}},
        RunCase{"TooFewWords", {"A B C Save"}, "x y\n", {}},
        RunCase{"OrEndOfLine", {"Name \",\" Or [EOL]", "->\"V\" V Save"}, "abc\nV 5\n", {"abc|5"}},
        RunCase{"NoOrEndOfLine", {"Name \",\"", "->\"V\" V Save"}, "abc\nV 5\n", {}},
        RunCase{"ColumnThenField", {"[10]Code Save"}, "123456789X rest\n123456789 X\n", {"X"}},
        RunCase{"FieldUpToAColumn", {"Name[6] Rest[EOL] Save"}, "ABC  XYZ 12\n", {"ABC|XYZ 12"}},
        RunCase{"StartColumn", {"(5)\"ABC\" V Save"}, "xxxxABC 1\nxABC 2\n", {"1"}},
        RunCase{"MarkersKeepTheirParts", {"\"X=>#\"V Save"}, "X=57\nX=5 7\n", {"57", "5"}},
        RunCase{"AddRewritesTheLastRow", {"\"S\" V Save", "\"A\" V Add"}, "S 1\nS 2\nA 3\n", {"1", "3"}},
        RunCase{"AddFirstCreatesRowZero", {"\"A\" V Add", "\"S\" V Save"}, "A 1\nA 2\nS 3\n", {"2", "3"}},
        RunCase{"ClearResetsTheRecord",
                {"\"H\" H", "\"V\" V Save", "\"C\" Clear"},
                "H h1\nV 1\nC\nV 2\n",
                {"h1|1", "|2"}},
        RunCase{"EndStopsTheRun", {"\"V\" V Save", "\"STOP\" End"}, "V 1\nSTOP\nV 2\n", {"1"}},
        RunCase{"EndSuffixMatchesAndEndsTheLine",
                {"\"V\" V Save", "\"TOTAL End\" T Save"},
                "V 1\nTOTAL 9\nV 2\n",
                {"1|", "1|9", "2|9"}},
        RunCase{"VariablesAndOperators",
                {"Dim Sum", "Sum = 10", "\"V\" V Save", "\"P\" V+Sum Save", "\"C\" V&\"x\" Save",
                 "\"S\" Sum+5 V=Sum Save"},
                "P 2.5\nC a\nS\n",
                {"10", "x", "15"}},
        RunCase{"DiscardedText", {"Discard\",\" V Save"}, "junk, 5\n", {"5"}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

class Runner : public RowlexTest {};

TEST_F(Runner, AutoIncCountsOnAcrossRunsUntilCompiled) {
  clsTemplate t;
  AddLines(t, {"Dim N As AutoInc", "\"R\" Ref=N Save"});
  ASSERT_TRUE(t.CompileTemplate());
  TempFolder folder;
  std::string file = folder.Write("s.txt", "R\r\nR\r\nR\r\n");
  ASSERT_TRUE(RunOverFile(t, file));
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"1", "2", "3"}));
  // Running again clears the rows but not the counter, so it goes on at 4.
  ASSERT_TRUE(RunOverFile(t, file));
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"4", "5", "6"}));
  // Compiling is what sets the counter back, so the third run starts at 1 again.
  ASSERT_TRUE(t.CompileTemplate());
  ASSERT_TRUE(RunOverFile(t, file));
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(Runner, AConversionErrorIsWithdrawnByALaterTryOfItsLine) {
  clsTemplate t;
  // "N abc" fails the Integer conversion on the first template line, leaving 0 in N, and is then
  // taken by the second, which stores "0|abc" and withdraws the error. "N 5" succeeds on the first
  // line while T still holds "abc". "M 1" matches neither line and stores nothing.
  auto rows = RunText(t, {"Format: N(Integer)", "\"N\" N Save", "\"N\" T Save"}, "N abc\nN 5\nM 1\n");
  EXPECT_EQ(rows, (std::vector<std::string>{"0|abc", "5|abc"}));
  EXPECT_EQ(t.TranslationErrorsCount(), 0);

  clsTemplate failing;
  // With no second template line to take them, the two bad lines store no row and their errors
  // stay.
  RunText(failing, {"Format: N(Integer)", "\"N\" N Save"}, "N 1\nN abc\nN 2\nN x\n");
  EXPECT_EQ(Rows(failing), (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(failing.TranslationErrorsCount(), 2);
  EXPECT_EQ(failing.TranslationError(3, 0), "2");
  EXPECT_EQ(failing.TranslationError(3, 1), "4");
}

// One stored row counts only when its first cell is filled: an Integer field's empty item leaves
// it empty, a Text field's one blank fills it.
TEST_F(Runner, ResultsCountOfOneRowFollowsItsFirstCell) {
  clsTemplate t;
  auto rows = RunText(t, {"Format: N(Integer)", "\"R\" N = \"\" T Save"}, "R x\n");
  EXPECT_EQ(rows, (std::vector<std::string>{"|x"}));
  EXPECT_EQ(t.ResultsCount(), 0);
  clsTemplate text;
  RunText(text, {"\"R\" N = \"\" T Save"}, "R x\n");
  EXPECT_EQ(text.ResultsCount(), 1);
  // With two rows the first cell no longer matters, and both are counted although it is empty in
  // each.
  clsTemplate two;
  RunText(two, {"Format: N(Integer)", "\"R\" N = \"\" T Save"}, "R x\nR y\n");
  EXPECT_EQ(two.ResultsCount(), 2);
  clsTemplate none;
  RunText(none, {"\"Q\" T Save"}, "R x\n");
  EXPECT_EQ(none.ResultsCount(), 0);
}

TEST_F(Runner, ResultTableGrowsKeepingItsRows) {
  std::string source;
  // Row r, counted from 0, holds the number r, so a row lost or shifted while the table grows
  // shows up in the spot checks below.
  for (int i = 0; i < 1600; ++i) source += "V " + std::to_string(i) + "\r\n";
  clsTemplate t;
  auto rows = RunText(t, {"\"V\" V Save"}, source);
  ASSERT_EQ(rows.size(), 1600u);
  EXPECT_EQ(rows[0], "0");
  EXPECT_EQ(rows[500], "500");
  EXPECT_EQ(rows[1599], "1599");
  // This is the allocated size, not the number of rows in use, which is 1600.
  EXPECT_EQ(t.mlvResultsArraySize, 2500);
  // Find takes the number of rows to skip and returns a row counted from 1, so the value 1599 at
  // index 1599 is row 1600.
  EXPECT_EQ(t.Find(0, "1599"), 1600);
  EXPECT_EQ(t.Find(2, "5"), 6);
  // Skipping six rows passes the "5" in row 6, and the next hit is "15" in row 16: part of a cell
  // is enough. With all 1600 rows skipped the result is 0, as the search doesn't start over.
  EXPECT_EQ(t.Find(6, "5"), 16);
  EXPECT_EQ(t.Find(1600, "5"), 0);
}

// Scan positions end at 32767: a match within them is found in a longer line, a scan that has to
// go past them fails the run with the overflow error.
TEST_F(Runner, ScanPositionsEndAt32767) {
  clsTemplate t;
  // "END" ends at position 32003 and the 7 stands at 32005, both below the limit, although the
  // line goes on to 40006.
  EXPECT_EQ(RunText(t, {"\"END\" V Save"}, std::string(32000, 'x') + "END 7 " + std::string(8000, 'y') + "\n"),
            (std::vector<std::string>{"7"}));
  clsTemplate past;
  AddLines(past, {"\"END\" V Save"});
  ASSERT_TRUE(past.CompileTemplate());
  TempFolder folder;
  // Here "END" starts at position 40001, so the scan has to cross the limit before it can match.
  EXPECT_FALSE(RunOverFile(past, folder.Write("s.txt", std::string(40000, 'x') + "END 7\n")));
  EXPECT_EQ(past.ErrorCode, platform::err::kOverflow);
  // The group keeps the result it had reached and the line goes on, but nothing past the limit is read.
  for (const std::string& row : Rows(past)) EXPECT_EQ(row.find('7'), std::string::npos) << row;
}

TEST_F(Runner, CancelKeepsTheRowsStored) {
  clsTemplate t;
  AddLines(t, {"\"V\" V Save"});
  ASSERT_TRUE(t.CompileTemplate());
  TempFolder folder;
  std::string file = folder.Write("s.txt", "V 1\nV 2\nV 3\n");
  // RunOverFile pumps events once per source line, after reading it and before running it. The
  // request made on the second call is therefore seen before "V 2" is run, and only the first row
  // is stored.
  platform::SetEventPump(
      std::make_shared<platform::ScriptedEventPump>(2, [&] { t.Run().cancelRequest = true; }));
  EXPECT_FALSE(RunOverFile(t, file));
  EXPECT_EQ(t.ErrorCode, 31004);
  EXPECT_EQ(t.ErrorMessage(), "Template Cancelled");
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"1"}));
}

// A number of an item beyond its range fails the run with the overflow error after the template
// line it arose on: the group keeps the result it had reached, the line goes on past the item
// that raised (never trying it again for ever), its "Save" stores the row, and the run stops there.
TEST_F(Runner, AnItemNumberBeyondItsRangeFailsTheRun) {
  // 3e9 is above 2147483647, the largest signed 32-bit value. Compiling accepts it, and the error
  // comes up only when the item is run. The second form puts the item inside a repeat, where
  // trying it again would never end.
  for (const char* line : {"(3e9)\"ABC\" V Save", "StartRepeat (3e9)\"ABC\" V Repeat"}) {
    SCOPED_TRACE(line);
    clsTemplate t;
    AddLines(t, {line});
    ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
    TempFolder folder;
    EXPECT_FALSE(RunOverFile(t, folder.Write("s.txt", "ABC 1\nABC 2\n")));
    EXPECT_EQ(t.ErrorCode, platform::err::kOverflow);
    // Only the first source line has left a row: the run stops before "ABC 2".
    EXPECT_EQ(Rows(t), (std::vector<std::string>{"1"}));
  }
}

TEST_F(Runner, MissingOrEmptySourceFails) {
  clsTemplate t;
  AddLines(t, {"\"V\" V Save"});
  TempFolder folder;
  // No compile call is needed, because RunOverFile compiles a template that isn't compiled yet. It
  // also returns false when that fails, so the error code is checked to show that the source was
  // the reason.
  EXPECT_FALSE(RunOverFile(t, folder.Path() + "/none.txt"));
  EXPECT_EQ(t.ErrorCode, 31000);
  // The file exists this time, but its estimated line count is 0, which is reported with the same
  // code as a missing file.
  EXPECT_FALSE(RunOverFile(t, folder.Write("empty.txt", "")));
  EXPECT_EQ(t.ErrorCode, 31000);
}

}  // namespace
}  // namespace rowlex::testing
