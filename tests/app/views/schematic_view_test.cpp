// The schematic area: showing and hiding it, the sheet of the current board, the document
// opener, the status bar panels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/base/document_open.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/views/schematic_view.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/reached_defaults.h"
#include "platform/core/text_file.h"
#include "platform/ui/desktop.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

class SchematicViewTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    // No reader named by an earlier test: documents go to the desktop opener.
    SaveTarnwickSetting("Acrobat", "");
    schematic = std::make_unique<SchematicView>(*views);
    schematic->sizeViewPorts = [this] {
      ++layouts;
      hiddenDuringLayout = views->Quorvex1().HideView() && schematic->qxSchematic().HideView();
    };
    // The document openers the main window installs at start-up.
    gDocumentOpeners().desktop = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    gDocumentOpeners().launch = [this](const std::string& program, const std::vector<std::string>& args) {
      std::string line = "launch " + program;
      for (const auto& a : args) line += " [" + a + "]";
      opened.push_back(line);
      return true;
    };
  }
  void TearDown() override {
    gDocumentOpeners() = {};
    schematic.reset();  // it works on the views, which the base tear-down releases
    SaveTarnwickSetting("Acrobat", "");
    MainViewsTest::TearDown();
  }
  std::shared_ptr<qsb::Drawing> AddDrawing(const std::shared_ptr<qsb::CircuitBoard>& board, const std::string& name,
                                           qsb::qviDrawingType type, bool visible) {
    auto d = board->Drawings()->Add(name, name);
    d->SetName(name);
    d->SetDrawingType(type);
    d->SetVisible(visible);
    return d;
  }
  std::unique_ptr<SchematicView> schematic;
  std::vector<std::string> opened;
  int layouts = 0;
  bool hiddenDuringLayout = false;
};

// A caller of the main window's schematic switch (the board removal, the project close) reaches
// the main schematic area, not a default that does nothing.
TEST_F(SchematicViewTest, TheMainWindowsSchematicSwitchReachesTheArea) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  views->SetCurrentCB(product, board, false);
  MainSchematic() = std::make_shared<SchematicView>(*views);
  platform::ClearReachedDefaults();
  MainWindow().SetSchematicView(true, false);
  EXPECT_TRUE(MainSchematic()->Shown());
  EXPECT_TRUE(MainSchematic()->menuChecked);
  MainWindow().SetSchematicView(false, false);
  EXPECT_FALSE(MainSchematic()->Shown());
  EXPECT_FALSE(MainSchematic()->menuChecked);
  for (const std::string& name : platform::ReachedDefaults())
    EXPECT_NE(name, "MainWindowServices::SetSchematicView");
  MainSchematic().reset();
}

TEST_F(SchematicViewTest, ShowingASheetCentresTheSheetUnlessAskedToKeepTheView) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto sheet = AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  // A line from (8, 0) to (10, 1.5), far from the board's middle (5, 5).
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sheet_fit_" + std::to_string(::getpid()) + ".dxf")).string();
  std::ofstream(path) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n8\n20\n0\n11\n10\n21\n1.5\n0\nENDSEC\n0\nEOF\n";
  sheet->Load(path, qsb::qviLoadLayerFormat::qvLLFDXF);
  std::filesystem::remove(path);
  ASSERT_GT(sheet->MaxX(), sheet->MinX());
  views->SetCurrentCB(product, board, false);
  schematic->SetSchematicView(true, false);
  qsb::Quorvex& view = schematic->qxSchematic();
  EXPECT_NEAR(view.CenterX(), (sheet->MinX() + sheet->MaxX()) / 2, 1e-3);
  EXPECT_NEAR(view.CenterY(), (sheet->MinY() + sheet->MaxY()) / 2, 1e-3);
  const float zoom = view.ViewPortZoom();
  // Showing again without a resize keeps the view where the user put it.
  view.SetViewPortZoom(zoom * 2);
  schematic->SetSchematicView(false, false);
  schematic->SetSchematicView(true, true);
  EXPECT_FLOAT_EQ(view.ViewPortZoom(), zoom * 2);
  // A sheet without extents fits the board instead.
  auto empty = AddDrawing(board, "S2", qsb::qviDrawingType::qvDTSchematic, true);
  schematic->SetCurrentSheet(empty, true);
  schematic->SetSchematicView(false, false);
  schematic->SetSchematicView(true, false);
  EXPECT_EQ(schematic->CurrentSheet(), empty);
  const float centreX = view.CenterX(), centreY = view.CenterY();
  EXPECT_GT(std::fabs(centreX - 9), 0.5f);  // not the first sheet's place
  view.FitObjectInView(qsb::ViewObject(board.get()), 90);
  EXPECT_FLOAT_EQ(view.CenterX(), centreX);
  EXPECT_FLOAT_EQ(view.CenterY(), centreY);
}

