// The TRI programmer window offscreen: Testers > Print with "TRI|" opens it on the test data
// listing; the tabs refill the preview; "Print" to a file writes the previewed lines (a column
// report named after its tab); "Print All" writes the nine files into the chosen folder and asks
// once before replacing them; the report origin follows the probe plate's datum.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <filesystem>
#include <regex>
#include <tuple>

#include "app/analysis/revision_products.h"
#include "app/base/general_report.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_fixture.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/tri_window.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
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
#include "platform/services.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/testers/pack_circuit.h"

namespace qx::test {
namespace {

using TRIWindowTest = ShellTest;

std::string TwtJoin(QListWidget& list) {
  std::string text;
  for (int i = 0; i < list.count(); ++i) text += list.item(i)->text().toStdString() + "\r\n";
  return text;
}

TEST_F(TRIWindowTest, TestersPrintOpensItAndWritesTheListings) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  // Another set, made current before the window binds the board: binding makes the main set current.
  auto other = board->Fixtures()->Add("ALT|", "ALT|");
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(11, "T11", 0, 0, qsb::qviSides::qvBottom, 0.05f, a);
  set->TPAddWithNet(12, "T12", 0, 1, qsb::qviSides::qvBottom, 0.05f, b);
  auto res = std::make_shared<qsb::Device>("R-PN");
  res->SetDeviceType("RES");
  res->ValueAdd(1000, qsb::qviValueType::qvVTOhm, 1, 1);
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1);
  auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 2, 2);
  for (const auto& part : {r1, u1})
    for (int32_t pin = 1; pin <= (part == r1 ? 2 : 3); ++pin)
      part->PinAdd1(std::to_string(pin), 1 + 0.1f * static_cast<float>(pin), 1, qsb::qviSides::qvTop,
                    pin == 1 ? a : b, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
  r1->SetDevice(res);
  gfAddProductFixture(product)->AddNewMyCBs();
  u1->SetPartType("LOGIC");

  MainForm w;
  Program().tables.currentTesterKey = "TRI|";
  CurrentSession().SetCurrentBoard(board);
  board->Fixtures()->SetCurrent(other);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TRIWindow*>("frmTRI");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // The caption names the tester only, not the board.
  EXPECT_EQ(window->windowTitle().toStdString(), "TRI Test Programmer");
  EXPECT_EQ(window->SelectedTabKey(), "DAT");
  EXPECT_EQ(board->Fixtures()->Current(), set);
  QListWidget& list = window->Preview();
  ASSERT_EQ(list.count(), 7);
  EXPECT_EQ(list.item(0)->text().toStdString(), "!File Name: TB  Test Data Listing TR-8001 ATE");
  // The main view's grid is laid over the board: a cell, not "@".
  EXPECT_EQ(list.item(5)->text().toStdString().substr(0, 47),
            "   1 R1                               1K       ");
  EXPECT_NE(list.item(5)->text().toStdString().substr(47, 1), "@");
  EXPECT_EQ(list.item(5)->data(Qt::UserRole).toInt(), r1->ID());
  // A click on a step line selects its part in the main window.
  int32_t selected = 0;
  window->selectPart = [&selected](int32_t id) { selected = id; };
  list.itemClicked(list.item(6));
  EXPECT_EQ(selected, r1->ID());
  // No datum on a plate: "(0,0)" chosen; a datum is offered and chosen.
  EXPECT_EQ(window->DatumCombo().currentText().toStdString(), "(0,0)");
  window->SetReportDatum(1.25f, 0);
  EXPECT_EQ(window->DatumCombo().currentText().toStdString(), "Datum (1.25, 0)");

  auto& tabs = *window->findChild<QTabBar*>("tabSelect");
  tabs.setCurrentIndex(1);
  EXPECT_EQ(window->SelectedTabKey(), "ICN");
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0)->text().toStdString(),
            "   1 U1        H8  3     0   0   1       0   30  30  0   0   0   0");
  tabs.setCurrentIndex(2);
  EXPECT_EQ(TwtJoin(list), "ICP /   1 = 11  0  0\r\nICP /   2 = 12  0  0\r\nICP /   3 = 12  0  0\r\n");

  // "Print" to a file on the Pins tab: PINS.ASC in the chosen folder, whatever the name typed.
  const auto out = dir / "out";
  std::filesystem::create_directories(out);
  window->askFileName = [&](const std::string& extension) {
    return (out / ("board1." + extension)).string();
  };
  window->PrintToFile().setChecked(true);
  // One clock for the shown list and the printed file, so a second's tick between them cannot differ.
  window->Export().dateText = "2026-12-18 10:00:00";
  tabs.setCurrentIndex(4);
  EXPECT_EQ(window->SelectedTabKey(), "Pins");
  ASSERT_GT(list.count(), 3);
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(ReadFile((out / "PINS.ASC").string()), TwtJoin(list));
  EXPECT_FALSE(std::filesystem::exists(out / "board1.ASC"));
  // The DAT tab to a file names the file in its first line.
  tabs.setCurrentIndex(0);
  window->findChild<QPushButton*>("cmdPrint")->click();
  const std::string dat = ReadFile((out / "board1.dat").string());
  EXPECT_EQ(dat.rfind("!File Name: board1  Test Data Listing TR-8001 ATE\r\n", 0), 0u);
  EXPECT_NE(dat.find("   1 R1 "), std::string::npos);
  // The file exists now: the "already exists" question first (No writes nothing); after Yes,
  // Esc pressed while the listing runs stops nothing and the whole listing is written.
  const std::string datPath = (out / "board1.dat").string();
  std::filesystem::resize_file(datPath, 4);
  const std::string question = datPath + " already exists! Do you want to replace it?";
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window->findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, question);
  EXPECT_EQ(ReadFile(datPath).size(), 4u);
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  window->findChild<QPushButton*>("cmdPrint")->click();
  QCoreApplication::processEvents();  // the Esc reaches the window only after the run
  ASSERT_EQ(messages->Shown().size(), 1u) << messages->Last().text;
  EXPECT_EQ(messages->Shown()[0].text, question);
  EXPECT_EQ(ReadFile(datPath).size(), dat.size());
  EXPECT_NE(ReadFile(datPath).find("   1 R1 "), std::string::npos);

  // "Print All": nine files; files of the set exist, so one question first.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(window->PrintAll());
  EXPECT_FALSE(std::filesystem::exists(out / "board1.icn"));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(window->PrintAll());
  for (const char* name : {"board1.dat", "board1.icn", "board1.icp", "FORMAT.ASC", "PINS.ASC", "NAILS.ASC",
                           "PARTS.ASC", "NETS.ASC", "board1."})
    EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
  EXPECT_EQ(ReadFile((out / "board1.icp").string()),
            "ICP /   1 = 11  0  0\r\nICP /   2 = 12  0  0\r\nICP /   3 = 12  0  0\r\n");
  EXPECT_EQ(
      ReadFile((out / "board1.").string()).rfind("!File Name: board1  Undefined Analog Packages\r\n", 0),
      0u);
  EXPECT_NE(ReadFile((out / "PARTS.ASC").string()).find("Part"), std::string::npos);
  // Into an empty folder nothing is asked.
  const auto fresh = dir / "fresh";
  std::filesystem::create_directories(fresh);
  window->askFileName = [&](const std::string&) { return (fresh / "x.dat").string(); };
  EXPECT_TRUE(window->PrintAll());
  EXPECT_TRUE(std::filesystem::exists(fresh / "NETS.ASC"));
  // Without "Print To File" the printer is meant: nothing is written.
  window->PrintToFile().setChecked(false);
  EXPECT_FALSE(window->PrintAll());
  window->close();
}

