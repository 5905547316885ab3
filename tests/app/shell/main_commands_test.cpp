// The main window's commands without widgets: toolbar and button-menu dispatch on headless board
// views, project and kit commands on scripted prompts, recent files in the settings store, tool
// and tester windows, window placement, the progress display and the failure trap.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_rows.h"
#include "app/base/document_open.h"
#include "app/base/file_helpers.h"
#include "app/shell/main_commands.h"
#include "app/base/program_settings.h"
#include "app/shell/project_files.h"
#include "app/base/session.h"
#include "app/shell/settings_list.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_item_pick.h"
#include "app/fixture/plate_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "app/model/compare_records.h"
#include "app/model/net_name_lists.h"
#include "app/base/settings_subsystem.h"
#include "app/views/add_board_dialog.h"
#include "platform/ui/data_grid.h"
#include "platform/core/error.h"
#include "platform/ui/desktop.h"
#include "tests/app/shell/project_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using platform::PromptKind;

// A main window of two headless board views that records the windows it is asked to open.
class FakeHost : public MainCommandHost {
 public:
  FakeHost() : view1(qsb::Quorvex::Create()), view2(qsb::Quorvex::Create()) {}
  qsb::Quorvex* View(int index) override {
    return index == 1 ? view1.get() : index == 2 ? view2.get() : nullptr;
  }
  bool ViewVisible(int index) const override { return index == 1 || secondVisible; }
  bool HasForm(const std::string& form) const override { return !missing.count(form); }
  void OpenForm(const FormRequest& request) override {
    if (failOpen) throw platform::Error(5, "OpenForm", "The window could not be made");
    opened.push_back(request);
  }
  void RedrawAll() override { ++redrawAll; }
  void RedrawViewPorts() override { ++redrawPorts; }
  double InnerHeight() const override { return innerHeight; }
  void SetHSplitterTop(double twips) override { splitterTop = twips; }
  std::shared_ptr<qsb::Quorvex> view1, view2;
  std::vector<FormRequest> opened;
  std::set<std::string> missing;
  bool secondVisible = true;
  bool failOpen = false;
  int redrawAll = 0, redrawPorts = 0;
  double innerHeight = 12000, splitterTop = -1;
};

class MainCommandsTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    commands = std::make_unique<MainCommands>(host);
    commands->Load();
  }
  static qsb::System& Sys() { return CurrentSession().System(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& p : messages->Shown())
      if (p.kind == PromptKind::MsgBox) t.push_back(p.text);
    return t;
  }
  // A project of one product "P1" with one board "B1", saved and the model emptied.
  std::string SavedProject(const std::string& name) {
    auto product = Sys().Products().Add("P1", "P1|");
    product->CircuitBoards().Add("B1", "B1");
    const std::string path = (dir / name).string();
    gsSaveFixture(path);
    Sys().Clear();
    return path;
  }
  FakeHost host;
  std::unique_ptr<MainCommands> commands;
};

TEST_F(MainCommandsTest, ToolbarsActOnTheirOwnViewAndMenusMakeItActive) {
  host.view1->SetViewPortZoom(1);
  host.view2->SetViewPortZoom(1);
  commands->tbToolBar_ButtonClick(kViewPortToolbar2, "ZoomIn", 0);
  EXPECT_FLOAT_EQ(host.view1->ViewPortZoom(), 1);
  EXPECT_FLOAT_EQ(host.view2->ViewPortZoom(), 1.25f);
  // The main toolbar acts on Quorvex1 before any view was active; a button-face click on a
  // view-port toolbar does not change that.
  EXPECT_EQ(commands->TargetView(kMainToolbar), host.view1.get());
  // A choice in a view-port toolbar's menu makes its view the active one.
  commands->tbToolBar_ButtonMenuClick(kViewPortToolbar2, "DrawMode", "DrawParts");
  EXPECT_EQ(window->activeView, host.view2.get());
  EXPECT_EQ(commands->TargetView(kMainToolbar), host.view2.get());
  EXPECT_EQ(window->circuitBoardView, 2);
  EXPECT_EQ(commands->ToolbarAt(kViewPortToolbar2).Find("DrawMode")->image, "Draw2");
  EXPECT_EQ(commands->ToolbarAt(kViewPortToolbar1).Find("DrawMode")->image, "Draw4");
  commands->tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "CMK1");
  EXPECT_EQ(commands->TargetView(kMainToolbar), host.view1.get());
}

// The eight tester grid buttons start hidden at load; the layout shows them for the testers of
// such a grid, and hides them again for the others; hidden, a click does nothing.
TEST_F(MainCommandsTest, TesterGridButtonsStartHiddenAndShowForTheirTesters) {
  Toolbar& bar = commands->ToolbarAt(kMainToolbar);
  static const char* const kGridKeys[] = {"Grid", "Modules", "Cards", "BRCs", "PPins", "DPins", "BPins", "AlignPins"};
  for (const char* key : kGridKeys) {
    SCOPED_TRACE(key);
    ASSERT_NE(bar.Find(key), nullptr);
    EXPECT_FALSE(bar.Find(key)->visible);
  }
  EXPECT_TRUE(bar.Find("ShowGrid")->visible);
  commands->psShowTesterGridButtons(true);
  for (const char* key : kGridKeys) EXPECT_TRUE(bar.Find(key)->visible) << key;
  int redraws = host.redrawPorts;
  commands->tbToolBar_ButtonClick(kMainToolbar, "Grid", 1);
  EXPECT_EQ(host.redrawPorts, redraws + 1);
  EXPECT_EQ(bar.Find("Grid")->value, 1);
  commands->psShowTesterGridButtons(false);
  for (const char* key : kGridKeys) EXPECT_FALSE(bar.Find(key)->visible) << key;
  EXPECT_TRUE(bar.Find("ShowGrid")->visible);
  redraws = host.redrawPorts;
  commands->tbToolBar_ButtonClick(kMainToolbar, "Modules", 1);
  EXPECT_EQ(host.redrawPorts, redraws);
  EXPECT_EQ(bar.Find("Modules")->value, 0);
}

