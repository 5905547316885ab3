// The 3070 test programmer window offscreen: opened by Testers > Print of the main window with the
// 3070 as current tester, following the current board, the board preview and its links, find,
// section jumps, print to a file and to PDF.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>

#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/base/qt/find_windows.h"
#include "app/base/session.h"
#include "app/library/device_library_state.h"
#include "app/library/device_type_tables.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/preview_scroll.h"
#include "app/testers/qt/test_programmer_window.h"
#include "tests/common/temp_folder.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/printers.h"
#include "platform/services.h"
#include "app/testers/test_programmer_layout.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/view_helpers.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

using TestProgrammerWindowTest = ShellTest;

std::string TpwtJoin(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

int TpwtRowOf(QListWidget& list, const std::string& text) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text().toStdString() == text) return i;
  return -1;
}

TEST_F(TestProgrammerWindowTest, TestersPrintOpensTheWindowThatFollowsTheCurrentBoard) {
  qsb::test::CV3070Board sample;
  sample.Build();
  qsb::test::CV3070Board other;
  other.Build();
  other.board->SetName("OTHER");
  MainForm w;
  Program().tables.currentTesterKey = "KZ3070|";
  CurrentSession().SetCurrentBoard(sample.board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(print->isEnabled());
  print->trigger();
  auto* window = w.findChild<TestProgrammerWindow*>("frm3070Reports");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(),
            "Corvane 3070 Test Programmer: " + gfGetCircuitBoardCaption(sample.board.get(), false));
  // The report origins: the system's, then the board's corner and its lower-left tooling hole.
  ASSERT_GE(window->Tables().OriginTable.size(), 2u);
  EXPECT_EQ(window->Tables().OriginTable.front().name, "System (0,0)");
  EXPECT_EQ(window->findChild<QComboBox*>("cmbOrigin")->itemText(1).toStdString(), "Board Lower Left Corner");
  // It opens on the pad access page: no preview yet.
  EXPECT_EQ(window->SelectedTabKey(), "Access");
  EXPECT_EQ(window->BoardList().count(), 0);
  window->dateText = "12/18/2026";
  window->ShowTab("Board");
  ASSERT_GT(window->BoardList().count(), 100);
  EXPECT_EQ(window->BoardList().item(1)->text().toStdString(),
            "!CORVANE 3070 BOARD CONFIGURATION FORMAT       12/18/2026");
  EXPECT_GE(TpwtRowOf(window->BoardList(), "  CLK_A"), 0);
  // Ticking "Substitute Period With Underscore" off (names not replaced) rebuilds the preview.
  window->findChild<QCheckBox*>("chkReplace")->click();
  const int builds = window->BuildCount();
  window->NetFormat(1).click();
  EXPECT_FALSE(window->Options().ReplacePeriod);
  EXPECT_GT(window->BuildCount(), builds);
  EXPECT_GE(TpwtRowOf(window->BoardList(), "  \"CLK.A\""), 0);
  EXPECT_LT(TpwtRowOf(window->BoardList(), "  CLK_A"), 0);
  // Showing the options again is no user change.
  EXPECT_FALSE(window->Options().ReplacePeriod);

  // A new current board goes to the window.
  CurrentSession().SetCurrentBoard(other.board);
  EXPECT_EQ(window->Tables().CB(), other.board);
  EXPECT_NE(window->windowTitle().toStdString().find("OTHER"), std::string::npos);
  // Ctrl with a key hands the keyboard to the main board view.
  QKeyEvent ctrlB(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
  QCoreApplication::sendEvent(window, &ctrlB);
  EXPECT_EQ(w.focusWidget(), &w.Quorvex1());
  // The I5000 key opens the same window as I5000 programmer.
  Program().tables.currentTesterKey = "I5000|";
  print->trigger();
  EXPECT_EQ(w.findChildren<TestProgrammerWindow*>("frm3070Reports").size(), 1);
  // The tester type sets the caption alone.
  EXPECT_EQ(window->windowTitle().toStdString(), "Corvane I5000 Test Programmer");
  window->close();
}

// The board file of the program as it runs: the global options come from the option lines of
// the open fixture's product, the value fields of parts without values from the device library's
// default values.
TEST_F(TestProgrammerWindowTest, TheFixturesOptionLinesAndTheLibrarysDefaultsReachTheBoardFile) {
  qsb::test::CV3070Board sample;
  sample.Build();
  const int32_t vcc = sample.board->Nets()->Item("VCC")->ID(), gnd = sample.board->Nets()->Item("GND")->ID();
  sample.AddPart("C8", "CAP", {{"1", vcc}, {"2", gnd}});                 // no value at all
  sample.AddPart("C9", "CAP", {{"1", vcc}, {"2", gnd}})->SetValue("2");  // 2 F, above the largest capacitor
  sample.product->SetParameters(1, "Heavy Probe Force 6");
  sample.product->SetParameters(2, "Capacitance Compensation OFF");
  MainForm w;
  Program().tables.currentTesterKey = "KZ3070|";
  CurrentSession().SetCurrentProduct(sample.product);
  CurrentSession().SetCurrentBoard(sample.board);
  gsInitLoadedProduct();  // the product is set up as the open fixture
  std::string unit;
  const int32_t capacitor = gfFindCircuitValue("Capacitor", DeviceLib().DeviceDefaults, unit);
  ASSERT_GE(capacitor, 0);
  DeviceDefault& defaults = DeviceLib().DeviceDefaults[static_cast<size_t>(capacitor)];
  defaults.DefaultValue->SetpTol(7);
  defaults.DefaultValue->SetnTol(3);
  defaults.MaxValue = 0.001f;
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TestProgrammerWindow*>("frm3070Reports");
  ASSERT_NE(window, nullptr);
  window->dateText = "12/18/2026";
  auto lineOf = [&](const std::string& start) -> std::string {
    for (int i = 0; i < window->BoardList().count(); ++i) {
      const std::string line = window->BoardList().item(i)->text().toStdString();
      if (line.rfind(start, 0) == 0) return line;
    }
    return "";
  };
  window->findChild<QRadioButton*>("optBoardHeader1")->click();  // the global options, not a header file
  window->ShowTab("Board");
  EXPECT_EQ(lineOf(" Heavy Probe Force"), " Heavy Probe Force      6;");
  EXPECT_EQ(lineOf(" Capacitance Compensation"), " Capacitance Compensation OFF;");
  EXPECT_EQ(lineOf(" Light Probe Force"), " Light Probe Force      4;");
  ASSERT_TRUE(window->Options().UseDefaults);
  EXPECT_EQ(lineOf("  C8 "), "  C8     1u      7     3     F NT;");  // the library's 1 uF, not tested
  EXPECT_EQ(lineOf("  C9 "), "  C9     2       7     3     F;");
  // "Force Max/Min": a value above the class's largest is written as that largest.
  window->findChild<QAction*>("mnuDefaults3")->trigger();
  ASSERT_TRUE(window->Options().ForceMaxMinValues);
  window->PrintBoardReport();
  EXPECT_EQ(lineOf("  C9 "), "  C9     1m      7     3     F;");
  // Without the part defaults a part without value has none.
  window->findChild<QAction*>("mnuDefaults5")->trigger();
  ASSERT_FALSE(window->Options().UseDefaults);
  EXPECT_NE(lineOf("  C8 ").find("**"), std::string::npos);
  window->close();
}

// "Substitute Probe Name " in the window of the loaded product: a probed signal net takes its
// probe's name; a probed net the program knows as a power net by its name keeps its own, also
// when the board gives it the signal class.
TEST_F(TestProgrammerWindowTest, SubstitutedProbeNamesLeavePowerNetsTheirNames) {
  qsb::test::CV3070Board sample;
  sample.Build();
  auto set = sample.board->Fixtures()->Add("MFK|", "MFK|");
  sample.board->Fixtures()->SetCurrent(set);
  auto vcc = sample.board->Nets()->Item("VCC");
  set->TPAddWithNet(1, "PSIG", 1, 1, qsb::qviSides::qvBottom, 0.05f, sample.board->Nets()->Item("SIG")->ID());
  set->TPAddWithNet(2, "PVCC", 2, 2, qsb::qviSides::qvBottom, 0.05f, vcc->ID());
  MainForm w;
  Program().tables.currentTesterKey = "KZ3070|";
  CurrentSession().SetCurrentProduct(sample.product);
  CurrentSession().SetCurrentBoard(sample.board);
  gsInitLoadedProduct();  // the product is set up as the open fixture
  vcc->SetClass(qsb::qviGCNetClass::qvNCSignal);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TestProgrammerWindow*>("frm3070Reports");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Options().NetSubstituteOptions, 1);
  window->NetFormat(0).click();
  ASSERT_TRUE(window->Options().SubstituteProbeName);
  window->ShowTab("Board");
  QListWidget& list = window->BoardList();
  EXPECT_GE(TpwtRowOf(list, "  PSIG"), 0);
  EXPECT_LT(TpwtRowOf(list, "  SIG"), 0);
  EXPECT_GE(TpwtRowOf(list, "  VCC"), 0);
  EXPECT_LT(TpwtRowOf(list, "  PVCC"), 0);
  window->close();
}

