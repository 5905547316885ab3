// The X-ray programmer: folder names as a table; Testers > Print with the 5DX opens the window on
// its Panel tab; "Print All" writes the folder tree and asks before overwriting; equal board IDs
// are refused; "Print Selected" asks before replacing a file.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <filesystem>

#include "app/base/install_folder.h"
#include "app/base/toolbar_indexes.h"
#include "app/library/qt/package_window.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "app/base/session.h"
#include "app/model/board_outline_polygon.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "app/testers/xray_project.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using Corvane5DXWindowTest = ShellTest;

TEST_F(Corvane5DXWindowTest, FolderNames) {
  const struct {
    const char* name;
    const char* folder;
  } cases[] = {{"abc", "1NJXIM47"},
               {"ABC", "1NJXIM47"},
               {"PRIMARY", "1NHK8TO"},
               {"SECONDARY", "1FFPNXDY"},
               {"", "000"},
               // Letters beyond ASCII count by their code page byte after upper-casing (UTF-8 in,
               // "Ä" is 0xC4, "€" 0x80, "Œ" 0x8C, "Ÿ" 0x9F; a character the code page lacks is "?").
               {"ä", "5G5G5G"},
               {"Ä", "5G5G5G"},
               {"Zähler", "1K93AD5I"},
               {"ZÄHLER", "1K93AD5I"},
               {"€1", "PBLPDH7"},
               {"œuvre", "1Z766X5C"},
               {"ÿ", "4F4F4F"},
               {"Ω", "1R1R1R"}};
  for (const auto& c : cases) EXPECT_EQ(gfGetNDFFolderName(c.name), c.folder) << c.name;
}

