// A test engineer's whole job on one real board, from the main window offscreen: the board
// imported from the add-board window, probes placed by a macro and numbered, the probe plate
// drilled under the probes and its router program written, each output checked for what the
// machine that reads it needs.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "app/base/fixture_lookups.h"
#include "app/base/session.h"
#include "app/fixture/plate_holes.h"
#include "app/fixture/probe_drilling.h"
#include "app/fixture/qt/plate_reports_window.h"
#include "app/fixture/qt/plates_window.h"
#include "app/model/plate_lookups.h"
#include "app/probes/probes_panel.h"
#include "app/reports/qt/print_window.h"
#include "app/probes/qt/numbering_page_widget.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/base/program_state.h"
#include "app/views/qt/design_centre_widget.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_system_printer.h"
#include "platform/services.h"
#include "platform/ui/print_dialog.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

void ClickHeader(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class WholeJobMainTest : public ShownMainWindowTest {
 protected:
  // A copy of the sample in the test's folder: the readers write their logs beside their input.
  fs::path Sample(const char* sub, const char* name) const {
    const fs::path source = fs::path(quorvex::test::SharedDataDir()) / sub / name;
    if (!fs::exists(source)) return source;
    fs::create_directories(dir / "samples" / sub);
    const fs::path copy = dir / "samples" / sub / name;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    return copy;
  }
  std::shared_ptr<qsb::Fixture> Probes() const {
    auto board = CurrentSession().CurrentBoard();
    return board ? gfGetFixture(board.get(), "MFK|") : nullptr;
  }
  template <typename W>
  W* Child(const char* name) const {
    for (W* w : window->findChildren<W*>(name))
      if (w->isVisible()) return w;
    return nullptr;
  }
};

TEST_F(WholeJobMainTest, ImportProbeDrillAndProgramTheColdfireBoard) {
  const fs::path gencad = Sample("gencad", "kit-dev-coldfire-xilinx_5213.cad");
  if (!fs::exists(gencad)) GTEST_SKIP() << "sample files not found: " << gencad;
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);

  // ---- Import from the add-board window ----
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", gencad.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Parts()->Count(), 160);
  EXPECT_EQ(board->Nets()->Count(), 278);
  // It lands on the fixture's probe plate.
  if (auto probePlate = gfGetProbePlate(product.get())) {
    EXPECT_GE(board->MinX(), probePlate->MinX() - 0.001f);
    EXPECT_LE(board->MaxX(), probePlate->MaxX() + 0.001f);
    EXPECT_GE(board->MinY(), probePlate->MinY() - 0.001f);
    EXPECT_LE(board->MaxY(), probePlate->MaxY() + 0.001f);
  }

  // ---- A placement macro made from the DFT settings and run ----
  MainCommands& commands = window->MainMenuCommands();
  messages->QueueText("Coldfire");
  commands.tbRunTemplate_ButtonMenuClick("FileOpen", "NPMF");
  gProbesPanel().SelectTab("Macro");
  commands.tbRunTemplate_ButtonMenuClick("Run", "RunTemplate");
  auto probes = Probes();
  ASSERT_TRUE(probes);
  const int32_t placed = probes->TPCount();
  ASSERT_GT(placed, 100) << "the macro places a probe on most nets";
  std::set<int32_t> probedNets;
  for (int32_t i = 1; i <= placed; ++i) probedNets.insert(probes->TPNetID(i));
  EXPECT_GT(static_cast<int32_t>(probedNets.size()), 100);

  // ---- Numbering from the "Number Probes" page ----
  ClickHeader(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(1)"));
  QApplication::processEvents();
  ProbesPanelWidget* panel = window->Panes().ProbesPage();
  ASSERT_NE(panel, nullptr);
  panel->SelectTab("Probes");
  auto* numberingPage = window->findChild<NumberingPageWidget*>("picNumberProbes");
  ASSERT_NE(numberingPage, nullptr);
  numberingPage->findChild<QPushButton*>("Run")->click();
  // Probes of one net may share their number; every net's probes have a number of their own.
  std::set<int32_t> numbers;
  for (int32_t i = 1; i <= placed; ++i) numbers.insert(probes->TPNumber(i));
  EXPECT_EQ(numbers.count(0), 0u) << "no probe is left unnumbered";
  EXPECT_GE(numbers.size(), probedNets.size());

  // ---- The probe plate drilled under the probes from the plates editor ----
  auto plate = gfGetProbePlate(product.get());
  ASSERT_TRUE(plate);
  QAction* platesEntry = window->MainBars().EntryAction("mnuPlatesTools(0)");
  ASSERT_NE(platesEntry, nullptr);
  platesEntry->trigger();
  QApplication::processEvents();
  auto* plates = Child<PlatesWindow>("frmPlates");
  ASSERT_NE(plates, nullptr);
  plates->Editor().ChoosePlate(plate);
  messages->ClearShown();
  QAction* drill = plates->Action("mnuAddProbeDrill0");
  ASSERT_NE(drill, nullptr);
  drill->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  const std::string drilled = messages->Last().text;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(drilled, m, std::regex("Added (\\d+) drill points"))) << drilled;
  const int32_t holes = std::stoi(m[1]);
  int32_t notDrilled = 0;
  if (std::regex_search(drilled, m, std::regex("\\n(\\d+) not drilled:"))) notDrilled = std::stoi(m[1]);
  int32_t onPlateSide = 0;
  const int32_t undrilled = gfCountUndrilledProbes(plate.get(), onPlateSide);
  EXPECT_GT(onPlateSide, 0);
  EXPECT_EQ(holes + notDrilled, onPlateSide) << "every probe a hole or named: " << drilled;
  EXPECT_EQ(undrilled, notDrilled);
  plates->close();

  // ---- The probe plate's router program ----
  window->MainBars().EntryAction("mnuPrint(4)")->trigger();
  QApplication::processEvents();
  auto* reports = Child<PlateReportsWindow>("frmPlateReports");
  ASSERT_NE(reports, nullptr);
  auto* plateList = reports->Control<QComboBox>("cmbPlates");
  const int at = plateList->findText(QString::fromStdString(plate->Name()));
  ASSERT_GE(at, 0);
  messages->ClearShown();
  plateList->setCurrentIndex(at);
  Q_EMIT plateList->activated(at);
  // The only word is the probes the drilling named, when there are any.
  for (const auto& p : messages->Shown()) {
    if (p.title == "Probe Holes" && notDrilled > 0)
      EXPECT_EQ(p.text.rfind(std::to_string(notDrilled) + " of the " + std::to_string(onPlateSide) + " probes", 0), 0u)
          << p.text;
    else
      ADD_FAILURE() << p.title << ": " << p.text;
  }
  const std::string program = reports->Preview().toPlainText().toStdString();
  EXPECT_EQ(program.find("ERROR"), std::string::npos) << program.substr(0, 2000);
  EXPECT_EQ(reports->Panel("Drill")->text().toStdString(), "Drill Count: " + std::to_string(holes));
  // Each drill cycle goes through the plate and not far beyond it.
  const std::regex cycle(R"(G8[13]G99R0[-+][0-9.]+Z(-?[0-9.]+))");
  int32_t cycles = 0;
  for (std::sregex_iterator it(program.begin(), program.end(), cycle), end; it != end; ++it, ++cycles) {
    const double z = std::stod((*it)[1]);
    EXPECT_LT(z, -plate->Thickness() + 0.001) << it->str();
    EXPECT_GT(z, -plate->Thickness() - 0.5) << it->str();
  }
  EXPECT_GT(cycles, 0);
  const std::string saved = (dir / "probe_plate.ncf").string();
  messages->QueueText(saved);
  reports->Control<QPushButton>("cmdPrint")->click();
  const std::string file = ReadFile(saved);
  EXPECT_EQ(file, reports->Model().preview);
  EXPECT_NE(file.find("M30"), std::string::npos) << "the program runs to its end";
  reports->Control<QPushButton>("cmdCancel")->click();

  // ---- The 3070 board and board_xy files from Testers > Print ----
  Program().tables.currentTesterKey = "KZ3070|";
  window->MainBars().EntryAction("mnuTesters(0)")->trigger();
  QApplication::processEvents();
  auto* programmer = Child<TestProgrammerWindow>("frm3070Reports");
  ASSERT_NE(programmer, nullptr);
  const fs::path out3070 = dir / "3070";
  fs::create_directories(out3070);
  programmer->askFileName = [&](const std::string&) { return (out3070 / "board").string(); };
  programmer->PrintToFile().setChecked(true);
  programmer->findChild<QPushButton*>("cmdPrint0")->click();
  const std::string boardFile = ReadFile((out3070 / "board").string()),
                    boardXY = ReadFile((out3070 / "board_xy").string());
  auto count = [](const std::string& text, const std::regex& what) {
    return static_cast<int32_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), what), std::sregex_iterator()));
  };
  EXPECT_GE(count(boardXY, std::regex(R"(\n\s*NODE )")), static_cast<int32_t>(probedNets.size()))
      << "a node for each probed net";
  EXPECT_NE(boardFile.find("CONNECTIONS"), std::string::npos);
  EXPECT_GT(count(boardFile, std::regex(R"(\n\s+[A-Z][A-Z0-9_]*[0-9]+\.[A-Z0-9]+)")), 500) << "the parts' pins in the nets";
  programmer->close();

  // ---- The board printed to the PDF file the print dialog names ----
  const std::string pdf = (dir / "printed" / "coldfire.pdf").string();
  fs::create_directories(dir / "printed");
  platform::Services().printers = std::make_shared<platform::QtPrinterList>((dir / "Printout.pdf").string());
  auto printDialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialogAnswer printAnswer{true, "PDF"};
  printAnswer.outputFile = pdf;
  printDialog->Queue(printAnswer);
  platform::PrintDialog() = printDialog;
  window->MainBars().EntryAction("mnuPrint(2)")->trigger();
  auto* print = Child<PrintWindow>("frmPrint");
  ASSERT_NE(print, nullptr);
  print->findChild<QPushButton*>("cmdOK")->click();
  print->findChild<QPushButton*>("cmdCancel")->click();
  platform::ResetPrintDialog();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);

  // ---- The project saved and opened again with its probes and plate holes ----
  const int32_t plateHoles = [&] {
    int32_t n = 0;
    gfCountUndrilledProbes(plate.get(), n);
    return n - gfCountUndrilledProbes(plate.get(), n);
  }();
  const std::string project = (dir / "coldfire.qxp").string();
  messages->QueueText(project);
  window->MainBars().EntryAction("mnuFixture(3)")->trigger();
  ASSERT_TRUE(fs::exists(project));
  messages->QueueText(project);
  window->MainBars().EntryAction("mnuFixture(1)")->trigger();
  auto reopened = CurrentSession().CurrentProduct();
  ASSERT_TRUE(reopened);
  ASSERT_EQ(reopened->CircuitBoards().Count(), 1);
  auto again = Probes();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->TPCount(), placed);
  auto plateAgain = gfGetProbePlate(reopened.get());
  ASSERT_TRUE(plateAgain);
  int32_t sideAgain = 0;
  const int32_t undrilledAgain = gfCountUndrilledProbes(plateAgain.get(), sideAgain);
  EXPECT_EQ(sideAgain - undrilledAgain, plateHoles) << "the plate keeps its probe holes";

  // ---- The same board's ODB++ job loaded as a revision from File > Circuit Boards ----
  const fs::path odb = Sample("odb", "kit-dev-coldfire-xilinx_5213-odb.zip");
  if (!fs::exists(odb)) return;
  const int32_t productsBefore = CurrentSession().System().Products().Count();
  messages->QueueText("Rev ODB");
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "ODB++", odb.string(), [] {}, "mnuCircuitBoard(1)"))
      << "the entry opens the add-board window after the revision's name";
  ASSERT_EQ(CurrentSession().System().Products().Count(), productsBefore + 1);
  std::shared_ptr<qsb::Product> revision;
  for (const auto& p : CurrentSession().System().Products())
    if (p && p->Name() == "Rev ODB") revision = p;
  ASSERT_TRUE(revision);
  ASSERT_EQ(revision->CircuitBoards().Count(), 1);
  EXPECT_EQ(revision->CircuitBoards().Item(1)->Parts()->Count(), 160);
}

}  // namespace
}  // namespace qx::test
