// The circuit board pop-up's probe imports on the video board: GenRad TOP and BOT fixture files
// and a 3070 fixture file written by hand as the reader tests write them, and the CheckSum
// wire-run report, read into the board's main test-point set and aligned to its pads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/views/board_probe_imports.h"
#include "app/views/popup_menus.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "cadreader/core/import_context.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

// The main window as far as the imports list the boards' probe counts.
class CountsListingWindow : public MainWindowServices {
 public:
  void ListCBProbeCounts() override { ++countsListed; }
  int countsListed = 0;
};

class BoardProbeImportTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramSubsystems();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
  }
  bool LoadBoard() {
    qdr::ResetImportContext();
    const auto source = fs::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!qdr::test::RunGenCADImportOfCopy(source, dir, product)) return false;
    board = product->CircuitBoards().Item(1);
    if (!board) return false;
    CurrentMyFixture().MyCircuitBoards().Add(board->Key())->InitializeCB(board, "Fixture");
    CurrentSession().SetCurrentBoard(board);
    set = gfGetFixture(board.get(), "MFK|");
    return set != nullptr;
  }
  // A coordinate in thousandths of an inch, as the GenRad files give them.
  static std::string Mils(float inches) { return std::to_string(std::lround(inches * 1000)); }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
};

TEST_F(BoardProbeImportTest, GenRadFilesAddTheirTargetsAndAlignThemToThePads) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  auto bottom = gfGetSideLayer(board.get(), 2);
  ASSERT_TRUE(bottom);
  ASSERT_GE(bottom->PadsCount(), 6);
  // Six bottom pads shifted by (0.5, 0.25) inch: the alignment moves them back onto the pads.
  std::string bot = "GenRad Generic FIXTURE report\nDrill Information\n";
  for (int32_t pad = 1; pad <= 6; ++pad)
    bot += "X" + Mils(bottom->PadX(pad) + 0.5f) + "Y" + Mils(bottom->PadY(pad) + 0.25f) + "\n";
  const std::string botFile = WriteFile("fixture.BOT", bot);
  messages->QueueText(botFile);
  MenuForm().Click("mnuLoadGenRadFixture(1)");
  EXPECT_EQ(messages->Shown().front().kind, platform::PromptKind::OpenFile);
  EXPECT_EQ(messages->Shown().front().title, "Load GenRad Generic Fixture File");
  EXPECT_EQ(messages->Last().text, "Added 6 probes to the fixture!");
  ASSERT_EQ(set->TPCount(), 6);
  // The alignment found its shift (no failure message): most probes sit on the pads again.
  EXPECT_EQ(messages->Shown().size(), 2u);
  int32_t onPads = 0;
  for (int32_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(set->TPSide(i), qsb::qviSides::qvBottom);
    bool onPad = false;
    for (int32_t pad = 1; pad <= bottom->PadsCount(); ++pad)
      onPad = onPad || (std::fabs(set->TPX(i) - bottom->PadX(pad)) < 0.002f &&
                        std::fabs(set->TPY(i) - bottom->PadY(pad)) < 0.002f);
    onPads += onPad ? 1 : 0;
  }
  EXPECT_GT(onPads, 3);
  // A TOP file without targets: the count 0 said, no alignment.
  auto window = std::make_shared<CountsListingWindow>();
  Program().mainWindow = window;
  messages->ClearShown();
  messages->QueueText(WriteFile("empty.TOP", "GenRad Generic FIXTURE report\nDrill Information\n"));
  gsLoadGenRadFixture(0);
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Last().text, "Added 0 probes to the fixture!");
  EXPECT_EQ(set->TPCount(), 6);
  // The wire-run report names and wires the probes by number; the counts shown are not listed
  // again (the GenRad import before it did list them).
  EXPECT_EQ(window->countsListed, 1);
  window->countsListed = 0;
  // Every probe has number 0: the first stored one of that number takes the name.
  const int32_t number = set->TPNumber(1);
  const int32_t named = set->TPIndex(std::to_string(number), qsb::qviListTestPoints::qvLTPByNumber);
  ASSERT_GE(named, 1);
  messages->ClearShown();
  messages->QueueText(WriteFile("wires.rpt", "Wire Run Report\n" + std::to_string(number) + " GNDX W17\n"));
  MenuForm().Click("mnuLoadProbes(2)");
  EXPECT_EQ(messages->Shown().front().title, "Select the CheckSum Wire Run Report");
  EXPECT_EQ(set->TPName(named), "GNDX");
  EXPECT_EQ(set->TPWiring(named), "W17");
  EXPECT_EQ(window->countsListed, 0);
  Program().mainWindow = nullptr;
}

TEST_F(BoardProbeImportTest, AFixtureFileAddsItsProbesAndCancelsChangeNothing) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadBoard());
  auto net = board->Nets()->Item(1);
  ASSERT_TRUE(net);
  const std::string text = "BOARD\nNODE " + net->Name() + "\nPROBES\n  P1 100 200 TOP;\n  P2 300 400;\nEND BOARD\n";
  messages->QueueText(WriteFile("fixture", text));
  MenuForm().Click("mnuLoadProbes(1)");
  EXPECT_EQ(messages->Shown().front().text, "fixture");  // the proposed name
  ASSERT_EQ(set->TPCount(), 2);
  EXPECT_EQ(set->TPName(1) + set->TPName(2) == "P1P2" || set->TPName(1) + set->TPName(2) == "P2P1", true);
  // Cancelled dialogs read nothing.
  for (const char* key : {"mnuLoadProbes(1)", "mnuLoadProbes(2)", "mnuLoadGenRadFixture(0)"}) {
    SCOPED_TRACE(key);
    messages->ClearShown();
    messages->QueueCancel();
    MenuForm().Click(key);
    EXPECT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(set->TPCount(), 2);
  }
  // Without a board the reader imports do nothing at all.
  CurrentSession().SetCurrentBoard(nullptr);
  messages->ClearShown();
  for (const char* key : {"mnuLoadProbes(1)", "mnuLoadProbes(2)", "mnuLoadGenRadFixture(1)"}) MenuForm().Click(key);
  EXPECT_TRUE(messages->Shown().empty());
  // The wizard opens with no board.
  bool opened = false;
  qsb::CircuitBoard* given = board.get();
  ProbeImportWizardHook() = [&](qsb::CircuitBoard* b) {
    opened = true;
    given = b;
  };
  MenuForm().Click("mnuLoadProbes(0)");
  ProbeImportWizardHook() = nullptr;
  EXPECT_TRUE(opened);
  EXPECT_EQ(given, nullptr);
}

}  // namespace
}  // namespace qx::test