TEST_F(SchematicViewTest, SearchPromptFindsTextsOnEverySheetAndGoesOnFromTheLastHit) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto s1 = AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  auto s2 = AddDrawing(board, "S2", qsb::qviDrawingType::qvDTSchematic, false);
  auto fab = AddDrawing(board, "Fab", qsb::qviDrawingType::qvDTFabrication, true);
  auto addTexts = [](const std::shared_ptr<qsb::Drawing>& d, std::vector<std::tuple<const char*, float, float>> texts) {
    d->SetTextObjects(std::make_shared<qsb::TextObjects>());
    auto object = d->TextObjects().Add("T");
    for (const auto& [text, x, y] : texts) object->AddText(text, x, y, 0);
  };
  addTexts(s1, {{"U1", 1, 1}, {"R5x", 3, 3}, {"u1", 2, 2}});
  addTexts(s2, {{"R5", 7, 8}});
  addTexts(fab, {{"R7", 4, 4}});  // not a sheet: never searched
  views->SetCurrentCB(product, board, false);
  schematic->SetSchematicView(true, false);
  ASSERT_EQ(schematic->CurrentSheet(), s1);
  qsb::Quorvex& view = schematic->qxSchematic();
  struct Case {
    const char* answer;  // "" : the prompt cancelled
    bool found;
    const char* sheet;
    float x, y;
    int beeps;
  };
  const Case cases[] = {
      {"", false, "S1", 0, 0, 0},        // nothing asked, no beep
      {"u1", true, "S1", 1, 1, 0},       // case ignored, the current sheet first
      {"r5", true, "S2", 7, 8, 0},       // whole text only (not "R5x"); the other sheet is shown
      {"R7", false, "S2", 0, 0, 1},      // a fabrication drawing is no sheet
  };
  const int64_t beeps0 = platform::CurrentDesktop().Beeps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    if (*c.answer)
      messages->QueueText(c.answer);
    else
      messages->QueueCancel();
    EXPECT_EQ(schematic->PromptFindText(), c.found);
    EXPECT_EQ(schematic->CurrentSheet()->Name(), c.sheet);
    EXPECT_EQ(platform::CurrentDesktop().Beeps() - beeps0, c.beeps);
    if (c.found) {
      EXPECT_EQ(schematic->gSchematicFindText, c.answer);
      EXPECT_FLOAT_EQ(view.CenterX(), c.x);
      EXPECT_FLOAT_EQ(view.CenterY(), c.y);
    }
  }
  // Find next goes on after the last hit: both "U1" texts of the first sheet in turn, then none.
  schematic->SetCurrentSheet(s1, true);
  EXPECT_TRUE(schematic->FindSchematicText("U1", false));
  EXPECT_FLOAT_EQ(view.CenterX(), 1);
  EXPECT_TRUE(schematic->FindSchematicText("U1", true));
  EXPECT_FLOAT_EQ(view.CenterX(), 2);
  EXPECT_FALSE(schematic->FindSchematicText("U1", true));
  // The right click on the "Find" panel prompts; the panel shows what was found.
  messages->QueueText("R5");
  schematic->sbSchematic_MouseDown(2);
  schematic->sbSchematic_PanelClick("Find");
  EXPECT_TRUE(schematic->gSchematicFound);
  EXPECT_EQ(schematic->sbSchematic.Find("Find")->text, "R5");
}

