// The text data import wizard's logic: the parser file written and read back, the views and
// captions of the types, a board's parts, the default parsers from the settings, the
// boundary-scan preset, the sample placement files and the saved source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/reports/bom_parser_file.h"
#include "app/reports/bom_source_text.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BomWizardTest = ShellTest;

// Callers pass a path below the shared folder, such as "pnp/video.pos", and call
// QUORVEX_REQUIRE_SHARED_DATA for that folder first.
std::string BwtShared(const std::string& sub) {
  return (std::filesystem::path(quorvex::test::SharedDataDir()) / sub).string();
}

// The rows of a grid source read the way the grids read them, a page of 64 at a time.
std::vector<std::vector<std::string>> BwtReadAll(platform::DataGridSource& source, int32_t columns) {
  std::vector<std::vector<std::string>> rows;
  // The empty mark asks for the first page; afterwards it holds the bookmark of the last row read,
  // and the next page goes on behind that row.
  std::string mark;
  while (true) {
    // A new buffer for each page keeps RowsFilled a count of this page alone, which the end test
    // below relies on.
    platform::GridRowBuffer buffer(64, columns);
    source.UnboundReadData(buffer, mark, false);
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r) {
      std::vector<std::string> row;
      for (int32_t c = 0; c < columns; ++c) row.push_back(buffer.Value(r, c).text);
      rows.push_back(row);
    }
    // A page that is not full ends the table: 189 rows come as 64, 64 and 61. A table of exactly
    // 128 rows needs a third read to find its end, and an empty one leaves here before a bookmark
    // of row -1 is asked for.
    if (buffer.RowsFilled() < 64) break;
    mark = buffer.Bookmark(buffer.RowsFilled() - 1);
  }
  return rows;
}

// ---- The parser file ----

std::string BwtGoldenParserFile() {
  // The version is taken from the program's own constants, so a new program version does not break
  // the byte comparison.
  const std::string version =
      std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor);
  // The text is compared byte for byte, so the uneven indents, the tag order and the CRLF after
  // the last line are part of what is tested. A field line holds the code, two positions and two
  // flags, in that order.
  return "<BOMParsers>\r\n"
         "  <Version>" +
         version +
         "</Version>\r\n"
         "    <SelectedDelim>2</SelectedDelim>\r\n"
         "    <PartSep>;</PartSep>\r\n"
         "    <SeriesSep>..</SeriesSep>\r\n"
         "  <Parser>\r\n"
         "    <Name>Fixed</Name>\r\n"
         "    <ParserType>0</ParserType>\r\n"
         "    <ItemSep>#</ItemSep>\r\n"
         "    <Fields>\r\n"
         "      <Field>1|1|8|False|False</Field>\r\n"
         "      <Field>3|12|20|True|False</Field>\r\n"
         "      <Field>8|20|31|False|True</Field>\r\n"
         "    </Fields>\r\n"
         "  </Parser>\r\n"
         "  <Parser>\r\n"
         "    <Name>Comma</Name>\r\n"
         "    <ParserType>1</ParserType>\r\n"
         "    <ItemSep>#</ItemSep>\r\n"
         "    <Fields>\r\n"
         "      <Field>1|0|0|False|False</Field>\r\n"
         "      <Field>0|0|0|False|False</Field>\r\n"
         "      <Field>3|0|0|True|True</Field>\r\n"
         "    </Fields>\r\n"
         "  </Parser>\r\n"
         "</BOMParsers>\r\n";
}