TEST_F(MainCommandsTest, DrawModeZoomAndKeysWithoutCommand) {
  const std::vector<std::pair<int32_t, int32_t>> steps = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 4}};
  for (const auto& [from, to] : steps) {
    window->circuitBoardView = from;
    commands->tbToolBar_ButtonClick(kViewPortToolbar1, "DrawMode", 0);
    EXPECT_EQ(window->circuitBoardView, to) << from;
  }
  host.view1->SetViewPortZoom(2);
  commands->tbToolBar_ButtonClick(kViewPortToolbar1, "ZoomIn", 0);
  commands->tbToolBar_ButtonClick(kViewPortToolbar1, "ZoomOut", 0);
  EXPECT_FLOAT_EQ(host.view1->ViewPortZoom(), 2 * 0.9375f);
  // Hidden buttons of the main toolbar cannot be clicked; unknown keys and toolbars do nothing.
  const int redraws = host.redrawAll;
  for (const char* key : {"ZoomIn", "Side", "WireFrame", "DrawAll", "NoSuchKey", ""})
    commands->tbToolBar_ButtonClick(kMainToolbar, key, 1);
  commands->tbToolBar_ButtonClick(7, "Redraw", 0);
  commands->tbToolBar_ButtonClick(kViewPortToolbar2, "Redraw", 0);  // toolbar 4 has no Redraw
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "ShowParts", "ShowParts");
  EXPECT_FLOAT_EQ(host.view1->ViewPortZoom(), 2 * 0.9375f);
  EXPECT_EQ(host.view1->Side(), qsb::qviSides::qvTop);
  EXPECT_EQ(host.redrawAll, redraws);
  EXPECT_TRUE(host.opened.empty());
  EXPECT_TRUE(messages->Shown().empty());
  commands->tbToolBar_ButtonClick(kViewPortToolbar1, "Redraw", 0);
  EXPECT_EQ(host.redrawAll, redraws + 1);
}

TEST_F(MainCommandsTest, ProbeListItemsSaveTheirModeAndMarkTheChoice) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"LPIndex", "3"}, {"LPNames", "1"}, {"LPPartNumbers", "4"}, {"LPNumbers", "0"}};
  for (const auto& [key, saved] : cases) {
    commands->tbToolBar_ButtonMenuClick(kMainToolbar, "ShowProbes", key);
    EXPECT_EQ(GetTarnwickSetting("ProbeListView", ""), saved) << key;
    EXPECT_EQ(Program().tables.gnProbeListView, std::stoi(saved));
    const ToolbarButton& b = *commands->ToolbarAt(kMainToolbar).Find("ShowProbes");
    int marked = 0;
    for (const ButtonMenuItem& item : b.menu) {
      if (item.text.rfind("-> ", 0) != 0) continue;
      ++marked;
      EXPECT_EQ(item.key, key);
      EXPECT_EQ("-> " + b.tooltip, item.text);
    }
    EXPECT_EQ(marked, 1);
  }
  // The alternates' list mode changes the program's mode but saves and marks nothing.
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "ShowAlts", "LANames");
  EXPECT_EQ(Program().tables.gnProbeListView, 1);
  EXPECT_EQ(GetTarnwickSetting("ProbeListView", ""), "0");
}

// The compare rows label their probes by the list choice in force: a name or an index where one
// is chosen, the number otherwise and for a probe without a name.
TEST_F(MainCommandsTest, ProbeListChoicesRelabelTheCompareRowsProbes) {
  NetProbeRow row;
  row.Probe1 = std::make_shared<clsProbe>();
  row.Probe1->Number = 17;
  row.Probe1->Name = "TP_A";
  row.Probe1->Index = 5;
  row.Probe2 = std::make_shared<clsProbe>();
  row.Probe2->Number = 23;
  row.Probe2->Index = 9;
  auto label = [&] {
    platform::GridRowBuffer buffer(1, 3);
    CompareRowArgs grid;
    grid.buffer = &buffer;
    gsFormatNetProbeRow(row, grid);
    return buffer.Value(0, 1).text;
  };
  EXPECT_EQ(label(), "17\r23");  // by number at the load
  struct Case {
    const char* button;
    const char* item;
    const char* label;
  };
  const Case cases[] = {{"ShowProbes", "LPNames", "TP_A\r23"},    {"ShowProbes", "LPIndex", "5\r9"},
                        {"ShowProbes", "LPPartNumbers", "17\r23"}, {"ShowAlts", "LANames", "TP_A\r23"},
                        {"ShowProbes", "LPNumbers", "17\r23"}};
  for (const Case& c : cases) {
    commands->tbToolBar_ButtonMenuClick(kMainToolbar, c.button, c.item);
    EXPECT_EQ(label(), c.label) << c.item;
  }
  // The probe view menu's choice relabels them too.
  messages->QueuePopup({"List By Index"});
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "ShowProbes", "PVO");
  EXPECT_EQ(label(), "5\r9");
  Program().tables.gnProbeListView = 0;
}

// The load marks the entry of the label mode in force; a mode without an entry leaves the marks.
TEST_F(MainCommandsTest, ProbeListModeInForceIsMarked) {
  const ToolbarButton& b = *commands->ToolbarAt(kMainToolbar).Find("ShowProbes");
  auto marked = [&] {
    std::string key;
    for (const ButtonMenuItem& item : b.menu)
      if (item.text.rfind("-> ", 0) == 0) key += item.key;
    return key;
  };
  EXPECT_EQ(marked(), "LPNumbers");  // mode 0 at the load
  const std::pair<int32_t, std::string> cases[] = {
      {3, "LPIndex"}, {1, "LPNames"}, {2, "LPNames"}, {4, "LPPartNumbers"}, {7, "LPPartNumbers"}, {0, "LPNumbers"}};
  for (const auto& [mode, key] : cases) {
    SCOPED_TRACE(mode);
    Program().tables.gnProbeListView = mode;
    commands->psMarkProbeListViewItem();
    EXPECT_EQ(marked(), key);
  }
  // The probe view menu's label choice marks its entry too.
  messages->QueuePopup({"List By Name"});
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "ShowProbes", "PVO");
  EXPECT_EQ(Program().tables.gnProbeListView, 1);
  EXPECT_EQ(marked(), "LPNames");
  Program().tables.gnProbeListView = 0;
}

TEST_F(MainCommandsTest, GridChoicesRedrawAlsoWithoutAGrid) {
  const int before = host.redrawPorts;
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "ShowGrid", "SC");
  EXPECT_EQ(Texts(), std::vector<std::string>{"No Grid Defined!"});
  EXPECT_EQ(host.redrawPorts, before + 1);
  EXPECT_EQ(host.view1->Grid()->View(), qsb::qviGridView::qvGVNone);
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "ShowGrid", "SR");
  EXPECT_EQ(host.view1->Grid()->View(), qsb::qviGridView::qvGVRuler);
  EXPECT_EQ(host.redrawPorts, before + 2);
}

TEST_F(MainCommandsTest, MarkersCentreOrBeep) {
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  commands->tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "CMK2");
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  qsb::qviSides side = qsb::qviSides::qvBottom;
  host.view1->SetMarker(qsb::qviWhichMarker::qvMarker1, 1.5f, 2.5f, side, true);
  commands->tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "CMK1");
  EXPECT_EQ(host.view1->Side(), qsb::qviSides::qvBottom);
  commands->tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "ClearMarkers");
  EXPECT_FALSE(host.view1->Marker(qsb::qviWhichMarker::qvMarker1));
}