// The menu's Find and Find Next reach the texts on a sheet's DXF layers, go on from the current
// sheet to the last and round from the first, and the named part or net beeps when there is none.
TEST_F(SchematicViewTest, MenuSearchReachesLayerTextsAndWrapsFromTheCurrentSheet) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto s1 = AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  auto s2 = AddDrawing(board, "S2", qsb::qviDrawingType::qvDTSchematic, false);
  auto s3 = AddDrawing(board, "S3", qsb::qviDrawingType::qvDTSchematic, false);
  // Texts on layers, as a DXF file with named layers gives them.
  auto layerTexts = [](const std::shared_ptr<qsb::Drawing>& d, const char* layerKey,
                       std::vector<std::tuple<const char*, float, float>> texts) {
    auto layer = std::make_shared<qsb::DrawingLayer>();
    layer->psSetLayerKey(layerKey);
    auto object = layer->TextObjects().Add("T");
    for (const auto& [text, x, y] : texts) object->AddText(text, x, y, 0);
    d->Layers().Add(layer, layerKey);
  };
  s1->SetTextObjects(std::make_shared<qsb::TextObjects>());
  s1->TextObjects().Add("T")->AddText("K1", 1, 1, 0);
  layerTexts(s1, "TEXT", {{"K1", 2, 2}});
  layerTexts(s2, "PINS", {{"J3", 5, 5}});
  layerTexts(s3, "TEXT", {{"K1", 3, 3}});
  views->SetCurrentCB(product, board, false);
  schematic->SetSchematicView(true, false);
  schematic->SetCurrentSheet(s2, true);
  qsb::Quorvex& view = schematic->qxSchematic();
  messages->QueuePopup({"Find"});
  messages->QueueText("k1");
  schematic->MouseUp(2);
  // From the second sheet on: the third sheet's layer comes before the first sheet.
  ASSERT_TRUE(schematic->gSchematicFound);
  EXPECT_EQ(schematic->CurrentSheet(), s3);
  EXPECT_FLOAT_EQ(view.CenterX(), 3);
  struct Step {
    const char* sheet;
    float x;
    bool found;
  };
  // Then round to the first sheet: its own text, then its layer's, then on to the third sheet and
  // round again.
  const Step steps[] = {{"S1", 1, true}, {"S1", 2, true}, {"S3", 3, true}, {"S1", 1, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.sheet) + " " + std::to_string(step.x));
    messages->QueuePopup({"Find Next"});
    schematic->MouseUp(2);
    EXPECT_EQ(schematic->gSchematicFound, step.found);
    EXPECT_EQ(schematic->CurrentSheet()->Name(), step.sheet);
    if (step.found) {
      EXPECT_FLOAT_EQ(view.CenterX(), step.x);
    }
  }
  // "J3" names neither a part nor a net of the board: each choice beeps and changes nothing.
  schematic->gSchematicFindText = "J3";
  const int64_t beeps0 = platform::CurrentDesktop().Beeps();
  messages->QueuePopup({"Set Current Part"});
  schematic->MouseUp(2);
  messages->QueuePopup({"Set Current Net"});
  schematic->MouseUp(2);
  EXPECT_EQ(platform::CurrentDesktop().Beeps() - beeps0, 2);
}

