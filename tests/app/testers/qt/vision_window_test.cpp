// The optical programmer window: Testers > Print opens it for the optical testers; units from the
// stored setting; the Header menu only for YesTech; fiducial sources move the choice; "Print"
// writes what the preview shows and asks before replacing a file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_pick.h"
#include "app/shell/qt/main_command_bars.h"
#include <QPointer>

#include "app/probes/qt/layer_thickness_window.h"
#include "app/shell/qt/main_window.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/testers/qt/corvane5dx_window.h"
#include "app/testers/qt/vision_window.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/enums/drills.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/enums/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/qt/plates_window.h"
#include "boardlib/fixtures/plate.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using VisionWindowTest = ShellTest;

struct VswBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("OPT");
  VswBoard() {
    board->SetName("OPT");
    auto part = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 0.5f);
    part->PinAdd1("1", 0.95f, 0.5f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                  qsb::qviPinConnect::qviPMNone);
    part->PinAdd1("2", 1.05f, 0.5f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                  qsb::qviPinConnect::qviPMNone);
    part->SetBOM("RES-1K");
  }
};

std::vector<std::string> VswLines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

TEST_F(VisionWindowTest, TestersPrintOpensItForEachOpticalTester) {
  VswBoard b;
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  settings->SaveSetting("Quorvex", "Settings", "YESTechUnits", "3");
  settings->SaveSetting("Quorvex", "Settings", "CorvaneAOIUnits", "1");  // not offered: inches
  struct Case {
    const char* key;
    const char* caption;
    const char* firstLine;
    bool header;
    const char* units;
  };
  const Case cases[] = {
      {"YTAOI|", "YesTech Optical Test Programmer", ".YESTECH_CAD", true, "MM"},
      {"YTAOI|", "YesTech Optical Test Programmer", ".YESTECH_CAD", true, "MM"},  // opened again
      {"DUDA|", "Corvane Optical (SJ/SP) PLX Test Programmer",
       "# Created by Quorvex Ruvavudez Version 10.7.0", false, "Inches"},
      // The Vitrox setting is not stored: its default, micrometres.
      {"VAOI|", "Vitrox AOI Test Programmer", "# Created by Quorvex Ruvavudez Version 10.7.0", false, "uM"},
      {"CRT6500|", "CR Technology RTI 6500 Test Programmer", ".6500_CAD_EXCHANGE", false, "Inches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Program().tables.currentTesterKey = c.key;
    w.MainBars().EntryAction("mnuTesters(0)")->trigger();
    auto* window = w.findChild<VisionWindow*>("frmVision");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
    ASSERT_GT(window->Preview().count(), 3);
    EXPECT_EQ(window->Preview().item(0)->text().toStdString(), c.firstLine);
    EXPECT_EQ(window->HeaderMenuVisible(), c.header);
    // "Print Current CB" / "Print Panel" is offered to every tester.
    auto* panel = window->findChild<QGroupBox*>("framPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    auto* units = window->findChild<QComboBox*>();
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->count(), 4);
    EXPECT_EQ(units->currentText().toStdString(), c.units);
  }
  auto* window = w.findChild<VisionWindow*>("frmVision");
  // A click on a part line hands its part to the main window; a header line hands nothing.
  std::vector<int32_t> picked;
  window->selectPart = [&picked](int32_t id) { picked.push_back(id); };
  window->Preview().itemClicked(window->Preview().item(0));
  const auto lines = VswLines(window->Preview());
  const auto r1 = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("R1 ", 0) == 0; });
  ASSERT_NE(r1, lines.end());
  window->Preview().itemClicked(window->Preview().item(static_cast<int>(r1 - lines.begin())));
  EXPECT_EQ(picked, std::vector<int32_t>{b.board->Parts()->Item("R1")->ID()});
  // The version list: the base version, the board's versions, a separator and "Edit Versions",
  // which opens the versions window and keeps the version chosen.
  b.board->SetVersion(0, "V2");
  window->SetVersionCombo();
  auto* versions = window->findChild<QComboBox*>("cmbBOM");
  ASSERT_NE(versions, nullptr);
  ASSERT_EQ(versions->count(), 4);
  EXPECT_EQ(versions->itemText(0).toStdString(), "Base Version");
  EXPECT_EQ(versions->currentText().toStdString(), "V2");
  int edits = 0;
  window->editVersions = [&](qsb::CircuitBoard* board) {
    ++edits;
    EXPECT_EQ(board, b.board.get());
  };
  versions->setCurrentIndex(3);
  versions->activated(3);
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(versions->currentText().toStdString(), "V2");
  EXPECT_EQ(b.board->Version(0), "V2");
  versions->setCurrentIndex(0);
  versions->activated(0);
  EXPECT_EQ(b.board->Version(0), "BASE");
  // The Fiducials menu reaches the main window: a fiducial at Mark 1; "Clear All Fiducials" asks
  // once (here) and clears them.
  qsb::qviSides side = qsb::qviSides::qvBoth;
  w.Quorvex1().View().SetMarker(qsb::qviWhichMarker::qvMarker1, 0.5f, 0.25f, side, true);
  window->findChild<QAction*>("mnuFiducials1")->trigger();
  auto fiducials = b.product->CircuitBoards().DrawingObjects().Item(std::string_view("Fiducials"));
  ASSERT_TRUE(fiducials);
  EXPECT_EQ(fiducials->ElementCount(), 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QAction*>("mnuFiducials6")->trigger();
  EXPECT_EQ(fiducials->ElementCount(), 0);
  window->close();
}

