// The panel commands of the "Circuit Boards" menu on the video board over a probe plate: quarter
// turns, flips, the moves from Mark 1 to the datum and onto the fixture's centre, the plate items
// on the board moving alike, and the pad caches dropped after every move.
#include "app/views/panel_move_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_design.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/views/main_views.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/import_context.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class PanelCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramSubsystems();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
    views = std::make_shared<MainViews>(CurrentSession());
    Program().mainWindow = views;
  }
  void TearDown() override {
    Program().mainWindow.reset();
    views.reset();
    ShellTest::TearDown();
  }
  // The video board imported into the current product, a probe plate around it with its datum
  // at the plate's lower-left corner plus (1, 1), and a plate item on the board.
  bool LoadVideo() {
    qdr::ResetImportContext();
    if (!qdr::test::RunGenCADImportOfCopy(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad",
                                          folder.Path(), product))
      return false;
    board = product->CircuitBoards().Item(1);
    if (!board) return false;
    gsCreateDefaultPlates(product.get());
    plate = product->Plates().Item(std::string_view("ProbePlate"));
    if (!plate) return false;
    plate->SetXDatum(plate->MinX() + 1);
    plate->SetYDatum(plate->MinY() + 1);
    item = gfGetOrAddPlateObject(plate.get(), "MNDK|", "MNDK|");
    const float x = board->MinX() + (board->MaxX() - board->MinX()) / 3;
    const float y = board->MinY() + (board->MaxY() - board->MinY()) / 3;
    item->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, y, 0, 0, 0.05f, qsb::qviFillStyle::qvFillSolid, 0, 0, 0,
                     false, 0, 0);
    CurrentSession().SetProjectChanged(false);
    return true;
  }
  qsb::CircuitBoards& Panel() { return product->CircuitBoards(); }

  quorvex::test::TempFolder folder{"qx_panel_moves"};
  std::shared_ptr<MainViews> views;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Plate> plate;
  std::shared_ptr<qsb::DrawingObject> item;
};

TEST_F(PanelCommandsTest, FourClockwiseTurnsRestoreRotationAndExtent) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadVideo());
  const float minX = Panel().MinX(), minY = Panel().MinY(), w = Panel().MaxX() - minX, h = Panel().MaxY() - minY;
  const float ix = item->XStart(1), iy = item->YStart(1);
  const int32_t expected[] = {270, 180, 90, 0};
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    mnuRotatePanel_Click(*views, 0);
    EXPECT_EQ(Panel().Rotation(), expected[turn]);
    EXPECT_NEAR(Panel().MinX(), minX, 1e-4);
    EXPECT_NEAR(Panel().MinY(), minY, 1e-4);
    const bool swapped = turn % 2 == 0;
    EXPECT_NEAR(Panel().MaxX() - Panel().MinX(), swapped ? h : w, 1e-4);
    EXPECT_NEAR(Panel().MaxY() - Panel().MinY(), swapped ? w : h, 1e-4);
  }
  EXPECT_NEAR(Panel().MaxX(), minX + w, 1e-4);
  EXPECT_NEAR(item->XStart(1), ix, 1e-4);
  EXPECT_NEAR(item->YStart(1), iy, 1e-4);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  mnuRotatePanel_Click(*views, 1);
  EXPECT_EQ(Panel().Rotation(), 90);
}

TEST_F(PanelCommandsTest, TwoFlipsRestoreTheYRotation) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadVideo());
  mnuFlipPanelUpsideDown_Click(*views, 0);
  EXPECT_EQ(Panel().Rotation(2), 180);
  EXPECT_EQ(Panel().Rotation(1), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  mnuFlipPanelUpsideDown_Click(*views, 0);
  EXPECT_EQ(Panel().Rotation(2), 0);
  mnuFlipPanelUpsideDown_Click(*views, 1);
  EXPECT_EQ(Panel().Rotation(1), 180);
  EXPECT_EQ(Panel().Rotation(2), 0);
}

TEST_F(PanelCommandsTest, MarkOneLandsOnTheDatumAndItemsMoveAlike) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadVideo());
  const float m1X = board->MinX() + 0.5f, m1Y = board->MinY() + 0.25f;
  qsb::qviSides side = qsb::qviSides::qvTop;
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker1, m1X, m1Y, side, true);
  const float bx = board->MinX(), ix = item->XStart(1), iy = item->YStart(1);
  messages->QueueAnswer(MsgBoxResult::Yes);
  mnuMovePanelFromTo_Click(*views, 0);
  const float dX = plate->XDatum() - m1X, dY = plate->YDatum() - m1Y;
  EXPECT_NEAR(board->MinX(), bx + dX, 1e-4);
  EXPECT_NEAR(item->XStart(1), ix + dX, 1e-4);
  EXPECT_NEAR(item->YStart(1), iy + dY, 1e-4);
  // Answering No moves nothing.
  const float after = board->MinX();
  messages->QueueAnswer(MsgBoxResult::No);
  mnuMovePanelFromTo_Click(*views, 0);
  EXPECT_FLOAT_EQ(board->MinX(), after);
}

TEST_F(PanelCommandsTest, CenterOnFixtureCentresTheExtents) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadVideo());
  Panel().Move(3, -2);
  messages->QueueAnswer(MsgBoxResult::Yes);
  mnuMovePanelFromTo_Click(*views, 7);
  EXPECT_NEAR((Panel().MinX() + Panel().MaxX()) / 2, (plate->MinX() + plate->MaxX()) / 2, 1e-4);
  EXPECT_NEAR((Panel().MinY() + Panel().MaxY()) / 2, (plate->MinY() + plate->MaxY()) / 2, 1e-4);
  // Centred already: a move by 0, 0.
  const float x = Panel().MinX();
  messages->QueueAnswer(MsgBoxResult::Yes);
  mnuMovePanelFromTo_Click(*views, 7);
  EXPECT_NEAR(Panel().MinX(), x, 1e-4);
}

// The per-board pad caches are dropped after a move (they held the old positions).
TEST_F(PanelCommandsTest, EveryMoveDropsThePadCaches) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadVideo());
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  const auto loadedNets = [&] {
    int n = 0;
    for (const auto& net : *my->colNets()) n += net->TopPadsLoaded || net->BottomPadsLoaded;
    return n;
  };
  const auto load = [&] {
    for (const auto& net : *my->colNets()) net->TopPadsLoaded = net->BottomPadsLoaded = true;
  };
  const std::function<void()> moves[] = {
      [&] { mnuRotatePanel_Click(*views, 0); },
      [&] { mnuFlipPanelUpsideDown_Click(*views, 1); },
      [&] {
        messages->QueueAnswer(MsgBoxResult::Yes);
        mnuMovePanelFromTo_Click(*views, 7);
      },
  };
  for (const auto& move : moves) {
    load();
    ASSERT_GT(loadedNets(), 0);
    move();
    EXPECT_EQ(loadedNets(), 0);
  }
}

}  // namespace
}  // namespace qx::test
