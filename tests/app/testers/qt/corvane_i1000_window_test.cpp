// The I1000 programmer window offscreen: Testers > Print with "I1000|" opens it on "Format"; the
// "Pins" and "Nails" tabs refill the preview (golden lines); "Print" to a file writes the
// previewed lines; "Print All" writes the set beside the chosen file and asks once before
// replacing; the main set stays unsorted.
#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <filesystem>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/corvane_i1000_window.h"
#include "boardlib/devices/device.h"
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
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using CorvaneI1000WindowTest = ShellTest;

std::string CiwtJoin(QListWidget& list) {
  std::string text;
  for (int i = 0; i < list.count(); ++i) text += list.item(i)->text().toStdString() + "\r\n";
  return text;
}

TEST_F(CorvaneI1000WindowTest, TestersPrintOpensItAndTheReportsFollowTheTabs) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("IB");
  board->SetName("IB");
  for (int i = 1; i <= 11; ++i) board->Nets()->Add("N" + std::to_string(i));
  const int32_t gnd = board->Nets()->Add("GND")->ID(), vcc = board->Nets()->Add("VCC")->ID();
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(18, "T18", 3, 2, qsb::qviSides::qvBottom, 0.05f, vcc);
  set->TPAddWithNet(5, "T5", 1.25f, 0.3f, qsb::qviSides::qvTop, 0.05f, gnd);
  set->TPAddWithNet(17, "T17", 2, 2, qsb::qviSides::qvBottom, 0.05f, vcc);
  auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 0.5f, 0.25f);
  u1->PinAdd1("1", 0.5f, 0.25f, qsb::qviSides::qvTop, vcc, qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMNone);
  u1->SetPartType("LOGIC");
  auto res = std::make_shared<qsb::Device>();
  res->SetDeviceType("RES");
  res->ValueAdd(4700, qsb::qviValueType::qvVTOhm, 5, 5);
  for (const char* name : {"R1", "RESISTOR1"}) {
    auto r = board->Parts()->Add(name, qsb::qviSides::qvTop, 3, 3);
    r->PinAdd1("1", 3, 3, qsb::qviSides::qvTop, gnd, qsb::qviAccessType::qvATAccessible,
               qsb::qviPinConnect::qviPMNone);
    r->PinAdd1("2", 3.1f, 3, qsb::qviSides::qvTop, vcc, qsb::qviAccessType::qvATAccessible,
               qsb::qviPinConnect::qviPMNone);
    r->SetDevice(res);
  }
  MainForm w;
  Program().tables.currentTesterKey = "I1000|";
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<CorvaneI1000Window*>("frmCorvaneI1000");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->SelectedTabKey(), "Format");
  QListWidget& list = window->Preview();
  ASSERT_GT(list.count(), 5);
  EXPECT_EQ(list.item(0)->text().toStdString(), "IB   Quorvex (R) Format Report");
  EXPECT_EQ(list.item(4)->text().toStdString(), "User Datum  X  0,  Y  0,  Rotation  0.0");

  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(1);
  EXPECT_EQ(window->SelectedTabKey(), "Pins");
  EXPECT_EQ(list.item(4)->text().toStdString(),
            "Pin   Name    X         Y         Layer  Net               Nail(s)");
  EXPECT_EQ(list.item(5)->text().toStdString(), "Part U1   (T)");
  EXPECT_EQ(list.item(7)->text().toStdString(),
            "1     1       0.5       0.25      1      VCC               18,17");
  EXPECT_EQ(window->PreviewLines().partIDs[7], u1->ID());
  // The list ran the progress bar over the board's parts and hid it at its end.
  EXPECT_EQ(window->Progress().maximum(), board->Parts()->Count());
  EXPECT_EQ(window->Progress().value(), board->Parts()->Count() - 1);
  EXPECT_FALSE(window->Progress().isVisible());

  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(2);
  EXPECT_EQ(list.item(4)->text().toStdString(),
            "Nail     X         Y         Type Grid T/B       Net       Net Name          Virtual Pin/Via");
  // Number order in the list; the set keeps its own order.
  EXPECT_EQ(list.item(6)->text().toStdString(),
            "$5       1.25      0.3       1    @    (T)       #12       GND               V       PIN");
  EXPECT_EQ(list.item(8)->text().toStdString().substr(0, 3), "$18");
  EXPECT_EQ(set->TPNumber(1), 18);

  // The BOM: sections in their order; a long name pushes the section one blank on.
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(3);
  ASSERT_EQ(list.count(), 6);
  EXPECT_EQ(list.item(3)->text().toStdString(), "R1;      R;   4.7ko;         5%;            5%;");
  EXPECT_EQ(list.item(4)->text().toStdString(), "RESISTOR1; R; 4.7ko;         5%;            5%;");
  EXPECT_EQ(list.item(5)->text().toStdString(), "U1;      U;   ;              ;              ;");

  // The ATD tab: the version block first, the resistors' two-node records.
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(4);
  EXPECT_EQ(window->SelectedTabKey(), "ATD");
  ASSERT_GT(list.count(), 6);
  EXPECT_EQ(list.item(0)->text().toStdString(), "{>>>>Version>>>>}");
  EXPECT_EQ(list.item(5)->text().toStdString().substr(0, 16), "1;@;R1;R1;@;0;4.");
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(3);

  // "Print" to a file: the previewed lines.
  const auto out = dir / "out";
  std::filesystem::create_directories(out);
  window->askFileName = [&](const std::string& extension) {
    return (out / ("board1." + extension)).string();
  };
  window->PrintToFile().setChecked(true);
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(ReadFile((out / "board1.bom").string()), CiwtJoin(list));

  // "Print All": the format file chosen, the others beside it; one question before replacing.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(window->PrintAll());
  EXPECT_FALSE(std::filesystem::exists(out / "board1.for"));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(window->PrintAll());
  EXPECT_EQ(ReadFile((out / "board1.for").string()).rfind("IB   Quorvex (R) Format Report\r\n", 0), 0u);
  EXPECT_NE(ReadFile((out / "board1.pin").string()).find("Part U1   (T)"), std::string::npos);
  EXPECT_NE(ReadFile((out / "board1.nal").string()).find("$17"), std::string::npos);
  // The ATD data is written from its own tab, not by "Print All".
  EXPECT_FALSE(std::filesystem::exists(out / "board1.atd"));
  // Without "Print To File" the printer is meant: nothing is written.
  window->PrintToFile().setChecked(false);
  EXPECT_FALSE(window->PrintAll());
  EXPECT_EQ(messages->Last().text, "Use Print Selected To Send to the Printer.");
  window->close();
}

