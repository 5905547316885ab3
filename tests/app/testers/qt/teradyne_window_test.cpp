// The Teradyne programmer window offscreen: Testers > Print with a Teradyne tester opens it on the
// current board's IPL; the CKT tab; "Print To File" writing the previewed lines, asking before it
// replaces a file, with Esc stopping nothing; the threshold menu; the PDF printout.
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include <filesystem>

#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/session.h"
#include "app/base/today.h"
#include "app/model/my_fixture.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/teradyne_window.h"
#include "app/testers/teradyne_ipl.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

using TeradyneWindowTest = ShellTest;

std::string TdwtJoin(QListWidget& list) {
  std::string text;
  for (int i = 0; i < list.count(); ++i) text += list.item(i)->text().toStdString() + "\r\n";
  return text;
}

TEST_F(TeradyneWindowTest, TestersPrintOpensTheReportsOfTheCurrentBoard) {
  qsb::test::CV3070Board sample;
  sample.Build();
  // Two sets: the main set is the report's, and binding makes it current.
  auto other = sample.board->Fixtures()->Add("ALT|", "ALT|");
  other->TPAddWithNet(1, "X", 9, 9, qsb::qviSides::qvBottom, 0.05f, sample.board->Nets()->Item("GND")->ID());
  auto main = sample.board->Fixtures()->Add("MFK|", "MFK|");
  int32_t n = 0;
  for (const char* net : {"GND", "VCC", "SIG", "N 1"}) {
    ++n;
    main->TPAddWithNet(n * 10, "P", static_cast<float>(n), 5, qsb::qviSides::qvBottom, 0.05f,
                       sample.board->Nets()->Item(net)->ID());
  }
  sample.board->Fixtures()->SetCurrent(other);
  MainForm w;
  Program().tables.currentTesterKey = "T2286|";
  CurrentSession().SetCurrentBoard(sample.board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  ASSERT_NE(print, nullptr);
  print->trigger();
  auto* window = w.findChild<TeradyneWindow*>("frmTeradyne");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->SelectedTabKey(), "IPL");
  EXPECT_EQ(sample.board->Fixtures()->Current(), main);
  QListWidget& list = window->Preview();
  ASSERT_GT(list.count(), 10);
  EXPECT_EQ(list.item(0)->text().toStdString(), "IPL,\"B3070\"");
  // The binding preview lists the set that was current before binding; the next report the
  // main set binding made current.
  EXPECT_EQ(list.item(1)->text().toStdString(), "SH,1");
  window->ShowTab("IPL");
  EXPECT_EQ(list.item(1)->text().toStdString(), "SH,10,20,30,40");
  EXPECT_FALSE(window->Progress().isVisible());
  // The window keeps its own caption.
  EXPECT_EQ(window->windowTitle().toStdString(), "Teradyne Test Programmer");
  // A part's line selects its part; the header lines select nothing.
  std::vector<int32_t> selected;
  window->selectPart = [&](int32_t id) { selected.push_back(id); };
  list.itemClicked(list.item(0));
  EXPECT_TRUE(selected.empty());
  list.itemClicked(list.item(2));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], list.item(2)->data(Qt::UserRole).toInt());
  EXPECT_GT(selected[0], 0);
  // The pan bar widens the list up to twice the box and slides it left.
  window->resize(800, 600);
  QScrollBar* pan = window->findChild<QScrollBar*>("HScroll1");
  const int box = list.parentWidget()->width();
  pan->setValue(50);
  EXPECT_EQ(list.width(), box + box / 2);
  EXPECT_EQ(list.x(), -box / 2);

  // The CKT tab.
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(3);
  EXPECT_EQ(window->SelectedTabKey(), "CKT");
  EXPECT_EQ(list.item(2)->text().toStdString(), "Tester Type: 2286");
  bool adaptor = false;
  for (int i = 0; i < list.count(); ++i) adaptor |= list.item(i)->text() == "%ADAPTOR : 2286 TEMP;";
  EXPECT_TRUE(adaptor);
  EXPECT_EQ(list.item(list.count() - 1)->text().toStdString(),
            "F4 = N" + std::to_string(sample.board->Nets()->Item("N 1")->ID()) + ";");

  // "Print To File": the previewed lines, in the file of the chosen name.
  const auto path = dir / "board.ckt";
  std::string asked;
  window->askFileName = [&](const std::string& extension) {
    asked = extension;
    return path.string();
  };
  window->PrintToFile().setChecked(true);
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(asked, "ckt");
  EXPECT_EQ(ReadFile(path.string()), TdwtJoin(list));

  // The file exists now: No to the "already exists" question writes nothing; after Yes, Esc
  // pressed during the run stops nothing and the whole report replaces the file.
  std::filesystem::resize_file(path, 5);
  const std::string before = ReadFile(path.string());
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, path.string() + " already exists! Do you want to replace it?");
  EXPECT_EQ(ReadFile(path.string()), before);
  int escAt = 0;
  window->onProgress = [&](int32_t done) {
    if (done == 3) {
      escAt = done;
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(window, &esc);
    }
  };
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(escAt, 3);
  EXPECT_EQ(messages->Shown().size(), 1u) << messages->Last().text;
  EXPECT_EQ(ReadFile(path.string()), TdwtJoin(list));
  EXPECT_FALSE(window->Progress().isVisible());
  window->onProgress = nullptr;

  // The threshold menu: 150.6 shows 151 and is stored as 151.
  messages->QueueText("150.6");
  QAction* threshold = window->findChild<QAction*>("mnuShortsFilter0");
  threshold->trigger();
  EXPECT_EQ(threshold->text().toStdString(), "Net To Net Resistance Threshold: 151");
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 150.6f);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "TeradyneMaxShortRes", ""), "151");
  messages->QueueText("none");
  threshold->trigger();
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 150.6f);

  // Without "Print To File" the report goes to the program's current printer, with no dialog.
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(0);
  auto printers = std::make_shared<platform::FixedPrinterList>();
  auto paper = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
  printers->Add(paper);
  platform::Services().printers = printers;
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  window->PrintToFile().setChecked(false);
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_TRUE(dialog->Shown().empty());
  EXPECT_TRUE(messages->Shown().empty());
  ASSERT_EQ(paper->Documents().size(), 1u);
  std::vector<std::string> printed;
  for (const auto& page : paper->Documents()[0].pages)
    for (const platform::DrawCall& call : page)
      if (call.kind == platform::DrawKind::Text) printed.push_back(call.text);
  ASSERT_EQ(printed.size(), static_cast<size_t>(list.count()));
  for (int i = 0; i < list.count(); ++i) EXPECT_EQ(printed[static_cast<size_t>(i)], list.item(i)->text().toStdString());
  // No printer: the user is told and nothing runs.
  platform::Services().printers = std::make_shared<platform::FixedPrinterList>();
  window->findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "No Printers installed!  Install a printer using Windows Print Control.");
  window->close();
}