// The column reports move the window's own progress bar: its maximum is the report's count of
// nets or parts, its value steps between them, and it is hidden when the report ends. The pins
// tab lists the nails of the board's first set ("ALT|" here), not the main set behind it, and
// leaves the current set alone. The nails tab writes its file without a word about "Pin/Via",
// which its heading never has.
TEST_F(TRIWindowTest, TheColumnReportsMoveTheBarThePinsTakeTheFirstSet) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  std::vector<int32_t> nets;
  for (const char* name : {"A", "B", "C", "D", "E"}) nets.push_back(board->Nets()->Add(name)->ID());
  auto first = board->Fixtures()->Add("ALT|", "ALT|");
  first->TPAddWithNet(7, "T7", 0, 0, qsb::qviSides::qvBottom, 0.05f, nets[0]);
  auto main = board->Fixtures()->Add("MFK|", "MFK|");
  main->TPAddWithNet(11, "T11", 0, 0, qsb::qviSides::qvBottom, 0.05f, nets[0]);
  for (const char* name : {"R1", "R2", "R3"}) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    for (int32_t pin = 1; pin <= 2; ++pin)
      part->PinAdd1(std::to_string(pin), 1 + 0.25f * static_cast<float>(pin), 1, qsb::qviSides::qvTop,
                    nets[static_cast<size_t>(pin - 1)],
                    qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
  }
  gfAddProductFixture(product)->AddNewMyCBs();
  MainForm w;
  Program().tables.currentTesterKey = "TRI|";
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TRIWindow*>("frmTRI");
  ASSERT_NE(window, nullptr);
  window->Export().dateText = "2026-12-18 10:00:00";
  QProgressBar& bar = window->Progress();
  struct Seen {
    int maximum, value;
    bool shown;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) {
    if (value > 0) seen.push_back({bar.maximum(), value, !bar.isHidden()});
  });
  auto& tabs = *window->findChild<QTabBar*>("tabSelect");
  const auto tabOf = [&](const std::string& caption) {
    for (int i = 0; i < tabs.count(); ++i)
      if (tabs.tabText(i).toStdString() == caption) return i;
    return -1;
  };
  const struct {
    const char* tab;
    std::vector<Seen> steps;  // the bar's values above 0, with its maximum
  } cases[] = {{"Nets", {{5, 1, true}, {5, 2, true}, {5, 3, true}, {5, 4, true}}},
               {"Parts", {{3, 1, true}, {3, 2, true}}},
               {"Pins", {{3, 1, true}, {3, 2, true}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    seen.clear();
    bar.setValue(0);
    tabs.setCurrentIndex(tabOf(c.tab));
    ASSERT_EQ(window->SelectedTabKey(), c.tab);
    EXPECT_EQ(seen, c.steps);
    EXPECT_TRUE(bar.isHidden());
  }
  // The pins tab is showing: pin 1 of each part is on net A, whose nail in "ALT|" is 7.
  QListWidget& list = window->Preview();
  const std::string pins = TwtJoin(list);
  EXPECT_NE(pins.find("1     1       1.25      1         1      A           7\r\n"), std::string::npos) << pins;
  EXPECT_EQ(pins.find("11"), std::string::npos) << pins;
  EXPECT_EQ(board->Fixtures()->Current(), main);

  const auto out = dir / "nails";
  std::filesystem::create_directories(out);
  window->askFileName = [&](const std::string& extension) { return (out / ("tb." + extension)).string(); };
  window->PrintToFile().setChecked(true);
  tabs.setCurrentIndex(tabOf("Nails"));
  messages->ClearShown();
  window->findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_TRUE(std::filesystem::exists(out / "NAILS.ASC"));
  for (const auto& p : messages->Shown())
    if (p.kind == platform::PromptKind::MsgBox) ADD_FAILURE() << "a message box: " << p.text;
  window->close();
}

// The save prompt proposes the listing's name: the board's for the test data listing and for
// "Print All", the tab's in capitals for a column report.
TEST_F(TRIWindowTest, TheSavePromptProposesTheListingsName) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  board->Fixtures()->Add("MFK|", "MFK|");
  gfAddProductFixture(product)->AddNewMyCBs();
  MainForm w;
  Program().tables.currentTesterKey = "TRI|";
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TRIWindow*>("frmTRI");
  ASSERT_NE(window, nullptr);
  window->PrintToFile().setChecked(true);
  const auto proposed = [&] {
    const auto& shown = messages->Shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->kind == platform::PromptKind::SaveFile) return it->text;
    return std::string("(no save prompt)");
  };
  auto& tabs = *window->findChild<QTabBar*>("tabSelect");
  const struct {
    int tab;
    const char* name;
  } cases[] = {{0, "TB"}, {4, "PINS"}, {5, "NAILS"}, {1, "TB"}};
  for (const auto& c : cases) {
    tabs.setCurrentIndex(c.tab);
    SCOPED_TRACE(window->SelectedTabKey());
    messages->QueueCancel();
    window->findChild<QPushButton*>("cmdPrint")->click();
    EXPECT_EQ(proposed(), c.name);
  }
  tabs.setCurrentIndex(4);
  messages->QueueCancel();
  window->findChild<QPushButton*>("cmdPrintAll")->click();
  EXPECT_EQ(proposed(), "TB");
  window->close();
}

