// Report lines, list-view reports, outline chaining and printer choice.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/base/list_view_report.h"
#include "app/base/outline_chain.h"
#include "app/base/printers.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/render_state.h"
#include "platform/services.h"
#include "platform/ui/list_view.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/settings.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

// A text goes in only while the line holds fewer than c - 1 characters, and an empty line takes it
// at any column; {"x", "AB", 0} loses its text because one character already lies past column 0.
TEST(ReportColumns, TextsAtColumnsUnderlinesAndDelimiters) {
  struct Case {
    std::string line, text;
    int16_t column;
    std::string expected;
  };
  const Case cases[] = {
      {"", "AB", 5, "    AB"},     // padded to column - 1
      {"abcd", "AB", 5, "abcd"},   // c - 1 characters already: dropped
      {"abc", "AB", 5, "abc AB"},  // one blank
      {"", "AB", 1, "AB"},         // an empty line with c <= 1 gets no blanks
      {"", "AB", 0, "AB"},        {"x", "AB", 0, "x"},
      {"line", "", 9, "line"},  // an empty text changes nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(pfAppendAtColumn(c.line, c.text, c.column), c.expected) << c.line << "|" << c.column;

  // Columns count from 1: "PART" is padded with five blanks to nine characters, so "R1" starts at
  // position 10. The shorter of the two lists ends the line.
  EXPECT_EQ(gfBuildColumnLine({"PART", "R1"}, {1, 10}), "PART     R1");
  EXPECT_EQ(gfBuildColumnLine({"PART"}, {1, 10}), "PART");                    // a missing text
  EXPECT_EQ(gfBuildColumnLine({"PART", "R1", "X"}, {1, 10}), "PART     R1");  // a missing column
  // Unlike gfAddTextAtColumn, a line of c - 1 characters takes no text at column c.
  EXPECT_EQ(gfBuildColumnLine({"ABCDEFGH", "Z"}, {1, 9}), "ABCDEFGH");

  EXPECT_EQ(gfGetUnderline("Value"), "-----");
  EXPECT_EQ(gfGetUnderline(""), "");
  // Codes outside 1 to 3, zero and negative ones included, give an empty delimiter.
  const std::pair<int32_t, std::string> delimiters[] = {{1, "|"}, {2, "\t"}, {3, ","},
                                                        {4, ""},  {0, ""},   {-1, ""}};
  for (const auto& [code, text] : delimiters) EXPECT_EQ(gfGetDelimiter(code), text) << code;
}

TEST(ReportColumns, ValueBlanksGoOnlyWhenTheSuffixOptionIsOff) {
  // The option lives in program state shared between tests, so it is reset before the default is
  // checked and again at the end, or the false set below would reach later tests.
  ResetProgramState();
  EXPECT_TRUE(Program().gbSpaceValueSuffix);
  EXPECT_EQ(gfStripValueSpaces("4.7 uF 10 %"), "4.7 uF 10 %");
  Program().gbSpaceValueSuffix = false;
  // With the option off every blank goes, those inside "4.7 uF" and "10 %" as well as the one
  // between value and tolerance.
  EXPECT_EQ(gfStripValueSpaces("4.7 uF 10 %"), "4.7uF10%");
  ResetProgramState();
}

// A list view of parts: a 40-character first text, a sub-item of exactly 15 characters and an
// empty sub-item.
platform::ListItem Row(const std::string& key, const std::string& text, std::vector<std::string> subItems) {
  platform::ListItem item;
  item.key = key;
  item.text = text;
  item.subItems = std::move(subItems);
  return item;
}

// Only the captions are set, so the column positions the reports are checked for follow from the
// lengths of the texts.
std::vector<platform::ListColumn> Columns(std::initializer_list<const char*> captions) {
  std::vector<platform::ListColumn> columns;
  for (const char* caption : captions) {
    platform::ListColumn column;
    column.caption = caption;
    columns.push_back(column);
  }
  return columns;
}

// The texts are measured: the report tests work out column positions from the 40 and 15 characters
// of k2 and k3, and the golden files hold these rows. A change here means new positions and new
// golden files.
platform::ListView PartsList() {
  platform::ListView list;
  list.SetColumns(Columns({"Reference", "Value", "Package"}));
  list.Add(Row("k1", "R1", {"10K", "0805"}));
  list.Add(Row("k2", "U1_HAS_A_REFERENCE_OF_FORTY_CHARACTERS__", {"LM358DR2G", "SOIC-8"}));
  list.Add(Row("k3", "C12", {"100NF_X7R_0603_", "0603"}));
  list.Add(Row("k4", "J1", {"", "HEADER_2X10"}));
  return list;
}

class ListViewReport : public ShellTest {};

TEST_F(ListViewReport, ModesZeroAndOneMatchTheirGoldenFiles) {
  const platform::ListView list = PartsList();
  for (int mode : {0, 1}) {
    const std::string path = (dir / ("report" + std::to_string(mode) + ".txt")).string();
    // The last argument is filled only for mode 0, and the golden file of each mode was made for
    // that choice.
    gsWriteListViewReport(path, "Parts Report", list, mode, mode == 0 ? "Board: B1" : "");
    const std::string golden =
        std::string(QUORVEX_TEST_DATA) + "/app/listview_report_mode" + std::to_string(mode) + ".txt";
    // The whole text is compared. The searches below find "\r\n" in what ReadFile returns, so line
    // ends are kept and the golden files need the same CRLF ends.
    EXPECT_EQ(ReadFile(path), ReadFile(golden)) << "mode " << mode;
  }
  // Column 2 begins at position 42 (the 40-character text + 2), column 3 after the widened
  // second column (15 + 2).
  const std::string text = ReadFile((dir / "report0.txt").string());
  EXPECT_NE(text.find("\r\nU1_HAS_A_REFERENCE_OF_FORTY_CHARACTERS__ LM358DR2G"), std::string::npos);
  // "C12" and 38 blanks make 41 characters, so the value starts at 42. Its 15 characters end at
  // 56, and two blanks put the package at 59, which is 42 + 15 + 2.
  EXPECT_NE(text.find(std::string("\r\nC12") + std::string(38, ' ') + "100NF_X7R_0603_  0603\r\n"),
            std::string::npos);
}

TEST_F(ListViewReport, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  const std::string path = WriteFile("old.txt", "keep me");
  // The answer has to be queued before the report is written, since the question is asked during
  // that call.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsWriteListViewReport(path, "T", PartsList(), 0, "");
  EXPECT_EQ(ReadFile(path), "keep me");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsWriteListViewReport(path, "T", PartsList(), 1, "");
  // The title alone forms the first line, so three characters are enough to show that "keep me"
  // was replaced.
  EXPECT_EQ(ReadFile(path).substr(0, 3), "T\r\n");
  // A folder that does not exist: the open's message, no file.
  const std::string missing = (dir / "no" / "such" / "r.txt").string();
  gsWriteListViewReport(missing, "T", PartsList(), 0, "");
  EXPECT_FALSE(std::filesystem::exists(missing));
  ASSERT_FALSE(messages->Shown().empty());
  // rfind from position 0 is a test for a prefix; whatever follows it in the message is left open.
  EXPECT_EQ(messages->Shown().back().text.rfind("Error opening file: ", 0), 0u);
}

TEST_F(ListViewReport, RowsLongerThanSixteenBitWidthsKeepTheirColumns) {
  platform::ListView list;
  list.SetColumns(Columns({"A", "B", "C"}));
  // 40,000 is above 32,767, the largest signed 16-bit number, and the third column's start is
  // above 65,535 too, so a width or position held in 16 bits of either kind would misplace the
  // texts.
  const std::string longText(40000, 'x');
  list.Add(Row("k1", longText, {longText, "end"}));
  const std::string path = (dir / "long.txt").string();
  gsWriteListViewReport(path, "T", list, 0, "");
  const std::string text = ReadFile(path);
  // Column 2 starts at position 40,002 and column 3 at 80,004.
  EXPECT_NE(text.find("\r\n" + longText + " " + longText + "  end\r\n"), std::string::npos);
}

// Outline chaining: a table of point lists (x, y, pen) and the chained indexes.
struct OutlineCase {
  const char* name;
  std::vector<float> x, y;
  // 2 is a move that starts a line or polyline, 1 draws on to the point; a point with another code
  // is left out of the chain.
  std::vector<int16_t> pen;
  // Positions in x, y and pen in the order they are chained. The table of chains that never close
  // leaves this empty, because only bounds and uniqueness are checked there.
  std::vector<int32_t> expected;
};

TEST(OutlineChain, ChainsPolylinesEndToEnd) {
  const OutlineCase cases[] = {
      {"closed polyline, reversed", {0, 10, 10, 0, 0}, {0, 0, 5, 5, 0}, {2, 1, 1, 1, 1}, {4, 3, 2, 1, 0}},
      {"open polyline in stored order", {0, 10, 10}, {0, 0, 5}, {2, 1, 1}, {0, 1, 2}},
      {"four separate lines",
       {0, 10, 10, 10, 10, 0, 0, 0},
       {0, 0, 0, 5, 5, 5, 5, 0},
       {2, 1, 2, 1, 2, 1, 2, 1},
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a line taken backwards", {0, 10, 0, 10}, {0, 0, 5, 0}, {2, 1, 2, 1}, {0, 1, 3, 2}},
      {"no move point", {1, 2, 3}, {1, 2, 3}, {1, 1, 1}, {0, 0, 0}},
      {"no points", {}, {}, {}, {}},
      {"other pen codes are never chained", {0, 10, 5}, {0, 0, 9}, {2, 1, 0}, {0, 1}},
      {"a point within 0.0001 matches", {0, 10, 10.00005f, 20}, {0, 0, 0, 0}, {2, 1, 2, 1}, {0, 1, 2, 3}},
  };
  for (const OutlineCase& c : cases) {
    // The 99 shows that the call replaces what the list held: the case without points must come
    // back empty, not with the 99 still in it.
    std::vector<int32_t> indexes{99};
    gsChainOutlineSegments(c.x, c.y, c.pen, indexes);
    EXPECT_EQ(indexes, c.expected) << c.name;
  }
}

// These inputs could send a chaining that revisits points round forever. The test therefore asks
// that the call returns and takes no point twice, and leaves the order open.
TEST(OutlineChain, EndsOnDuplicatesLoneMovesAndChainsThatNeverClose) {
  const OutlineCase cases[] = {
      // The same line twice, and a lone move point on the chain.
      {"duplicate lines", {0, 10, 0, 10, 10, 10, 20}, {0, 0, 0, 0, 0, 0, 0}, {2, 1, 2, 1, 2, 2, 1}, {}},
      {"lone move points", {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}, {}},
      {"all points equal", {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 1, 1, 2, 1}, {}},
      {"never closes", {0, 1, 5, 6, 9, 10}, {0, 0, 0, 0, 0, 0}, {2, 1, 2, 1, 2, 1}, {}},
  };
  for (const OutlineCase& c : cases) {
    std::vector<int32_t> indexes;
    gsChainOutlineSegments(c.x, c.y, c.pen, indexes);
    // Each point at most once, all within the list.
    EXPECT_LE(indexes.size(), c.x.size()) << c.name;
    // A set drops repeats, so equal sizes mean that no index occurs twice.
    EXPECT_EQ(std::set<int32_t>(indexes.begin(), indexes.end()).size(), indexes.size()) << c.name;
    for (int32_t i : indexes) EXPECT_LT(i, static_cast<int32_t>(c.x.size())) << c.name;
  }
  std::vector<int32_t> indexes;
  // Points 0 and 2 share one place, 1 and 3 the other. The first line ends at (10, 0), where the
  // unused point 3 also lies, so the second line is taken from 3 back to 2.
  gsChainOutlineSegments({0, 10, 0, 10}, {0, 0, 0, 0}, {2, 1, 2, 1}, indexes);
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 3, 2}));  // the duplicate line walked back to the start
}