TEST_F(SchematicViewTest, RightClickMenuZoomsSearchesAndMakesTheNamedItemCurrent) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto sheet = AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  sheet->SetTextObjects(std::make_shared<qsb::TextObjects>());
  sheet->TextObjects().Add("T")->AddText("N2", 6, 7, 0);
  views->SetCurrentCB(product, board, false);
  schematic->SetSchematicView(true, false);
  qsb::Quorvex& view = schematic->qxSchematic();
  view.SetViewPortZoom(2);
  // Each right click chooses one entry.
  auto choose = [&](const char* caption) {
    messages->QueuePopup({caption});
    schematic->MouseUp(2);
  };
  choose("Zoom In");
  EXPECT_FLOAT_EQ(view.ViewPortZoom(), 2.4f);
  choose("Zoom Out");
  EXPECT_FLOAT_EQ(view.ViewPortZoom(), 2 * 0.96f) << "in then out leaves 0.96 of the zoom";
  choose("Search All Sheets");
  EXPECT_FALSE(schematic->searchAllSheets);
  messages->QueuePopup({"Find"});
  messages->QueueText("n2");  // the prompt after the menu
  schematic->MouseUp(2);
  EXPECT_TRUE(schematic->gSchematicFound);
  EXPECT_EQ(schematic->sbSchematic.Find("Find")->text, "n2");
  EXPECT_FLOAT_EQ(view.CenterX(), 6);
  choose("Set Current Net");
  ASSERT_TRUE(board->Nets()->Current(qsb::qviWhichNet::qvNet1));
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1)->Name(), "N2");
  schematic->gSchematicFindText = "U1";
  choose("Set Current Part");
  ASSERT_TRUE(board->Parts()->Current());
  EXPECT_EQ(board->Parts()->Current()->Name(), "U1");
  // The view's own right click opens the menu too; a left click shows none.
  messages->QueuePopup({"Zoom In"});
  view.Events().MouseUp(2, 0, 0, 0, qsb::qviSnapTo{});
  EXPECT_FLOAT_EQ(view.ViewPortZoom(), 2 * 0.96f * 1.2f);
  view.Events().MouseUp(1, 0, 0, 0, qsb::qviSnapTo{});
  EXPECT_FLOAT_EQ(view.CenterX(), 6);
}

// The view's right click shows "View Schematic" as its eleven rows: separators at 3, 6 and 8, and
// F7 and F8 as the labels of "Find" and "Find Next".
TEST_F(SchematicViewTest, RightClickMenuRowsSeparatorsAndShortcutLabels) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  views->SetCurrentCB(product, board, false);
  schematic->SetSchematicView(true, false);
  messages->ClearShown();
  messages->QueueCancel();
  schematic->qxSchematic().Events().MouseUp(2, 0, 0, 0, qsb::qviSnapTo{});
  ASSERT_EQ(messages->Shown().size(), 1u);
  const platform::ShownPrompt& menu = messages->Shown().front();
  ASSERT_EQ(menu.kind, platform::PromptKind::Popup);
  struct Row {
    const char* caption;
    const char* shortcut;
  };
  const std::vector<Row> want = {{"Fit In Window", ""}, {"Zoom In", ""},           {"Zoom Out", ""},
                                 {"-", ""},             {"Find", "F7"},            {"Find Next", "F8"},
                                 {"-", ""},             {"Search All Sheets", ""}, {"-", ""},
                                 {"Set Current Part", ""}, {"Set Current Net", ""}};
  ASSERT_EQ(menu.menuRows.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(menu.menuRows[i].caption, want[i].caption) << i;
    EXPECT_EQ(menu.menuRows[i].shortcut, want[i].shortcut) << i;
  }
  EXPECT_TRUE(menu.menuRows[7].checked) << "Search All Sheets is marked at start";
}