// The report set is the board's current set, the first set when none is current (which the report
// leaves as it is); the part lines read the first set. A report that fails half-way keeps the
// lines it wrote in the preview and says why.
TEST_F(TeradyneWindowTest, ReportSetsAndAFailingReportKeepsItsLines) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("FB");
  board->SetName("FB");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  auto first = board->Fixtures()->Add("FIRST|", "FIRST|");
  first->TPAddWithNet(1, "T1", 1, 1, qsb::qviSides::qvBottom, 0.05f, a);
  first->TPAddWithNet(2, "T2", 2, 1, qsb::qviSides::qvBottom, 0.05f, b);
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  main->TPAddWithNet(50, "T50", 1, 2, qsb::qviSides::qvBottom, 0.05f, a);
  main->TPAddWithNet(60, "T60", 2, 2, qsb::qviSides::qvBottom, 0.05f, b);
  float x = 1;
  for (const char* name : {"J1", "R1", "R2"}) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, x, 1);
    part->SetPartType(name[0] == 'J' ? "CONN" : "RES");
    part->SetValue("10K");
    part->PinAdd1("1", x, 1, qsb::qviSides::qvTop, a, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    part->PinAdd1("2", x, 1.1f, qsb::qviSides::qvTop, b, qsb::qviAccessType::qvATAccessible,
                  qsb::qviPinConnect::qviPMNone);
    x += 1;
  }
  board->Fixtures()->SetCurrent(first);
  MainForm w;
  Program().tables.currentTesterKey = "T2286|";
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TeradyneWindow*>("frmTeradyne");
  ASSERT_NE(window, nullptr);
  const auto& lines = window->PreviewLines().lines;
  ASSERT_GE(lines.size(), 3u);
  // Bound with the first set current: the shorts line and the nodes are those of the first set.
  EXPECT_EQ(lines[1], "SH,1-2");
  EXPECT_EQ(lines[2], "U,J1,CONN,Unknown,,1,2");
  EXPECT_EQ(board->Fixtures()->Current(), main);  // binding made the main set current
  // The user makes the first set current again: the reports follow it, not the main set.
  board->Fixtures()->SetCurrent(first);
  window->ShowTab("IPL");
  EXPECT_EQ(lines[1], "SH,1-2");
  // The main set current: the shorts line lists it, the part lines still read the first set.
  board->Fixtures()->SetCurrent(main);
  window->ShowTab("IPL");
  EXPECT_EQ(lines[1], "SH,50,60");
  EXPECT_EQ(lines[2], "U,J1,CONN,Unknown,,1,2");
  // No set current: the first set is read and nothing is made current.
  board->Fixtures()->SetCurrent(nullptr);
  window->ShowTab("IPL");
  EXPECT_EQ(lines[1], "SH,1-2");
  EXPECT_EQ(board->Fixtures()->Current(), nullptr);
  // The nail list: the table of the current set, the numbers of the first set's test points.
  board->Fixtures()->SetCurrent(main);
  window->ShowTab("NIL");
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0], "J1,1,2");

  // The library fails on the second resistor's value: the report stops there, its earlier lines
  // stay in the preview and the user is told.
  auto& hooks = gTeradyneLibraryHooks();
  const auto valueText = hooks.valueText;
  struct Restore {
    TeradyneLibraryHooks& hooks;
    std::function<std::string(const qsb::CircuitValue*)> saved;
    ~Restore() { hooks.valueText = saved; }
  } restore{hooks, valueText};
  int calls = 0;
  hooks.valueText = [&](const qsb::CircuitValue* value) {
    if (++calls == 2) throw std::runtime_error("damaged value");
    return valueText(value);
  };
  messages->ClearShown();
  window->ShowTab("IPL");
  QListWidget& list = window->Preview();
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.item(0)->text().toStdString(), "IPL,\"FB\"");
  EXPECT_EQ(list.item(2)->text().toStdString(), "U,J1,CONN,Unknown,,1,2");
  EXPECT_EQ(list.item(3)->text().toStdString().rfind("R,R1,RES,", 0), 0u);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "The report stopped: damaged value");
  EXPECT_FALSE(window->Progress().isVisible());
  window->close();
}