// The chaining as described, one pfNextOutlineSegment after the other from the first point.
std::vector<int32_t> ChainByScans(const std::vector<float>& x, const std::vector<float>& y,
                                  const std::vector<int16_t>& pen) {
  const size_t n = x.size();
  // The list starts as n zeros. If no segment is found it is returned like that, which matches the
  // {0, 0, 0} expected for three points without a move.
  std::vector<int32_t> indexes(n, 0), segment;
  std::vector<bool> used(n, false);
  float sx = 0, sy = 0;
  // The chain starts at the first move point; without one the start stays at (0, 0).
  for (size_t i = 0; i < n; ++i) {
    if (pen[i] == 2) {
      sx = x[i];
      sy = y[i];
      break;
    }
  }
  float cx = sx, cy = sy;
  size_t copied = 0;
  while (pfNextOutlineSegment(cx, cy, x, y, pen, segment, used)) {
    // After the loop cx and cy hold the segment's last point, where the next scan looks for a
    // neighbour. Marking the points as used keeps that scan from taking them again.
    for (int32_t k : segment) {
      indexes[copied++] = k;
      used[static_cast<size_t>(k)] = true;
      cx = x[static_cast<size_t>(k)];
      cy = y[static_cast<size_t>(k)];
    }
    // Coming back to the start ends the chain even if unused lines remain, so the result can be
    // shorter than the input.
    if (cx == sx && cy == sy) break;
  }
  // Cuts off the unused zeros at the end, which would otherwise read as repeats of point 0.
  if (copied > 0) indexes.resize(copied);
  return indexes;
}