struct CdxtPanel {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("B1");
  CdxtPanel() {
    board->SetName("B1");
    product->CircuitBoards().SetName("PANEL");
    auto outline = gfGetCBOutlinePolyGon(board.get());
    outline->StartAt(0, 0);
    outline->LineTo(2, 0);
    outline->LineTo(2, 1);
    outline->LineTo(0, 1);
    outline->LineTo(0, 0);
    outline->EndLine();
    for (const auto& [name, side] :
         {std::pair{"R1", qsb::qviSides::qvTop}, std::pair{"C1", qsb::qviSides::qvBottom}}) {
      auto part = board->Parts()->Add(name, side, 1, 0.5f);
      part->PinAdd1("1", 1, 0.5f, side, 0, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
      part->SetPackageRef("R0603");
    }
  }
};

TEST_F(Corvane5DXWindowTest, TestersPrintOpensItAndPrintAllWritesTheTree) {
  CdxtPanel panel;
  MainForm w;
  Program().tables.currentTesterKey = "C5DX|";
  CurrentSession().SetCurrentProduct(panel.product);
  CurrentSession().SetCurrentBoard(panel.board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Corvane 5DX Test Programmer: B1(1)");
  EXPECT_EQ(window->SelectedTabKey(), "Panel");
  QListWidget& list = window->Preview();
  ASSERT_GT(list.count(), 10);
  EXPECT_EQ(list.item(0)->text().toStdString(), "# Panel.ndf");
  EXPECT_EQ(list.item(1)->text().toStdString(), "# Panel Name: PANEL");
  // The Board tab: the top side's parts.
  window->ShowTab("Board");
  bool r1 = false;
  for (int i = 0; i < list.count(); ++i) r1 |= list.item(i)->text().startsWith("@R1 ");
  EXPECT_TRUE(r1);

  const auto out = dir / "out";
  std::filesystem::create_directories(out);
  window->askSavePath = [&](const std::string&, const std::string&) { return (out / "abc").string(); };
  window->PrintAll();
  const auto project = out / "1NJXIM47";
  EXPECT_EQ(ReadFile((project / "DIR_ID.DAT").string()), "ABC\r\n");
  EXPECT_NE(ReadFile((project / "panel.ndf").string()).find("@PRIMARY TOP TRUE"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(project / "landpat.ndf"));
  EXPECT_EQ(ReadFile((project / "1NHK8TO" / "DIR_ID.DAT").string()), "PRIMARY\r\n");
  EXPECT_NE(ReadFile((project / "1NHK8TO" / "board.ndf").string()).find("@R1 "), std::string::npos);
  EXPECT_NE(ReadFile((project / "1FFPNXDY" / "componen.ndf").string()).find("@C1 "), std::string::npos);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "DefaultNDFDir", ""), out.string());
  // Again: the folder exists; No keeps every file, Yes writes them anew.
  WriteFile("out/1NJXIM47/DIR_ID.DAT", "kept");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->PrintAll();
  EXPECT_EQ(ReadFile((project / "DIR_ID.DAT").string()), "kept");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->PrintAll();
  EXPECT_EQ(ReadFile((project / "DIR_ID.DAT").string()), "ABC\r\n");
  // The program's own dialog: the panel name proposed in the NDF folder, all files; a file of
  // that name there is no reason for the dialog to ask, the command writes a folder tree.
  window->askSavePath = nullptr;
  WriteFile("out/PANEL", "a file");
  messages->ClearShown();
  messages->QueueText((out / "PANEL").string());
  window->findChild<QPushButton*>("cmdPrint1")->click();
  ASSERT_FALSE(messages->Shown().empty());
  const platform::ShownPrompt& projectDialog = messages->Shown()[0];
  EXPECT_EQ(projectDialog.kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(projectDialog.title, "Save NDF Project");
  EXPECT_EQ(projectDialog.text, "PANEL");
  EXPECT_EQ(projectDialog.initialDir, out.string());
  EXPECT_EQ(projectDialog.filter, "All(*.*)");
  EXPECT_FALSE(projectDialog.asksBeforeReplacing);
  ASSERT_EQ(messages->Shown().size(), 2u) << "no question between the dialog and the result";
  EXPECT_EQ(messages->Shown()[1].text.rfind("NDF Files saved in folder ", 0), 0u) << messages->Shown()[1].text;
  bool panelTree = false;
  for (const auto& entry : std::filesystem::directory_iterator(out))
    panelTree |= entry.is_directory() && ReadFile((entry.path() / "DIR_ID.DAT").string()) == "PANEL\r\n";
  EXPECT_TRUE(panelTree);

  // "Print Selected" proposes its file in the NDF folder. Onto an existing file with text it
  // writes nothing and says so, naming the file; an empty file is written.
  const std::string path = WriteFile("selected.ndf", "old");
  window->askSavePath = [&](const std::string&, const std::string& proposed) {
    EXPECT_EQ(proposed, (out / "board.ndf").string());
    return path;
  };
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint0")->click();
  EXPECT_EQ(ReadFile(path), "old");
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "The file " + path + " exists and is not empty; nothing was written.");
  WriteFile("selected.ndf", "");
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint0")->click();
  EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;
  EXPECT_EQ(ReadFile(path).rfind("# BOARD.NDF\r\n", 0), 0u);
  // The program's own dialog: "board.ndf" proposed in the NDF folder; the dialog does not ask
  // about replacing, and the file with text stays.
  window->askSavePath = nullptr;
  WriteFile("selected.ndf", "old");
  messages->ClearShown();
  messages->QueueText(path);
  window->findChild<QPushButton*>("cmdPrint0")->click();
  ASSERT_EQ(messages->Shown().size(), 2u) << messages->Last().text;
  const platform::ShownPrompt& dialog = messages->Shown()[0];
  EXPECT_EQ(dialog.kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(dialog.title, "Save NDF File");
  EXPECT_EQ(dialog.text, "board.ndf");
  EXPECT_EQ(dialog.initialDir, out.string());
  EXPECT_EQ(dialog.filter, "(*.ndf)|*.ndf|All (*.*)|*.*|");
  EXPECT_FALSE(dialog.asksBeforeReplacing);
  EXPECT_EQ(messages->Shown()[1].text, "The file " + path + " exists and is not empty; nothing was written.");
  EXPECT_EQ(ReadFile(path), "old");
  window->close();
}

// A click on a land pattern line of the window opened by Testers > Print shows that package in
// the package editor the main window's toolbar opened.
TEST_F(Corvane5DXWindowTest, APackageLineShowsItsPackageInThePackageEditor) {
  CdxtPanel panel;
  panel.board->Parts()->Item("C1")->SetPackageRef("C0805");
  auto& library = panel.product->Packages();
  for (const char* name : {"R0603", "C0805"}) {
    auto package = library.Add(name);
    package->SetName(name);
    package->SetTechnology(qsb::qviPackageTechnology::qvPKGTSurfaceMount);
    qsb::ShapeTables tables;
    tables.Primitives1.push_back(qsb::Primitive1Entry{qsb::primkind::kCentredRectangle, 0.03f, 0.035f, 0, {}});
    std::vector<qsb::GCPackagePin> pins(3);
    pins[1] = {"1", 0, 0, "", -0.03f, 0, 0, qsb::shapecode::kPrimitives1, qsb::shapecode::kPrimitives1, 0};
    pins[2] = {"2", 0, 0, "", 0.03f, 0, 0, qsb::shapecode::kPrimitives1, qsb::shapecode::kPrimitives1, 0};
    package->psSetPinsAndShapeTables(pins, tables);
  }
  MainForm w;
  CurrentSession().SetCurrentProduct(panel.product);
  CurrentSession().SetCurrentBoard(panel.board);
  QAction* button = w.MainBars().ButtonAction(kMainToolbar, "DeviceEdit");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  for (QAction* a : button->menu()->actions())
    if (a->text() == "Package Editor") a->trigger();
  auto* editor = w.findChild<PackageWindow*>("frmPackages");
  ASSERT_NE(editor, nullptr);
  // The desktop's window query is not installed in tests: the editor is the visible window.
  w.Views().Followers().isFormVisible = [](const std::string& name) { return name == "frmPackages"; };
  Program().tables.currentTesterKey = "C5DX|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  ASSERT_NE(window, nullptr);
  window->ShowTab("LandPattern");
  QListWidget& list = window->Preview();
  int line = -1;
  for (int i = 0; i < list.count() && line < 0; ++i)
    if (list.item(i)->text().startsWith("@C0805 ")) line = i;
  ASSERT_GE(line, 0);
  list.itemClicked(list.item(line));
  EXPECT_EQ(editor->State().CurrentPackage(), library.Item(std::string_view("C0805")));
  // The heading shows nothing.
  list.itemClicked(list.item(0));
  EXPECT_EQ(editor->State().CurrentPackage(), library.Item(std::string_view("C0805")));
  window->close();
}

// A library package without a technology whose parts say "SM": the land pattern tab leaves it
// out until the component tab has been written; from then on the window's land patterns list it.
// The package in the library stays without a technology.
TEST_F(Corvane5DXWindowTest, TheComponentTabGivesAPackageItsTechnologyForTheLandPatterns) {
  CdxtPanel panel;
  auto package = panel.product->Packages().Add("R0603");
  package->SetName("R0603");
  qsb::ShapeTables tables;
  tables.Primitives1.push_back(qsb::Primitive1Entry{qsb::primkind::kCentredRectangle, 0.03f, 0.035f, 0, {}});
  std::vector<qsb::GCPackagePin> pins(3);
  pins[1] = {"1", 0, 0, "", -0.03f, 0, 0, qsb::shapecode::kPrimitives1, qsb::shapecode::kPrimitives1, 0};
  pins[2] = {"2", 0, 0, "", 0.03f, 0, 0, qsb::shapecode::kPrimitives1, qsb::shapecode::kPrimitives1, 0};
  package->psSetPinsAndShapeTables(pins, tables);
  package->SetTechnology(qsb::qviPackageTechnology::qvPKGTNone);
  for (const char* name : {"R1", "C1"}) panel.board->Parts()->Item(name)->SetTechnology("SM");
  MainForm w;
  Program().tables.currentTesterKey = "C5DX|";
  CurrentSession().SetCurrentProduct(panel.product);
  CurrentSession().SetCurrentBoard(panel.board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  ASSERT_NE(window, nullptr);
  const auto shows = [window](const char* start) {
    QListWidget& list = window->Preview();
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->text().startsWith(start)) return true;
    return false;
  };
  window->ShowTab("LandPattern");
  EXPECT_FALSE(shows("@R0603 "));
  window->ShowTab("Component");
  ASSERT_TRUE(shows("@R1 "));
  window->ShowTab("LandPattern");
  EXPECT_TRUE(shows("@R0603 "));
  window->ShowTab("PadGeometry");
  EXPECT_FALSE(shows("@R0603 "));
  EXPECT_EQ(package->Technology(), qsb::qviPackageTechnology::qvPKGTNone);
  window->close();
}

// The name columns are as wide as the longest part name of the whole board and the longest
// package name of the whole library: the top side's files make room for a long name that only the
// bottom side has, the land patterns for a package no part uses.
TEST_F(Corvane5DXWindowTest, NameColumnsSpanTheWholeBoardAndLibrary) {
  CdxtPanel panel;
  const std::string bottomName = "BOTTOM_PART_NAME_OF_25_CH";  // the window's short-name limit
  auto part = panel.board->Parts()->Add(bottomName, qsb::qviSides::qvBottom, 1.5f, 0.5f);
  part->PinAdd1("1", 1.5f, 0.5f, qsb::qviSides::qvBottom, 0, qsb::qviAccessType::qvATAccessible,
                qsb::qviPinConnect::qviPMNone);
  panel.product->Packages().Add("UNUSED_PACKAGE_20_CH")->SetName("UNUSED_PACKAGE_20_CH");
  MainForm w;
  Program().tables.currentTesterKey = "C5DX|";
  CurrentSession().SetCurrentProduct(panel.product);
  CurrentSession().SetCurrentBoard(panel.board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  ASSERT_NE(window, nullptr);
  const struct {
    const char* tab;
    const char* heading;  // the heading line starts so
    const char* word;     // its second heading
    size_t column;        // from 0
  } cases[] = {{"Board", "# REF", "X", 25 + 2},
               {"Component", "# Ref Designator", "Test", 25 + 2},
               {"LandPattern", "# Footprint", "Pin", 20 + 2},
               {"PadGeometry", "#FOOTPR", "PIN", 20 + 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    window->ShowTab(c.tab);
    QListWidget& list = window->Preview();
    std::string heading;
    for (int i = 0; i < list.count() && heading.empty(); ++i)
      if (list.item(i)->text().startsWith(c.heading)) heading = list.item(i)->text().toStdString();
    ASSERT_FALSE(heading.empty());
    EXPECT_EQ(heading.find(c.word, std::string(c.heading).size()), c.column) << heading;
  }
  window->close();
}

// Testers > Print on a product whose parts have no packages yet: while they are made the status
// bar gives its panels up for the text "Initializing Packages", the progress bar follows the
// board's progress and the hourglass shows; afterwards the four panels are back.
TEST_F(Corvane5DXWindowTest, PackagesAreMadeUnderInitializingPackages) {
  CdxtPanel panel;
  auto part = panel.board->Parts()->Add("U9", qsb::qviSides::qvTop, 1.5f, 0.5f);
  for (const auto& [pin, x] : {std::pair{"1", 1.45f}, std::pair{"2", 1.55f}})
    part->PinAdd1(pin, x, 0.5f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                  qsb::qviPinConnect::qviPMNone);
  MainForm w;
  Program().tables.currentTesterKey = "C5DX|";
  CurrentSession().SetCurrentProduct(panel.product);
  CurrentSession().SetCurrentBoard(panel.board);
  struct Seen {
    std::string text;
    bool panels, bar;
    int value;
    bool hourglass;
  };
  std::vector<Seen> seen;
  panel.board->Events().MakePackagesProgress = [&](float percent) {
    auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
    ASSERT_NE(window, nullptr);
    auto* text = window->findChild<QLabel*>("StatusBar1_Text");
    auto* bar = window->findChild<QProgressBar*>("ProgressBar1");
    ASSERT_TRUE(text && bar);
    const QCursor* cursor = QApplication::overrideCursor();
    seen.push_back({text->isVisibleTo(window) ? text->text().toStdString() : std::string(),
                    window->findChild<QWidget*>("StatusBar1_Panels")->isVisibleTo(window),
                    bar->isVisibleTo(window), bar->value() == static_cast<int>(percent) ? 1 : 0,
                    cursor && cursor->shape() == Qt::WaitCursor});
  };
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(seen.empty());
  for (const Seen& s : seen) {
    EXPECT_EQ(s.text, "Initializing Packages");
    EXPECT_FALSE(s.panels);
    EXPECT_TRUE(s.bar);
    EXPECT_EQ(s.value, 1);
    EXPECT_TRUE(s.hourglass);
  }
  EXPECT_FALSE(panel.product->Packages().LookUp(part->PackageRef()) == nullptr);
  EXPECT_FALSE(window->findChild<QLabel*>("StatusBar1_Text")->isVisibleTo(window));
  EXPECT_FALSE(window->findChild<QProgressBar*>("ProgressBar1")->isVisibleTo(window));
  EXPECT_TRUE(window->findChild<QWidget*>("StatusBar1_Panels")->isVisibleTo(window));
  EXPECT_EQ(window->StatusText(0), "Panel Name: PANEL");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  window->close();
}

// The board IDs are read when the window is bound and at each save: an edited box changes the
// files written, not the preview of a tab chosen meanwhile.
TEST_F(Corvane5DXWindowTest, EditedBoardIDsCountFromTheNextSave) {
  CdxtPanel panel;
  Corvane5DXWindow window(nullptr);
  window.SetCB(panel.product);
  window.show();
  window.findChild<QLineEdit*>("txtBoardID0")->setText("EDITED");
  window.ShowTab("Board");
  window.ShowTab("Panel");
  QListWidget& list = window.Preview();
  bool bound = false;
  for (int i = 0; i < list.count(); ++i) bound |= list.item(i)->text().startsWith("@PRIMARY TOP TRUE");
  EXPECT_TRUE(bound);
  const std::string path = (dir / "panel.ndf").string();
  window.askSavePath = [&](const std::string&, const std::string&) { return path; };
  window.findChild<QPushButton*>("cmdPrint0")->click();
  EXPECT_NE(ReadFile(path).find("@EDITED TOP TRUE"), std::string::npos);
  window.close();
}

// The substitution file: entries with a blank, "<", ">" and "&" read back equal; a changed table
// asks on closing, and a cancelled save keeps the window open.
TEST_F(Corvane5DXWindowTest, CharacterSubstitutionFile) {
  Corvane5DXWindow window(nullptr);
  window.show();
  window.ShowTab("CharSub");
  ASSERT_EQ(window.Preview().count(), 27);
  messages->QueueText("<&>");
  window.EditCharSub(9);  // row 10, the blank
  EXPECT_EQ(window.Preview().item(9)->text().toStdString(), "  <-> <&>");
  EXPECT_TRUE(window.CharSubsChanged());
  const std::string path = (dir / "subs.csf").string();
  window.askSavePath = [&](const std::string&, const std::string&) { return path; };
  ASSERT_EQ(window.SaveCharSubs(), 1);
  EXPECT_NE(ReadFile(path).find("  <CharSub>\r\n    <Char> </Char>\r\n    <Sub><&></Sub>\r\n"),
            std::string::npos);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "NDFCharSubs", ""), path);
  const auto saved = Program().tables.rules.gCharacterSubstitutions;
  gsResetCharacterSubstitutions();
  window.askOpenPath = [&](const std::string&, const std::string&) { return path; };
  ASSERT_TRUE(window.LoadCharSubs());
  const auto& loaded = Program().tables.rules.gCharacterSubstitutions;
  ASSERT_EQ(loaded.size(), saved.size());
  for (size_t i = 1; i < loaded.size(); ++i) {
    EXPECT_EQ(loaded[i].character, saved[i].character) << i;
    EXPECT_EQ(loaded[i].substitute, saved[i].substitute) << i;
  }
  // A new window reads the setting's file.
  Corvane5DXWindow again(nullptr);
  EXPECT_EQ(Program().tables.rules.gCharacterSubstitutions[10].substitute, "<&>");
  // Closing with changes: Yes and a cancelled save dialog keep the window open.
  messages->QueueText(">");
  window.EditCharSub(0);
  window.askSavePath = [](const std::string&, const std::string&) { return std::string(); };
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.close();
  EXPECT_TRUE(window.isVisible());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.close();
  EXPECT_FALSE(window.isVisible());
}

// Without the test hooks the table's file is chosen through the program's file prompts: the save
// prompt does not ask before replacing (the file is written as chosen), and Load opens what it names.
TEST_F(Corvane5DXWindowTest, CharacterSubstitutionFilePromptsAreTheProgramsOwn) {
  Corvane5DXWindow window(nullptr);
  const std::string path = WriteFile("chosen.csf", "old");
  messages->ClearShown();
  messages->QueueText(path);
  ASSERT_EQ(window.SaveCharSubs(), 1);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown()[0].kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(messages->Shown()[0].title, "Save NDF Character Substitution File");
  EXPECT_FALSE(messages->Shown()[0].asksBeforeReplacing);
  EXPECT_NE(ReadFile(path).find("NDFCharSubs"), std::string::npos) << "the old file replaced";
  messages->ClearShown();
  messages->QueueText(path);
  ASSERT_TRUE(window.LoadCharSubs());
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown()[0].kind, platform::PromptKind::OpenFile);
  EXPECT_EQ(messages->Shown()[0].title, "Open NDF Character Substitution File");
}

// File > Load reads a file only when "NDFCharSub" is in its first ten lines, and to its end; the
// dialogs start in the install folder's Templates, Save proposing the name of the file read at
// opening; closing after Yes whose file does not open closes the window.
TEST_F(Corvane5DXWindowTest, CharacterSubstitutionCommands) {
  const std::string opened = WriteFile("mysubs.v2.csf", "<NDFCharSubs>\r\n</NDFCharSubs>\r\n");
  settings->SaveSetting("Quorvex", "Settings", "NDFCharSubs", opened);
  Corvane5DXWindow window(nullptr);
  window.show();
  const auto templates = std::filesystem::path(gfGetInstallFolder()) / "Templates";
  const auto& table = Program().tables.rules.gCharacterSubstitutions;
  ASSERT_EQ(table.size(), 28u);  // the file gave no entry: the default rows
  std::string proposed, path;
  window.askOpenPath = [&](const std::string& title, const std::string& offered) {
    EXPECT_EQ(title, "Open NDF Character Substitution File");
    proposed = offered;
    return path;
  };
  const std::string block = "  <CharSub>\r\n    <Char>+</Char>\r\n    <Sub>PLUS</Sub>\r\n  </CharSub>\r\n";
  // Without the mark the file is passed over.
  path = WriteFile("foreign.csf", "<Other>\r\n" + block + "</Other>\r\n");
  EXPECT_FALSE(window.LoadCharSubs());
  EXPECT_EQ(proposed, (templates / "NDFCharSubs").string());
  EXPECT_EQ(table.size(), 28u);
  // With it the file is read past the root's end line.
  path = WriteFile("two.csf", "<NDFCharSubs>\r\n" + block + "</NDFCharSubs>\r\n" + block);
  ASSERT_TRUE(window.LoadCharSubs());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2].character, "+");
  EXPECT_EQ(table[2].substitute, "PLUS");
  // Save proposes the opened file's name before its first dot, in Templates.
  window.askSavePath = [&](const std::string&, const std::string& offered) {
    proposed = offered;
    return std::string();
  };
  EXPECT_EQ(window.SaveCharSubs(), 2);
  EXPECT_EQ(proposed, (templates / "mysubs").string());
  // Yes, and the file does not open: the window closes all the same.
  window.ShowTab("CharSub");
  messages->QueueText("P");
  window.EditCharSub(0);
  ASSERT_TRUE(window.CharSubsChanged());
  std::filesystem::create_directories(dir / "a folder");
  window.askSavePath = [&](const std::string&, const std::string&) { return (dir / "a folder").string(); };
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "NDFCharSubs", ""), opened);
}