TEST_F(MainCommandsTest, CaptionAndProjectTitle) {
  const std::string tester = CurrentSettingsInForce().testerName;
  const std::vector<std::pair<std::string, std::string>> cases = {{"/data/projects/Board.v2.qxp", "Board"},
                                                                  {"C:\\Jobs\\Main Unit.qxp", "Main Unit"},
                                                                  {"", ""},
                                                                  {"/x/NoDot", "NoDot"}};
  for (const auto& [path, title] : cases) {
    commands->SetProjectTitle(path);
    EXPECT_EQ(commands->ProjectTitle(), title) << path;
    const std::string base = std::string(kProgramTitle) + ": " + tester;
    EXPECT_EQ(commands->Caption(), title.empty() ? base : base + " - " + title);
    EXPECT_EQ(gfFindMenuEntry(commands->Menus(), "mnuTesters", 0)->caption,
              "Print " + tester + " Program Files");
  }
}

// File > New cancelled at its save question changes nothing, the caption's project title too.
TEST_F(MainCommandsTest, ANewProjectCancelledAtItsQuestionKeepsTheCaption) {
  commands->SetProjectTitle("/jobs/Board.qxp");
  const std::string caption = commands->Caption();
  CurrentSession().SetProjectChanged(true);
  messages->QueueAnswer(MsgBoxResult::Cancel);
  commands->gsFixtureMenuClick(0);
  EXPECT_EQ(messages->Last().text, "Save changes to the current fixture file?");
  EXPECT_EQ(commands->ProjectTitle(), "Board");
  EXPECT_EQ(commands->Caption(), caption);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

TEST_F(MainCommandsTest, LoadQuorvexXMLFileByFormat) {
  // A project saved by the model opens as the project, first in the recent files.
  const std::string project = SavedProject("saved.qxp");
  ASSERT_TRUE(commands->LoadQuorvexXMLFile(project));
  EXPECT_EQ(CurrentSession().ProjectPath(), project);
  EXPECT_EQ(commands->ProjectTitle(), "saved");
  EXPECT_EQ(GetTarnwickSetting("FileMRU0", ""), project + "|");
  EXPECT_EQ(gfFindMenuEntry(commands->Menus(), "mnuFileMRU", 0)->caption, project);
  EXPECT_TRUE(gfFindMenuEntry(commands->Menus(), "mnuFileMRU", 0)->visible);

  // A circuit-board file goes into the current product; the project stays.
  auto board = Sys().Products().Item(1)->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  const std::string boardFile = (dir / "board.xml").string();
  board->Save(boardFile);
  auto product = CurrentSession().CurrentProduct();
  const int32_t boards = product->CircuitBoards().Count();
  ASSERT_TRUE(commands->LoadQuorvexXMLFile(boardFile));
  EXPECT_EQ(product->CircuitBoards().Count(), boards + 1);
  EXPECT_TRUE(gbCBAdded());
  EXPECT_EQ(CurrentSession().ProjectPath(), project);
  EXPECT_EQ(GetTarnwickSetting("FileMRU1", ""), "");

  // A file it cannot open is said so by its name.
  messages->ClearShown();
  const std::string text = WriteFile("notes.txt", "just some text\r\n");
  EXPECT_FALSE(commands->LoadQuorvexXMLFile(text));
  const std::string missing = (dir / "missing.qxp").string();
  EXPECT_FALSE(commands->LoadQuorvexXMLFile(missing));
  const auto shown = Texts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find(text), std::string::npos);
  EXPECT_EQ(shown[1], "File Does Not Exist: " + missing);
  // The progress bar was hidden last (the set-up of the loaded board follows it).
  std::string lastBar;
  for (const auto& entry : window->log)
    if (entry.rfind("show ", 0) == 0 || entry.rfind("hide ", 0) == 0) lastBar = entry;
  EXPECT_EQ(lastBar, "hide ");
}

// A GenCAD file is no file of the program's own: it opens nothing, and the project that is open
// stays as it was (its path, its boards, the recent files), unasked.
TEST_F(MainCommandsTest, LoadQuorvexXMLFileOpensNothingForAGenCADFile) {
  const std::filesystem::path gencad = quorvex::test::CopySharedSample(dir, "gencad/pic_programmer.cad");
  if (gencad.empty()) GTEST_SKIP() << "no shared sample data in " << quorvex::test::SharedDataDir();
  const std::string project = SavedProject("open.qxp");
  ASSERT_TRUE(commands->LoadQuorvexXMLFile(project));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  const int32_t boards = product->CircuitBoards().Count();
  const auto board = CurrentSession().CurrentBoard();
  messages->ClearShown();
  EXPECT_FALSE(commands->LoadQuorvexXMLFile(gencad.string()));
  EXPECT_EQ(CurrentSession().ProjectPath(), project);
  EXPECT_EQ(CurrentSession().CurrentProduct(), product);
  EXPECT_EQ(product->CircuitBoards().Count(), boards);
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);
  EXPECT_FALSE(gbCBAdded());
  EXPECT_EQ(commands->ProjectTitle(), "open");
  EXPECT_EQ(GetTarnwickSetting("FileMRU1", ""), "");
  EXPECT_EQ(Texts(), std::vector<std::string>{gencad.string() + " is not a Quorvex project or circuit board file."});
}

TEST_F(MainCommandsTest, SaveAsksBeforeReplacingTheProjectsOwnFile) {
  const std::string project = SavedProject("p.qxp");
  ASSERT_TRUE(commands->LoadQuorvexXMLFile(project));
  const std::string before = ReadFile(project);
  messages->ClearShown();
  Sys().Products().Item(1)->SetName("Renamed");
  CurrentSession().SetProjectChanged(true);
  // File > Save: No keeps the file as it was and the project unsaved.
  messages->QueueAnswer(MsgBoxResult::No);
  commands->MenuClick("mnuFixture", 2);
  EXPECT_EQ(Texts(), std::vector<std::string>{project + " already exists! Do you want to replace it?"});
  EXPECT_EQ(ReadFile(project), before);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // Yes writes it.
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::Yes);
  commands->MenuClick("mnuFixture", 2);
  EXPECT_EQ(Texts(), std::vector<std::string>{project + " already exists! Do you want to replace it?"});
  EXPECT_NE(ReadFile(project).find("Renamed"), std::string::npos);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