TEST(OutlineChain, LongScansLookThePointUpAndChainAsTheScanDoes) {
  // Lines of a small grid in a scrambled order, some reversed, some repeated, a few lone moves:
  // scans pass many points, so the chaining looks points up by place.
  uint32_t seed = 12345;
  // A fixed seed and unsigned arithmetic, which wraps by definition, give the same lists on every
  // run, so a failing round can be repeated. The shift drops the low bits, which repeat soonest in
  // this kind of generator.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % 1000;
  };
  for (int round = 0; round < 20; ++round) {
    std::vector<float> x, y;
    std::vector<int16_t> pen;
    const int lines = 100 + static_cast<int>(next() % 300);
    for (int i = 0; i < lines; ++i) {
      // 30 by 20 gives 600 places for 200 to 798 points, so many ends fall together and the chains
      // have neighbours to find.
      const float x1 = static_cast<float>(next() % 30), y1 = static_cast<float>(next() % 20);
      const float x2 = static_cast<float>(next() % 30), y2 = static_cast<float>(next() % 20);
      x.insert(x.end(), {x1, x2});
      y.insert(y.end(), {y1, y2});
      // About one line in twenty gets a move as its second point too, which makes two lone moves
      // instead of a line.
      pen.insert(pen.end(), {2, static_cast<int16_t>(next() % 20 == 0 ? 2 : 1)});
    }
    std::vector<int32_t> indexes;
    gsChainOutlineSegments(x, y, pen, indexes);
    // The order has to agree as well as the set of points, so among several matching points the
    // lookup must pick the one the plain scan meets first.
    EXPECT_EQ(indexes, ChainByScans(x, y, pen)) << "round " << round;
  }
}