// Testers > Print on a board whose parts have no packages yet: the status line reads
// "Initializing Packages" with the progress bar following the board while they are made, and
// both are gone afterwards.
TEST_F(VisionWindowTest, PackagesAreMadeUnderInitializingPackages) {
  VswBoard b;
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  Program().tables.currentTesterKey = "CRT6500|";
  std::vector<std::string> seen;
  std::vector<float> values;
  b.board->Events().MakePackagesProgress = [&](float percent) {
    values.push_back(percent);
    auto* window = w.findChild<VisionWindow*>("frmVision");
    ASSERT_NE(window, nullptr);
    auto* text = window->findChild<QLabel*>("StatusBar1");
    auto* bar = window->findChild<QProgressBar*>("ProgressBar1");
    ASSERT_TRUE(text && bar);
    seen.push_back((text->isVisibleTo(window) ? text->text().toStdString() : std::string("(no text)")) +
                   (bar->isVisibleTo(window) && bar->value() == static_cast<int>(percent) ? " bar" : " no bar"));
  };
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(seen.empty());
  for (const std::string& s : seen) EXPECT_EQ(s, "Initializing Packages bar");
  // The pad stacks, the records, then the packages' share once past the half; 100 at the end.
  ASSERT_GE(values.size(), 7u);
  EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + 6), (std::vector<float>{5, 15, 25, 30, 35, 50}));
  for (size_t i = 6; i < values.size(); ++i) EXPECT_GT(values[i], 50.0f);
  EXPECT_EQ(values.back(), 100.0f);
  EXPECT_FALSE(b.board->Parts()->Item("R1")->PackageRef().empty());
  EXPECT_FALSE(window->findChild<QLabel*>("StatusBar1")->isVisibleTo(window));
  EXPECT_FALSE(window->findChild<QProgressBar*>("ProgressBar1")->isVisibleTo(window));
  window->close();
}

// The window the main window opened writes for the main window's current board: another board
// made current shows at the next choice and in the printed file.
TEST_F(VisionWindowTest, ProgramsFollowTheMainWindowsCurrentBoard) {
  VswBoard b;
  auto other = b.product->CircuitBoards().Add("OTHER");
  other->SetName("OTHER");
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  Program().tables.currentTesterKey = "CRT6500|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(window, nullptr);
  auto lines = VswLines(window->Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "BoardName    OPT"), lines.end());
  CurrentSession().SetCurrentBoard(other);
  for (QRadioButton* option : window->findChildren<QRadioButton*>())
    if (option->text() == "Bottom") option->setChecked(true);
  lines = VswLines(window->Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "BoardName    OTHER"), lines.end());
  const std::string path = (dir / "other.cxf").string();
  window->askSavePath = [&](const std::string&, const std::string&) { return path; };
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_NE(ReadFile(path).find("BoardName    OTHER\r\n"), std::string::npos);
  window->close();
}