// Loads the golden text, checks what became of each part of it and saves it again. Anything the
// reader drops or the writer lays out differently shows up in the last comparison.
TEST_F(BomWizardTest, ParserFileReadBackAndWrittenAgainByteForByte) {
  const std::string golden = WriteFile("golden.bpf", BwtGoldenParserFile());
  BomWizard wizard;
  // Setting the type loads that type's default parsers, so it comes before the file under test;
  // the type also decides how field codes are read.
  wizard.SetWizardType(kBomWizardBom);
  wizard.LoadParsers(golden, 0);
  ASSERT_EQ(wizard.Parsers().size(), 2u);
  const ParserRecord& fixed = wizard.Parsers()[0];
  EXPECT_EQ(fixed.Name, "Fixed");
  EXPECT_EQ(fixed.ParserType, 0);
  // The file puts the two flags last and the record puts them first: "3|12|20|True|False" becomes
  // {true, false, 3, 12, 20, 0}. The sixth member has no place in the file line and stays 0.
  EXPECT_EQ(fixed.Fields,
            (std::vector<ParserField>{
                {false, false, 1, 1, 8, 0}, {true, false, 3, 12, 20, 0}, {false, true, 8, 20, 31, 0}}));
  const ParserRecord& comma = wizard.Parsers()[1];
  EXPECT_EQ(comma.Name, "Comma");
  EXPECT_EQ(comma.ParserType, 1);
  ASSERT_EQ(comma.Fields.size(), 3u);
  EXPECT_EQ(comma.Fields[0].FieldCode, 1);
  EXPECT_TRUE(comma.Fields[2].Scan && comma.Fields[2].Persist);
  // The index comes from SelectedDelim, but the delimiter text comes from the parsers' ItemSep:
  // here index 2 goes with "#", while choosing index 2 by hand, as the CSV test does, gives a
  // comma.
  EXPECT_EQ(wizard.DelimiterIndex(), 2);
  EXPECT_EQ(wizard.ParseMode(), 1);
  EXPECT_EQ(wizard.DelimiterText(), "#");
  EXPECT_EQ(wizard.PartDelim(0), ";");
  EXPECT_EQ(wizard.SeriesDelim(0), "..");
  // Loading replaces the parsers without counting as a change; otherwise closing an untouched
  // wizard would ask to save.
  EXPECT_FALSE(wizard.ParserChanged());

  const std::string again = (dir / "again.bpf").string();
  ASSERT_TRUE(wizard.SaveParsers(again));
  EXPECT_EQ(ReadFile(again), BwtGoldenParserFile());
}