// "Fit In Window" fits the current sheet at 90 percent of the view: a sheet far from the board
// comes to the middle; a sheet with nothing drawn leaves the view where it was (the board is not
// fitted in its place).
TEST_F(SchematicViewTest, FitInWindowFitsTheCurrentSheet) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto sheet = AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sheet_menu_fit_" + std::to_string(::getpid()) + ".dxf")).string();
  std::ofstream(path) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n8\n20\n0\n11\n10\n21\n1.5\n0\nENDSEC\n0\nEOF\n";
  sheet->Load(path, qsb::qviLoadLayerFormat::qvLLFDXF);
  std::filesystem::remove(path);
  views->SetCurrentCB(product, board, false);
  schematic->SetSchematicView(true, false);
  qsb::Quorvex& view = schematic->qxSchematic();
  auto fit = [&] {
    messages->QueuePopup({"Fit In Window"});
    view.Events().MouseUp(2, 0, 0, 0, qsb::qviSnapTo{});
  };
  view.SetViewPortZoom(view.ViewPortZoom() * 3);
  view.SetSide(qsb::qviSides::qvTop, 0, 0);
  fit();
  EXPECT_NEAR(view.CenterX(), (sheet->MinX() + sheet->MaxX()) / 2, 1e-3);
  EXPECT_NEAR(view.CenterY(), (sheet->MinY() + sheet->MaxY()) / 2, 1e-3);
  auto empty = AddDrawing(board, "S2", qsb::qviDrawingType::qvDTSchematic, true);
  schematic->SetCurrentSheet(empty, true);
  view.SetSide(qsb::qviSides::qvTop, 9, 1);
  const float zoom = view.ViewPortZoom();
  fit();
  EXPECT_NEAR(view.CenterX(), 9, 1e-3);
  EXPECT_NEAR(view.CenterY(), 1, 1e-3);
  EXPECT_FLOAT_EQ(view.ViewPortZoom(), zoom);
}

TEST_F(SchematicViewTest, DrawingsBeforeDocumentAndTheSheetBelongsToItsBoard) {
  auto product = AddProduct("A", 2);
  auto board1 = Board(product, 1), board2 = Board(product, 2);
  auto fab = AddDrawing(board1, "Fab", qsb::qviDrawingType::qvDTFabrication, true);
  auto s1 = AddDrawing(board1, "S1", qsb::qviDrawingType::qvDTSchematic, false);
  auto s2 = AddDrawing(board1, "S2", qsb::qviDrawingType::qvDTSchematic, true);
  auto t1 = AddDrawing(board2, "T1", qsb::qviDrawingType::qvDTSchematic, true);
  board1->SetSchematic("C:\\docs\\never.pdf");
  views->SetCurrentCB(product, board1, false);
  schematic->SetSchematicView(true, false);
  EXPECT_TRUE(schematic->Shown());
  EXPECT_TRUE(schematic->AreaVisible());
  EXPECT_TRUE(schematic->buttonPressed);
  EXPECT_TRUE(hiddenDuringLayout);
  EXPECT_FALSE(views->Quorvex1().HideView());
  EXPECT_FALSE(schematic->qxSchematic().HideView());
  EXPECT_EQ(schematic->CurrentSheet(), fab);  // the first visible drawing, of any type
  EXPECT_TRUE(opened.empty());                // drawings come before the document
  // Another board: the old board's sheet counts as none, the new board's first visible is shown.
  views->SetCurrentCB(product, board2, false);
  EXPECT_EQ(schematic->CurrentSheet(), nullptr);
  schematic->SetSchematicView(true, true);
  EXPECT_EQ(schematic->CurrentSheet(), t1);
  // A sheet of the current board stays the only visible drawing, the fabrication drawing hidden.
  views->SetCurrentCB(product, board1, false);
  schematic->SetCurrentSheet(s1, true);
  EXPECT_TRUE(s1->Visible());
  EXPECT_FALSE(s2->Visible());
  EXPECT_FALSE(fab->Visible());
  EXPECT_TRUE(t1->Visible());  // another board's drawing
  EXPECT_EQ(schematic->sbSchematic.Find("Sheet")->text, "Sheet: S1");
  // Hiding: released button, no check; hiding again changes only the flag.
  schematic->SetSchematicView(false, false);
  EXPECT_FALSE(schematic->AreaVisible());
  EXPECT_FALSE(schematic->buttonPressed);
  const int before = layouts;
  schematic->SetSchematicView(false, false);
  EXPECT_EQ(layouts, before);
}