// "Print" to a file that does not open (its folder is missing) says so with the open's message and
// writes nothing; the preview stays.
TEST_F(VisionWindowTest, PrintToAFileThatDoesNotOpen) {
  VswBoard b;
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  Program().tables.currentTesterKey = "CRT6500|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(window, nullptr);
  const auto preview = VswLines(window->Preview());
  const std::string path = (dir / "missing" / "out.cxf").string();
  window->askSavePath = [&](const std::string&, const std::string&) { return path; };
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  EXPECT_GT(messages->Last().text.size(), std::string("Error opening file: ").size());
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_EQ(VswLines(window->Preview()), preview);
  window->close();
}

// A version added elsewhere shows in the lists of both shown inspection windows once the main
// window refreshes its version lists; a pick in either window refreshes the main window's.
TEST_F(VisionWindowTest, MainWindowRefreshesTheInspectionVersionLists) {
  VswBoard b;
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  for (const char* key : {"C5DX|", "YTAOI|"}) {
    Program().tables.currentTesterKey = key;
    w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  }
  auto* xray = w.findChild<Corvane5DXWindow*>("frmCorvane5DX");
  auto* vision = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(xray, nullptr);
  ASSERT_NE(vision, nullptr);
  EXPECT_EQ(xray->windowTitle().toStdString(), "Corvane 5DX Test Programmer: OPT(1)");
  Program().tables.currentTesterKey = "VAXI|";  // the same window for the Vitrox AXI
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  EXPECT_EQ(w.findChild<Corvane5DXWindow*>("frmCorvane5DX"), xray);
  EXPECT_EQ(xray->windowTitle().toStdString(), "Vitrox AXI Test Programmer: OPT(1)");
  auto* xrayList = xray->findChild<QComboBox*>("cmbBOM");
  auto* visionList = vision->findChild<QComboBox*>("cmbBOM");
  ASSERT_NE(xrayList, nullptr);
  ASSERT_NE(visionList, nullptr);
  EXPECT_EQ(visionList->count(), 3);  // base version, separator, "Edit Versions"
  b.board->SetVersion(0, "V2");
  w.Views().Calls().SetVersionCombos();
  for (QComboBox* list : {xrayList, visionList}) {
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText().toStdString(), "V2");
  }
  // "Mask Thickness" opens the layer thickness window on the current board, also when it is
  // open already on another board.
  InstallFormQueries();  // the main window asks whether the window shows
  auto other = b.product->CircuitBoards().Add("OTHER");
  CurrentSession().SetCurrentBoard(other);
  vision->findChild<QPushButton*>("cmdMaskThickness")->click();
  QPointer<LayerThicknessWindow> thickness;
  for (QWidget* shown : QApplication::allWidgets())
    if (shown->objectName() == "frmLayerThickness" && shown->isVisible())
      thickness = dynamic_cast<LayerThicknessWindow*>(shown);
  ASSERT_NE(thickness, nullptr);
  EXPECT_EQ(thickness->Logic().CB(), other.get());
  CurrentSession().SetCurrentBoard(b.board);
  vision->findChild<QPushButton*>("cmdMaskThickness")->click();
  ASSERT_NE(thickness, nullptr);
  EXPECT_TRUE(thickness->isVisible());
  EXPECT_EQ(thickness->Logic().CB(), b.board.get());
  thickness->close();
  // A hidden window's list is left alone.
  xray->hide();
  b.board->SetVersion(0, "V3");
  w.Views().Calls().SetVersionCombos();
  EXPECT_EQ(xrayList->count(), 4);
  EXPECT_EQ(visionList->count(), 5);
  // The optical window's pick: the board's version changes and the X-ray window, shown again,
  // follows through the main window.
  xray->show();
  visionList->setCurrentIndex(0);
  visionList->activated(0);
  EXPECT_EQ(b.board->Version(0), "BASE");
  ASSERT_EQ(xrayList->count(), 5);
  EXPECT_EQ(xrayList->currentIndex(), 0);
  xray->close();
  vision->close();
}

