// A test engineer's whole job on one real board, from the main window offscreen: the board
// imported from the add-board window, probes placed by a macro and numbered, the probe plate
// drilled under the probes and its router program written, each output checked for what the
// machine that reads it needs.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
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
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class WholeJobMainTest : public ShownMainWindowTest {
 protected:
  static fs::path Sample(const char* sub, const char* name) {
    return fs::path(quorvex::test::SharedDataDir()) / sub / name;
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

  // ---- Numbering: every probe a number of its own ----
  gProbesPanel().SelectTab("Probes");
  commands.tbRunTemplate_ButtonClick("Run", 0);
  std::set<int32_t> numbers;
  for (int32_t i = 1; i <= placed; ++i) numbers.insert(probes->TPNumber(i));
  EXPECT_EQ(static_cast<int32_t>(numbers.size()), placed);
  EXPECT_EQ(numbers.count(0), 0u) << "no probe is left unnumbered";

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
  for (const auto& p : messages->Shown()) ADD_FAILURE() << p.title << ": " << p.text;
  const std::string program = reports->Preview().toPlainText().toStdString();
  EXPECT_EQ(program.find("ERROR"), std::string::npos) << program.substr(0, 2000);
  EXPECT_EQ(reports->Panel("Drill")->text().toStdString(), "Drill Count: " + std::to_string(holes));
  const std::string saved = (dir / "probe_plate.ncf").string();
  messages->QueueText(saved);
  reports->Control<QPushButton>("cmdPrint")->click();
  const std::string file = ReadFile(saved);
  EXPECT_EQ(file, reports->Model().preview);
  EXPECT_NE(file.find("M30"), std::string::npos) << "the program runs to its end";
  reports->Control<QPushButton>("cmdCancel")->click();
}

}  // namespace
}  // namespace qx::test