TEST_F(TestProgrammerWindowTest, PreviewLinesFindsSectionsAndPrinting) {
  qsb::test::CV3070Board sample;
  sample.Build();
  TestProgrammerWindow window(nullptr, settings.get());
  window.dateText = "12/18/2026";
  std::vector<ReportLineItem> shown;
  window.displayObject = [&](const ReportLineItem& item) { shown.push_back(item); };
  window.SetType(0);
  // The pages in their order.
  auto* tabs = window.findChild<QTabWidget*>("tabSelect");
  ASSERT_NE(tabs, nullptr);
  std::vector<std::string> captions;
  for (int i = 0; i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Pad Access", "Board", "Board_XY", "Format"}));
  window.ShowTab("Board");
  window.SetCB(sample.board);
  QListWidget& list = window.BoardList();
  ASSERT_GT(list.count(), 0);

  // The main window's calls select lines without calling back.
  ASSERT_TRUE(window.FindPart("R2"));
  EXPECT_EQ(list.currentItem()->text().toStdString().rfind("  R2 ", 0), 0u);
  EXPECT_EQ(window.SectionList().currentText().toStdString(), "Resistor");
  EXPECT_FALSE(window.FindPart("NOPART"));
  // A pad is found in the board_xy preview, whatever tab is shown.
  window.ShowTab("BoardXY");
  window.ShowTab("Board");
  const auto& items = window.PreviewXY().items;
  const auto pin = std::find_if(items.begin(), items.end(),
                                [](const ReportLineItem& i) { return i.ItemKind == 3 && i.Side != 3; });
  ASSERT_NE(pin, items.end());
  const int boardRow = list.currentRow();
  ASSERT_TRUE(window.FindPad(pin->X, pin->Y + 0.0009f, pin->Side));
  EXPECT_EQ(list.currentRow(), boardRow);
  ASSERT_GE(window.BoardXYList().currentRow(), 0);
  {
    const int32_t n = window.PreviewXY().itemData[static_cast<size_t>(window.BoardXYList().currentRow())];
    EXPECT_FLOAT_EQ(items[static_cast<size_t>(n)].X, pin->X);
    EXPECT_FLOAT_EQ(items[static_cast<size_t>(n)].Y, pin->Y);
  }
  EXPECT_FALSE(window.FindPad(pin->X, pin->Y + 0.0011f, pin->Side));
  EXPECT_FALSE(window.FindPad(pin->X, pin->Y, 3 - pin->Side)) << "the other side";
  EXPECT_TRUE(shown.empty());
  // The user's choice of a line shows its object: a net header shows the net.
  const int netRow = TpwtRowOf(list, "  SIG");
  ASSERT_GE(netRow, 0);
  list.setCurrentRow(netRow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].ItemKind, 2);
  EXPECT_EQ(shown[0].ItemName, "SIG");
  EXPECT_EQ(window.SectionList().currentText().toStdString(), "Connections");

  // While the user works in the preview, the main window's calls select nothing.
  window.show();
  window.activateWindow();
  list.setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(list.hasFocus());
  const int focusedRow = list.currentRow();
  EXPECT_FALSE(window.FindPart("R1"));
  EXPECT_FALSE(window.FindPad(pin->X, pin->Y, pin->Side));
  EXPECT_EQ(list.currentRow(), focusedRow);
  window.setFocus();
  QCoreApplication::processEvents();

  // Section jumps and text search.
  window.JumpToSection(window.SectionList().findText("Zener"));
  EXPECT_EQ(list.currentItem()->text().toStdString(), "ZENER");
  list.setCurrentRow(0);
  ASSERT_TRUE(window.Find("pin library", true, false));
  EXPECT_EQ(list.currentItem()->text().toStdString(), "PIN LIBRARY");
  messages->ClearShown();
  EXPECT_FALSE(window.Find("NO SUCH TEXT", true, false));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "String not found!");
  ASSERT_TRUE(window.Find(" CONNECTIONS", true, true));  // the next search starts at the top again
  // The Find button opens the shared find dialog on this window.
  window.findChild<QPushButton*>("cmdFind")->click();
  auto* find = window.findChild<FindWindow*>("frmFind");
  ASSERT_NE(find, nullptr);
  list.setCurrentRow(0);
  find->TxtFind().setText("ZENER");
  find->ChkWholeWord().setChecked(true);
  find->CmdFind().click();
  EXPECT_EQ(list.currentItem()->text().toStdString(), "ZENER");
  // Closed with Cancel and opened again, the find window searches this window still.
  find->findChild<QPushButton*>("cmdCancel")->click();
  window.findChild<QPushButton*>("cmdFind")->click();
  EXPECT_TRUE(find->isVisible());
  list.setCurrentRow(0);
  find->TxtFind().setText("ZENER");
  find->CmdFind().click();
  EXPECT_EQ(list.currentItem()->text().toStdString(), "ZENER");
  // One find window for every opener: another window's Find takes it over, the last one wins.
  {
    TestProgrammerWindow other(nullptr, settings.get());
    other.findChild<QPushButton*>("cmdFind")->click();
    EXPECT_EQ(other.findChild<FindWindow*>("frmFind"), find);
    EXPECT_EQ(window.findChild<FindWindow*>("frmFind"), nullptr);
    int windows = 0;
    for (QWidget* w : QApplication::allWidgets()) windows += qobject_cast<QDialog*>(w) && w->objectName() == "frmFind";
    EXPECT_EQ(windows, 1);
    list.setCurrentRow(0);
    find->CmdFind().click();
    EXPECT_EQ(list.currentRow(), 0);  // the other window is searched now
  }
  // Gone with its owner, the next opener gets a new one.
  window.findChild<QPushButton*>("cmdFind")->click();
  find = window.findChild<FindWindow*>("frmFind");
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->isVisible());

  // Only 0 empties the preview.
  const int lines = list.count();
  window.ClearPreviews(1);
  EXPECT_EQ(list.count(), lines);

  // "Print" to a chosen name writes the board file.
  const auto path = dir / "out" / "myboard";
  std::filesystem::create_directories(path.parent_path());
  window.askFileName = [&](const std::string& suggested) {
    EXPECT_EQ(suggested, "board");
    return path.string();
  };
  window.PrintToFile().setChecked(true);
  window.findChild<QPushButton*>("cmdPrint0")->click();
  EXPECT_EQ(ReadFile(path.string()), TpwtJoin(window.Preview().lines));
  // An existing file is replaced only when the user says so; a board file kept still offers the
  // board_xy file beside it.
  const auto xyPath = path.parent_path() / "board_xy";
  ASSERT_TRUE(std::filesystem::exists(xyPath));
  WriteFile("out/myboard", "OLD");
  WriteFile("out/board_xy", "OLD XY");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QPushButton*>("cmdPrint0")->click();
  EXPECT_EQ(ReadFile(path.string()), "OLD");
  EXPECT_EQ(ReadFile(xyPath.string()).rfind("!----", 0), 0u);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  WriteFile("out/board_xy", "OLD XY");
  window.findChild<QPushButton*>("cmdPrint0")->click();
  EXPECT_EQ(ReadFile(path.string()), TpwtJoin(window.Preview().lines));
  EXPECT_EQ(ReadFile(xyPath.string()), "OLD XY");
  // "Print Selected" writes the shown tab's file alone, under the name the user gives ("board"
  // proposed on the Board tab, "board_xy" on the Board_XY tab).
  std::vector<std::string> proposed;
  const auto selected = dir / "out" / "selected";
  window.askFileName = [&](const std::string& suggested) {
    proposed.push_back(suggested);
    return selected.string();
  };
  auto* printSelected = window.findChild<QPushButton*>("cmdPrint1");
  ASSERT_TRUE(printSelected->isEnabled());
  printSelected->click();
  EXPECT_EQ(ReadFile(selected.string()), TpwtJoin(window.Preview().lines));
  EXPECT_EQ(ReadFile(xyPath.string()), "OLD XY");
  window.ShowTab("BoardXY");
  ASSERT_TRUE(printSelected->isEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  printSelected->click();
  EXPECT_NE(ReadFile(selected.string()).find("PHYSICAL DESCRIPTION FILE"), std::string::npos);
  EXPECT_EQ(ReadFile(xyPath.string()), "OLD XY");
  EXPECT_EQ(proposed, (std::vector<std::string>{"board", "board_xy"}));
  window.ShowTab("Format");
  EXPECT_FALSE(printSelected->isEnabled());
  window.ShowTab("Board");
  // A folder that is not there: neither file can be opened, and the user is told so for each.
  const auto nowhere = dir / "no such folder" / "board";
  window.askFileName = [&](const std::string&) { return nowhere.string(); };
  messages->ClearShown();
  window.findChild<QPushButton*>("cmdPrint0")->click();
  ASSERT_EQ(messages->Shown().size(), 2u);
  for (const auto& shown : messages->Shown())
    EXPECT_EQ(shown.text.rfind("Error opening file: ", 0), 0u) << shown.text;
  EXPECT_FALSE(std::filesystem::exists(nowhere));

  // Without "Print To File" the files go to the program's current printer after the Yes/No
  // question, with no printer dialog: "Print" the board file and then the board_xy file, "Print
  // Selected" the shown tab's file alone; No prints nothing.
  auto printers = std::make_shared<platform::FixedPrinterList>();
  auto paper = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  printers->Add(paper);
  platform::Services().printers = printers;
  auto printDialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = printDialog;
  window.PrintToFile().setChecked(false);
  window.ShowTab("Board");
  const std::vector<std::string> boardLines = window.PrinterLines(true, false);
  const std::vector<std::string> xyLines = window.PrinterLines(false, true);
  ASSERT_FALSE(boardLines.empty());
  ASSERT_FALSE(xyLines.empty());
  auto joined = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
  };
  // Every text the printer drew, in order (a line wider than the page is drawn in pieces).
  auto printed = [&](size_t document) {
    std::string text;
    for (const auto& page : paper->Documents()[document].pages)
      for (const platform::DrawCall& call : page)
        if (call.kind == platform::DrawKind::Text) text += call.text;
    return text;
  };
  EXPECT_NE(joined(boardLines).find("CORVANE 3070 BOARD CONFIGURATION FORMAT"), std::string::npos);
  struct PrintCase {
    const char* button;
    const char* question;
    platform::MsgBoxResult answer;
    std::string text;  // empty: nothing printed
  } printCases[] = {
      {"cmdPrint0", "Print Board and Board_XY files to the printer?", platform::MsgBoxResult::No, ""},
      {"cmdPrint0", "Print Board and Board_XY files to the printer?", platform::MsgBoxResult::Yes,
       joined(boardLines) + joined(xyLines)},
      {"cmdPrint1", "Print the Board file to the printer?", platform::MsgBoxResult::No, ""},
      {"cmdPrint1", "Print the Board file to the printer?", platform::MsgBoxResult::Yes, joined(boardLines)},
  };
  for (const PrintCase& c : printCases) {
    SCOPED_TRACE(std::string(c.button) + " " + (c.text.empty() ? "No" : "Yes"));
    const size_t documents = paper->Documents().size();
    messages->ClearShown();
    messages->QueueAnswer(c.answer);
    window.findChild<QPushButton*>(c.button)->click();
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, c.question);
    EXPECT_EQ(messages->Shown()[0].style, platform::MsgBoxStyle::YesNo);
    EXPECT_TRUE(printDialog->Shown().empty());
    ASSERT_EQ(paper->Documents().size(), documents + (c.text.empty() ? 0 : 1));
    if (!c.text.empty()) EXPECT_EQ(printed(documents), c.text);
  }
  // No printer installed: the user is told and nothing is printed.
  platform::Services().printers = std::make_shared<platform::FixedPrinterList>();
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QPushButton*>("cmdPrint0")->click();
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[1].text, "No Printers installed!  Install a printer using Windows Print Control.");
  window.ClearPreviews(0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(window.Preview().lines.empty());
}