// Esc pressed while a file run goes stops nothing: the run lets no event through, and the whole
// file is written. A board of 600 parts writes many lines.
TEST_F(VisionWindowTest, EscDoesNotStopAPrintToFile) {
  VswBoard b;
  for (int i = 2; i <= 600; ++i) {
    auto part = b.board->Parts()->Add("R" + std::to_string(i), qsb::qviSides::qvTop, 0.01f * i, 0.5f);
    part->PinAdd1("1", 0.01f * i, 0.5f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                  qsb::qviPinConnect::qviPMNone);
  }
  VisionWindow window(nullptr);
  window.SetCB(b.product, b.board);
  window.SetTester(0);
  window.show();
  const std::string path = WriteFile("esc.cxf", "old");
  window.askSavePath = [&](const std::string&, const std::string&) { return path; };
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // replace the file
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  messages->ClearShown();
  window.Print();
  QCoreApplication::processEvents();  // the Esc reaches the window only after the run
  EXPECT_NE(ReadFile(path).find("R600 "), std::string::npos);
  ASSERT_EQ(messages->Shown().size(), 1u) << messages->Last().text;  // the replace question only
  EXPECT_NE(messages->Shown()[0].text.find("already exists"), std::string::npos);
  window.close();
}

TEST_F(VisionWindowTest, FiducialChoicePrintAndHeaderEdits) {
  VswBoard b;
  VisionWindow window(nullptr);
  window.SetCB(b.product, b.board);
  window.SetTester(2);
  window.show();
  auto lines = VswLines(window.Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# NO FIDUCIAL SET"), lines.end());
  // The board's tooling table is its last: an earlier table's hole is not offered while the
  // last table has none.
  auto earlier = b.board->DrillCollection()->Add("EARLIER");
  earlier->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  earlier->DrillAdd(0.75f, 0.5f, 0.125f, false);
  b.board->DrillCollection()->Add("EMPTY")->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  window.psSetFiducialOptions();
  for (QRadioButton* option : window.findChildren<QRadioButton*>())
    if (option->text() == "Use Board Tooling") {
      EXPECT_FALSE(option->isEnabled());
    }
  lines = VswLines(window.Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# NO FIDUCIAL SET"), lines.end());
  // A tooling hole appears; the main views ask the window to look again.
  auto drill = b.board->DrillCollection()->Add("TOOL");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  drill->DrillAdd(0.5f, 0.25f, 0.125f, false);
  window.psSetFiducialOptions();
  window.psRefreshPreview();
  lines = VswLines(window.Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# Fiducial: Tooling Holes"), lines.end());
  for (QRadioButton* option : window.findChildren<QRadioButton*>())
    if (option->text() == "Use Board Tooling") {
      EXPECT_TRUE(option->isChecked());
    }
  // The hole written is the last table's (0.5, 0.25 in; SJ frame in micrometres: -6350, 12700).
  std::vector<std::string> holes;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(holes), [](auto& l) { return l.rfind("f ", 0) == 0; });
  EXPECT_EQ(holes, std::vector<std::string>{"f    -6350     12700"});

  // The side ticks follow the fiducial side setting as the menu opens.
  auto* both = window.findChild<QAction*>("mnuFiducials4");
  auto* viewSide = window.findChild<QAction*>("mnuFiducials3");
  ASSERT_NE(both, nullptr);
  ASSERT_NE(viewSide, nullptr);
  auto* menu = qobject_cast<QMenu*>(both->parent());
  ASSERT_NE(menu, nullptr);
  for (bool setting : {true, false}) {
    gFiducialBothSides() = setting;
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(both->isChecked(), setting);
    EXPECT_EQ(viewSide->isChecked(), !setting);
  }
  // "Clear All Fiducials": No runs nothing; Yes runs command 5.
  std::vector<int32_t> commands;
  window.runFiducialCommand = [&commands](int32_t code) { commands.push_back(code); };
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.RunFiducialItem(6);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.RunFiducialItem(6);
  window.RunFiducialItem(4);
  EXPECT_EQ(commands, (std::vector<int32_t>{5, 4}));

  // Print to a file: the previewed lines; an existing file is replaced only after Yes.
  window.SetTester(0);
  const std::string path = WriteFile("out.cxf", "old");
  window.askSavePath = [&](const std::string& title, const std::string& ext) {
    EXPECT_EQ(title, "Save Report To File");
    EXPECT_EQ(ext, "cxf");
    return path;
  };
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.Print();
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(messages->Last().text, path + " already exists! Do you want to replace it?");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.Print();
  std::string expected;
  for (const std::string& line : VswLines(window.Preview())) expected += line + "\r\n";
  EXPECT_EQ(ReadFile(path), expected);
  EXPECT_NE(expected.find("R1       RES-1K"), std::string::npos);
  // The program's save dialog (a new file's name is taken), no name proposed; it does not ask
  // before replacing, the question above does, once. The dialog keeps the folder chosen.
  window.askSavePath = nullptr;
  WriteFile("out.cxf", "old");
  for (const std::string& folder : {std::string(), (dir / "").string()}) {
    messages->ClearShown();
    messages->QueueText(path);
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    window.findChild<QPushButton*>("cmdPrint")->click();
    ASSERT_EQ(messages->Shown().size(), 2u) << messages->Last().text;
    const platform::ShownPrompt& dialog = messages->Shown()[0];
    EXPECT_EQ(dialog.kind, platform::PromptKind::SaveFile);
    EXPECT_EQ(dialog.title, "Save Report To File");
    EXPECT_EQ(dialog.text, "");
    EXPECT_EQ(dialog.initialDir, folder);
    EXPECT_EQ(dialog.filter, "(*.cxf)|*.cxf|All (*.*)|*.*|");
    EXPECT_FALSE(dialog.asksBeforeReplacing);
    EXPECT_EQ(messages->Shown()[1].text, path + " already exists! Do you want to replace it?");
    EXPECT_EQ(ReadFile(path), expected);
  }

  // Without a board the RTI file is made empty and the preview says why.
  window.SetCB(b.product, nullptr);
  const std::string none = (dir / "none.cxf").string();
  window.askSavePath = [&](const std::string&, const std::string&) { return none; };
  window.Print();
  ASSERT_TRUE(std::filesystem::exists(none));
  EXPECT_EQ(ReadFile(none), "");
  EXPECT_EQ(window.Preview().item(window.Preview().count() - 1)->text().toStdString(), "No Circuit Board Loaded");

  // YesTech header edits: stored and shown; RecipeName only kept.
  window.SetCB(b.product, b.board);
  window.SetTester(1);
  messages->QueueText("C:\\lib.pkg");
  window.EditHeader(4);
  messages->QueueText("");  // an empty answer changes nothing
  window.EditHeader(0);
  lines = VswLines(window.Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PkgLib=          C:\\lib.pkg"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Version=         1"), lines.end());
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "YESTechHeaderPkgLib", ""), "C:\\lib.pkg");
}