TEST_F(BomWizardTest, AFailedParserSaveSaysSoAndTheParserStaysChanged) {
  BomWizard wizard;
  // The flag is set by hand so that there is something a wrongly reported success would clear.
  wizard.SetParserChanged();
  const std::filesystem::path blocked = dir / "blocked.bpf";
  // The inner folder matters: an empty folder could be removed and replaced by the file, one with
  // contents makes the write fail without any change of access rights.
  std::filesystem::create_directories(blocked / "inside");  // a folder where the file should go
  EXPECT_FALSE(wizard.SaveParsers(blocked.string()));
  EXPECT_TRUE(wizard.ParserChanged());
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

TEST_F(BomWizardTest, QueryToSaveParserAsksOnlyForAChangedParser) {
  BomWizard wizard;
  // With nothing changed the answer is 0 and no question is put, so no answer has to be queued.
  EXPECT_EQ(wizard.QueryToSaveParser(), 0);
  EXPECT_TRUE(messages->Shown().empty());
  wizard.SetParserChanged();
  // Answers are used up in the order they are queued: the question takes the Yes, the save dialog
  // that follows takes the cancel.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueCancel();  // the save dialog
  // A 6 therefore does not prove that a file was written; ParserChanged tells whether the edits
  // are still unsaved.
  EXPECT_EQ(wizard.QueryToSaveParser(), 6);  // nothing saved, the answer stays Yes
  EXPECT_TRUE(wizard.ParserChanged());
  EXPECT_EQ(messages->Shown().front().text, "The parser has changed!  Save Now?");
  // A write that fails says so and stops the caller, the parser still changed.
  const std::filesystem::path blocked = dir / "blocked.bpf";
  std::filesystem::create_directories(blocked / "inside");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueText(blocked.string());
  // Here the dialog gives a path and the write itself fails, which answers 2, the value for
  // "cancelled", where the cancelled dialog above left 6.
  EXPECT_EQ(wizard.QueryToSaveParser(), 2);
  EXPECT_TRUE(wizard.ParserChanged());
}

// A path chosen below the install folder is redirected: the file lands under the same "Parsers"
// subfolder of the user's data folder, and the install folder stays as it was.
TEST_F(BomWizardTest, ParsersSavedFromTheMenuGoToTheUsersDataFolder) {
  const std::string installed = gfGetInstallFolder() + "/Parsers/bom_wizard_test_mine.bpf";
  const std::string mine = (dir / "userdata" / "Parsers" / "bom_wizard_test_mine.bpf").string();
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  // The fields are edited directly in the record, so the change is reported separately by
  // SetParserChanged.
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 6, 0}};
  wizard.SetParserChanged();
  messages->QueueText(installed);
  wizard.MenuSaveParser();
  EXPECT_FALSE(std::filesystem::exists(installed));
  ASSERT_TRUE(std::filesystem::exists(mine));
  EXPECT_NE(ReadFile(mine).find("<Field>1|1|6|False|False</Field>\r\n"), std::string::npos);
  // The setting must hold the path really written, not the one chosen in the dialog, or the next
  // wizard would look for its default parser in the install folder.
  EXPECT_EQ(GetTarnwickSetting("DefaultBOMParserFile1", ""), mine);
  EXPECT_FALSE(wizard.ParserChanged());

  // "&Open Parser" after a change: No to the question, then the file.
  wizard.NewParser();
  // Without the flag the menu would not ask, and the queued No would not meet the question it is
  // meant for.
  wizard.SetParserChanged();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  messages->QueueText(mine);
  wizard.MenuOpenParser();
  EXPECT_EQ(wizard.Parsers()[0].Fields, (std::vector<ParserField>{{false, false, 1, 1, 6, 0}}));
  EXPECT_FALSE(wizard.ParserChanged());
  // No answer left over proves that both the question and the open dialog came up.
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// SetWizardType finds the default parser file by the type's settings key. The three files differ
// in a name or a field code, so the checks can tell which one was loaded.
TEST_F(BomWizardTest, DefaultParserFilesOfEachTypeComeFromTheSettings) {
  const std::string bom = WriteFile("Parsers/bom.bpf", BwtGoldenParserFile());
  std::string probes = BwtGoldenParserFile();
  // The eight characters "<Field>8" are replaced, which makes the line "22|20|31|False|True". The
  // probes wizard takes 19 off codes above 19, so it is read as code 3.
  probes.replace(probes.find("<Field>8|20|31"), 8, "<Field>22");
  const std::string probesPath = WriteFile("Parsers/probes.bpf", probes);
  std::string second = BwtGoldenParserFile();
  second.replace(second.find("<Name>Fixed"), 11, "<Name>Other");
  const std::string secondPath = WriteFile("Parsers/second.bpf", second);
  SaveTarnwickSetting("DefaultBOMParserFile1", bom);
  SaveTarnwickSetting("DefaultBOMParserFile2", secondPath);
  SaveTarnwickSetting("DefaultProbesParserFile", probesPath);

  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  EXPECT_EQ(wizard.Parsers()[0].Name, "Fixed");

  BomWizard probe;
  probe.SetWizardType(kBomWizardProbes);
  ASSERT_EQ(probe.Parsers()[0].Fields.size(), 3u);
  EXPECT_EQ(probe.Parsers()[0].Fields[2].FieldCode, 3);  // 22 read as 3

  BomWizard compare;
  // A compare has a parser set for each of its two sources: the first shares its settings key with
  // the BOM import, the second has its own. SelectSource switches between them.
  compare.SetWizardType(kBomWizardCompare);
  EXPECT_EQ(compare.Parsers()[0].Name, "Fixed");
  compare.SelectSource(1);
  EXPECT_EQ(compare.Parsers()[0].Name, "Other");
  compare.SelectSource(0);
  EXPECT_EQ(compare.Parsers()[0].Name, "Fixed");

  BomWizard place;
  place.SetWizardType(kBomWizardPickAndPlace);
  // This type has no settings key, as the last check shows, so it starts with an unnamed parser
  // holding one field, whatever the other defaults are.
  EXPECT_EQ(place.Parsers()[0].Name, "");
  EXPECT_EQ(place.Parsers()[0].Fields.size(), 1u);

  // A default named relative to the user's data folder is found there.
  SaveTarnwickSetting("DefaultBOMParserFile1", "Parsers/mine.bpf");
  // The file is named "Other" inside, so finding that name shows that the relative path was
  // resolved and not the earlier "Fixed" file kept.
  WriteFile("userdata/Parsers/mine.bpf", second);
  BomWizard relative;
  relative.SetWizardType(kBomWizardBom);
  EXPECT_EQ(relative.Parsers()[0].Name, "Other");
  EXPECT_EQ(gfBomDefaultParserKey(kBomWizardBoundaryScan, 0), "DefaultBoundaryScanParserFile");
  EXPECT_EQ(gfBomDefaultParserKey(kBomWizardPickAndPlace, 0), "");
}

// ---- Views, captions, boards ----