TEST_F(TestProgrammerWindowTest, FormatControlsChangeTheirOptionsAndTheFile) {
  qsb::test::CV3070Board sample;
  sample.Build();
  // Values from the store that no button shows are kept and shown without a selection.
  settings->SaveSetting("Quorvex", "PadAccess", "Override", "3");
  settings->SaveSetting("Quorvex", "Settings", "ListSelectedPads", "5");
  TestProgrammerWindow window(nullptr, settings.get());
  EXPECT_EQ(window.Options().Override, 3);
  window.SetCB(sample.board);
  window.ShowTab("Board");
  QListWidget& list = window.BoardList();
  EXPECT_LT(TpwtRowOf(list, "GLOBAL OPTIONS"), 0);  // the header file is missing
  // Vias are connectors until the user lists them in the nets' alternates: the sample's via,
  // the first pad named, is a connector of the no-connect net.
  EXPECT_TRUE(window.findChild<QRadioButton*>("optListVias0")->isChecked());
  EXPECT_GE(TpwtRowOf(list, "  TP10001  NT;"), 0);
  EXPECT_GE(TpwtRowOf(list, "    TP10001.1"), 0);

  // The override mode enables the standard and special frames; the user's combo choice is taken.
  window.findChild<QRadioButton*>("optOverride0")->click();
  EXPECT_EQ(window.Options().Override, 0);
  EXPECT_FALSE(window.findChild<QGroupBox*>("fraStandard")->isEnabled());
  EXPECT_FALSE(window.findChild<QGroupBox*>("fraSpecial")->isEnabled());
  EXPECT_TRUE(window.findChild<QGroupBox*>("fraBScan")->isEnabled());
  window.findChild<QRadioButton*>("optOverride1")->click();
  EXPECT_TRUE(window.findChild<QGroupBox*>("fraStandard")->isEnabled());
  auto* viaNoAccess = window.findChild<QComboBox*>("cmbPadAccess10");
  EXPECT_EQ(viaNoAccess->currentText().toStdString(), "UNRELIABLE");
  viaNoAccess->setCurrentIndex(2);
  Q_EMIT viaNoAccess->activated(2);
  EXPECT_EQ(window.Options().Access("ViaNoAccess"), 2);

  window.findChild<QRadioButton*>("optListPadSide2")->click();
  EXPECT_EQ(window.Options().ListPadSide, 2);
  window.findChild<QRadioButton*>("optListDFTPads3")->click();
  EXPECT_EQ(window.Options().ListICTAccessViasOnly, 3);
  window.findChild<QAction*>("mnuOutline2")->trigger();
  EXPECT_EQ(window.Options().OutlineSource, 2);
  EXPECT_FALSE(window.findChild<QAction*>("mnuOutline0")->isChecked());

  window.findChild<QRadioButton*>("optListVias1")->click();
  EXPECT_FALSE(window.Options().ListViasAsOther);
  EXPECT_TRUE(window.BoardStale());
  window.findChild<QRadioButton*>("optPinFormat0")->click();
  EXPECT_EQ(window.Options().PinFormat, 0);
  window.findChild<QCheckBox*>("chkFailureMsgOptions0")->click();
  EXPECT_FALSE(window.Options().IncludePNComments);
  window.findChild<QRadioButton*>("optBoardHeader1")->click();
  window.ShowTab("Format");
  window.ShowTab("Board");  // a stale preview is rebuilt when its tab is shown
  EXPECT_GE(TpwtRowOf(list, "GLOBAL OPTIONS"), 0);
  EXPECT_LT(TpwtRowOf(list, "  TP10001  NT;"), 0);
  EXPECT_LT(TpwtRowOf(list, "    TP10001.1"), 0);
  EXPECT_GE(TpwtRowOf(list, "  TP10005  NT;"), 0);  // the other pads keep their names
  EXPECT_GE(TpwtRowOf(list, "    D3.1"), 0);
  EXPECT_GE(TpwtRowOf(list, "  C1     10n     20    10    F PN\"CAP10N,X7R\";"), 0);

  // Menus: "Use Part Defaults" is saved at once and rebuilds the preview; units check one item;
  // a header file chosen as I5000 programmer goes under the I5000 key.
  window.ShowTab("Board");
  window.findChild<QAction*>("mnuDefaults5")->trigger();
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "UseDefaults"), "False");
  EXPECT_GE(TpwtRowOf(list, "!Part Defaults Option: OFF"), 0);
  window.findChild<QAction*>("mnuUnits3")->trigger();
  EXPECT_EQ(window.Options().BoardXYUnits, 3);
  EXPECT_TRUE(window.findChild<QAction*>("mnuUnits3")->isChecked());
  EXPECT_FALSE(window.findChild<QAction*>("mnuUnits0")->isChecked());
  window.findChild<QAction*>("mnuPartNumberSource0")->trigger();
  EXPECT_EQ(window.Options().PartNumberSouce, 0);
  EXPECT_FALSE(window.findChild<QAction*>("mnuPartNumberSource1")->isChecked());
  window.SetType(1);
  window.askFileName = [](const std::string&) { return std::string("/h/i5000.txt"); };
  window.findChild<QAction*>("mnuOptions0")->trigger();
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "I5000BoardHeader"), "/h/i5000.txt");
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "BoardHeader"), "");

  auto* ohms = window.findChild<QLineEdit*>("txtOhms");
  // Typed ohms outside the range or no number: the range check's message, the old threshold shown.
  for (const auto& [typed, said] : {std::pair<std::string, std::string>{"abc", "'abc' is not a valid value!"},
                                    {"1001", "Enter a value from 0 to 1000!"}}) {
    messages->ClearShown();
    ohms->setText(QString::fromStdString(typed));
    Q_EMIT ohms->editingFinished();
    ASSERT_EQ(messages->Shown().size(), 1u) << typed;
    EXPECT_EQ(messages->Last().text, said);
    EXPECT_EQ(ohms->text().toStdString(), "5");
  }
  ohms->setText("12,5");
  Q_EMIT ohms->editingFinished();
  EXPECT_FLOAT_EQ(window.Options().ResistorThreshold, 12.5f);
  // Closing the window saves the options.
  window.close();
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ListViasAsOther"), "False");
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "ResistorThreshold"), "12.5");
  EXPECT_EQ(settings->GetSetting("Quorvex", "PadAccess", "Override"), "1");
  EXPECT_EQ(settings->GetSetting("Quorvex", "PadAccess", "ViaNoAccess"), "2");
}