size_t VswPromptsOf(const platform::ScriptedMessages& messages, platform::PromptKind kind) {
  return static_cast<size_t>(std::count_if(messages.Shown().begin(), messages.Shown().end(),
                                           [kind](const platform::ShownPrompt& p) { return p.kind == kind; }));
}

QRadioButton* VswOption(QWidget& window, const char* text) {
  for (QRadioButton* option : window.findChildren<QRadioButton*>())
    if (option->text() == text) return option;
  return nullptr;
}

// The main views' redraws look at the fiducial sources again; only a moved choice rebuilds the
// preview, so a redraw neither rebuilds it nor asks the SP questions again. A Fiducials menu
// command refreshes it once.
TEST_F(VisionWindowTest, MainViewRedrawsRefreshOnlyAMovedFiducialChoice) {
  VswBoard b;
  MainForm w;
  InstallFormQueries();  // the main views ask whether the window shows, as at start-up
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  Program().tables.currentTesterKey = "DUDA|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  auto lines = VswLines(window->Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# NO FIDUCIAL SET"), lines.end());
  uint32_t runs = window->PreviewRuns();
  w.Views().RedrawViewPorts();
  EXPECT_EQ(window->PreviewRuns(), runs);  // nothing moved

  // A tooling hole: the next redraw moves the choice, which refreshes the preview once.
  auto drill = b.board->DrillCollection()->Add("TOOL");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  drill->DrillAdd(0.5f, 0.25f, 0.125f, false);
  w.Views().RedrawViewPorts();
  EXPECT_EQ(window->PreviewRuns(), runs + 1);
  lines = VswLines(window->Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# Fiducial: Tooling Holes"), lines.end());
  w.Views().RedrawViewPorts();
  EXPECT_EQ(window->PreviewRuns(), runs + 1);

  // SP on a board without a paste layer: the message comes with the SP preview, not at redraws.
  messages->ClearShown();
  VswOption(*window, "Paste Mask Inspection (SP)")->setChecked(true);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "The CB does not have a Top Paste Mask layer");
  w.Views().RedrawViewPorts();
  w.Views().RedrawViewPorts();
  EXPECT_EQ(messages->Shown().size(), 1u);
  VswOption(*window, "Component Inspection (SJ)")->setChecked(true);

  // Menu commands: "Set To ViewPort Side" (no redraw) and "Clear All Fiducials" (a redraw that
  // moves the choice from the drawn fiducials to the tooling hole) each refresh once.
  auto marks = b.product->CircuitBoards().DrawingObjects().Add("Fiducials");
  marks->SetElementSide(marks->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0.5f, 0.5f, 0.5f, 0.5f, 0.02f),
                        qsb::qviSides::qvTop);
  w.Views().RedrawViewPorts();
  ASSERT_TRUE(VswOption(*window, "Use Fiducials")->isChecked());
  runs = window->PreviewRuns();
  window->findChild<QAction*>("mnuFiducials3")->trigger();
  EXPECT_EQ(window->PreviewRuns(), runs + 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QAction*>("mnuFiducials6")->trigger();
  EXPECT_EQ(marks->ElementCount(), 0);
  EXPECT_TRUE(VswOption(*window, "Use Board Tooling")->isChecked());
  EXPECT_EQ(window->PreviewRuns(), runs + 2);
  lines = VswLines(window->Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# Fiducial: Tooling Holes"), lines.end());
  window->close();
}

// A paste layer of thickness 0: the SP thickness is asked once and kept by the window; the board's
// layer keeps its thickness, and later previews, redraws and the file written use the answer.
TEST_F(VisionWindowTest, PasteThicknessAnswerStaysOutOfTheModel) {
  VswBoard b;
  auto paste = b.board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  paste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 0.95f, 0.5f, 0.04f, 0.035f, 0, 0, 0,
                 qsb::qviAccessType::qvATAccessible, "");
  for (const auto& part : *b.board->Parts()) part->SetTechnology("SM");
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  InstallFormQueries();
  Program().tables.currentTesterKey = "DUDA|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(window, nullptr);
  messages->ClearShown();
  messages->QueueText("0.004");
  VswOption(*window, "Paste Mask Inspection (SP)")->setChecked(true);
  ASSERT_EQ(VswPromptsOf(*messages, platform::PromptKind::InputBox), 1u);
  EXPECT_EQ(messages->Shown()[0].text.rfind("Enter the Top Paste Mask thickness.", 0), 0u) << messages->Shown()[0].text;
  EXPECT_EQ(paste->Thickness(), 0);  // the board is not changed by writing its program
  auto lines = VswLines(window->Preview());
  const auto pad = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("d ", 0) == 0; });
  ASSERT_NE(pad, lines.end());
  const std::string padLine = *pad;
  EXPECT_NE(padLine.find("R1-1"), std::string::npos) << padLine;
  EXPECT_EQ(padLine.find("x0 "), std::string::npos) << padLine;  // the answer, not the layer's 0

  // Another choice, a redraw and a file: no second question, the same pad line.
  for (QCheckBox* box : window->findChildren<QCheckBox*>())
    if (box->text() == "Include Single Pin TP Parts") box->toggle();
  w.Views().RedrawViewPorts();
  const std::string path = (dir / "sp.plx").string();
  window->askSavePath = [&](const std::string&, const std::string&) { return path; };
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(VswPromptsOf(*messages, platform::PromptKind::InputBox), 1u);
  lines = VswLines(window->Preview());
  EXPECT_NE(std::find(lines.begin(), lines.end(), padLine), lines.end());
  EXPECT_NE(ReadFile(path).find(padLine + "\r\n"), std::string::npos);
  EXPECT_EQ(paste->Thickness(), 0);
  window->close();
}

