// Revisions of the video board: the board read as the fixture product, a revision "B" added with
// a typed name and the same file read into it; the view after the load splits, aligns, compares
// and lists the reports; "Load Revision" offers the add-board dialog once for each revision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/import_context.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class RevisionLoadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramSubsystems();
    CurrentSession().NewModel();
    fixture = CurrentSession().CurrentProduct();
    if (fixture && !gfGetProductFixture(fixture.get())) gfAddProductFixture(fixture);
    views = std::make_shared<MainViews>(CurrentSession());
    Program().mainWindow = views;
    manager = std::make_unique<RevisionManager>(*views);
    manager->Hooks().addCircuitBoard = [this] { offered.push_back(CurrentSession().CurrentProduct()->Name()); };
  }
  void TearDown() override {
    manager.reset();
    Program().mainWindow.reset();
    views.reset();
    ShellTest::TearDown();
  }
  // The video board read into the product with its per-board record, as a board load makes it.
  std::shared_ptr<qsb::CircuitBoard> Import(const std::shared_ptr<qsb::Product>& product) {
    qdr::ResetImportContext();
    if (!qdr::test::RunGenCADImportOfCopy(
            std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad", folder.Path(), product))
      return nullptr;
    auto board = product->CircuitBoards().Item(product->CircuitBoards().Count());
    if (!board) return nullptr;
    auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(board->Key());
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
    return board;
  }
  quorvex::test::TempFolder folder{"qx_revision_load"};
  std::shared_ptr<qsb::Product> fixture;
  std::shared_ptr<MainViews> views;
  std::unique_ptr<RevisionManager> manager;
  std::vector<std::string> offered;
};

TEST_F(RevisionLoadTest, TheViewAfterTheLoadComparesTheRevisionPair) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(fixture);
  auto board1 = Import(fixture);
  ASSERT_TRUE(board1);
  messages->QueueText("B");
  manager->RunRevisionMenu(0);
  auto revision = gfGetProductByName("B");
  ASSERT_TRUE(revision);
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);
  EXPECT_TRUE(Program().window.gbSplitView);
  EXPECT_FALSE(manager->cmbCompareReports[1].Enabled());  // no compare yet
  auto board2 = Import(revision);
  ASSERT_TRUE(board2);
  CurrentSession().SetCurrentBoard(board2);
  views->Quorvex1().SetCurrentCircuitBoard(board1);

  // The views draw again before the report list is refreshed (its change is the last one told).
  bool hiddenAtLastChange = true;
  manager->Hooks().changed = [&] {
    hiddenAtLastChange = views->Quorvex1().HideView() || views->Quorvex2().HideView();
  };
  manager->SetInitialViewAfterLoad();
  EXPECT_FALSE(hiddenAtLastChange);
  EXPECT_TRUE(Program().window.gbSplitView);
  EXPECT_TRUE(gCompareState().CompareRunDone);
  EXPECT_EQ(gCompareState().CompareCB1.lock(), board1);
  EXPECT_EQ(gCompareState().CompareCB2.lock(), board2);
  EXPECT_GT(manager->lsvCompare.Count(), 0u);
  EXPECT_TRUE(manager->cmbCompareReports[1].Enabled());
  EXPECT_EQ(views->Quorvex2().CurrentCircuitBoard(), board2);
  EXPECT_FALSE(views->Quorvex1().HideView());
  EXPECT_FALSE(views->Quorvex2().HideView());
  EXPECT_TRUE(offered.empty());
}

TEST_F(RevisionLoadTest, LoadRevisionOffersTheDialogOnceForEachRevision) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(Import(fixture));
  for (const char* name : {"B", "C"}) {
    messages->QueueText(name);
    manager->RunRevisionMenu(0);
  }
  CurrentSession().SetCurrentProduct(fixture);
  manager->RunRevisionMenu(1);
  EXPECT_EQ(offered, (std::vector<std::string>{"B", "C"}));
  // A revision current: the dialog runs for it alone.
  offered.clear();
  manager->RunRevisionMenu(1);
  EXPECT_EQ(offered, (std::vector<std::string>{"C"}));
}

TEST_F(RevisionLoadTest, LoadRevisionWithoutRevisionsAsksTheNameFirst) {
  messages->QueueText("");
  manager->RunRevisionMenu(1);
  EXPECT_TRUE(offered.empty());
  messages->QueueText("B");
  manager->RunRevisionMenu(1);
  EXPECT_EQ(offered, (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace qx::test