TEST(TestProgrammerPlacesTest, ScrollSpanAndControlPlaces) {
  // The list's left edge and width over the scroll values, clamped at both ends.
  struct Case {
    int32_t box, value, left, width;
  } cases[] = {{600, 0, 0, 600},       {600, 50, -300, 900}, {600, 100, -600, 1200}, {600, 5, -30, 630},
               {600, 150, -600, 1200}, {600, -5, 0, 600},    {-10, 50, 0, 0}};
  for (const Case& c : cases) {
    const PreviewListSpan span = gfPreviewListSpan(c.box, c.value);
    EXPECT_EQ(span.left, c.left) << c.box << " " << c.value;
    EXPECT_EQ(span.width, c.width) << c.box << " " << c.value;
  }
  TestProgrammerSizes sizes;
  sizes.width = 12000;
  sizes.height = 9000;
  sizes.originWidth = 2000;
  sizes.originHeight = 300;
  sizes.labelWidth = 1200;
  sizes.labelHeight = 250;
  sizes.printHeight = 500;
  sizes.findWidth = 1000;
  sizes.findHeight = 350;
  sizes.tabBarHeight = 400;
  sizes.scrollHeight = 250;
  const TestProgrammerPlaces p = gfTestProgrammerPlaces(sizes);
  EXPECT_EQ(p.origin, (TpwRect{9980, 0, 2000, 300}));
  EXPECT_EQ(p.label, (TpwRect{8780, 0, 1200, 250}));
  EXPECT_EQ(p.tab, (TpwRect{20, 340, 11960, 8080}));
  EXPECT_EQ(p.client, (TpwRect{20, 740, 11960, 7680}));
  EXPECT_EQ(p.scroll, (TpwRect{20, 8170, 11960, 250}));
  EXPECT_EQ(p.find, (TpwRect{10980, 350, 1000, 350}));
  EXPECT_EQ(p.print, (TpwRect{20, 8500, 11960, 500}));
  EXPECT_EQ(gfProgressBarPlace({100, 60, 900, 300}, 11960, 250), (TpwRect{1100, 60, 10760, 250}));
  // A window smaller than its bars leaves empty areas, never negative ones.
  sizes.height = 600;
  sizes.width = 30;
  const TestProgrammerPlaces small = gfTestProgrammerPlaces(sizes);
  EXPECT_EQ(small.tab.width, 0);
  EXPECT_EQ(small.tab.height, 0);
  EXPECT_EQ(small.scroll.height, 0);
}