// Opening the window for a board whose current set is not its main one makes the main set
// current, as the Teradyne window does; the print buttons sit in one row and the first is named
// as the window's message names it.
TEST_F(CorvaneI1000WindowTest, OpeningMakesTheMainSetCurrentAndPrintsTheSelectedTab) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("IB");
  board->SetName("IB");
  const int32_t gnd = board->Nets()->Add("GND")->ID();
  auto other = board->Fixtures()->Add("ALT|", "ALT|");
  other->TPAddWithNet(1, "X", 9, 9, qsb::qviSides::qvBottom, 0.05f, gnd);
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  main->TPAddWithNet(7, "T7", 1, 1, qsb::qviSides::qvBottom, 0.05f, gnd);
  board->Fixtures()->SetCurrent(other);
  // Two parts not shown: the BOM lists them at its end without a progress step.
  for (const char* name : {"R8", "R9"}) {
    auto r = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    for (const char* pin : {"1", "2"})
      r->PinAdd1(pin, 1, 1, qsb::qviSides::qvTop, gnd, qsb::qviAccessType::qvATAccessible,
                 qsb::qviPinConnect::qviPMNone);
    r->SetPartType("RES");
    r->SetVisible(false);
  }
  MainForm w;
  Program().tables.currentTesterKey = "I1000|";
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<CorvaneI1000Window*>("frmCorvaneI1000");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(board->Fixtures()->Current(), main);
  auto* selected = window->findChild<QPushButton*>("cmdPrint");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->text().toStdString(), "Print Selected");
  auto* all = window->findChild<QPushButton*>("cmdPrintAll");
  ASSERT_NE(all, nullptr);
  // The two print buttons in one row, "Print To File" after them.
  window->layout()->activate();
  QCheckBox& toFile = window->PrintToFile();
  EXPECT_EQ(all->y(), selected->y());
  EXPECT_GT(all->x(), selected->x());
  EXPECT_GT(toFile.x(), all->x());
  all->click();
  EXPECT_EQ(messages->Last().text, "Use Print Selected To Send to the Printer.");
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(3);
  ASSERT_EQ(window->SelectedTabKey(), "BOM");
  EXPECT_EQ(window->Preview().item(window->Preview().count() - 1)->text().toStdString().substr(0, 8), "R9;     ");
  EXPECT_EQ(window->Progress().maximum(), 2);
  EXPECT_EQ(window->Progress().value(), 0);
  window->close();
}

