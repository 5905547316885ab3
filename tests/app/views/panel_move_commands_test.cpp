// The panel commands of the "Circuit Boards" menu on the video board over a probe plate: quarter
// turns, flips, the moves from Mark 1 to the datum, from Mark 1 to Mark 2, by a typed offset and
// onto the fixture's centre, the plate items on the board moving alike, the busy pointer, and the
// pad caches dropped after a turn or a flip.
#include "app/views/panel_move_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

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
#include "app/views/main_views_calls.h"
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

// The offset prompt answered from a list, and the main window's pointer recorded with the panel's
// left edge at that moment.
class PanelCalls : public MainViewsCalls {
 public:
  bool gfInputXYOffset(float& dx, float& dy, const std::string&, int32_t, int32_t) override {
    if (offsets.empty()) return false;
    std::tie(dx, dy) = offsets.front();
    offsets.erase(offsets.begin());
    return true;
  }
  void SetMousePointer(int32_t pointer) override { pointers.emplace_back(pointer, panelX ? panelX() : 0.0f); }
  std::vector<std::pair<float, float>> offsets;
  std::vector<std::pair<int32_t, float>> pointers;
  std::function<float()> panelX;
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

// A turn and a flip drop the per-board pad caches; a shift leaves them (they hold pad indexes,
// which move with the board) and only marks the project changed.
TEST_F(PanelCommandsTest, TurnsAndFlipsDropThePadCachesShiftsKeepThem) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadVideo());
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  auto calls = std::make_shared<PanelCalls>();
  views->SetCalls(calls);
  const auto loadedNets = [&] {
    int n = 0;
    for (const auto& net : *my->colNets()) n += net->TopPadsLoaded || net->BottomPadsLoaded;
    return n;
  };
  const auto load = [&] {
    for (const auto& net : *my->colNets()) net->TopPadsLoaded = net->BottomPadsLoaded = true;
  };
  struct Case {
    const char* name;
    std::function<void()> move;
    bool dropsCaches;
  };
  const Case cases[] = {
      {"clockwise turn", [&] { mnuRotatePanel_Click(*views, 0); }, true},
      {"vertical flip", [&] { mnuFlipPanelUpsideDown_Click(*views, 1); }, true},
      {"centre on the fixture",
       [&] {
         messages->QueueAnswer(MsgBoxResult::Yes);
         mnuMovePanelFromTo_Click(*views, 7);
       },
       false},
      {"shift by 0, 0",
       [&] {
         calls->offsets.push_back({0, 0});
         mnuMovePanelFromTo_Click(*views, 4);
       },
       false},
  };
  const int all = [&] {
    load();
    return loadedNets();
  }();
  ASSERT_GT(all, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    CurrentSession().SetProjectChanged(false);
    c.move();
    EXPECT_EQ(loadedNets(), c.dropsCaches ? 0 : all);
    EXPECT_TRUE(CurrentSession().ProjectChanged());
  }
}

// "From Mark1 To Mark2" and "Shift By X,Y" move the panel under the hourglass and put the default
// pointer back before the redraw; the markers come from the view that last had the focus.
TEST_F(PanelCommandsTest, MarkerAndTypedShiftsRunUnderTheBusyPointer) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_TRUE(LoadVideo());
  auto calls = std::make_shared<PanelCalls>();
  calls->panelX = [&] { return board->MinX(); };
  views->SetCalls(calls);
  qsb::qviSides side = qsb::qviSides::qvTop;
  qsb::Quorvex& second = views->Quorvex2();
  second.SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  second.SetMarker(qsb::qviWhichMarker::qvMarker2, 1.5f, 3, side, true);
  views->gFocusView = &second;
  struct Case {
    const char* name;
    std::function<void()> move;
    float dx;
  };
  const Case cases[] = {
      {"From Mark1 To Mark2",
       [&] {
         messages->QueueAnswer(MsgBoxResult::Yes);
         mnuMovePanelFromTo_Click(*views, 3);
       },
       0.5f},
      {"Shift By X,Y",
       [&] {
         calls->offsets.push_back({0.25f, -1});
         mnuMovePanelFromTo_Click(*views, 4);
       },
       0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls->pointers.clear();
    CurrentSession().SetProjectChanged(false);
    const float before = board->MinX();
    c.move();
    ASSERT_EQ(calls->pointers.size(), 2u);
    EXPECT_EQ(calls->pointers[0].first, 11);  // the hourglass, the panel not moved yet
    EXPECT_FLOAT_EQ(calls->pointers[0].second, before);
    EXPECT_EQ(calls->pointers[1].first, 0);  // the default pointer, the panel moved
    EXPECT_NEAR(calls->pointers[1].second, before + c.dx, 1e-4);
    EXPECT_TRUE(CurrentSession().ProjectChanged());
  }
  // Answering No to the marker move neither moves the panel nor shows the hourglass.
  calls->pointers.clear();
  const float before = board->MinX();
  messages->QueueAnswer(MsgBoxResult::No);
  mnuMovePanelFromTo_Click(*views, 3);
  EXPECT_FLOAT_EQ(board->MinX(), before);
  EXPECT_TRUE(calls->pointers.empty());
}

}  // namespace
}  // namespace qx::test