// "Print All": a file that does not open is skipped after its message and the others are still
// written; the closing message names the skipped files. Esc does not stop the run.
TEST_F(Corvane5DXWindowTest, PrintAllSkipsAFileThatFailsAndEscStopsNothing) {
  CdxtPanel panel;
  Corvane5DXWindow window(nullptr);
  window.SetCB(panel.product);
  window.show();
  const auto out = dir / "stop";
  const auto project = out / "1NJXIM47";
  // Folders where two files go: the panel file and the top board file cannot be opened.
  std::filesystem::create_directories(project / "panel.ndf");
  std::filesystem::create_directories(project / "1NHK8TO" / "board.ndf");
  window.askSavePath = [&](const std::string&, const std::string&) { return (out / "abc").string(); };
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // the project folder exists
  window.PrintAll();
  EXPECT_EQ(ReadFile((project / "DIR_ID.DAT").string()), "ABC\r\n");
  EXPECT_TRUE(std::filesystem::exists(project / "padgeom.ndf"));
  EXPECT_EQ(ReadFile((project / "1NHK8TO" / "DIR_ID.DAT").string()), "PRIMARY\r\n");
  EXPECT_NE(ReadFile((project / "1NHK8TO" / "componen.ndf").string()).find("@R1 "), std::string::npos);
  EXPECT_NE(ReadFile((project / "1FFPNXDY" / "board.ndf").string()).find("@C1 "), std::string::npos);
  EXPECT_NE(ReadFile((project / "1FFPNXDY" / "componen.ndf").string()).find("@C1 "), std::string::npos);
  // The overwrite question, a message per failing file in the order written, then the result.
  const auto& shown = messages->Shown();
  ASSERT_EQ(shown.size(), 4u);
  const std::string panelFile = (project / "panel.ndf").string();
  const std::string boardFile = (project / "1NHK8TO" / "board.ndf").string();
  EXPECT_NE(shown[1].text.find(panelFile), std::string::npos) << shown[1].text;
  EXPECT_NE(shown[2].text.find(boardFile), std::string::npos) << shown[2].text;
  EXPECT_EQ(shown[3].text, "NDF Files saved in folder 1NJXIM47.  These files were not written:\r\n" + panelFile +
                               "\r\n" + boardFile);

  // Esc pressed while the run goes stops nothing: the whole tree is written, the bar hidden after.
  std::filesystem::remove_all(project);
  std::filesystem::create_directories(project);
  const std::string kept = WriteFile("stop/1NJXIM47/DIR_ID.DAT", "kept");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  window.PrintAll();
  QCoreApplication::processEvents();  // the Esc reaches the window only after the run
  EXPECT_EQ(ReadFile(kept), "ABC\r\n");
  EXPECT_TRUE(std::filesystem::exists(project / "panel.ndf"));
  EXPECT_TRUE(std::filesystem::exists(project / "1FFPNXDY" / "componen.ndf"));
  EXPECT_NE(messages->Last().text.find("NDF Files saved"), std::string::npos);
  EXPECT_FALSE(window.findChild<QWidget*>("ProgressBar1")->isVisible());
  window.close();
}