// A board without any test-point set gets the main set, made current, when the window binds it;
// picking the tester again brings a minimised window back; "Print All" runs the progress bar
// over each report it writes and hides it at the end.
TEST_F(CorvaneI1000WindowTest, BindingGivesTheMainSetAndPrintAllShowsItsProgress) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("IB");
  board->SetName("IB");
  const int32_t gnd = board->Nets()->Add("GND")->ID(), vcc = board->Nets()->Add("VCC")->ID();
  for (const char* name : {"R1", "R2", "R3"}) {
    auto r = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    r->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, gnd, qsb::qviAccessType::qvATAccessible,
               qsb::qviPinConnect::qviPMNone);
    r->PinAdd1("2", 1.1f, 1, qsb::qviSides::qvTop, vcc, qsb::qviAccessType::qvATAccessible,
               qsb::qviPinConnect::qviPMNone);
    r->SetPartType("RES");
  }
  ASSERT_EQ(board->Fixtures()->Count(), 0);
  MainForm w;
  Program().tables.currentTesterKey = "I1000|";
  CurrentSession().SetCurrentBoard(board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  print->trigger();
  auto* window = w.findChild<CorvaneI1000Window*>("frmCorvaneI1000");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(board->Fixtures()->Count(), 1);
  ASSERT_NE(board->Fixtures()->Current(), nullptr);
  EXPECT_EQ(board->Fixtures()->Current()->Key(), "MFK|");

  window->showMinimized();
  ASSERT_TRUE(window->isMinimized());
  print->trigger();
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(board->Fixtures()->Count(), 1);

  // The bar while "Print All" writes: the steps seen with the bar up, and their maxima.
  std::vector<int> maxima;
  QObject::connect(&window->Progress(), &QProgressBar::valueChanged, [&] {
    if (window->Progress().isVisible()) maxima.push_back(window->Progress().maximum());
  });
  std::vector<std::string> listed;
  window->askFileName = [&](const std::string& extension) {
    listed.push_back(extension);
    return (dir / ("board1." + extension)).string();
  };
  window->PrintToFile().setChecked(true);
  auto* selected = window->findChild<QPushButton*>("cmdPrint");
  // Print Selected lists the extension of the report last dispatched: the Format preview.
  selected->click();
  window->findChild<QPushButton*>("cmdPrintAll")->click();
  ASSERT_TRUE(std::filesystem::exists(dir / "board1.pin"));
  ASSERT_FALSE(maxima.empty());
  EXPECT_EQ(maxima.front(), board->Parts()->Count());
  EXPECT_FALSE(window->Progress().isVisible());
  // After Print All (Format, Nails, Pins, BOM) the last report dispatched is the BOM list, so
  // Print Selected on the Format tab lists "bom"; a tab click dispatches its own report again.
  ASSERT_EQ(window->SelectedTabKey(), "Format");
  messages->QueueAnswer(platform::MsgBoxResult::No);  // board1.bom exists: write nothing
  selected->click();
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(1);
  selected->click();
  EXPECT_EQ(listed, (std::vector<std::string>{"for", "for", "bom", "pin"}));
  window->close();
}