// The board outline of a GenCAD file's $BOARD section, a move and a draw per LINE.
bool ReadBoardLines(const std::string& path, std::vector<float>& x, std::vector<float>& y,
                    std::vector<int16_t>& pen) {
  std::ifstream in(path);
  bool inBoard = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("$BOARD", 0) == 0)
      inBoard = true;
    else if (line.rfind("$ENDBOARD", 0) == 0)
      return true;
    else if (inBoard && line.rfind("LINE ", 0) == 0) {
      // Skips the five characters of "LINE " and reads four numbers; fewer, or a word that is no
      // number, fails the whole file. Entries of the section with other keywords are passed over.
      std::istringstream words(line.substr(5));
      float x1, y1, x2, y2;
      if (!(words >> x1 >> y1 >> x2 >> y2)) return false;
      x.insert(x.end(), {x1, x2});
      y.insert(y.end(), {y1, y2});
      pen.insert(pen.end(), {2, 1});
    }
  }
  // Reached when the file could not be opened or ended before $ENDBOARD, so a cut-off section does
  // not count as read.
  return false;
}

TEST(OutlineChain, BoardOutlinesOfGenCADFilesChainIntoOneClosedPath) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(quorvex::test::SharedDataDir() + "/gencad")) {
    if (entry.path().extension() != ".cad") continue;
    std::vector<float> x, y;
    std::vector<int16_t> pen;
    const std::string name = entry.path().filename().string();
    ASSERT_TRUE(ReadBoardLines(entry.path().string(), x, y, pen)) << name;
    ASSERT_FALSE(x.empty()) << name;
    std::vector<int32_t> indexes;
    gsChainOutlineSegments(x, y, pen, indexes);
    EXPECT_EQ(indexes.size(), x.size()) << name;
    // Together with the size check above, this means that each point of the outline is used
    // exactly once.
    EXPECT_EQ(std::set<int32_t>(indexes.begin(), indexes.end()).size(), x.size()) << name;
    // Consecutive indexes join up and the path ends where it began.
    for (size_t i = 1; i + 1 < indexes.size(); i += 2) {
      // Indexes come in pairs, one pair per line, so odd i is the end of a line and i + 1 the
      // start of the next. With four lines the joints are 1-2, 3-4 and 5-6; the closing joint 7-0
      // is checked after the loop.
      const auto a = static_cast<size_t>(indexes[i]), b = static_cast<size_t>(indexes[i + 1]);
      EXPECT_NEAR(x[a], x[b], 1e-4) << name << " at " << i;
      EXPECT_NEAR(y[a], y[b], 1e-4) << name << " at " << i;
    }
    const auto first = static_cast<size_t>(indexes.front()), last = static_cast<size_t>(indexes.back());
    EXPECT_NEAR(x[first], x[last], 1e-4) << name;
    EXPECT_NEAR(y[first], y[last], 1e-4) << name;
    ++files;
  }
  // Without this, a folder holding no .cad file would pass with nothing checked.
  EXPECT_GT(files, 0);
}