TEST_F(BomWizardTest, ViewListsPerTypeAndCaptions) {
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_EQ(wizard.ViewList().size(), 9u);
  // The second value of a pair is the view's number, which is independent of its place in the
  // list: entry 2 is view 19 and entry 3 is view 41. Code that picks a view must go through the
  // pair and not use the list index.
  EXPECT_EQ(wizard.ViewList()[2], (std::pair<std::string, int32_t>{"Combined CB Parts, BOM Items", 19}));
  EXPECT_EQ(wizard.ViewList()[3], (std::pair<std::string, int32_t>{"Search For String", 41}));
  EXPECT_EQ(wizard.ViewList()[8], (std::pair<std::string, int32_t>{"CB To BOM Value Changes", 6}));
  EXPECT_EQ(wizard.Caption(), "BOM Wizard -  Source File: ");

  const std::string csv = WriteFile("list.csv", "a,b\n");
  BomWizard compare;
  compare.SetWizardType(kBomWizardCompare);
  EXPECT_EQ(compare.ViewList().size(), 18u);
  EXPECT_EQ(compare.ViewList()[17],
            (std::pair<std::string, int32_t>{"BOM2 To BOM1 Part Numbers No Match", 24}));
  // Sources count from 0 in the code and from 1 in the caption, so index 1 shows as "Source 2".
  // The caption takes the file's name without its folder.
  compare.SelectSource(1);
  ASSERT_TRUE(compare.LoadAndShowSource(csv));
  EXPECT_EQ(compare.Caption(), "Compare Wizard -  Source 2: list.csv");

  for (int32_t type : {kBomWizardProbes, kBomWizardPickAndPlace}) {
    BomWizard other;
    other.SetWizardType(type);
    ASSERT_TRUE(other.LoadAndShowSource(csv));
    EXPECT_EQ(other.Caption(), "Tarnwick: list.csv") << type;
  }
  BomWizard scan;
  scan.SetWizardType(kBomWizardBoundaryScan);
  EXPECT_EQ(scan.Caption(), "Boundary Scan Wizard -  Source File: ");

  // A board index that is too high or negative throws instead of being ignored, on setting and on
  // reading.
  EXPECT_THROW(wizard.SetCircuitBoard(2, nullptr), std::out_of_range);
  EXPECT_THROW((void)wizard.CircuitBoard(-1), std::out_of_range);

  const BomTypeControls probes = gfBomTypeControls(kBomWizardProbes);
  EXPECT_TRUE(probes.units && probes.setSideMenu);
  EXPECT_FALSE(probes.partsGrid || probes.viewList || probes.merge);
  EXPECT_EQ(probes.caption, "Tarnwick");
  EXPECT_EQ(gfBomTypeControls(kBomWizardPickAndPlace).printItem0, "Parts Grid");
  EXPECT_TRUE(gfBomTypeControls(kBomWizardCompare).sourceView);
  EXPECT_FALSE(gfBomTypeControls(kBomWizardBom).sourceView);
}

TEST(BomWizardLayout, SplitterStopsWithinItsLimits) {
  const struct {
    // The limits 133 and 267 are the least heights above and below the splitter. At a height of
    // 800 its top may lie from 133 to 800 - 267 = 533, so 50 is raised to 133, 700 is lowered to
    // 533, and both limits themselves are allowed.
    int32_t p, height, top;
  } cases[] = {{50, 800, 133}, {133, 800, 133}, {400, 800, 400}, {533, 800, 533}, {700, 800, 533}};
  for (const auto& c : cases) EXPECT_EQ(gfBomSplitterTop(c.p, c.height, 133, 267), c.top) << c.p;
}

TEST_F(BomWizardTest, BoardPartsOfTheVideoBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto import = quorvex::test::ImportSharedGenCad("video.cad", dir);
  ASSERT_TRUE(import.read);
  auto board = import.Board();
  ASSERT_TRUE(board);
  // The sample carries its values only as sheet text: one is given to the part here.
  int32_t valued = 1;
  while (valued < board->Parts()->Count() && board->Parts()->Item(valued)->PinCount() != 2) ++valued;
  // The loop stops at the first part with two pins, or at the last part if there is none. The
  // value is set before the wizard gets the board, so its parts list is built with it.
  board->Parts()->Item(valued)->SetValue("100nF");
  BomWizard wizard;
  wizard.SetCircuitBoard(0, board);
  wizard.SetWizardType(kBomWizardBom);
  const PartsList& parts = wizard.BoardParts(0);
  ASSERT_EQ(parts.Count(), 189);
  EXPECT_EQ(wizard.StatusPanels().at("PartsCount"), "Parts: 189");
  EXPECT_EQ(wizard.View(), 0);
  // View 0 displays as many rows as the board has parts.
  EXPECT_EQ(wizard.Display().size(), 189u);
  int withPackage = 0, withDevice = 0;
  for (int32_t i = 0; i < parts.Count(); ++i) {
    const PartRecord& r = parts.Items[static_cast<size_t>(i)];
    // The board counts its parts from 1 and the list from 0, so record 0 belongs to Item(1).
    auto part = board->Parts()->Item(i + 1);
    EXPECT_EQ(r.Part, part->Name());
    EXPECT_EQ(r.PartID, part->ID());
    EXPECT_EQ(r.Value, part->Value());
    EXPECT_EQ(r.OriginalValue, r.Value);
    EXPECT_EQ(r.Package, part->PackageRef());
    EXPECT_EQ(r.PinCount, part->PinCount());
    // A part without a device is a valid case and gives an empty text.
    EXPECT_EQ(r.Device, part->Device() ? part->Device()->PartName() : "");
    withPackage += !r.Package.empty();
    withDevice += !r.Device.empty();
  }
  EXPECT_EQ(parts.Items[static_cast<size_t>(valued - 1)].Value, "100nF");
  EXPECT_EQ(parts.Items[static_cast<size_t>(valued - 1)].OriginalValue, "100nF");
  // The comparisons above would also hold if both sides were empty. These counts show that more
  // than 150 of the 189 records really carry a package and a device.
  EXPECT_GT(withPackage, 150);
  EXPECT_GT(withDevice, 150);
  EXPECT_EQ(parts.Items, wizard.BoardPartsOriginal(0).Items);
  // The grid rows show the record's members by column code.
  const auto rows = BwtReadAll(wizard.PartsRows(), kBomColumnCount);
  ASSERT_EQ(rows.size(), 189u);
  // A cell's index is its column code less 1: cell 0 shows code 1 (Part), cell 2 code 3 (Value)
  // and cell 8 code 9 (Package).
  EXPECT_EQ(rows[0][0], parts.Items[0].Part);
  EXPECT_EQ(rows[0][2], parts.Items[0].Value);
  EXPECT_EQ(rows[0][8], parts.Items[0].Package);
  EXPECT_TRUE(wizard.GridCellsEditable());
  EXPECT_FALSE(wizard.GridRowsDeletable());
}