// Sheets read with their board from a file can be made the shown sheet.
TEST_F(SchematicViewTest, ASheetReadFromAFileBecomesTheShownSheet) {
  auto product = AddProduct("A", 2);
  auto source = Board(product, 2), board = Board(product, 1);
  AddDrawing(source, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  AddDrawing(source, "S2", qsb::qviDrawingType::qvDTSchematic, false);
  platform::MemoryTextWriter out;
  qsb::psWriteDrawingsXML(*source->Drawings(), out, "");
  platform::MemoryTextReader in(out.Text());
  std::string opening;
  in.ReadLine(opening);
  qsb::psReadDrawingsXML(*board->Drawings(), in);
  auto read = board->Drawings()->Item("S2");
  ASSERT_NE(read, nullptr);

  views->SetCurrentCB(product, board, false);
  schematic->SetSchematicView(true, true);
  EXPECT_EQ(schematic->CurrentSheet(), board->Drawings()->Item("S1"));
  schematic->SetCurrentSheet(read, true);
  EXPECT_EQ(schematic->CurrentSheet(), read);
  EXPECT_TRUE(read->Visible());
  EXPECT_EQ(schematic->sbSchematic.Find("Sheet")->text, "Sheet: S2");
}

TEST_F(SchematicViewTest, DocumentOpensThroughTheDesktopOpenerWithEitherSeparator) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "schematic_view_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "sch.pdf").string();
  std::ofstream(path) << "%PDF-1.4";
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  std::string stored = path;
  for (char& c : stored)
    if (c == '/') c = '\\';
  board->SetSchematic(stored);
  views->SetCurrentCB(product, board, false);
  schematic->SetCurrentSchematic(board.get());
  EXPECT_TRUE(schematic->commandsEnabled);
  schematic->SetSchematicView(true, false);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], path);
  EXPECT_FALSE(schematic->Shown());
  EXPECT_FALSE(schematic->AreaVisible());
  // A board with neither: the commands are disabled.
  board->SetSchematic("");
  schematic->SetCurrentSchematic(board.get());
  EXPECT_FALSE(schematic->commandsEnabled);
}

// A board with no sheet but a PDF: the "Schematic" switch opens it with the reader the "Acrobat"
// setting names, or says that reader is missing.
TEST_F(SchematicViewTest, DocumentOpensWithTheReaderTheAcrobatSettingNames) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "schematic_view_reader";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "sch.pdf").string();
  std::ofstream(path) << "%PDF-1.4";
  const std::string reader = (dir / "reader").string();
  std::ofstream(reader) << "#!/bin/sh\n";
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  board->SetSchematic(path);
  views->SetCurrentCB(product, board, false);
  MainSchematic() = std::make_shared<SchematicView>(*views);
  MainSchematic()->SetCurrentSchematic(board.get());
  struct Case {
    std::string setting;
    std::string openedAs;  // empty: nothing opened
    std::string message;
  };
  const std::vector<Case> cases = {
      {reader, "launch " + reader + " [" + path + "]", ""},
      {(dir / "missing-reader").string(), "", "Could not find Adobe AcroRd32.exe."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    SaveTarnwickSetting("Acrobat", c.setting);
    opened.clear();
    messages->ClearShown();
    MainWindow().SetSchematicView(true, false);
    if (c.openedAs.empty()) {
      EXPECT_TRUE(opened.empty());
      ASSERT_EQ(messages->Shown().size(), 1u);
      EXPECT_EQ(messages->Shown()[0].text, c.message);
      EXPECT_EQ(messages->Shown()[0].title, "Run Error");
    } else {
      EXPECT_TRUE(messages->Shown().empty());
      EXPECT_EQ(opened, std::vector<std::string>{c.openedAs});
    }
  }
  MainSchematic().reset();
}