// Save As writes the name the dialog gives, as it gives it; the dialog offers the project
// extension and never asks about replacing a file: the program's "already exists" question does.
TEST_F(MainCommandsTest, SaveAsWritesTheNameTheDialogGives) {
  const std::string project = SavedProject("p.qxp");
  ASSERT_TRUE(commands->LoadQuorvexXMLFile(project));
  const std::string typed = (dir / "copy").string();
  messages->ClearShown();
  messages->QueueText(typed);
  commands->gsFixtureMenuClick(3);
  EXPECT_TRUE(std::filesystem::exists(typed));
  EXPECT_FALSE(std::filesystem::exists(typed + ".qxp"));
  EXPECT_EQ(CurrentSession().ProjectPath(), typed);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].kind, PromptKind::SaveFile);
  EXPECT_FALSE(messages->Shown()[0].asksBeforeReplacing);
  // Saving over it asks; No writes nothing.
  std::filesystem::resize_file(typed, 0);
  std::ofstream(typed) << "kept";
  messages->ClearShown();
  messages->QueueText(typed);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  commands->gsFixtureMenuClick(3);
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[1].text, typed + " already exists! Do you want to replace it?");
  EXPECT_EQ(std::filesystem::file_size(typed), 4u);
}

// Every save puts its file first in the File menu at once, the toolbar's too, and an entry opens
// the file it shows.
TEST_F(MainCommandsTest, TheToolbarsSaveAsShowsTheFileInTheRecentEntriesAtOnce) {
  const std::string project = SavedProject("a.qxp");
  ASSERT_TRUE(commands->LoadQuorvexXMLFile(project));
  const std::string copy = (dir / "c.qxp").string();
  messages->QueueText(copy);
  commands->tbToolBar_ButtonClick(kMainToolbar, "FileSave", 0);
  ASSERT_EQ(CurrentSession().ProjectPath(), copy);
  const MenuEntry* first = gfFindMenuEntry(commands->Menus(), "mnuFileMRU", 0);
  const MenuEntry* second = gfFindMenuEntry(commands->Menus(), "mnuFileMRU", 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->caption, copy);
  EXPECT_TRUE(second->visible);
  EXPECT_EQ(second->caption, project);
  // The second entry opens a.qxp, the file it shows.
  commands->OpenRecentFile(1);
  EXPECT_EQ(CurrentSession().ProjectPath(), project);
}

TEST(DefaultExtension, OnlyANameWithoutAnExtensionTakesOne) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/a/project", "qxp", "/tmp/a/project.qxp"},  {"/tmp/a/project.qxp", "qxp", "/tmp/a/project.qxp"},
      {"/tmp/a.b/project", "qxp", "/tmp/a.b/project.qxp"}, {"C:\\work.d\\board", "tws", "C:\\work.d\\board.tws"},
      {"/tmp/a/", "qxp", "/tmp/a/"},                      {"name", "", "name"},
      {"name.", "qxp", "name."},
  };
  for (const Case& c : cases) EXPECT_EQ(gfAddDefaultExtension(c.path, c.extension), c.expected) << c.path;
}

TEST_F(MainCommandsTest, KitCommands) {
  CommonDialog newProject;
  gsNewFixture(newProject, false, true);
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  product->CircuitBoards().Add("B1", "B1");
  commands->MenuClick("mnuKit", 1);
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"Current Project contains circuit boards!  Remove before saving kit."});
  EXPECT_EQ(messages->Shown().size(), 1u);

  product->CircuitBoards().Remove(1);
  ASSERT_EQ(product->CircuitBoards().Count(), 0);
  const std::string kit = (dir / "mykit.thk").string();
  // An empty kit name saves nothing.
  messages->QueueText(kit);
  messages->QueueText("");
  commands->MenuClick("mnuKit", 1);
  EXPECT_FALSE(std::filesystem::exists(kit));
  messages->QueueText(kit);
  messages->QueueText("Kit 7");
  commands->MenuClick("mnuKit", 1);
  EXPECT_TRUE(std::filesystem::exists(kit));
  EXPECT_EQ(messages->Last().kind, PromptKind::InputBox);
  EXPECT_EQ(messages->Last().text, "Enter the fixture kit name.");
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureFile", ""), kit);

  // Clearing the default kit asks first.
  messages->QueueAnswer(MsgBoxResult::No);
  commands->MenuClick("mnuKit", 2);
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureFile", ""), kit);
  messages->QueueAnswer(MsgBoxResult::Yes);
  commands->MenuClick("mnuKit", 2);
  EXPECT_EQ(messages->Last().text, "Clear the current default fixture kit?");
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureFile", "unset"), "");

  // Opening a kit after a cancelled kit prompt changes nothing.
  messages->QueueCancel();
  commands->gsKitMenuClick(0);
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureFile", "unset"), "");
}

