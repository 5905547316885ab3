// Schematic sheets loaded onto a board, their keys, and the board's PDF document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base/document_open.h"
#include "app/base/file_helpers.h"
#include "app/base/program_settings.h"
#include "app/views/schematic_sheets.h"
#include "app/views/schematic_view.h"
#include "boardlib/drawings/drawings.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// Loads sheets and assigns or opens the PDF using small files in a scratch folder, with dialog
// answers queued in messages ahead of each call. SetUp gives product A one board and makes it
// current, since RunLoadSchematicMenu takes no board, while gfLoadSchematicDrawing,
// gfAssignPDFSchematic and gsViewPDFSchematic are handed one. The document openers are replaced by
// recorders that write into opened, so a test can compare what would have been started. The
// session's project-changed flag tells a load or assignment that took effect from one that did
// not.
class SchematicSheetsTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    dir = fs::temp_directory_path() / ("qx_sheets_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    gDocumentOpeners().desktop = [this](const std::string& path) {
      opened.push_back("desktop " + path);
      return true;
    };
    gDocumentOpeners().launch = [this](const std::string& program, const std::vector<std::string>& args) {
      std::string line = "launch " + program;
      // Brackets show where each argument ends, so one path with spaces reads "[a b c]" and not
      // "[a] [b] [c]".
      for (const auto& a : args) line += " [" + a + "]";
      opened.push_back(line);
      return true;
    };
    product = AddProduct("A", 1);
    board = Board(product, 1);
    CurrentSession().SetCurrentBoard(board);
  }
  void TearDown() override {
    // The openers are global and hold this fixture's address, so they are cleared before it goes;
    // a later call would otherwise write into a destroyed list.
    gDocumentOpeners() = {};
    std::error_code ec;
    // The error_code form reports a file system error without throwing, so the base tear-down
    // below still runs.
    fs::remove_all(dir, ec);
    MainViewsTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path reaches a loader. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  fs::path dir;
  std::vector<std::string> opened;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  CommonDialog dialog;
};