// Installed printers of a test: some with a page width that cannot be read.
class FakeInstalledPrinters final : public platform::PrinterList {
 public:
  // An unreadable printer is still listed and can still be selected; only the question for its
  // page width fails.
  void Add(const std::string& name, bool readable = true) {
    auto p = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
    p->SetDeviceName(name);
    printers_.push_back({p, readable});
  }
  std::vector<std::string> Names() const override {
    std::vector<std::string> names;
    for (const auto& p : printers_) names.push_back(p.printer->DeviceName());
    return names;
  }
  platform::PrinterSurface* Current() override { return current_; }
  // An unknown name leaves the current printer as it was.
  bool Select(const std::string& name) override {
    for (const auto& p : printers_) {
      if (p.printer->DeviceName() != name) continue;
      current_ = p.printer.get();
      return true;
    }
    return false;
  }
  bool PageWidthInches(const std::string& name, double& inches) override {
    for (const auto& p : printers_) {
      if (p.printer->DeviceName() != name) continue;
      if (!p.readable) return false;
      inches = p.printer->PageWidthInches();
      return true;
    }
    return false;
  }

 private:
  struct Entry {
    // Held by pointer so that a printer stays in place when the vector grows; current_ points at
    // the printer itself, not at its entry.
    std::shared_ptr<platform::RecordingPrinter> printer;
    bool readable;
  };
  std::vector<Entry> printers_;
  platform::PrinterSurface* current_ = nullptr;
};