// A report file that cannot be opened gets the open's message, "Error opening file: " and the
// error text, and is skipped (Print Selected and each file of Print All); a field Print All
// leaves out of its column is named. Picking the tester with no current board binds none: the
// tabs and both buttons write nothing, the preview stays.
TEST_F(CorvaneI1000WindowTest, AFileThatDoesNotOpenIsSkippedAndNoBoardWritesNothing) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("IB");
  board->SetName("IB");
  const int32_t gnd = board->Nets()->Add("GND")->ID(), vcc = board->Nets()->Add("VCC")->ID();
  auto r = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1);
  r->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, gnd, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
  r->PinAdd1("2", 1.1f, 1, qsb::qviSides::qvTop, vcc, qsb::qviAccessType::qvATAccessible,
             qsb::qviPinConnect::qviPMNone);
  // A pin name past the pins list's X column.
  auto u = board->Parts()->Add("U9", qsb::qviSides::qvTop, 2.5f, 1);
  u->PinAdd1("LONGPINNAME1", 2.5f, 1, qsb::qviSides::qvTop, gnd, qsb::qviAccessType::qvATAccessible,
             qsb::qviPinConnect::qviPMNone);
  MainForm w;
  Program().tables.currentTesterKey = "I1000|";
  CurrentSession().SetCurrentBoard(board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  print->trigger();
  auto* window = w.findChild<CorvaneI1000Window*>("frmCorvaneI1000");
  ASSERT_NE(window, nullptr);
  const auto missing = dir / "missing";
  bool asked = false;
  window->askFileName = [&](const std::string& extension) {
    asked = true;
    return (missing / ("board1." + extension)).string();
  };
  window->PrintToFile().setChecked(true);
  const auto saidOpenError = [&](size_t count) {
    ASSERT_EQ(messages->Shown().size(), count);
    for (const auto& shown : messages->Shown()) {
      EXPECT_EQ(shown.text.rfind("Error opening file: ", 0), 0u) << shown.text;
      EXPECT_GT(shown.text.size(), std::string("Error opening file: ").size()) << "the error text follows";
    }
  };
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint")->click();
  saidOpenError(1);
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrintAll")->click();
  saidOpenError(4);
  EXPECT_FALSE(std::filesystem::exists(missing));
  window->askFileName = [&](const std::string& extension) { return (dir / ("board1." + extension)).string(); };
  messages->ClearShown();
  EXPECT_TRUE(window->PrintAll());
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Left out of their columns: board1.pin: 2.5");
  window->askFileName = [&](const std::string& extension) {
    asked = true;
    return (missing / ("board1." + extension)).string();
  };

  QListWidget& list = window->Preview();
  const std::string shown = CiwtJoin(list);
  ASSERT_EQ(shown.rfind("IB   Quorvex (R) Format Report", 0), 0u);
  CurrentSession().SetCurrentBoard(nullptr);
  print->trigger();
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(1);
  EXPECT_EQ(CiwtJoin(list), shown);
  asked = false;
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint")->click();
  window->findChild<QPushButton*>("cmdPrintAll")->click();
  EXPECT_FALSE(asked);
  EXPECT_TRUE(messages->Shown().empty()) << messages->Shown().front().text;
  // Without "Print To File", Print All says to use Print Selected, with a board or without.
  window->PrintToFile().setChecked(false);
  window->findChild<QPushButton*>("cmdPrintAll")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Use Print Selected To Send to the Printer.");
  EXPECT_FALSE(asked);
  window->close();
}

}  // namespace
}  // namespace qx::test