TEST_F(SchematicViewTest, AFailingLayoutLeavesNoViewHidden) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  views->SetCurrentCB(product, board, false);
  schematic->sizeViewPorts = [] { throw std::runtime_error("layout"); };
  schematic->SetSchematicView(true, false);
  EXPECT_FALSE(views->Quorvex1().HideView());
  EXPECT_FALSE(schematic->qxSchematic().HideView());
}

TEST_F(SchematicViewTest, TheCurrentPartIsLookedUpOnlyWhileTheAreaIsShownAndLocked) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  auto part = PartOf(board);  // U1, with its per-board record
  views->SetCurrentCB(product, board, false);
  auto lookUps = [&] {
    calls->log.clear();
    views->SetCurrentPart(part, false, false, nullptr);
    return calls->Count("FindSchematicText U1");
  };
  EXPECT_TRUE(schematic->Locked());  // locked from the start
  EXPECT_EQ(lookUps(), 0);           // the area hidden
  schematic->SetSchematicView(true, false);
  ASSERT_TRUE(schematic->AreaVisible());
  EXPECT_EQ(lookUps(), 1);
  schematic->sbSchematic_PanelClick("Lock");  // the status bar's lock is the one the views read
  EXPECT_EQ(lookUps(), 0);
  schematic->sbSchematic_PanelClick("Lock");
  EXPECT_EQ(lookUps(), 1);
  schematic->SetSchematicView(false, false);
  EXPECT_FALSE(Program().window.gbSchematicView);  // the layout's flag is the shown flag
  EXPECT_EQ(lookUps(), 0);
}

TEST_F(SchematicViewTest, LockAndFindPanels) {
  schematic->sbSchematic_PanelClick("Lock");
  EXPECT_EQ(schematic->sbSchematic.Find("Lock")->text, "Un-Locked");
  EXPECT_FALSE(schematic->Locked());
  schematic->sbSchematic_PanelClick("Lock");
  EXPECT_EQ(schematic->sbSchematic.Find("Lock")->text, "Locked");
  int prompts = 0;
  bool found = false;
  schematic->promptFindText = [&] {
    ++prompts;
    schematic->gSchematicFindText = "U7";
    return found;
  };
  schematic->sbSchematic_MouseDown(1);
  schematic->sbSchematic_PanelClick("Find");  // a left click does nothing
  EXPECT_EQ(prompts, 0);
  schematic->sbSchematic_MouseDown(2);
  schematic->sbSchematic_PanelClick("Find");
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(schematic->sbSchematic.Find("Find")->text, "");  // not found: the old text stays
  found = true;
  schematic->sbSchematic_PanelClick("Find");
  EXPECT_EQ(schematic->sbSchematic.Find("Find")->text, "U7");
  schematic->ClickedOnDrawingText("R12", 1, 2);  // a clicked text always shows
  EXPECT_EQ(schematic->sbSchematic.Find("Find")->text, "R12");
  EXPECT_TRUE(schematic->qxSchematic().Arrow(1));
  // The drawing selector: the right button only names the sheet.
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  views->SetCurrentCB(product, board, false);
  auto s1 = AddDrawing(board, "S1", qsb::qviDrawingType::qvDTSchematic, true);
  schematic->MouseUpOnDrawingSelect(2, s1);
  EXPECT_EQ(schematic->sbSchematic.Find("Sheet")->text, "Sheet: S1");
  EXPECT_EQ(schematic->CurrentSheet(), nullptr);
  schematic->MouseUpOnDrawingSelect(1, s1);
  EXPECT_EQ(schematic->CurrentSheet(), s1);
}

}  // namespace
}  // namespace qx::test