TEST_F(TestProgrammerWindowTest, ScrollKeysDftButtonAndLayout) {
  qsb::test::CV3070Board sample;
  sample.Build();
  TestProgrammerWindow window(nullptr, settings.get());
  window.dateText = "12/18/2026";
  window.SetType(0);
  window.ShowTab("Board");
  window.SetCB(sample.board);
  window.resize(900, 640);
  window.show();
  QCoreApplication::processEvents();
  QListWidget& list = window.BoardList();
  QWidget* box = list.parentWidget();
  QScrollBar& scroll = window.HScroll();
  EXPECT_EQ(scroll.minimum(), 0);
  EXPECT_EQ(scroll.maximum(), 100);
  EXPECT_EQ(scroll.singleStep(), 5);
  EXPECT_EQ(scroll.pageStep(), 20);
  ASSERT_GT(box->width(), 100);
  EXPECT_EQ(list.geometry(), QRect(0, 0, box->width(), box->height()));
  // Value 50: one and a half box widths, shifted left by half of one.
  scroll.setValue(50);
  EXPECT_EQ(list.x(), -(box->width() / 2));
  EXPECT_EQ(list.width(), box->width() + box->width() / 2);
  // A resized window keeps the share: at 100 the list is twice the box.
  scroll.setValue(100);
  window.resize(1100, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(list.width(), 2 * box->width());
  EXPECT_EQ(list.x(), -box->width());
  EXPECT_EQ(list.height(), box->height());

  // The controls in their places: the origin list at the right of the top bar with its label
  // beside it, the tab strip below the toolbar, the print bar under the strip, Find at its right.
  auto* origin = window.findChild<QComboBox*>("cmbOrigin");
  auto* label = window.findChild<QLabel*>("Label1");
  auto* tab = window.findChild<QWidget*>("tabSelect");
  auto* find = window.findChild<QPushButton*>("cmdFind");
  auto* bar = window.findChild<QWidget*>("picPrint");
  ASSERT_TRUE(origin && label && tab && find && bar);
  EXPECT_EQ(origin->geometry().right() + 1, window.width() - 1);
  EXPECT_EQ(label->geometry().right() + 1, origin->x());
  EXPECT_EQ(label->y(), origin->y());
  EXPECT_EQ(tab->x(), 1);
  EXPECT_EQ(tab->width(), window.width() - 2);
  EXPECT_GE(tab->y(), origin->y() + 340 / 15);
  EXPECT_GT(bar->y(), tab->geometry().bottom());
  EXPECT_LE(bar->geometry().bottom(), window.height());
  EXPECT_EQ(bar->width(), tab->width());
  EXPECT_NEAR(find->geometry().right(), tab->geometry().right(), 1);
  EXPECT_LT(find->y(), tab->y() + window.findChild<QTabBar*>()->height());
  // The progress bar runs from beside "Refresh" to near the end of the print bar.
  auto* refresh = window.findChild<QPushButton*>("cmdRefresh");
  auto* progress = window.findChild<QWidget*>("ProgressBar1");
  ASSERT_TRUE(refresh && progress);
  EXPECT_NEAR(progress->x(), refresh->geometry().right() + 1 + 100 / 15, 1);
  EXPECT_NEAR(progress->geometry().right() + 1, bar->width() - 100 / 15, 2);

  // Ctrl as the only shift key gives the focus to the board view, the Ctrl key's own press too
  // (Qt sends it without the Ctrl modifier); other keys do not.
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focuses;
  };
  for (const Press& p : {Press{Qt::Key_Control, Qt::NoModifier, 1}, Press{Qt::Key_B, Qt::ControlModifier, 1},
                         Press{Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, 0},
                         Press{Qt::Key_Control, Qt::AltModifier, 0}, Press{Qt::Key_B, Qt::NoModifier, 0}}) {
    int focused = 0;
    window.focusBoardView = [&] { ++focused; };
    QKeyEvent key(QEvent::KeyPress, p.key, p.modifiers);
    QCoreApplication::sendEvent(&window, &key);
    EXPECT_EQ(focused, p.focuses) << p.key << " " << p.modifiers;
  }

  // The DFT access button asks for the DFT settings and marks the board_xy file stale.
  window.ShowTab("Access");
  int dftShown = 0;
  window.editDftSettings = [&] { ++dftShown; };
  auto* dft = window.findChild<QPushButton*>("cmdEditDFT");
  ASSERT_NE(dft, nullptr);
  EXPECT_EQ(dft->text().toStdString(), "Edit DFT ICT Access Settings");
  dft->click();
  EXPECT_EQ(dftShown, 1);
  window.close();
}