// The nails report names each net too long for its column: a list of many runs past the screen in
// a message box, so it goes to the report window, which scrolls. "Print All" asks for its file in
// the program's own save prompt.
TEST_F(TRIWindowTest, PrintAllAsksForItsFileAndALongListGoesToTheReportWindow) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  std::vector<std::string> names;
  for (int32_t i = 1; i <= 12; ++i) {
    names.push_back("/SUPPLY/A_NET_NAME_LONGER_THAN_ITS_COLUMN_" + std::to_string(i));
    const int32_t net = board->Nets()->Add(names.back())->ID();
    set->TPAddWithNet(i, "T" + std::to_string(i), 0, static_cast<float>(i), qsb::qviSides::qvBottom, 0.05f, net);
  }
  gfAddProductFixture(product)->AddNewMyCBs();
  MainForm w;
  Program().tables.currentTesterKey = "TRI|";
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TRIWindow*>("frmTRI");
  ASSERT_NE(window, nullptr);
  const auto out = dir / "all";
  std::filesystem::create_directories(out);
  window->PrintToFile().setChecked(true);
  messages->ClearShown();
  messages->QueueText((out / "tb.dat").string());
  window->findChild<QPushButton*>("cmdPrintAll")->click();
  EXPECT_TRUE(std::filesystem::exists(out / "NAILS.ASC"));
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().front().kind, platform::PromptKind::SaveFile);
  for (const auto& p : messages->Shown())
    if (p.kind == platform::PromptKind::MsgBox) ADD_FAILURE() << "a message box: " << p.text.substr(0, 200);
  const std::string report = frmGeneralPrint().TextBox().Text();
  for (const std::string& name : names) EXPECT_NE(report.find(name), std::string::npos) << name;
  bool shown = false;
  for (QWidget* form : w.findChildren<QWidget*>())
    shown = shown || (form->isVisible() && form->windowTitle().toStdString().find("Left Out Of Their Columns") != std::string::npos);
  EXPECT_TRUE(shown) << "the report window is up";
  window->close();
}

