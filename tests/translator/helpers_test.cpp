/*
 * Drives the text, file and window helpers through small files written to a temporary folder and
 * compares what they return, what they leave on disk and what they set in the shared window model.
 * Each test starts and ends with a reset of the state behind State(), because the helpers read
 * flags from it and write controls into it. Inputs are written in binary, so a line end in a
 * literal is exactly the line end the helper meets. Many tests walk a table of cases, and the
 * row's text is put into the failure message to tell which one broke.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boardlib/gerber/rs274x.h"
#include "platform/core/text_file.h"
#include "tests/common/temp_folder.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/file_helpers.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

// Reads in binary so that CR LF pairs come back as they are on disk. A file that can't be opened
// gives an empty string, the same as an empty file.
std::string HelperBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Helpers : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    dir_ = folder_.Path();
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a path built
    // on an empty folder name.
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { ResetState(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::string path = (dir_ / name).string();
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the path is handed to a helper. An existing file of that name is overwritten.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  quorvex::test::TempFolder folder_{"qvx_helpers"};
  std::filesystem::path dir_;
};

// Every unit a reader gives until the end of the file.
template <typename Read>
std::vector<std::string> ReadAll(const std::string& path, Read read) {
  std::vector<std::string> units;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // The limit turns a reader that never reaches the end into a failed comparison instead of an
  // endless loop.
  for (int guard = 0; guard < 100; ++guard) {
    std::string unit = read(f);
    // Both conditions are needed: the last unit "cd" may already set the end-of-file flag while it
    // still holds text, and an empty unit in the middle of a file is not the end.
    if (unit.empty() && std::feof(f)) break;
    units.push_back(unit);
  }
  std::fclose(f);
  return units;
}

TEST_F(Helpers, Readers) {
  const std::string lines = Write("lines.txt", "ab\r\n\r\ncd");
  EXPECT_EQ(ReadAll(lines, [](std::FILE* f) { return gfReadFileRecord(f, 0); }),
            (std::vector<std::string>{"ab", "cd"}));  // the last line without a line end
  // A record length of 1 cuts "ab" into "a" and "b", while the length 0 above reads up to the line
  // end. In both cases the empty line between gives no unit.
  EXPECT_EQ(ReadAll(lines, [](std::FILE* f) { return gfReadFileRecord(f, 1); }),
            (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(ReadAll(lines, [](std::FILE* f) { return gfReadFileLine(f); }),
            (std::vector<std::string>{"ab", "cd"}));
  // Gerber blocks as the layer parse reads them: a run of 32,766 characters without "*" or "%"
  // (line ends not counted) and a last block without either are lost, each an empty block.
  const auto blocks = [&](const std::string& text) {
    std::vector<std::string> got;
    std::FILE* f = std::fopen(Write("g.gbr", text).c_str(), "rb");
    EXPECT_NE(f, nullptr);
    // The null check returns by hand because a fatal ASSERT can't be used in a lambda that returns
    // a value.
    if (f == nullptr) return got;
    for (int guard = 0; guard < 20; ++guard) {
      // Starts at a value no block can have, so a reader that leaves the length unset is noticed,
      // even for a lost block, whose length must be 0.
      int32_t n = -1;
      std::string block = gfReadGerberBlock(f, n);
      EXPECT_EQ(n, static_cast<int32_t>(block.size())) << block;
      if (block.empty() && std::feof(f)) break;
      got.push_back(std::move(block));
    }
    std::fclose(f);
    return got;
  };
  const std::string run(32766, 'X');
  // Both "*" and "%" end a block and stay in it. A run of 32,766 characters is lost before its "*"
  // is reached, so that "*" becomes a block of its own; with 32,765 characters the "*" still fits
  // and the block is whole. In the last row 100 + 32,666 characters make 32,766 again, as the line
  // feed isn't counted. "M02" without an end in the first row is lost at the end of the file and
  // so isn't listed.
  const std::pair<std::string, std::vector<std::string>> gerberCases[] = {
      {"G01X10Y10*\n%FSLAX24Y24*%\nM02", {"G01X10Y10*", "%", "FSLAX24Y24*", "%"}},
      {"G01*%AB%\r\nM02*", {"G01*", "%", "AB%", "M02*"}},
      {run + "*D03*", {"", "*", "D03*"}},
      {run.substr(1) + "*D03*", {run.substr(1) + "*", "D03*"}},
      {run.substr(0, 100) + "\n" + run.substr(100) + "D03*", {"", "D03*"}},
  };
  for (const auto& [text, expected] : gerberCases) EXPECT_EQ(blocks(text), expected) << text.substr(0, 40);
  // The layer parse's reader gives the same blocks.
  for (const auto& [text, expected] : gerberCases) {
    qsb::rs274x::BlockReader reader(text);
    std::vector<std::string> got;
    for (std::string block; reader.Next(block);) got.push_back(block);
    // Takes off one empty block at most, and only at the end; an empty block at the front stands
    // for a lost run and must stay.
    if (!got.empty() && got.back().empty()) got.pop_back();  // the end of the text
    EXPECT_EQ(got, expected) << text.substr(0, 40);
  }
}

// The pop helpers cut the piece they return off the front of the string passed in, so successive
// calls on one variable walk through the text.
TEST_F(Helpers, TextSplitters) {
  std::string line = " \"A B\",C";
  // The quotes and the blank between them are both dropped. The comma stays at the front of the
  // rest, and the next call skips it.
  EXPECT_EQ(gfPopNextField(line), "AB");
  EXPECT_EQ(line, ",C");
  EXPECT_EQ(gfPopNextField(line), "C");
  EXPECT_EQ(line, "");
  // Blanks, tabs and commas part the fields, and the character \x92 groups like a quote: "q r"
  // between two of them gives "qr". A line end stops the fields, so "y" after CR LF is never
  // given.
  const std::pair<std::string, std::vector<std::string>> fields[] = {
      {"  T1 0.0157\tC", {"T1", "0.0157", "C"}},
      {"a,,b", {"a", "b"}},
      {"x\r\ny", {"x"}},
      {"\x92q r\x92 s", {"qr", "s"}},
      {"", {}},
  };
  for (const auto& [text, expected] : fields) {
    std::string rest = text;
    std::vector<std::string> got;
    // The limit ends the loop even when a call leaves the rest unchanged.
    for (int guard = 0; guard < 10 && !rest.empty(); ++guard) {
      std::string f = gfPopNextField(rest);
      // Empty fields are left out here, so the row "a,,b" doesn't tell whether the double comma
      // gave one.
      if (!f.empty()) got.push_back(f);
    }
    EXPECT_EQ(got, expected) << text;
  }
  std::string text = "  one\r\ntwo";
  // Leading blanks are taken off, but the line end stays at the front of the rest and is skipped
  // by the next call.
  EXPECT_EQ(gfPopFirstLine(text), "one");
  EXPECT_EQ(text, "\r\ntwo");
  EXPECT_EQ(gfPopFirstLine(text), "two");
  EXPECT_EQ(text, "");
  std::string tokens = "a::b";
  EXPECT_EQ(gfPopTokenKeepSeparator(tokens, "::"), "a");
  EXPECT_EQ(tokens, "::b");
  EXPECT_EQ(gfGetExtension("x.tar.gz"), "gz");
  EXPECT_EQ(gfGetExtension("x"), "");
}

TEST_F(Helpers, EstimateAndProgress) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += std::string(48, 'x') + "\r\n";
  const std::string path = Write("est.txt", text);  // 5000 bytes, lines of 48 characters
  // The estimate is the file size over the length of a unit without its line end: 5000 / 48 gives
  // 104, not the true 100.
  EXPECT_EQ(gfEstimateLineCount(path), 104);
  EXPECT_TRUE(State().gSourceHasLF);
  EXPECT_EQ(gfEstimateLineCount(Write("blank.txt", "\r\n\r\n")), 1);  // only empty units
  EXPECT_EQ(gfEstimateLineCount(Write("empty.txt", "")), 0);
  EXPECT_EQ(gfEstimateLineCount((dir_ / "none").string()), 0);
  // A Gerber file is measured in blocks: 9 bytes over blocks of 3 characters give 3, though the
  // file has no line end.
  EXPECT_EQ(gfEstimateLineCount(Write("blocks.gbr", "X1*X2*X3*")), 3);
  // Each row is position, total and expected percent. The result stays between 5 and 100: 1 of
  // 1000 is 0.1 % and still gives 5, 2000 of 1000 gives 100, and a total of 0 gives 5 instead of a
  // division by zero.
  const int32_t progress[][3] = {{1, 1000, 5}, {0, 0, 5}, {2000, 1000, 100}, {50, 100, 50}, {45, 1000, 5}};
  for (const auto& p : progress) EXPECT_EQ(gfProgressPercent(p[0], p[1]), p[2]) << p[0] << "/" << p[1];
}

TEST_F(Helpers, SearchAndReplaceActionsAndColumns) {
  struct Case {
    const char* text;
    const char* search;
    const char* replace;
    // Columns count from 1, and an end of 0 sets no limit. In "xxa" the "a" stands at column 3, so
    // a start of 4 or an end of 2 both miss it.
    int16_t action, start, end;
    int32_t count;
    const char* result;
  };
  // Action 1 takes the text out, 2 drops the line, 3 replaces the text, 4 puts the replacement in
  // place of the whole line, and 5 drops lines of blanks. Case is ignored, as "DROP" finds "drop
  // me". Actions 1 and 3 count each place found, so "aXa" counts 2.
  const Case cases[] = {
      {"xa\r\n", "a", "ba", 3, 1, 0, 1, "xba\r\n"},
      {"aXa\r\nb\r\n", "a", "", 1, 1, 0, 2, "X\r\nb\r\n"},
      {"keep\r\ndrop me\r\n", "DROP", "", 2, 1, 0, 1, "keep\r\n"},
      {"one\r\ntwo\r\n", "TWO", "2", 4, 1, 0, 1, "one\r\n2\r\n"},
      {"a\r\n   \r\nb\r\n", "", "", 5, 1, 0, 1, "a\r\nb\r\n"},
      {"xxa\r\n", "a", "b", 3, 4, 0, 0, "xxa\r\n"},  // before the start column
      {"xxa\r\n", "a", "b", 3, 1, 2, 0, "xxa\r\n"},  // after the end column
      {"abc\r\n", "", "z", 3, 1, 0, 0, "abc\r\n"},  // an empty text is not taken out or replaced
      {"abc\r\n", "", "z", 1, 1, 0, 0, "abc\r\n"},
      {"abc\r\nd\r\n", "", "z", 4, 1, 0, 2, "z\r\nz\r\n"},  // but stands in every line
      {"abc\r\nd\r\n", "", "", 2, 1, 0, 2, "\r\n"},
      {"abc\r\n", "", "z", 4, 2, 0, 0, "abc\r\n"},  // at column 1, before the start column
      {"abc\r\n", "b", "", 9, 1, 0, 0, "abc\r\n"},       // no such action
      {"aaa\r\n", "a", "aa", 3, 1, 0, 3, "aaaaaa\r\n"},  // a replacement holding the text ends
      {"drop\r\n", "drop", "", 2, 1, 0, 1, "\r\n"},      // nothing kept: one empty line
  };
  for (const Case& c : cases) {
    const std::string path = Write("sr.txt", c.text);
    // Every case puts new content under the same name, so the line ends are scanned again before
    // the replace.
    gsScanLineEnds(path);
    EXPECT_EQ(gfSearchReplaceInFile(path, c.search, c.replace, c.action, c.start, c.end), c.count) << c.text;
    EXPECT_EQ(HelperBytes(path), c.result) << c.text << " " << c.action;
  }
  // Lines longer than 1,000 characters stay whole; any number of lines is written.
  std::string longLine(2500, 'y');
  std::string many;
  for (int i = 0; i < 40000; ++i) many += "L" + std::to_string(i) + "\r\n";
  const std::string path = Write("long.txt", "first\r\n" + longLine + "a\r\n" + many);
  gsScanLineEnds(path);
  EXPECT_EQ(gfSearchReplaceInFile(path, "A", "b", 3, 1, 0), 1);  // found at column 2501
  EXPECT_EQ(HelperBytes(path).substr(0, 2510), "first\r\n" + longLine + "b\r\n");
  // One character replaced by one keeps the size: 7 bytes for the first line, then the long line,
  // then "b" with its CR LF.
  EXPECT_EQ(HelperBytes(path).size(), 7 + longLine.size() + 3 + many.size());
  // A test run changes nothing on disk; a missing file gives 0.
  State().gTestRun = true;
  // The count is still worked out: numbers from 0 to 39999 that begin with 1 are 1 + 10 + 100 +
  // 1000 + 10000 = 11111.
  EXPECT_EQ(gfSearchReplaceInFile(path, "L1", "", 2, 1, 0), 11111);
  EXPECT_EQ(HelperBytes(path).size(), 7 + longLine.size() + 3 + many.size());
  EXPECT_EQ(gfSearchReplaceInFile((dir_ / "none").string(), "a", "b", 3, 1, 0), 0);
}

TEST_F(Helpers, PathsAndFolderListings) {
  Write("b.GBR", "");
  Write("a.gbr", "");
  Write("c.txt", "");
  Write("x.gbr.bak", "");
  // A folder whose name has the ending; it must not be listed as a file, and below it tells the
  // file check from the path check.
  std::filesystem::create_directories(dir_ / "d.gbr");
  const std::string folder = dir_.string() + "/";
  // In the order the file system lists the folder.
  std::vector<std::string> listed;
  // The iteration order isn't specified, so the expected list is built from the same kind of walk
  // instead of being written out.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    if (name == "a.gbr" || name == "b.GBR") listed.push_back(folder + name);
  }
  std::vector<std::string> list{"old"};
  // Matches replace the old content of the list. The ending is compared without regard to case and
  // must close the name, so "x.gbr.bak" stays out.
  EXPECT_EQ(gfGetFilesInDirByEnding(folder, list, ".gbr"), 2);
  EXPECT_EQ(list, listed);
  list = {"old"};
  // Without a match the old list stays, so a caller has to look at the count and not at the list.
  EXPECT_EQ(gfGetFilesInDirByEnding(folder, list, ".dxf"), 0);
  EXPECT_EQ(list, std::vector<std::string>{"old"});
  EXPECT_TRUE(gfFileExistsByDir(folder + "a.gbr"));
  EXPECT_FALSE(gfFileExistsByDir(folder + "d.gbr"));
  EXPECT_TRUE(gfPathExistsByDir(folder + "d.gbr"));
  EXPECT_FALSE(gfPathExistsByDir(""));
  // The folder nearest the root whose name contains the text wins, case ignored, with either kind
  // of slash: "/data/circuits" comes before the exact "circ" below it.
  EXPECT_EQ(gfFindTopFolderContaining("C:\\Circuit Boards\\B1\\x.gbr", "Circ"), "C:\\Circuit Boards");
  EXPECT_EQ(gfFindTopFolderContaining("D:\\Boards\\Circ2\\x.gbr", "circ"), "D:\\Boards\\Circ2");
  EXPECT_EQ(gfFindTopFolderContaining("/data/circuits/circ/b/f", "circ"), "/data/circuits");
  EXPECT_EQ(gfFindTopFolderContaining("/data/boards/f", "circ"), "");
}

TEST_F(Helpers, SourcePreviewWholeFileAndCap) {
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "R" + std::to_string(i) + "\r\n";
  const std::string path = Write("big.txt", text);
  WindowModel& w = State().window;
  // Refers to the control's own list, not to a copy, so each check below sees what the latest load
  // left there.
  const std::vector<std::string>& items = w["lstSourcePreview"].Items;
  ASSERT_TRUE(gfLoadSourceFileList(path, 500));
  EXPECT_EQ(items.size(), 500u);
  EXPECT_EQ(items[499], "R499");
  EXPECT_EQ(w["optViewFiles(0)"].Value, 1);
  EXPECT_TRUE(w["optViewFiles(0)"].Enabled);
  EXPECT_FALSE(w["pbStepProgress"].Visible);
  // A real reload would wipe the marker, so 501 entries prove that the second call returned
  // without reading.
  w["lstSourcePreview"].Items.push_back("marker");  // a second preview reads nothing
  ASSERT_TRUE(gfLoadSourceFileList(path, 500));
  EXPECT_EQ(items.size(), 501u);
  w["lstSourcePreview"].Items.pop_back();
  ASSERT_TRUE(gfLoadSourceFileList(
      path, 0));  // a whole file asked of a preview reads again  // the whole file, at most 32,767 records
  EXPECT_EQ(items.size(), 32767u);
  // The step progress bar is shown with a total of 100 while the file loads, the view options
  // out of sight, and afterwards hidden with the options back.
  WindowControl& bar = w["pbStepProgress"];
  // The maximum and the hidden options are set to wrong values first, so the checks after the load
  // can't pass on values left from before.
  bar.Maximum = 7;
  for (int i = 0; i < 3; ++i) w["optViewFiles(" + std::to_string(i) + ")"].Visible = false;
  // A file's last line end makes no line of its own.
  const std::string two = Write("two.txt", "a\r\nb\r\n");
  ASSERT_TRUE(gfLoadSourceFileList(two, 0));
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(bar.Maximum, 100);
  EXPECT_FALSE(bar.Visible);
  EXPECT_EQ(bar.Value, 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(w["optViewFiles(" + std::to_string(i) + ")"].Visible) << i;
  const std::string blocks = Write("g.gbr", "G01*X1Y1D01*%FSLAX24Y24*%");
  ASSERT_TRUE(gfLoadSourceFileList(blocks, 0));
  EXPECT_EQ(items, (std::vector<std::string>{"G01*", "X1Y1D01*", "%", "FSLAX24Y24*", "%"}));
  // A failed load leaves the five blocks of the previous file in the list.
  EXPECT_FALSE(gfLoadSourceFileList((dir_ / "none").string(), 500));
  EXPECT_EQ(items.size(), 5u);

  // The read-me list: no marker on an empty list, three lines before an appended file.
  const std::string readme = Write("read.me.txt", "first\r\nsecond\r\n");
  ASSERT_TRUE(gfLoadReadMeList(readme, true));
  EXPECT_EQ(w["lstReadMe"].Items.size(), 2u);
  // 2 lines, 3 marker lines and 2 lines again make 7. The heading is the middle marker line, and
  // it shows the file name only up to its first dot.
  ASSERT_TRUE(gfLoadReadMeList(readme, true));
  ASSERT_EQ(w["lstReadMe"].Items.size(), 7u);
  EXPECT_EQ(w["lstReadMe"].Items[3], "*********  Appended File:  read  **********");
  EXPECT_EQ(w["optViewFiles(2)"].Value, 1);
  EXPECT_EQ(w["optViewFiles(0)"].Value, 0);
}

TEST_F(Helpers, PanelsAndListModes) {
  WindowModel& w = State().window;
  gsShowStepPanel("Prompt", 100, 200, 300);
  EXPECT_EQ(w["picPrompt"].Left, w.panelLeft);
  EXPECT_EQ(w["picPrompt"].Top, 100);
  EXPECT_EQ(w["picPrompt"].Height, 300);
  EXPECT_EQ(w.currentPanel, "picPrompt");
  // Panels are not hidden but parked far to the left, so Left tells which one is on show.
  EXPECT_EQ(w["picJob"].Left, -20000);
  // "None" matches no panel, so all are parked except the two left out of the loop below.
  gsShowStepPanel("None", 0, 0, 0);
  for (const WindowControl& c : w.Controls())
    if (c.Kind == ControlKind::PictureBox && c.Name != "picStepRules" && c.Name != "picTitles") {
      EXPECT_EQ(c.Left, -20000) << c.Name;
    }
  EXPECT_NE(w["picStepRules"].Left, -20000);

  // Rows are the modes 0 to 2; columns are the results list, the source preview, the read-me list
  // and the browse button.
  const bool shown[3][4] = {
      {false, true, false, true}, {true, false, false, false}, {false, false, true, false}};
  for (int16_t mode = 0; mode < 3; ++mode) {
    gsShowSourceListMode(mode);
    EXPECT_EQ(w["lstJobResults"].Visible, shown[mode][0]);
    EXPECT_EQ(w["lstSourcePreview"].Visible, shown[mode][1]);
    EXPECT_EQ(w["lstReadMe"].Visible, shown[mode][2]);
    EXPECT_EQ(w["cmdBrowseForSource"].Visible, shown[mode][3]);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(w["mnuViewSource(" + std::to_string(i) + ")"].Value, i == mode ? 1 : 0);
  }
  gsHideStepOptions();
  EXPECT_FALSE(w["tvJob"].Visible);
  EXPECT_TRUE(w["frameMarginNote"].Visible);
  gsSizeViewDatabase();
  // The grid stands 20 below the source box, and the data control 20 below the grid's lower edge,
  // so the second position depends on the first.
  EXPECT_EQ(w["dbgViewDatabase"].Top, w["cmbViewDatabaseSource"].Height + 20);
  EXPECT_EQ(w["datViewDatabase"].Top, w["dbgViewDatabase"].Top + w["dbgViewDatabase"].Height + 20);
  gsSetTranslatorSource("/x/src.txt");
  EXPECT_EQ(gTranslator().SourceFileName(), "/x/src.txt");
  // After the run has ended, the panels stay as they are.
  State().gJobsEnded = true;
  gsShowStepPanel("Job", 1, 1, 1);
  EXPECT_EQ(w["picJob"].Left, -20000);
}

}  // namespace
}  // namespace ventrix