// An RTI 6500 field longer than its fixed column is cut there, the later fields stay on their
// columns, and the file's run names the cut field.
TEST_F(VisionWindowTest, RtiFieldsCutToTheirColumnsAreNamed) {
  VswBoard b;
  b.board->Parts()->Item(1)->SetName("R123456789");
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  Program().tables.currentTesterKey = "CRT6500|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(window, nullptr);
  messages->ClearShown();
  const std::string path = (dir / "cut.cxf").string();
  window->askSavePath = [&](const std::string&, const std::string&) { return path; };
  window->findChild<QPushButton*>("cmdPrint")->click();
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("\r\nR12345678RES-1K"), std::string::npos) << text;
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "1 field(s) cut to their columns in " + path + ":\nR123456789: Ref.ID cut to R12345678");
  window->close();
}

// "Print" with "Print To File" unticked: the writer's lines go to the program's current printer,
// with no print dialog; without a printer the user is told and nothing is printed.
TEST_F(VisionWindowTest, PrintWithoutPrintToFileGoesToTheCurrentPrinter) {
  VswBoard b;
  VisionWindow window(nullptr);
  window.SetCB(b.product, b.board);
  window.SetTester(0);
  window.show();
  auto printers = std::make_shared<platform::FixedPrinterList>();
  auto paper = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  printers->Add(paper);
  platform::Services().printers = printers;
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  QCheckBox* toFile = nullptr;
  for (QCheckBox* box : window.findChildren<QCheckBox*>())
    if (box->text() == "Print To File") toFile = box;
  ASSERT_NE(toFile, nullptr);
  toFile->setChecked(false);
  messages->ClearShown();
  window.findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_TRUE(dialog->Shown().empty());
  EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;
  ASSERT_EQ(paper->Documents().size(), 1u);
  std::vector<std::string> printed;
  for (const auto& page : paper->Documents()[0].pages)
    for (const platform::DrawCall& call : page)
      if (call.kind == platform::DrawKind::Text) printed.push_back(call.text);
  EXPECT_EQ(printed, VswLines(window.Preview()));
  EXPECT_NE(std::find(printed.begin(), printed.end(), ".6500_CAD_EXCHANGE"), printed.end());

  platform::Services().printers = std::make_shared<platform::FixedPrinterList>();
  window.findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "No Printers installed!  Install a printer using Windows Print Control.");
  EXPECT_EQ(paper->Documents().size(), 1u);
  window.close();
}