// The print row holds "Print Selected" and "Print All" before "Print To File", the buttons the
// window's own message names; a board without test-point sets gets the main set, made current;
// picking the tester with no current board binds none: tab clicks and both buttons write nothing.
TEST_F(TRIWindowTest, ThePrintRowTheMainSetAndNoBoard) {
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
  Program().tables.currentTesterKey = "TRI|";
  CurrentSession().SetCurrentBoard(board);
  QAction* print = w.MainBars().EntryAction("mnuTesters(0)");
  print->trigger();
  auto* window = w.findChild<TRIWindow*>("frmTRI");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(board->Fixtures()->Count(), 1);
  ASSERT_NE(board->Fixtures()->Current(), nullptr);
  EXPECT_EQ(board->Fixtures()->Current()->Key(), "MFK|");

  auto* selected = window->findChild<QPushButton*>("cmdPrint");
  auto* all = window->findChild<QPushButton*>("cmdPrintAll");
  ASSERT_TRUE(selected && all);
  EXPECT_EQ(selected->text().toStdString(), "Print Selected");
  window->layout()->activate();
  QCheckBox& toFile = window->PrintToFile();
  EXPECT_EQ(all->y(), selected->y());
  EXPECT_GT(all->x(), selected->x());
  EXPECT_GT(toFile.x(), all->x());
  all->click();
  EXPECT_EQ(messages->Last().text, "Use Print Selected To Send to the Printer.");

  QListWidget& list = window->Preview();
  const std::string shown = TwtJoin(list);
  ASSERT_EQ(shown.rfind("!File Name: TB  Test Data Listing TR-8001 ATE", 0), 0u);
  CurrentSession().SetCurrentBoard(nullptr);
  print->trigger();
  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(1);
  EXPECT_EQ(TwtJoin(list), shown);
  bool asked = false;
  window->askFileName = [&](const std::string& extension) {
    asked = true;
    return (dir / ("none." + extension)).string();
  };
  window->PrintToFile().setChecked(true);
  messages->ClearShown();
  selected->click();
  all->click();
  EXPECT_FALSE(asked);
  EXPECT_TRUE(messages->Shown().empty()) << messages->Shown().front().text;
  window->close();
}