// "Print All" on a panel without a name asks for one first: an empty answer ends it, a name is
// the panel's, proposed as the file in the NDF folder, and the project is changed.
TEST_F(Corvane5DXWindowTest, PrintAllNamesAnUnnamedPanel) {
  CdxtPanel panel;
  panel.product->CircuitBoards().SetName("");
  settings->SaveSetting("Quorvex", "Settings", "DefaultNDFDir", (dir / "ndf").string());
  Corvane5DXWindow window(nullptr);
  window.SetCB(panel.product);
  ASSERT_FALSE(CurrentSession().ProjectChanged());
  std::vector<std::string> proposed;
  window.askSavePath = [&](const std::string&, const std::string& offered) {
    proposed.push_back(offered);
    return std::string();
  };
  messages->QueueText("");
  window.PrintAll();
  EXPECT_TRUE(proposed.empty());
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  messages->QueueText("NAMED");
  window.PrintAll();
  EXPECT_EQ(proposed, std::vector<std::string>{(dir / "ndf" / "NAMED").string()});
  EXPECT_EQ(panel.product->CircuitBoards().Name(), "NAMED");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

// A preview the writer cannot finish says why: the Vitrox AXI's dummy part on a board without
// any part has no package to take.
TEST_F(Corvane5DXWindowTest, AFailingPreviewShowsTheWritersMessage) {
  auto product = std::make_shared<qsb::Product>();
  product->CircuitBoards().Add("EMPTY")->SetName("EMPTY");
  Corvane5DXWindow window(nullptr);
  window.SetTester(1);
  window.SetCB(product);
  window.show();
  messages->ClearShown();
  window.ShowTab("Component");
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text.rfind("Error printing componen.ndf file!", 0), 0u);
  ASSERT_GT(window.Preview().count(), 0);  // the lines before the failure stay
}