TEST_F(MainCommandsTest, RecentFilesInTheSettingsStore) {
  RecentFiles& r = Program().recentFiles;
  r.gsAddFileToMRU("/p/a.qxp");
  EXPECT_EQ(r.VisibleCount(), 1);
  r.gsAddFileToMRU("/p/b.qxp");
  EXPECT_EQ(r.VisibleCount(), 2);
  EXPECT_FALSE(r.Entry(2).visible);
  r.gsAddFileToMRU("/p/c.qxp");
  r.gsAddFileToMRU("/p/d.qxp");
  // The entry at index 3 falls off when a fifth file comes.
  r.gsAddFileToMRU("/p/e.qxp");
  EXPECT_EQ(GetTarnwickSetting("FileMRU0", ""), "/p/e.qxp|");
  EXPECT_EQ(GetTarnwickSetting("FileMRU3", ""), "/p/b.qxp|");
  // Entry 0 again changes nothing; entry 2 moves up and 0 and 1 shift down.
  r.gsAddFileToMRU("/p/e.qxp");
  r.gsAddFileToMRU("/p/c.qxp");
  const std::vector<std::string> order = {"/p/c.qxp|", "/p/e.qxp|", "/p/d.qxp|", "/p/b.qxp|"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(GetTarnwickSetting("FileMRU" + std::to_string(i), ""), order[static_cast<size_t>(i)]);
  // A path with a bar comes back whole. Every visible entry is written with the kind given for the
  // new path, and the entries' own tags do not move with the paths.
  r.gsAddFileToMRU("/p/odd|name.qxp", "K1");
  RecentFiles reread;
  reread.gsLoadMRUFiles();
  ASSERT_EQ(reread.Entry(0).path, "/p/odd|name.qxp");
  EXPECT_EQ(reread.Entry(0).kind, "K1");
  reread.gsAddFileToMRU("/p/f.qxp", "K2");
  // Every entry was written with "K1", so every tag read back is "K1"; the new path's kind "K2"
  // goes only into what is written.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reread.Entry(i).kind, "K1") << "the tag stays with entry " << i;
  for (int i = 0; i < 4; ++i) {
    const std::string value = GetTarnwickSetting("FileMRU" + std::to_string(i), "");
    EXPECT_EQ(value.substr(value.rfind('|')), "|K2") << value;
  }
  reread.gsLoadMRUFiles();
  EXPECT_EQ(reread.Entry(0).path, "/p/f.qxp");
  EXPECT_EQ(reread.Entry(0).kind, "K2");
  EXPECT_EQ(reread.Entry(1).path, "/p/odd|name.qxp");
  EXPECT_EQ(reread.Entry(1).kind, "K2");
  EXPECT_EQ(reread.Entry(2).path, "/p/c.qxp");
  // Empty values hide their entries.
  SaveTarnwickSetting("FileMRU3", "");
  reread.gsLoadMRUFiles();
  EXPECT_FALSE(reread.Entry(3).visible);
}

TEST_F(MainCommandsTest, ToolWindowsByExactName) {
  CommonDialog newProject;
  gsNewFixture(newProject, false, true);
  EXPECT_FALSE(ShowToolWindow(host, "device editor"));
  EXPECT_FALSE(ShowToolWindow(host, "No Such Tool"));
  EXPECT_TRUE(host.opened.empty());
  ASSERT_TRUE(ShowToolWindow(host, "Boundary Scan Wizard"));
  EXPECT_EQ(host.opened.back().form, "frmBOM");
  EXPECT_EQ(host.opened.back().mode, 3);
  // Without a board two tools open nothing and say nothing; two others open anyway.
  ASSERT_FALSE(CurrentSession().CurrentBoard());
  EXPECT_FALSE(HasCurrentCircuitBoard(false));
  EXPECT_FALSE(ShowToolWindow(host, "Part Test Editor"));
  EXPECT_FALSE(ShowToolWindow(host, "Circuit Board Editor"));
  EXPECT_TRUE(ShowToolWindow(host, "Version Editor"));
  EXPECT_TRUE(ShowToolWindow(host, "Parts Test Matrix"));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_FALSE(HasCurrentCircuitBoard(true));
  EXPECT_EQ(messages->Last().text, "No Circuit Board Selected");
  EXPECT_EQ(messages->Last().title, "Edit Circuit Board");
  // The main view's board becomes the program's current board.
  auto board = CurrentSession().CurrentProduct()->CircuitBoards().Add("B1", "B1");
  host.view1->SetCurrentCircuitBoard(board);
  MainView().SetCurrentCircuitBoard(board);
  EXPECT_TRUE(ShowToolWindow(host, "Circuit Board Editor"));
  EXPECT_EQ(host.opened.back().form, "frmCBEdit");
  // Opening the Tools menu keeps "Circuits Editor", the way to the Circuit Designer, shown.
  MenuEntry* circuits = gfFindMenuEntry(commands->Menus(), "mnuBoardTools", 9);
  commands->MenuClick("ToolsMenu");
  EXPECT_TRUE(circuits->visible);
  EXPECT_TRUE(ShowToolWindow(host, "Circuits Editor"));
  EXPECT_EQ(host.opened.back().form, "frmCircuitDesign");
  commands->MenuClick("mnuBoardTools", 4);
  EXPECT_EQ(host.opened.back().form, "frmNetClass");
}

TEST_F(MainCommandsTest, TesterWritersByKey) {
  const auto i5000 = gfTestProgrammerRequest("I5000|");
  ASSERT_TRUE(i5000);
  EXPECT_EQ(i5000->form, "frm3070Reports");
  EXPECT_EQ(i5000->mode, 1);
  EXPECT_EQ(gfTestProgrammerRequest("KZ3070|")->mode, 0);
  const auto vaxi = gfTestProgrammerRequest("VAXI|");
  EXPECT_EQ(vaxi->form, "frmCorvane5DX");
  EXPECT_EQ(vaxi->placement, FormPlacement::ShowForm);
  EXPECT_EQ(gfTestProgrammerRequest("C5DX|")->placement, FormPlacement::Own);
  EXPECT_FALSE(gfTestProgrammerRequest(""));
  EXPECT_FALSE(gfTestProgrammerRequest("i5000|"));
  EXPECT_FALSE(gfTestProgrammerRequest("CAOI|"));  // a tester of the list with no writer
  // The Testers menu's print entry opens the current tester's writer; none without a tester.
  commands->MenuClick("mnuTesters", 0);
  EXPECT_TRUE(host.opened.empty());
  Program().tables.currentTesterKey = "VAXI|";
  commands->MenuClick("mnuTesters", 0);
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0], *vaxi);
  // "VAXI|" is placed 1200 twips right of and below the main window, inside the screen.
  const WindowRect screen{0, 0, 28800, 16200};
  const WindowRect placed = gfShowFormRect({600, 300, 20000, 12000}, 6000, 4000, screen);
  EXPECT_DOUBLE_EQ(placed.left, 1800);
  EXPECT_DOUBLE_EQ(placed.top, 1500);
  const WindowRect edge = gfShowFormRect({27000, 15000, 1000, 1000}, 6000, 4000, screen);
  EXPECT_DOUBLE_EQ(edge.left, 22800);
  EXPECT_DOUBLE_EQ(edge.top, 12200);
}

TEST_F(MainCommandsTest, TileFormPlacement) {
  // The splitter rises to leave exactly 2000 twips below it; never above the inner area's top.
  EXPECT_DOUBLE_EQ(gfTileSplitterTop(9000, 8000, 0, false), 7000);
  EXPECT_DOUBLE_EQ(gfTileSplitterTop(9000, 5000, 0, false), 5000);
  EXPECT_DOUBLE_EQ(gfTileSplitterTop(9000, 5000, 3000, true), 6000);
  EXPECT_DOUBLE_EQ(gfTileSplitterTop(1500, 1000, 0, false), 0);
  EXPECT_DOUBLE_EQ(gfTileSplitterTop(9000, 5000, 20000, true), 0);
  TileFormInputs in;
  in.outer = {100, 200, 12000, 9400};
  in.innerWidth = 12000;
  in.innerHeight = 9000;
  in.viewPort = {3000, 500, 6000, 4000};
  in.splitterTop = 6000;
  in.toolbarHeight = 400;
  const WindowRect screen{0, 0, 28800, 16200};
  const WindowRect r = gfTileFormRect(in, screen);
  EXPECT_DOUBLE_EQ(r.left, 3100);
  EXPECT_NEAR(r.top, 4500 * 9400.0 / 9000 + 200 + 300, 1e-6);
  EXPECT_DOUBLE_EQ(r.width, 6000);
  EXPECT_NEAR(r.height, 2560 * 9400.0 / 9000, 1e-6);
  // A minimised window (no inner size) divides by nothing and the window stays on the screen.
  in.innerWidth = 0;
  in.innerHeight = 0;
  const WindowRect m = gfTileFormRect(in, screen);
  EXPECT_GE(m.left, 0);
  EXPECT_GE(m.top, 0);
  EXPECT_GE(m.height, 0);
  EXPECT_LE(m.left + m.width, screen.width);
}