// The DAT tab of a resistor, two transistors, a resistor pack of one valued and one unvalued
// element and an IC: the pack's unvalued element gets no step (a step at 0 fails every board) and
// the Undefined tab names the pack; the device's circuit gains no value; the bar counts the
// two-terminal and element parts only; the header's time takes the system's time form.
TEST_F(TRIWindowTest, PackElementsWithoutValueProgressAndTheHeaderTime) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(11, "T11", 0, 0, qsb::qviSides::qvBottom, 0.05f, a);
  set->TPAddWithNet(12, "T12", 0, 1, qsb::qviSides::qvBottom, 0.05f, b);
  auto add = [&](const std::string& name, int32_t pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    for (int32_t pin = 1; pin <= pins; ++pin)
      part->PinAdd1(std::to_string(pin), 1 + 0.1f * static_cast<float>(pin), 1, qsb::qviSides::qvTop,
                    pin % 2 ? a : b, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    return part;
  };
  auto res = std::make_shared<qsb::Device>("R-PN");
  res->SetDeviceType("RES");
  res->ValueAdd(1000, qsb::qviValueType::qvVTOhm, 1, 1);
  auto pack = std::make_shared<qsb::Device>("RP-PN");
  pack->SetDeviceType("RPCK");
  for (const char* pin : {"1", "2", "3", "4"}) pack->PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  const auto [circuit, unvalued] = TwoElementPackCircuit();
  ASSERT_EQ(unvalued->ValueCount(), 0);
  pack->SetCircuit(circuit);
  auto r1 = add("R1", 2), q1 = add("Q1", 3), q2 = add("Q2", 3), rp2 = add("RP2", 4), u1 = add("U1", 5);
  r1->SetDevice(res);
  rp2->SetDevice(pack);
  gfAddProductFixture(product)->AddNewMyCBs();
  for (const auto& [part, type] : {std::pair{r1, "RES"}, std::pair{q1, "NPN"}, std::pair{q2, "NPN"},
                                   std::pair{rp2, "RPCK"}, std::pair{u1, "LOGIC"}})
    part->SetPartType(type);

  platform::Services().timeFormat = "%H h %M";
  MainForm w;
  Program().tables.currentTesterKey = "TRI|";
  CurrentSession().SetCurrentBoard(board);
  w.MainBars().EntryAction("mnuTesters(0)")->trigger();
  auto* window = w.findChild<TRIWindow*>("frmTRI");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->SelectedTabKey(), "DAT");
  QListWidget& list = window->Preview();
  ASSERT_GT(list.count(), 1);
  const std::string time = list.item(1)->text().toStdString();
  EXPECT_TRUE(std::regex_match(time, std::regex("!Board Name: TB  Time: [0-2][0-9] h [0-5][0-9]"))) << time;
  std::vector<std::string> names;
  for (int i = 5; i < list.count(); i += 2) names.push_back(list.item(i)->text().toStdString().substr(0, 20));
  // The resistor codes first, then the transistors; the unvalued element used no number.
  EXPECT_EQ(names, (std::vector<std::string>{"   1 R1             ", "   2 RP2_1_2        ",
                                             "   3 Q1_1b_3e       ", "   4 Q1_1b_2c       ",
                                             "   5 Q2_1b_3e       ", "   6 Q2_1b_2c       "}));
  EXPECT_EQ(unvalued->ValueCount(), 0);  // the listing read the element and added nothing to it
  // Five parts; R1 and the pack moved the bar, the transistors did not.
  EXPECT_EQ(window->Progress().maximum(), 5);
  EXPECT_EQ(window->Progress().value(), 2);

  window->findChild<QTabBar*>("tabSelect")->setCurrentIndex(8);
  ASSERT_EQ(window->SelectedTabKey(), "Undefined");
  EXPECT_TRUE(std::regex_match(list.item(1)->text().toStdString(),
                               std::regex("!Board Name: TB  Time: [0-2][0-9] h [0-5][0-9]")));
  ASSERT_EQ(list.count(), 6);
  EXPECT_EQ(list.item(5)->text().toStdString(), "RP2                            R     4     No Value Defined");
  EXPECT_EQ(list.item(5)->data(Qt::UserRole).toInt(), rp2->ID());
  window->close();
}

}  // namespace
}  // namespace qx::test