TEST_F(SchematicSheetsTest, KeyIsTheFirstFreeOfNameAndNumberedNames) {
  struct Case {
    std::vector<std::string> keys;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{}, "Sheet"},
      {{"Sheet"}, "Sheet1"},
      {{"Sheet", "Sheet1"}, "Sheet2"},
      // After Sheet1 was deleted: a count of two would give Sheet2, which is taken.
      {{"Sheet", "Sheet2"}, "Sheet1"},
      {{"Sheet1"}, "Sheet"},
      {{"sheet", "Sheets"}, "Sheet"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty collection. Whole keys are matched with their case: "sheet"
    // and "Sheets" leave "Sheet" free, and a lone "Sheet1" does not block the plain name.
    qsb::Drawings drawings;
    for (const auto& k : c.keys) drawings.Add(k, k);
    EXPECT_EQ(gfGetUniqueDrawingKey("Sheet", drawings), c.expected) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(SchematicSheetsTest, ThreeLoadsOfOneFileGiveThreeSchematicSheets) {
  const fs::path source = fs::path(quorvex::test::SharedDataDir()) / "hpgl" / "kicad6-video" / "video-Edge_Cuts.plt";
  if (!fs::exists(source)) GTEST_SKIP() << "no shared data at " << source;
  const fs::path sheetFile = dir / "Sheet.plt";
  fs::copy_file(source, sheetFile);
  for (int i = 0; i < 3; ++i) {
    messages->QueueText(sheetFile.string());
    RunLoadSchematicMenu(1, dialog);
  }
  EXPECT_EQ(messages->Shown()[0].title, "Select the HPGL Schematic file");
  auto drawings = board->Drawings();
  ASSERT_EQ(drawings->Count(), 3);
  const std::vector<std::string> keys = {"Sheet", "Sheet1", "Sheet2"};
  for (int i = 1; i <= 3; ++i) {
    auto d = drawings->Item(i);
    // Item counts from 1, the vector from 0. The key is made unique for each load, while the name
    // stays the file's title on all three sheets.
    EXPECT_EQ(d->Key(), keys[i - 1]);
    EXPECT_EQ(d->Name(), "Sheet");
    EXPECT_EQ(d->DrawingType(), qsb::qviDrawingType::qvDTSchematic);
    EXPECT_GT(d->MaxX(), d->MinX()) << "the outline was loaded";
  }
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // Without a main schematic area no sheet is shown, but the third load came last.
  EXPECT_TRUE(drawings->Item(3)->Visible());
}

TEST_F(SchematicSheetsTest, LoadedSheetBecomesTheCurrentSheetOfTheSchematicArea) {
  const std::string path = Write("My Sheet.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n1\n0\nENDSEC\n0\nEOF\n");
  // The area has to stand before the load, which makes the new sheet current in it. It is built on
  // the fixture's views, so the test releases it before they are torn down.
  MainSchematic() = std::make_shared<SchematicView>(*views);
  messages->QueueText(path);
  RunLoadSchematicMenu(0, dialog);
  EXPECT_EQ(messages->Shown()[0].title, "Select the DXF Schematic file");
  ASSERT_EQ(board->Drawings()->Count(), 1);
  auto sheet = board->Drawings()->Item(1);
  EXPECT_EQ(sheet->Key(), "MySheet");
  EXPECT_EQ(MainSchematic()->CurrentSheet(), sheet);
  EXPECT_TRUE(MainSchematic()->Shown());
  MainSchematic().reset();
}

TEST_F(SchematicSheetsTest, CancelledPromptOrNoBoardLoadsNothing) {
  messages->QueueCancel();
  EXPECT_EQ(gfLoadSchematicDrawing(dialog, qsb::qviLoadLayerFormat::qvLLFHPGL, board.get()), nullptr);
  const std::string path = Write("S.plt", "IN;PU0,0;PD100,100;");
  messages->QueueText(path);
  EXPECT_EQ(gfLoadSchematicDrawing(dialog, qsb::qviLoadLayerFormat::qvLLFHPGL, nullptr), nullptr);
  EXPECT_EQ(board->pfHasDrawings() ? board->Drawings()->Count() : 0, 0);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

// The main window's pointer, with the number of sheets the board holds at each change.
class SheetLoadPointerViews : public MainViews {
 public:
  using MainViews::MainViews;
  // Notes the sheet count with each change, so the strings show whether a sheet was added or
  // removed before or after it. The board must be set before the first call, as it is used here
  // without a check.
  void SetWaitCursor(bool wait) override {
    pointers.push_back(std::string(wait ? "wait " : "normal ") + std::to_string(board->Drawings()->Count()));
  }
  std::shared_ptr<qsb::CircuitBoard> board;
  std::vector<std::string> pointers;
};

// The hourglass stands while the chosen file is read into its sheet (the sheet made before it), and
// the normal pointer comes back after a load and after one that fails.
TEST_F(SchematicSheetsTest, TheBusyPointerStandsWhileTheSheetLoads) {
  auto pointer = std::make_shared<SheetLoadPointerViews>(CurrentSession());
  pointer->SetCalls(calls);
  pointer->board = board;
  // Both the fixture's views and the program's main window are switched to the recorder, so that
  // the load's pointer changes reach it.
  views = pointer;
  Program().mainWindow = views;
  messages->QueueText(Write("Loaded.plt", "IN;PU0,0;PD100,100;"));
  RunLoadSchematicMenu(1, dialog);
  ASSERT_EQ(board->Drawings()->Count(), 1);
  EXPECT_EQ(pointer->pointers, (std::vector<std::string>{"wait 1", "normal 1"}));
  pointer->pointers.clear();
  messages->QueueText((dir / "gone.dxf").string());
  RunLoadSchematicMenu(0, dialog);
  // "wait 2" is the sheet loaded above plus the one just made for the missing file. Both are still
  // there when the pointer returns to normal; the failed sheet is gone by the count below.
  EXPECT_EQ(pointer->pointers, (std::vector<std::string>{"wait 2", "normal 2"}));
  EXPECT_EQ(board->Drawings()->Count(), 1);
}

// A file that cannot be read, chosen from the "Schematic" menu, is reported and leaves no sheet;
// the sheets already there stay.
TEST_F(SchematicSheetsTest, AFileThatCannotBeReadIsReportedAndLeavesNoSheet) {
  const std::string kept = Write("Kept.plt", "IN;PU0,0;PD100,100;");
  messages->QueueText(kept);
  RunLoadSchematicMenu(1, dialog);
  ASSERT_EQ(board->Drawings()->Count(), 1);
  // The good load above marked the project changed; clearing the flag lets the last check speak
  // for the failed loads alone.
  CurrentSession().SetProjectChanged(false);
  for (int index : {0, 1}) {
    const std::string gone = (dir / (index == 0 ? "gone.dxf" : "gone.plt")).string();
    messages->QueueText(gone);
    RunLoadSchematicMenu(index, dialog);
    EXPECT_EQ(messages->Last().title, "Load Schematic");
    EXPECT_NE(messages->Last().text.find(gone), std::string::npos);
    EXPECT_EQ(board->Drawings()->Count(), 1);
    EXPECT_EQ(board->Drawings()->Item(1)->Key(), "Kept");
  }
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

TEST_F(SchematicSheetsTest, AssigningThePdfMarksTheProjectAndStartsInItsFolder) {
  const std::string pdf = Write("board schematic.pdf", "%PDF-1.4\n");
  messages->QueueText(pdf);
  ASSERT_TRUE(gfAssignPDFSchematic(dialog, board.get()));
  EXPECT_EQ(board->Schematic(), pdf);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(messages->Last().title, "Current Adobe Acrobat Schematic");
  // Asked again: the dialog proposes the stored file's title; a cancel keeps it.
  messages->QueueCancel();
  EXPECT_FALSE(gfAssignPDFSchematic(dialog, board.get()));
  EXPECT_EQ(messages->Last().text, "board schematic");
  EXPECT_EQ(board->Schematic(), pdf);
  EXPECT_FALSE(gfAssignPDFSchematic(dialog, nullptr));
}

TEST_F(SchematicSheetsTest, OpeningThePdfSaysWhatIsMissingAndStartsNoCommandLine) {
  // The spaces and the semicolon would split this name if it went through a command line; the
  // expected record holds the full path in one pair of brackets.
  const std::string pdf = Write("doc; rm -rf x.pdf", "%PDF-1.4\n");
  // The reader has to exist as a file but is not run, because launch is recorded.
  const std::string reader = Write("reader", "#!/bin/sh\n");
  struct Case {
    std::string readerSetting;
    std::string schematic;
    std::string message;  // empty: opened
    std::string openedAs;
  };
  // The first row has both a missing reader and no schematic and expects the reader's message, so
  // the reader is checked before the document. With an empty setting the file goes to the desktop
  // opener.
  const std::vector<Case> cases = {
      {(dir / "missing-reader").string(), "", "Could not find Adobe AcroRd32.exe.", ""},
      {"", "", "No Schematic File Selected!", ""},
      {"", (dir / "gone.pdf").string(), "Could not find " + (dir / "gone.pdf").string() + "!", ""},
      {"", pdf, "", "desktop " + pdf},
      {reader, pdf, "", "launch " + reader + " [" + pdf + "]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message + c.openedAs);
    SaveTarnwickSetting("Acrobat", c.readerSetting);
    board->SetSchematic(c.schematic);
    messages->ClearShown();
    opened.clear();
    EXPECT_EQ(gsViewPDFSchematic(board.get()), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(messages->Shown().empty());
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], c.openedAs);
    } else {
      ASSERT_EQ(messages->Shown().size(), 1u);
      EXPECT_EQ(messages->Shown()[0].text, c.message);
      EXPECT_TRUE(opened.empty());
    }
  }
}

}  // namespace
}  // namespace qx::test