// A main window of 12000 x 9000 inner twips whose lower pane is too small.
struct TileMain : TileFormMain {
  double InnerWidth() const override { return 12000; }
  double InnerHeight() const override { return 9000; }
  WindowRect Outer() const override { return {0, 0, 12000, 9000}; }
  WindowRect Screen() const override { return {0, 0, 28800, 16200}; }
  double HSplitterTop() const override { return top; }
  void SetHSplitterTop(double t) override {
    top = t;
    if (failLayout) throw std::runtime_error("layout");
  }
  WindowRect ViewPort() const override { return {3000, 400, 6000, top - 400}; }
  double ToolbarHeight() const override { return 400; }
  double top = 8500;
  bool failLayout = false;
};
struct TileWindow : TileFormWindow {
  std::string Name() const override { return "frmDevice"; }
  double Height() const override { return 3000; }
  void MoveAndShow(const WindowRect& r) override { shown = r; }
  WindowRect shown{-1, -1, -1, -1};
};

TEST_F(MainCommandsTest, TileFormLeavesTheLowerPaneAndRecordsTheWindow) {
  TileMain main;
  TileWindow window;
  bool sizeToWindow = false;
  std::string last;
  main.failLayout = true;  // a failing step is skipped; the others still run
  TileForm(main, window, sizeToWindow, last);
  EXPECT_DOUBLE_EQ(main.top, 7000);
  EXPECT_EQ(last, "frmDevice");
  EXPECT_DOUBLE_EQ(window.shown.left, 3000);
  EXPECT_DOUBLE_EQ(window.shown.top, 7000 + 300);
  EXPECT_DOUBLE_EQ(window.shown.height, 9000 - 7000 - 400 - 40);
}

TEST_F(MainCommandsTest, ProgressBarSteps) {
  MainProgress& p = commands->Progress();
  p.ShowProgressBar("Loading (Esc to Cancel)", true);
  EXPECT_EQ(p.Bar().Max(), 100);
  EXPECT_EQ(p.Bar().Value(), 0);
  EXPECT_TRUE(p.Status().Simple());
  EXPECT_EQ(p.Status().SimpleText(), "Loading (Esc to Cancel)");
  p.Bar().SetValue(95);
  p.IncrementProgress(5);
  EXPECT_EQ(p.Bar().Value(), 100);
  p.IncrementProgress(1);
  EXPECT_EQ(p.Bar().Value(), 100);
  p.Bar().SetValue(95);
  p.IncrementProgress(10);
  EXPECT_EQ(p.Bar().Value(), 95);
  p.Bar().SetValue(3);
  p.IncrementProgress(-5);
  EXPECT_EQ(p.Bar().Value(), 3);
  int relayouts = 0;
  p.Relayout = [&] { ++relayouts; };
  p.ShowProgressBar("ignored", false);
  EXPECT_FALSE(p.Bar().Visible());
  EXPECT_FALSE(p.Status().Simple());
  // Hiding a bar never shown restores the panels as well.
  MainProgress fresh;
  fresh.Status().ShowSimple("x");
  fresh.ShowProgressBar("", false);
  EXPECT_FALSE(fresh.Status().Simple());
  EXPECT_EQ(relayouts, 1);
}

TEST_F(MainCommandsTest, ResetInternalSizingAndTheXMLCharactersSwitch) {
  EXPECT_DOUBLE_EQ(gfResetHSplitterTop("1500", 12000), 8400);
  EXPECT_DOUBLE_EQ(gfResetHSplitterTop("1500", 2500), 2000);
  EXPECT_DOUBLE_EQ(gfResetHSplitterTop("", 12000), 8400);
  EXPECT_DOUBLE_EQ(gfResetHSplitterTop("junk", 2500), 2000);
  EXPECT_DOUBLE_EQ(gfResetHSplitterTop("5000", 12000), 5000);
  // A top stored by a taller window stays inside this one, as a drag holds it.
  EXPECT_DOUBLE_EQ(gfResetHSplitterTop("50000", 12000), 10200);
  EXPECT_DOUBLE_EQ(gfResetHSplitterTop("3000", 2000), 2000);
  SaveTarnwickSetting("HSplitterTop", "1500");
  commands->MenuClick("mnuWindow", 1);
  EXPECT_DOUBLE_EQ(host.splitterTop, 8400);

  EXPECT_FALSE(MainView().SubInvalidXMLChars());
  commands->MenuClick("InvalidXMLCharsMenu");
  EXPECT_TRUE(MainView().SubInvalidXMLChars());
  EXPECT_EQ(GetTarnwickSetting("SubInvalidXMLChars", ""), "True");
  // A restart reads it back; "Space Value Suffix" starts ticked whatever it was.
  commands->MenuClick("mnuReportsOptions", 0);
  EXPECT_FALSE(Program().gbSpaceValueSuffix);
  MainView().SetSubInvalidXMLChars(false);
  Program().gbSpaceValueSuffix = true;
  FakeHost host2;
  MainCommands restarted(host2);
  restarted.Load();
  EXPECT_TRUE(MainView().SubInvalidXMLChars());
  EXPECT_TRUE(gfFindMenuEntry(restarted.Menus(), "InvalidXMLCharsMenu")->checked);
  EXPECT_TRUE(gfFindMenuEntry(restarted.Menus(), "mnuReportsOptions", 0)->checked);
  EXPECT_TRUE(gfFindMenuEntry(restarted.Menus(), "mnuPrint", 3)->visible);
}

TEST_F(MainCommandsTest, AFailingCommandEndsThereAndPutsTheWindowBack) {
  host.failOpen = true;
  commands->Progress().ShowProgressBar("busy", true);
  EXPECT_NO_THROW(commands->tbToolBar_ButtonClick(kMainToolbar, "Options", 0));
  EXPECT_EQ(Texts(), std::vector<std::string>{"The window could not be made"});
  EXPECT_FALSE(commands->Progress().Bar().Visible());
  EXPECT_EQ(window->log.back(), "hide ");
  // The grey-scale picture leaves the view in colour, after a cancel too and whatever palette
  // it had before; the border that was set comes back.
  for (const auto before : {qsb::qviPrinterPalette::qvGrayScale, qsb::qviPrinterPalette::qvBlackAndWhite,
                            qsb::qviPrinterPalette::qvColor}) {
    SCOPED_TRACE(static_cast<int>(before));
    host.view1->SetPalette(before);
    host.view1->PrintControl().SetBorderStyle(qsb::qviBorderStyle::qvSingleLine);
    messages->QueueCancel();
    commands->tbToolBar_ButtonMenuClick(kMainToolbar, "Print", "PVPGS");
    EXPECT_EQ(host.view1->Palette(), qsb::qviPrinterPalette::qvColor);
    EXPECT_EQ(host.view1->PrintControl().BorderStyle(), qsb::qviBorderStyle::qvSingleLine);
    EXPECT_FALSE(qsb::PrintingState().printPreviewOn);  // the screen draws in colour again
    EXPECT_EQ(messages->Last().kind, PromptKind::SaveFile);
    EXPECT_EQ(messages->Last().title, "Print ViewPort To File");
  }
  // The picture in the view's own colours changes no palette.
  host.view1->SetPalette(qsb::qviPrinterPalette::qvGrayScale);
  messages->QueueCancel();
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "Print", "PVP");
  EXPECT_EQ(host.view1->Palette(), qsb::qviPrinterPalette::qvGrayScale);
  EXPECT_EQ(messages->Last().title, "Print ViewPort To File");
}