// The window stays bound to the board it was opened on, but a tab click and Print write the
// report of the main window's current board.
TEST_F(TeradyneWindowTest, TabsAndPrintWriteTheMainWindowsCurrentBoard) {
  qsb::test::CV3070Board first, second;
  first.Build();
  second.Build();
  second.board->SetName("SECOND");
  MainForm w;
  Program().tables.currentTesterKey = "T2286|";
  CurrentSession().SetCurrentBoard(first.board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TeradyneWindow*>("frmTeradyne");
  ASSERT_NE(window, nullptr);
  QListWidget& list = window->Preview();
  ASSERT_GT(list.count(), 0);
  EXPECT_EQ(list.item(0)->text().toStdString(), "IPL,\"B3070\"");
  CurrentSession().SetCurrentBoard(second.board);
  auto& tabs = *window->findChild<QTabBar*>("tabSelect");
  tabs.setCurrentIndex(2);
  tabs.setCurrentIndex(0);
  ASSERT_GT(list.count(), 0);
  EXPECT_EQ(list.item(0)->text().toStdString(), "IPL,\"SECOND\"");
  const auto path = dir / "current.ipl";
  window->askFileName = [&](const std::string&) { return path.string(); };
  window->PrintToFile().setChecked(true);
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(ReadFile(path.string()).rfind("IPL,\"SECOND\"\r\n", 0), 0u);
  // Testers > Print again, the window open on the NIL tab: bound anew, on its IPL report.
  tabs.setCurrentIndex(2);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  EXPECT_EQ(window->SelectedTabKey(), "IPL");
  ASSERT_GT(list.count(), 0);
  EXPECT_EQ(list.item(0)->text().toStdString(), "IPL,\"SECOND\"");
  window->close();
}

// Picking the tester again brings a minimised window back; a board without test-point sets gets
// the main set, made current; with no current board the window writes nothing: the preview keeps
// the last report and Print asks for no file.
TEST_F(TeradyneWindowTest, BindingGivesTheMainSetRestoresTheWindowAndNeedsABoard) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1);
  r1->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, a, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
  r1->PinAdd1("2", 1.1f, 1, qsb::qviSides::qvTop, b, qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMNone);
  ASSERT_EQ(board->Fixtures()->Count(), 0);
  MainForm w;
  Program().tables.currentTesterKey = "T2286|";
  CurrentSession().SetCurrentBoard(board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  print->trigger();
  auto* window = w.findChild<TeradyneWindow*>("frmTeradyne");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(board->Fixtures()->Count(), 1);
  ASSERT_NE(board->Fixtures()->Current(), nullptr);
  EXPECT_EQ(board->Fixtures()->Current()->Key(), "MFK|");

  window->showMinimized();
  ASSERT_TRUE(window->isMinimized());
  print->trigger();
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(board->Fixtures()->Count(), 1);

  QListWidget& list = window->Preview();
  const std::string shown = TdwtJoin(list);
  ASSERT_EQ(shown.rfind("IPL,\"TB\"", 0), 0u);
  CurrentSession().SetCurrentBoard(nullptr);
  print->trigger();
  EXPECT_EQ(window->Board(), nullptr);
  EXPECT_EQ(TdwtJoin(list), shown);
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(2);
  EXPECT_EQ(TdwtJoin(list), shown);
  bool asked = false;
  window->askFileName = [&](const std::string&) {
    asked = true;
    return (dir / "none.nil").string();
  };
  window->PrintToFile().setChecked(true);
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_FALSE(asked);
  EXPECT_TRUE(messages->Shown().empty()) << messages->Shown().front().text;
  EXPECT_FALSE(std::filesystem::exists(dir / "none.nil"));
  window->close();
}