// ---- Sources ----

TEST_F(BomWizardTest, VideoPlacementTextAndItsColumns) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardPickAndPlace);
  ASSERT_TRUE(wizard.LoadAndShowSource(BwtShared("pnp/video.pos")));
  EXPECT_EQ(wizard.SourceLines(0), 192);
  EXPECT_EQ(wizard.StatusPanels().at("LinesCount"), "Source Lines: 192");
  const std::string& text = wizard.SourceText(0);
  // Carriage returns are gone after loading, so offsets into this text count one character for a
  // line break.
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const size_t heading = text.find("# Ref");
  ASSERT_NE(heading, std::string::npos);
  // The search starts at the heading, so an earlier "PosX" in the file's opening lines could not
  // be taken for the column title.
  const size_t posX = text.find("PosX", heading);
  const size_t lineEnd = text.find('\n', heading);
  ASSERT_LT(posX, lineEnd);
  ASSERT_TRUE(wizard.SetRulerSelection(static_cast<int32_t>(posX), 4));
  // The selection is given as an offset into the raw text, but the ruler counts columns after tab
  // expansion, so the expected column is looked up in the expanded line. The 1 added below turns
  // the index into a column counted from 1.
  const std::string headingLine = pfReplaceTabsWithSpaces(text.substr(heading, lineEnd - heading));
  const int32_t column = static_cast<int32_t>(headingLine.find("PosX")) + 1;
  EXPECT_EQ(wizard.RulerSelStart(), column);
  // The end is the column after the selection: four characters from column c end at c + 4. The
  // ruler puts a bar at both, which leaves three asterisks between them.
  EXPECT_EQ(wizard.RulerSelEnd(), column + 4);
  EXPECT_EQ(wizard.RulerText().substr(static_cast<size_t>(column - 1), 5), "|***|");
  EXPECT_EQ(wizard.RulerText().size(), 302u);
}