TEST_F(MainCommandsTest, EntriesOfMissingWindowsAreDisabled) {
  host.missing = {"frmOptions", "frmDevice", "frmPackages", "frmGeneralPrint"};
  MainCommands c(host);
  c.Load();
  const ToolbarButton* device = c.ToolbarAt(kMainToolbar).Find("DeviceEdit");
  EXPECT_FALSE(device->enabled);
  EXPECT_NE(device->tooltip.find(kNotAvailable), std::string::npos);
  c.tbToolBar_ButtonClick(kMainToolbar, "Options", 0);
  EXPECT_TRUE(host.opened.empty());
  const MenuEntry* board = gfFindMenuEntry(c.Menus(), "mnuBoardTools", 5);
  EXPECT_FALSE(board->enabled);
  EXPECT_EQ(board->tooltip, kNotAvailable);
  EXPECT_FALSE(gfFindMenuEntry(c.Menus(), "mnuPrint", 3)->enabled);
  EXPECT_TRUE(gfFindMenuEntry(c.Menus(), "mnuBoardTools", 4)->enabled);
}

TEST_F(MainCommandsTest, ProbeAndOptionsEntriesOpenTheirWindows) {
  struct Row {
    const char* control;
    int16_t index;
    const char* form;
    FormPlacement placement;
  };
  const Row rows[] = {{"mnuProbeDef", 0, "frmDefaultTipTypes", FormPlacement::ShowForm},
                      {"mnuProbeDef", 1, "frmProbeDef", FormPlacement::ShowForm},
                      {"mnuProbeDef", 2, "frmProbeSpacing", FormPlacement::ShowForm},
                      {"mnuProbeDef", 3, "frmProbeDrillSize", FormPlacement::ShowForm},
                      {"mnuProbeDef", 4, "frmSpring", FormPlacement::ShowForm},
                      {"mnuProbeDef", 5, "frmSelectProbeTips", FormPlacement::ShowForm},
                      {"mnuOptions", 0, "frmOptions", FormPlacement::Own},
                      {"mnuBoardTools", 4, "frmNetClass", FormPlacement::ShowForm}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.control) + " " + row.form);
    const MenuEntry* e = gfFindMenuEntry(commands->Menus(), row.control, row.index);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->enabled);
    EXPECT_TRUE(e->tooltip.empty());
    host.opened.clear();
    commands->MenuClick(row.control, row.index);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].form, row.form);
    EXPECT_EQ(host.opened[0].placement, row.placement);
    EXPECT_FALSE(host.opened[0].modal);
  }
  // A host without the windows: the entries are greyed and say why, and a click opens nothing.
  host.missing = {"frmProbeSpacing", "frmOptions"};
  MainCommands c(host);
  c.Load();
  host.opened.clear();
  using Entry = std::pair<const char*, int16_t>;
  for (const auto& [control, index] : {Entry{"mnuProbeDef", 2}, Entry{"mnuOptions", 0}}) {
    const MenuEntry* e = gfFindMenuEntry(c.Menus(), control, index);
    EXPECT_FALSE(e->enabled);
    EXPECT_EQ(e->tooltip, kNotAvailable);
    c.MenuClick(control, index);
  }
  EXPECT_TRUE(host.opened.empty());
}

TEST_F(MainCommandsTest, HelpMenuOpensTheTipAndAboutWindows) {
  // Without an update check the update entries and their separator are hidden; "About" keeps
  // its own, and its caption names the program.
  for (int16_t i : {5, 6, 7}) EXPECT_FALSE(gfFindMenuEntry(commands->Menus(), "mnuHelp", i)->visible) << i;
  EXPECT_TRUE(gfFindMenuEntry(commands->Menus(), "mnuHelp", 4)->IsSeparator());
  EXPECT_TRUE(gfFindMenuEntry(commands->Menus(), "mnuHelp", 4)->visible);
  EXPECT_EQ(gfFindMenuEntry(commands->Menus(), "mnuHelp", 3)->caption, std::string("About ") + kProgramTitle);
  for (int16_t i : {0, 1, 3}) EXPECT_TRUE(gfFindMenuEntry(commands->Menus(), "mnuHelp", i)->enabled) << i;
  host.opened.clear();
  commands->MenuClick("mnuHelp", 1);
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0].form, "frmTip");
  EXPECT_TRUE(host.opened[0].modal);
  commands->MenuClick("mnuHelp", 3);
  ASSERT_EQ(host.opened.size(), 2u);
  EXPECT_EQ(host.opened[1].form, "frmAbout");
  EXPECT_FALSE(host.opened[1].modal);
  // No help contents in the data folder: said so under the window's caption, nothing opened.
  commands->MenuClick("mnuHelp", 0);
  EXPECT_EQ(host.opened.size(), 2u);
  EXPECT_EQ(messages->Last().text.rfind("Unable to display Help Contents.", 0), 0u);
  EXPECT_EQ(messages->Last().style, platform::MsgBoxStyle::Information);
  EXPECT_EQ(messages->Last().title, commands->Caption());
  EXPECT_NE(commands->Caption(), kProgramTitle);
}

TEST_F(MainCommandsTest, ProbeFontItemsAskForTheFontAndKeepIt) {
  const ToolbarButton* options = commands->ToolbarAt(kMainToolbar).Find("Options");
  ASSERT_NE(options, nullptr);
  for (const ButtonMenuItem& item : options->menu)
    if (item.key == "PSF" || item.key == "PPF") {
      EXPECT_TRUE(item.enabled) << item.key;
    }
  platform::FontSpec font;
  font.name = "Courier";
  font.size = 9;
  messages->QueueFont(font);
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "Options", "PPF");
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ProbesPrinterFontSize", ""), "9");
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ProbesScreenFontSize", ""), "");
  // A cancelled font dialog keeps what was stored.
  messages->QueueCancel();
  commands->tbToolBar_ButtonMenuClick(kMainToolbar, "Options", "PPF");
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ProbesPrinterFontSize", ""), "9");
}