bool TpwtInOrder(const std::vector<int>& seen, const std::vector<int>& steps, size_t& from) {
  for (int step : steps) {
    while (from < seen.size() && seen[from] != step) ++from;
    if (from == seen.size()) return false;
    ++from;
  }
  return true;
}

// Loading a board moves the window's bar through the load's steps, then the board file's print
// moves it through the device sections to 95, and the bar is hidden at the end. The board's
// versions reach the file: VERSIONS and the entry of a part left out of a version.
TEST_F(TestProgrammerWindowTest, TheLoadAndThePrintMoveTheBarAndTheBoardsVersionsAreWritten) {
  qsb::test::CV3070Board sample;
  sample.Build();
  sample.board->SetVersion(1, "A");
  sample.board->SetVersion(2, "B");
  ASSERT_EQ(sample.board->VersionCount(), 2);
  sample.board->Parts()->Item("C1")->SetNotInstalled("B", true);
  TestProgrammerWindow window(nullptr, settings.get());
  window.dateText = "2026-12-18";
  window.SetType(0);
  window.ShowTab("Board");
  auto* bar = window.findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(bar, nullptr);
  std::vector<int> seen;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { seen.push_back(value); });
  window.SetCB(sample.board);
  size_t at = 0;
  EXPECT_TRUE(TpwtInOrder(seen, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, at)) << ::testing::PrintToString(seen);
  EXPECT_TRUE(TpwtInOrder(seen, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 75, 80, 90, 95}, at))
      << ::testing::PrintToString(seen);
  EXPECT_FALSE(bar->isVisible());
  // Refresh prints again through the same steps.
  seen.clear();
  window.findChild<QPushButton*>("cmdRefresh")->click();
  at = 0;
  EXPECT_TRUE(TpwtInOrder(seen, {0, 5, 60, 65, 75, 80, 90, 95}, at)) << ::testing::PrintToString(seen);

  QListWidget& list = window.BoardList();
  const int versions = TpwtRowOf(list, "VERSIONS");
  ASSERT_GE(versions, 0);
  EXPECT_EQ(list.item(versions + 1)->text().toStdString(), "A,");
  EXPECT_EQ(list.item(versions + 2)->text().toStdString(), "B;");
  bool npEntry = false;
  for (int i = 0; i < list.count(); ++i) {
    const std::string line = list.item(i)->text().toStdString();
    const std::string tail = " NP      VERSION B;";
    npEntry |= line.rfind("  C1 ", 0) == 0 && line.size() > tail.size() &&
               line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  }
  EXPECT_TRUE(npEntry);
}