class PrinterChoice : public ShellTest {
 protected:
  std::shared_ptr<FakeInstalledPrinters> Install(
      std::initializer_list<std::pair<const char*, bool>> printers) {
    auto list = std::make_shared<FakeInstalledPrinters>();
    for (const auto& [name, readable] : printers) list->Add(name, readable);
    platform::Services().printers = list;
    // The rendering state outlives a single list, and its printer could still be one from the list
    // just replaced.
    qsb::RenderingState().printer = nullptr;
    return list;
  }
  void SetPlotter(const std::string& name) {
    platform::Services().settings->SaveSetting(Program().settingsApp, "DefaultPrint", "Plotter", name);
  }
};

TEST_F(PrinterChoice, SelectingByNameComparesExactlyAndSkipsUnreadablePrinters) {
  auto list = Install({{"Broken", false}, {"Office", true}, {"Plotter", true}});
  EXPECT_FALSE(gfSelectPrinterByName("office"));  // case counts
  EXPECT_EQ(list->Current(), nullptr);
  // The name matches here, but a printer whose page width cannot be read is refused.
  EXPECT_FALSE(gfSelectPrinterByName("Broken"));
  EXPECT_EQ(gfGetPrinterByName("Broken"), nullptr);
  ASSERT_TRUE(gfSelectPrinterByName("Plotter"));
  EXPECT_EQ(list->Current()->DeviceName(), "Plotter");
  // A successful choice changes two places, the current printer of the list and the printer of the
  // rendering state, and also sets the left position checked next.
  EXPECT_EQ(qsb::RenderingState().printer, list->Current());
  EXPECT_EQ(list->Current()->CurrentX(), kSelectedPrinterLeft);
  platform::PrinterSurface* office = gfGetPrinterByName("Office");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->DeviceName(), "Office");
  // Getting a printer by name also makes it the current one: "Plotter" was current until the call
  // above.
  EXPECT_EQ(list->Current(), office);
  EXPECT_EQ(gfGetFirstPrinterName(), "Office");  // the unreadable first printer is passed over
}

// The order of choice is the printer named by the setting, then the first with a readable page
// width, then simply the first. The current printer counts only when there is no setting, and
// without printers the name stays empty.
TEST_F(PrinterChoice, ThePlotterSettingChoosesTheViewsPrinterWithFallbacks) {
  struct Case {
    const char* name;
    // The list only refers to its elements. They live as long as the table because Case is an
    // aggregate filled with braces; with a constructor they would be gone before the loop reads
    // them.
    std::initializer_list<std::pair<const char*, bool>> printers;
    const char* setting;  // nullptr: no setting
    const char* current;  // the current printer before; nullptr: none
    const char* expected;
  };
  const Case cases[] = {
      {"setting found", {{"Office", true}, {"Plotter", true}}, "Plotter", nullptr, "Plotter"},
      {"setting missing: first usable", {{"Broken", false}, {"Office", true}}, "Gone", "Broken", "Office"},
      {"names compared with case", {{"Office", true}, {"Plotter", true}}, "plotter", nullptr, "Office"},
      {"no usable printer: the first printer",
       {{"Broken", false}, {"Dead", false}},
       "Gone",
       nullptr,
       "Broken"},
      {"no setting: the current printer",
       {{"Office", true}, {"Plotter", true}},
       nullptr,
       "Plotter",
       "Plotter"},
      {"no printer at all", {}, "Plotter", nullptr, ""},
  };
  for (const Case& c : cases) {
    auto list = Install(c.printers);
    if (c.current) list->Select(c.current);
    // A setting saved for the row before would still be there, and the row without a setting needs
    // it absent.
    platform::Services().settings->DeleteSetting(Program().settingsApp, "DefaultPrint", "Plotter");
    if (c.setting) SetPlotter(c.setting);
    // A new control for each row, so that the empty name expected without printers cannot be
    // hidden by an earlier choice.
    qsb::PrintControl control;
    gsSetPlotterPrinter(control);
    EXPECT_EQ(control.SystemPrinter(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace qx::test