// Clicking a part's preview line in the window the main window opened makes that part the
// current board's current part; header lines leave the current part as it is.
TEST_F(TeradyneWindowTest, PreviewLineMakesItsPartCurrent) {
  qsb::test::CV3070Board sample;
  sample.Build();
  // The board with its per-board object, as a loaded project has it.
  ASSERT_NE(gfAddProductFixture(sample.product)->AddNewMyCBs(), nullptr);
  MainForm w;
  Program().tables.currentTesterKey = "T2286|";
  CurrentSession().SetCurrentBoard(sample.board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TeradyneWindow*>("frmTeradyne");
  ASSERT_NE(window, nullptr);
  QListWidget& list = window->Preview();
  int partLine = -1;
  for (int i = 0; i < list.count() && partLine < 0; ++i)
    if (list.item(i)->data(Qt::UserRole).toInt() > 0) partLine = i;
  ASSERT_GE(partLine, 0);
  sample.board->Parts()->SetCurrent(nullptr);
  list.itemClicked(list.item(0));
  EXPECT_EQ(sample.board->Parts()->Current(), nullptr);
  list.itemClicked(list.item(partLine));
  auto current = sample.board->Parts()->Current();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->ID(), list.item(partLine)->data(Qt::UserRole).toInt());
  window->close();
}

// The Spectrum and CKT headers carry today's date as the program's text outputs write it; the
// CKT circuit section runs the bar over the board's parts again while its lines are made.
TEST_F(TeradyneWindowTest, HeadersCarryTodayAndTheCircuitSectionRunsItsOwnProgress) {
  qsb::test::CV3070Board sample;
  sample.Build();
  MainForm w;
  Program().tables.currentTesterKey = "T2286|";
  CurrentSession().SetCurrentBoard(sample.board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TeradyneWindow*>("frmTeradyne");
  ASSERT_NE(window, nullptr);
  QListWidget& list = window->Preview();
  auto& tabs = *window->findChild<QTabBar*>("tabSelect");
  const QRegularExpression iso("\\d{4}-\\d{2}-\\d{2}");
  tabs.setCurrentIndex(1);
  ASSERT_EQ(window->SelectedTabKey(), "Spectrum");
  ASSERT_GT(list.count(), 0);
  EXPECT_EQ(list.item(0)->text().toStdString(), "!  Quorvex Report: " + gfTodayIsoDate());
  EXPECT_TRUE(iso.match(list.item(0)->text()).hasMatch());

  // The bar's values through the CKT run: the part pass, then the circuit section from 0 again.
  std::vector<int> values;
  QObject::connect(&window->Progress(), &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
  tabs.setCurrentIndex(3);
  ASSERT_EQ(window->SelectedTabKey(), "CKT");
  ASSERT_GT(list.count(), 1);
  const std::string header = list.item(1)->text().toStdString();
  const std::string dated = " (build date " + gfTodayIsoDate() + ")";
  ASSERT_GT(header.size(), dated.size());
  EXPECT_EQ(header.substr(header.size() - dated.size()), dated);
  const int parts = sample.board->Parts()->Count();
  ASSERT_GT(parts, 2);
  int restarts = 0, highest = 0;
  for (size_t i = 1; i < values.size(); ++i) {
    restarts += values[i] < values[i - 1] ? 1 : 0;
    highest = std::max(highest, values[i]);
  }
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(highest, parts - 1);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), parts - 1);
  window->close();
}

}  // namespace
}  // namespace qx::test