TEST_F(Corvane5DXWindowTest, EqualBoardIDsAreRefused) {
  CdxtPanel panel;
  XRayProject project;
  project.SetProduct(panel.product);
  project.topBoardID = project.bottomBoardID = "SAME";
  std::string folder, message;
  EXPECT_FALSE(project.SaveProject(dir.string(), "p", nullptr, folder, message));
  EXPECT_NE(message.find("nothing was written"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / gfGetNDFFolderName("P")));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// Panel name and thickness by the Edit menu and the status panels, the status bar's four panels
// in the chosen units, moving the panel's lower-left corner to (0,0), and a version pick.
TEST_F(Corvane5DXWindowTest, PanelEditsMovesStatusAndVersion) {
  CdxtPanel panel;
  panel.board->Parts()->Item("R1")->SetVisible(false);
  panel.board->SetVersion(1, "V2");
  panel.board->SetVersion(1, "BASE");
  panel.product->CircuitBoards().SetThickness(0.062f);
  panel.product->CircuitBoards().Move(1.5f, 0.25f);
  CurrentSession().SetCurrentProduct(panel.product);  // the moves act on the current product
  Corvane5DXWindow window(nullptr);
  window.SetCB(panel.product);
  window.show();
  EXPECT_EQ(window.StatusText(0), "Panel Name: PANEL");
  EXPECT_EQ(window.StatusText(1), "Thickness: 62");  // mils
  EXPECT_EQ(window.StatusText(2), "LL Corner: (1500, 250)");

  struct Edit {
    int index;
    std::string answer, status;
  };
  const std::vector<Edit> edits = {{0, "NEWPANEL", "Panel Name: NEWPANEL"},
                                   {0, "", "Panel Name: NEWPANEL"},  // empty: unchanged
                                   {1, "0.093", "Thickness: 93"},
                                   {1, "2", "Thickness: 93"},  // above 1 inch: refused
                                   {1, "abc", "Thickness: 93"}};
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.answer);
    messages->QueueText(e.answer);
    window.EditPanel(e.index);
    EXPECT_EQ(window.StatusText(e.index), e.status);
  }
  EXPECT_EQ(panel.product->CircuitBoards().Name(), "NEWPANEL");
  EXPECT_FLOAT_EQ(panel.product->CircuitBoards().Thickness(), 0.093f);

  // The corner move: No leaves the boards, Yes brings the corner to (0,0).
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.MovePanel(0);
  EXPECT_FLOAT_EQ(window.Project().LowerLeftX(), 1.5f);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.MovePanel(0);
  EXPECT_NEAR(window.Project().LowerLeftX(), 0, 1e-5);
  EXPECT_NEAR(window.Project().LowerLeftY(), 0, 1e-5);
  EXPECT_EQ(window.StatusText(2), "LL Corner: (0, 0)");
  EXPECT_NEAR(panel.board->Parts()->Item("C1")->XCenter(), 1, 1e-5);

  // The version list: a pick makes the version current and the board file's version.
  auto* versions = window.findChild<QComboBox*>("cmbBOM");
  ASSERT_NE(versions, nullptr);
  // "Base Version", the board's version, the separator and "Edit Versions".
  ASSERT_EQ(versions->count(), 4);
  EXPECT_EQ(versions->itemText(0).toStdString(), "Base Version");
  EXPECT_EQ(versions->itemText(3).toStdString(), "Edit Versions");
  window.ShowTab("Board");
  window.PickVersion(1);
  EXPECT_EQ(window.Project().versionText, "V2");
  EXPECT_EQ(panel.board->Version(0), "V2");
  // "Edit Versions" opens the versions window and keeps the version.
  int versionEdits = 0;
  window.editVersions = [&versionEdits] { ++versionEdits; };
  window.PickVersion(3);
  EXPECT_EQ(versionEdits, 1);
  EXPECT_EQ(versions->currentText().toStdString(), "V2");
  EXPECT_EQ(panel.board->Version(0), "V2");
  window.PickVersion(0);
  EXPECT_EQ(window.Project().versionText, "BASE");
  window.close();
}

}  // namespace
}  // namespace qx::test