TEST_F(BomWizardTest, VideoCsvWithCommasInTheSourceGrid) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(BwtShared("pnp/video-pos.csv")));
  wizard.SetDelimiterIndex(2);
  EXPECT_EQ(wizard.ParseMode(), 1);
  EXPECT_EQ(wizard.SourceViewMode(), 1);
  // Choosing a delimiter changes how the source is cut, so it counts as not yet parsed.
  EXPECT_FALSE(wizard.Parsed(0));
  const auto& grid = wizard.SourceGrid();
  ASSERT_EQ(grid.size(), 187u);
  // This is the highest column index, not a count: 6 stands for seven columns. The 187 rows
  // include the heading row.
  EXPECT_EQ(wizard.SourceGridCols(), 6);
  for (const auto& row : grid) EXPECT_EQ(row.size(), 7u);
  EXPECT_EQ(grid[0][0], "Ref");
  EXPECT_EQ(grid[1][0], "C2");
  EXPECT_EQ(grid[1][1], "100nF");
  EXPECT_EQ(grid[1][6], "bottom");
  ASSERT_EQ(wizard.Parsers()[1].Fields.size(), 7u);
  // In delimited mode a field's grid column is its own index, and the parser holds as many fields
  // as the grid has columns.
  EXPECT_EQ(wizard.Parsers()[1].Fields[6].GridCol, 6);
  EXPECT_EQ(wizard.Parsers()[1].ItemSep, ",");
  wizard.SelectSourceGridColumn(3);  // delimited: the field of the column's index
  EXPECT_EQ(wizard.SelectedField(), 3);
  const auto rows = BwtReadAll(wizard.SourceRows(), 7);
  ASSERT_EQ(rows.size(), 187u);
  // Row 186 is the 59th row of the third page, so it comes out right only if the bookmarks carry
  // the reading on without gaps or repeats.
  EXPECT_EQ(rows[186], grid[186]);
  // Column widths by the font's name: a column of short cells is raised to the least width.
  const auto widths = wizard.SourceGridWidths("Courier New");
  EXPECT_EQ(widths.size(), 7u);
  // At 15 twips to the pixel, 570 twips are 38 pixels and the least width of 400 twips rounds to
  // 27.
  EXPECT_EQ(widths[6], 38);                         // "bottom": 6 x 95 = 570 twips
  for (const int32_t w : widths) EXPECT_GE(w, 27);  // 400 twips at the least
  // The factor is the width in twips given to one character. Upper and lower case do not matter,
  // but the whole name must match: "Courier 10 Pitch" and "New Courier New" get 0 like any font
  // outside the table.
  const struct {
    const char* font;
    double factor;
  } fonts[] = {{"Fixedsys", 140},    {"Courier New", 95},       {"Courier", 107.28},         {"MS Sans Serif", 92},
               {"Arial", 0},         {"fixedsys", 140},         {"Courier 10 Pitch", 0},     {"New Courier New", 0}};
  for (const auto& f : fonts) EXPECT_DOUBLE_EQ(gfBomGridWidthFactor(f.font), f.factor) << f.font;
}

TEST_F(BomWizardTest, ASourceTooLargeForTheGridIsRefusedWithItsTextKept) {
  // One line of 20,001 words over 600 short lines: padded, 12 million cells.
  std::string text;
  // The loop includes 20000, hence 20,001 words. The space after the last word adds no cell, as
  // the count in the message shows.
  for (int i = 0; i <= 20000; ++i) text += "w ";
  text += "\n";
  for (int i = 0; i < 600; ++i) text += "R" + std::to_string(i) + " 10K\n";
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("wide.txt", text)));
  wizard.SetDelimiterIndex(3);
  // The size is the row count times the widest row, since short rows are padded to that width: 601
  // x 20,001 cells, though 600 of the rows have two words.
  EXPECT_EQ(messages->Last().text, "The source is too large for the grid: 601 rows of up to 20001 cells.");
  EXPECT_TRUE(wizard.SourceGrid().empty());
  EXPECT_EQ(wizard.SourceGridCols(), 0);
  EXPECT_EQ(wizard.SourceText(0), text);
  // Without the wide line the grid is made.
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("narrow.txt", text.substr(text.find('\n') + 1))));
  wizard.SetDelimiterIndex(3);
  EXPECT_EQ(wizard.SourceGrid().size(), 600u);
  // Two columns, "R0" and "10K", make a highest index of 1.
  EXPECT_EQ(wizard.SourceGridCols(), 1);
}