// Choosing another report origin moves the part locations in the board file's comments; the
// previews are emptied by ClearPreviews(0) alone.
TEST_F(TestProgrammerWindowTest, TheChosenOriginMovesCommentLocationsAndClearPreviewsEmptiesBoth) {
  qsb::test::CV3070Board sample;
  sample.Build();
  TestProgrammerWindow window(nullptr, settings.get());
  window.dateText = "2026-12-18";
  window.SetType(0);
  window.Options().IncludePartLocation = true;
  window.ShowTab("Board");
  window.SetCB(sample.board);
  QComboBox& origins = window.OriginList();
  ASSERT_GE(origins.count(), 2);
  ASSERT_EQ(origins.itemText(1).toStdString(), "Board Lower Left Corner");
  origins.setCurrentIndex(1);
  origins.activated(1);
  auto r1 = sample.board->Parts()->Item("R1");
  const int32_t units = window.Options().BoardXYUnits;
  const std::string where = gfFormatXYNumber(r1->XCenter() - sample.board->MinX(), units) + " " +
                            gfFormatXYNumber(r1->YCenter() - sample.board->MinY(), units) + " Top";
  std::string found;
  QListWidget& list = window.BoardList();
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text().toStdString().rfind("  R1 ", 0) == 0) found = list.item(i)->text().toStdString();
  EXPECT_NE(found.find(where + "\""), std::string::npos) << found << " / " << where;

  // Without location comments the board file does not depend on the origin: another origin chosen
  // on the Board tab only marks the board_xy file stale, rebuilt when its tab is shown.
  window.Options().IncludePartLocation = false;
  window.findChild<QPushButton*>("cmdRefresh")->click();
  window.ShowTab("BoardXY");
  window.ShowTab("Board");
  ASSERT_FALSE(window.BoardStale());
  ASSERT_FALSE(window.BoardXYStale());
  const int32_t builds = window.BuildCount();
  origins.setCurrentIndex(0);
  origins.activated(0);
  EXPECT_EQ(window.BuildCount(), builds);
  EXPECT_FALSE(window.BoardStale());
  EXPECT_TRUE(window.BoardXYStale());
  // Writing the files elsewhere leaves the previews as they were, so they stay marked stale.
  {
    quorvex::test::TempFolder folder{"qx_board_xy_file"};
    ASSERT_TRUE(window.PrintBoardXYFile((folder.Path() / "board_xy").string()));
    ASSERT_FALSE(window.PrinterLines(false, true).empty());
    EXPECT_TRUE(window.BoardXYStale());
  }
  const std::vector<std::string> before = window.PreviewXY().lines;
  window.ShowTab("BoardXY");
  EXPECT_FALSE(window.BoardXYStale());
  EXPECT_NE(window.PreviewXY().lines, before);
  window.ShowTab("Board");
  EXPECT_EQ(window.BuildCount(), builds);

  window.ShowTab("BoardXY");
  ASSERT_GT(window.BoardXYList().count(), 0);
  ASSERT_GT(list.count(), 0);
  // A panned Board_XY list comes back to its start with the board list.
  auto* xyBar = window.findChild<QWidget*>("picBoardXY")->findChild<QScrollBar*>("HScroll1");
  ASSERT_NE(xyBar, nullptr);
  xyBar->setValue(50);
  ASSERT_EQ(xyBar->value(), 50);
  window.ClearPreviews(1);
  EXPECT_GT(list.count(), 0);
  EXPECT_EQ(xyBar->value(), 50);
  window.ClearPreviews(0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(window.BoardXYList().count(), 0);
  EXPECT_EQ(window.HScroll().value(), 0);
  EXPECT_EQ(xyBar->value(), 0);
}

}  // namespace
}  // namespace qx::test