TEST_F(MainCommandsTest, FileMenuCaptionAndSettingsFile) {
  CommonDialog newProject;
  gsNewFixture(newProject, false, true);
  commands->MenuClick("FileMenu");
  EXPECT_EQ(gfFindMenuEntry(commands->Menus(), "mnuCircuitBoard", 1)->caption,
            "Load Circuit Board To Revision");
  auto revision = Sys().Products().Add("Rev B", "RVK|2|");
  CurrentSession().SetCurrentProduct(revision);
  commands->MenuClick("FileMenu");
  EXPECT_EQ(gfFindMenuEntry(commands->Menus(), "mnuCircuitBoard", 1)->caption,
            "Load Circuit Board To Revision Rev B");
  // "Save Settings File" writes the settings where asked and makes that file the default.
  ProgramSubsystems();
  const std::string path = (dir / "mine.tws").string();
  messages->QueueText(path);
  commands->MenuClick("mnuSettings", 1);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(GetTarnwickSetting("DefaultSettingsFile", ""), path);
  // A cancelled prompt writes nothing.
  messages->QueueCancel();
  commands->MenuClick("mnuSettings", 1);
  EXPECT_EQ(GetTarnwickSetting("DefaultSettingsFile", ""), path);
}

TEST_F(MainCommandsTest, OpenSettingsFileMakesItsNetListsTheOnesInForce) {
  ProgramSubsystems();
  const std::string path = (dir / "opened.tws").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "<TarnwickSettings>\r\n    <PowerNets>\r\n        <Name>VOPEN</Name>\r\n    </PowerNets>\r\n"
           "    <NoProbeNets>\r\n        <Name>TPX</Name>\r\n    </NoProbeNets>\r\n</TarnwickSettings>\r\n";
  }
  messages->QueueText(path);
  commands->MenuClick("mnuSettings", 0);
  EXPECT_EQ(ProgramSettingsData()->currentPath, path);
  EXPECT_EQ(gNetNameLists().gasvPowerNets, std::vector<std::string>{"VOPEN"});
  EXPECT_EQ(gNetNameLists().gasvNoProbeNets, std::vector<std::string>{"TPX"});
}

TEST_F(MainCommandsTest, DocumentsOpenWithTheChosenViewerOrTheDesktop) {
  std::vector<std::string> log;
  gDocumentOpeners().desktop = [&](const std::string& path) {
    log.push_back("desktop " + path);
    return true;
  };
  gDocumentOpeners().launch = [&](const std::string& program, const std::vector<std::string>& args) {
    std::string line = "launch " + program;
    for (const std::string& a : args) line += " [" + a + "]";
    log.push_back(line);
    return true;
  };
  const std::string doc = WriteFile("My Manual; rm -rf.pdf", "%PDF-1.4");
  EXPECT_TRUE(gfOpenDocument(doc));
  // The viewer is chosen in the open dialog and kept under "Acrobat".
  messages->QueueText("/usr/bin/okular");
  commands->MenuClick("mnuAcrobatReader", 0);
  EXPECT_EQ(messages->Last().title, "Adobe Acrobat Reader");
  EXPECT_EQ(GetTarnwickSetting("Acrobat", ""), "/usr/bin/okular");
  EXPECT_TRUE(gfOpenDocument(doc));
  EXPECT_FALSE(gfOpenDocument((dir / "none.pdf").string()));
  gDocumentOpeners() = {};
  EXPECT_EQ(log, (std::vector<std::string>{"desktop " + doc, "launch /usr/bin/okular [" + doc + "]"}));
  EXPECT_EQ(messages->Last().text, "File Does Not Exist: " + (dir / "none.pdf").string());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The main toolbar's plate buttons show and hide the current plate's objects (the rods on every
// plate), and the view ports are redrawn.
TEST_F(MainCommandsTest, PlateButtonsShowAndHideThePlatesObjects) {
  auto product = Sys().Products().Add("P1", "P1|");
  CurrentSession().SetCurrentProduct(product);
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetKey("ProbePlate");
  product->Plates().Add(plate, "ProbePlate");
  PlateDesign().currentPlate = plate;
  struct Row {
    const char* button;
    const char* object;
  };
  for (const Row& row : {Row{"Rods", "PPRK|"}, Row{"StandOff", "PSOK|"}, Row{"Keepouts", "KOS|"},
                         Row{"Probable", "PAS|"}}) {
    SCOPED_TRACE(row.button);
    auto object = plate->DrawingObjects().Add(row.object);
    object->SetVisible(false);
    const ToolbarButton* button = commands->ToolbarAt(kMainToolbar).Find(row.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->enabled);
    EXPECT_EQ(button->tooltip.find(kNotAvailable), std::string::npos);
    const int redraws = host.redrawPorts;
    commands->tbToolBar_ButtonClick(kMainToolbar, row.button, 1);
    EXPECT_TRUE(object->Visible());
    EXPECT_EQ(button->value, 1);
    EXPECT_EQ(host.redrawPorts, redraws + 1);
    commands->tbToolBar_ButtonClick(kMainToolbar, row.button, 0);
    EXPECT_FALSE(object->Visible());
  }
  // The "Rods" button also decides whether rods and stand-offs can be picked: a rod at (1, 1) and a
  // stand-off at (3, 1), with the stand-offs shown.
  const auto add = [&](const char* key, float x, float r, int32_t id) {
    plate->DrawingObjects().Item(std::string_view(key))->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, 1, 0, 0, r,
                                                  qsb::qviFillStyle::qvFillSolid, 0, 0, 0, false, 0, id);
  };
  add("PPRK|", 1, 0.1f, kRodTipID);
  add("PPRK|", 1, 0.05f, 0);
  add("PPRK|", 1, 0.2f, kRodBodyID);
  add("PSOK|", 3, 0.1f, kStandoffBodyID);
  commands->tbToolBar_ButtonClick(kMainToolbar, "StandOff", 1);
  commands->tbToolBar_ButtonClick(kMainToolbar, "Rods", 1);
  EXPECT_TRUE(PlateDesign().showRods);
  EXPECT_TRUE(gfPickPlateItemAtXY(plate.get(), 1, 0, 1, 1, 0));
  EXPECT_GT(gPickedPlateItems().rod, 0);
  PlateDesign().cursorMode = 0;
  EXPECT_TRUE(gfPickPlateItemAtXY(plate.get(), 1, 0, 3, 1, 0));
  EXPECT_GT(gPickedPlateItems().standoff, 0);
  PlateDesign().cursorMode = 0;
  commands->tbToolBar_ButtonClick(kMainToolbar, "Rods", 0);
  EXPECT_FALSE(PlateDesign().showRods);
  EXPECT_FALSE(gfPickPlateItemAtXY(plate.get(), 1, 0, 1, 1, 0));
  EXPECT_EQ(gPickedPlateItems().rod, 0);
  EXPECT_FALSE(gfPickPlateItemAtXY(plate.get(), 1, 0, 3, 1, 0));
  EXPECT_EQ(gPickedPlateItems().standoff, 0);
}

}  // namespace
}  // namespace qx::test