TEST_F(BomWizardTest, FixedColumnGridAndTheFieldOfAColumn) {
  const std::string source = WriteFile("fixed.txt", "R1    10K   RES\n\nC12   100n  CAP\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(source));
  // A field's end is the first column after it: code 3 takes columns 7 to 12 and code 2 columns 13
  // to 15. Columns 1 to 6 belong to no field but still get a grid column.
  wizard.MutableParsers()[0].Fields = {{false, false, 3, 7, 13, 0}, {false, false, 2, 13, 16, 0}};
  wizard.SetSourceView(1, 0);
  // The blank line between the two parts makes no row. Cells keep their padding, so "C12" comes
  // with its three spaces.
  ASSERT_EQ(wizard.SourceGrid().size(), 2u);
  EXPECT_EQ(wizard.SourceGrid()[1], (std::vector<std::string>{"C12   ", "100n  ", "CAP"}));
  EXPECT_EQ(wizard.SourceGridTitles(), (std::vector<std::string>{"1", "7:Val", "13:Type"}));
  // In fixed-column mode a grid column and a field index differ by the gaps: column 0 is the gap
  // before the first field and gives -1, columns 1 and 2 give fields 0 and 1, and 5 lies beyond
  // the last.
  const struct { int32_t column, field; } picks[] = {{0, -1}, {1, 0}, {2, 1}, {5, -1}};
  for (const auto& p : picks) {
    wizard.SelectSourceGridColumn(p.column);
    EXPECT_EQ(wizard.SelectedField(), p.field) << p.column;
    // The column stays selected even where it has no field.
    EXPECT_EQ(wizard.SelectedGridColumn(), p.column);
  }
  // A selection over the "Val" columns picks the field; one across two fields picks none.
  ASSERT_TRUE(wizard.SetRulerSelection(6, 4));
  EXPECT_EQ(wizard.SelectedField(), 0);
  ASSERT_TRUE(wizard.SetRulerSelection(6, 8));
  EXPECT_EQ(wizard.SelectedField(), -1);
  // The bars stand at columns 7, 13 and 16. The second field leaves room for two characters
  // between its bars, too few for "Type", so just the brackets are drawn.
  EXPECT_EQ(wizard.MarkerLine(), "      |<Val>|<>|");  // touching fields share a bar
}

TEST_F(BomWizardTest, LeadingZerosOptionMarksBothSourcesAndIsStored) {
  BomWizard wizard;
  EXPECT_EQ(wizard.Scan(), gfBuiltInScanFunctions());  // the window starts with the built-in function
  EXPECT_FALSE(wizard.ScanFileChanged());
  wizard.SetWizardType(kBomWizardCompare);
  // Both sources start out as parsed, so the false values below can come only from the option.
  ASSERT_TRUE(wizard.Parsed(0) && wizard.Parsed(1));
  wizard.SetSuppressZeros(false);
  EXPECT_FALSE(wizard.Parsed(0) || wizard.Parsed(1) || wizard.Searched(0) || wizard.Searched(1));
  EXPECT_TRUE(wizard.RunEnabled());
  EXPECT_EQ(GetTarnwickSetting("SuppressZeros", ""), "False");
  BomWizard next;
  next.SetWizardType(kBomWizardBom);
  // The option is read from the settings on type set-up, so a later wizard starts with the stored
  // choice.
  EXPECT_FALSE(next.SuppressZeros());
}

TEST_F(BomWizardTest, ScanFunctionFileSavedLoadedAndReset) {
  BomWizard wizard;
  ScanFunctions edited = gfBuiltInScanFunctions();
  edited[kScanDelimiter].push_back(ScanElement{"|", 0, "", 0});
  wizard.SetScanFunctions(edited);
  ASSERT_TRUE(wizard.ScanFileChanged());

  // Asked first: Cancel, and Yes with the dialog cancelled, keep the edits.
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  // The argument true puts the question first; false goes straight to the file dialog. A result of
  // 2 tells the caller to stop because the edits are not saved.
  EXPECT_EQ(wizard.SaveScanFile(true), 2);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueCancel();
  EXPECT_EQ(wizard.SaveScanFile(true), 2);
  // A write that fails answers "cancelled" too.
  std::filesystem::create_directories(dir / "taken.sff" / "inside");
  messages->QueueText((dir / "taken.sff").string());
  EXPECT_EQ(wizard.SaveScanFile(false), 2);
  EXPECT_TRUE(wizard.ScanFileChanged());

  const std::string path = (dir / "mine.sff").string();
  messages->QueueText(path);
  EXPECT_EQ(wizard.SaveScanFile(false), 0);
  EXPECT_FALSE(wizard.ScanFileChanged());
  // The setting is what hands the file on to the next wizard, whose type set-up reads it.
  EXPECT_EQ(GetTarnwickSetting("ScanFile", ""), path);

  // The type set-up of a BOM import loads the file the setting names.
  BomWizard next;
  next.SetWizardType(kBomWizardBom);
  EXPECT_EQ(next.Scan(), edited);
  EXPECT_EQ(next.ScanFile(), path);
  EXPECT_EQ(next.StatusPanels().at("Scan"), "mine");
  // A file with the right outer tag but no functions is refused, and the functions already loaded
  // stay in use.
  EXPECT_FALSE(next.LoadScanFile(WriteFile("not.sff", "<ScanFile>\r\n</ScanFile>\r\n")));
  EXPECT_EQ(next.Scan(), edited);

  // "Reset" after an edit asks; No resets to the built-in function and forgets the file.
  next.SetScanFunctions(gfBuiltInScanFunctions());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  next.ResetScanCommand();
  EXPECT_EQ(next.Scan(), gfBuiltInScanFunctions());
  // The functions already equal the built-in ones here, so the cleared flag and the emptied
  // setting are what show that the reset took place.
  EXPECT_FALSE(next.ScanFileChanged());
  EXPECT_EQ(GetTarnwickSetting("ScanFile", ""), "");
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

TEST_F(BomWizardTest, EditedSourceSavedAsPlainTextWithCrLf) {
  const std::string source = WriteFile("source.txt", "R1\t10K\r\nR2 22K\r\n");
  BomWizard wizard;
  ASSERT_TRUE(wizard.LoadAndShowSource(source));
  EXPECT_EQ(wizard.SourceText(0), "R1\t10K\nR2 22K\n");
  EXPECT_FALSE(wizard.SaveSourceEnabled());
  // The arrow in the last line is ordinary text and must not be saved as a tab. The line also
  // lacks a line break, and the saved file gets one.
  wizard.SetSourceText(0, "R1\t10K\nR2 22K\nR3 -> 1K");
  EXPECT_TRUE(wizard.SaveSourceEnabled());
  // An edit makes the earlier parse out of date, so the source has to be parsed again.
  EXPECT_FALSE(wizard.Parsed(0));
  const std::string saved = (dir / "saved.txt").string();
  ASSERT_TRUE(wizard.SaveSourceFile(saved));
  EXPECT_EQ(ReadFile(saved), "R1\t10K\r\nR2 22K\r\nR3 -> 1K\r\n");
  EXPECT_FALSE(wizard.SaveSourceEnabled());
  // A missing or empty file loads nothing.
  EXPECT_FALSE(wizard.LoadAndShowSource((dir / "none.txt").string()));
  EXPECT_FALSE(wizard.LoadAndShowSource(WriteFile("empty.txt", "")));
  // The source still goes by the file it was loaded from: neither saving under another name nor
  // the two failed loads changes that.
  EXPECT_EQ(wizard.SourceFile(0), source);
}

TEST_F(BomWizardTest, BoundaryScanPresetOverACoverageReport) {
  const std::string report = WriteFile("coverage.csv",
                                       "Net,Type,Count,Net Coverage,Kind,Pin,Pin Type,Pin Info,Pin Coverage\n"
                                       "CLK,Signal,2,Full,x,U1.A3,in,\"clock, main\",Partial\n"
                                       "\n"
                                       "RST,Signal,1,None,x,U2.7,out,reset,None\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBoundaryScan);
  // This one call sets the comma delimiter, installs the preset parsers, loads the report and runs
  // it, so the checks below need no further step.
  wizard.SetCorellisBScanParse(1, report);
  EXPECT_EQ(wizard.DelimiterIndex(), 2);
  EXPECT_EQ(wizard.ParseMode(), 1);
  EXPECT_EQ(wizard.SourceViewMode(), 1);
  EXPECT_TRUE(wizard.Parsers()[0].Fields.empty());
  std::vector<int32_t> codes;
  for (const ParserField& f : wizard.Parsers()[1].Fields) codes.push_back(f.FieldCode);
  // The codes follow the report's nine columns. A 0 marks a column that is not imported, here
  // Type, Count and Kind; Pin, the sixth column, has code 2.
  EXPECT_EQ(codes, (std::vector<int32_t>{3, 0, 0, 4, 0, 2, 6, 7, 5}));
  // The heading and the two pins make three rows; the blank line makes none, though SourceLines
  // below counts it and gives 4.
  ASSERT_EQ(wizard.SourceGrid().size(), 3u);
  EXPECT_EQ(wizard.SourceGrid()[1][5], "U1.A3");
  EXPECT_EQ(wizard.SourceGrid()[1][7], "clock, main");
  EXPECT_EQ(wizard.SourceGridTitles()[3], "Net Coverage");
  EXPECT_EQ(wizard.SourceLines(0), 4);
  // The report is run at once: one pin row per grid row, part and pin taken apart.
  ASSERT_EQ(wizard.BSPins().size(), 3u);
  // The heading row also gives a pin record at index 0, so CLK is at index 1. "U1.A3" is cut at
  // the dot into part and pin.
  EXPECT_EQ(wizard.BSPins()[1].Part, "U1");
  EXPECT_EQ(wizard.BSPins()[1].Pin, "A3");
  EXPECT_EQ(wizard.BSPins()[1].Net, "CLK");
  EXPECT_EQ(wizard.BSPins()[1].NetCoverage, "Full");
  EXPECT_EQ(wizard.BSPins()[1].PinCoverage, "Partial");
  EXPECT_EQ(wizard.BSPins()[1].PinType, "in");
  EXPECT_EQ(wizard.BSPins()[1].PinInfo, "clock, main");
  EXPECT_TRUE(wizard.Parsed(0));
}

}  // namespace
}  // namespace qx::test