// "Set Datum" of the window opened by Testers > Print: the product's probe plate becomes the
// plate editor's plate and the editor's datum menu pops up, without the plates editor shown.
TEST_F(VisionWindowTest, SetDatumPopsUpThePlateDatumMenuAlone) {
  VswBoard b;
  auto plate = std::make_shared<qsb::Plate>();
  b.product->Plates().Add(plate, "ProbePlate");
  MainForm w;
  CurrentSession().SetCurrentProduct(b.product);
  CurrentSession().SetCurrentBoard(b.board);
  Program().tables.currentTesterKey = "DUDA|";
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<VisionWindow*>("frmVision");
  ASSERT_NE(window, nullptr);
  PlateDesign().currentPlate.reset();
  window->findChild<QPushButton*>("cmdSetDatum")->click();
  EXPECT_EQ(PlateDesign().currentPlate.lock(), plate);
  auto* plates = w.findChild<PlatesWindow*>("frmPlates");
  ASSERT_NE(plates, nullptr);
  EXPECT_FALSE(plates->isVisible());
  auto* datum = plates->findChild<QMenu*>("PlateDatumMenu");
  ASSERT_NE(datum, nullptr);
  EXPECT_TRUE(datum->isVisible());
  datum->hide();
  window->close();
}

// Each tester's units entry, chosen as the window is set up, runs the units reaction: the
// fiducial sources are looked at for the RTI 6500 and YesTech testers too.
TEST_F(VisionWindowTest, SetTesterRunsTheUnitsReactionForEveryTester) {
  for (int32_t tester : {0, 1}) {
    SCOPED_TRACE(tester);
    VswBoard b;
    auto marks = b.product->CircuitBoards().DrawingObjects().Add("Fiducials");
    const int32_t mark = marks->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0.5f, 0.5f, 0.5f, 0.5f, 0.02f);
    marks->SetElementSide(mark, qsb::qviSides::qvTop);
    VisionWindow window(nullptr);
    window.SetCB(b.product, b.board);
    window.SetTester(tester);
    QRadioButton* fiducials = nullptr;
    QRadioButton* datum = nullptr;
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
      if (option->text() == "Use Fiducials") fiducials = option;
      if (option->text() == "Use Plate Datum") datum = option;
    }
    ASSERT_NE(fiducials, nullptr);
    ASSERT_NE(datum, nullptr);
    EXPECT_TRUE(fiducials->isEnabled());
    EXPECT_TRUE(fiducials->isChecked());
    EXPECT_FALSE(datum->isEnabled());  // the product has no probe plate datum
  }
}

}  // namespace
}  // namespace qx::test
