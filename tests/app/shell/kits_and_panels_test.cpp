// Fixture kits loaded into a product and saved from one; the panel moved as a whole.
#include <memory>
#include <string>

#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plate_design.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_undo.h"
#include "app/fixture/plates.h"
#include "app/base/captions.h"
#include "app/shell/fixture_kits.h"
#include "app/fixture/panel_moves.h"
#include "app/base/session.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/project_fixture.h"
#include "tests/common/plate_samples.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class FixtureKitTest : public ProjectTest {
 protected:
  static std::shared_ptr<qsb::Plate> NewPlate(const std::string& key) {
    auto plate = std::make_shared<qsb::Plate>();
    plate->SetKey(key);
    plate->SetName(key);
    return plate;
  }
  // A kit file with two plates, a kit name and size, and no boards.
  std::string WriteKit(const std::string& name) {
    auto kit = std::make_shared<qsb::Product>();
    kit->SetName("Kit");
    kit->Plates().Add(NewPlate("KitProbe"), "KitProbe");
    kit->Plates().Add(NewPlate("KitPress"), "KitPress");
    gsSetProductFixtureKit(*kit, "K-100");
    gsSetProductFixtureSize(*kit, "Large");
    const std::string path = (dir / name).string();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(kit->Save(path));
    return path;
  }
  void MakeTarget() {
    target = CurrentSession().System().Products().Add("Target", "T|");
    target->Plates().Add(NewPlate("OldPlate"), "OldPlate");
    thin = target->CircuitBoards().Add("Thin", "Thin");
    thick = target->CircuitBoards().Add("Thick", "Thick");
    thick->SetThickness(0.1f);
  }
  std::shared_ptr<qsb::Product> target;
  std::shared_ptr<qsb::CircuitBoard> thin, thick;
};

TEST_F(FixtureKitTest, AKitReplacesPlatesAndKeepsBoards) {
  MakeTarget();
  std::string path = WriteKit("kits/head.thk");
  CurrentSession().SetProjectChanged(false);
  EXPECT_TRUE(LoadFixtureKit(nullptr, path));  // no target: the System's first product
  ASSERT_EQ(target->Plates().Count(), 2);
  EXPECT_TRUE(target->Plates().Contains("KitProbe"));
  EXPECT_FALSE(target->Plates().Contains("OldPlate"));
  EXPECT_EQ(target->CircuitBoards().Count(), 2);
  EXPECT_EQ(gfGetProductFixtureKit(target.get()), "K-100");
  EXPECT_EQ(gfGetProductFixtureSize(target.get()), "Large");
  // Plate variable 2 is the boards' thickness, and their Z offset, kept by the board collection.
  EXPECT_FLOAT_EQ(target->CircuitBoards().Thickness(), 0.062f);
  EXPECT_FLOAT_EQ(target->CircuitBoards().Offset(3), 0.062f);
  EXPECT_FLOAT_EQ(thin->Thickness(), 0.0f);
  EXPECT_FLOAT_EQ(thick->Thickness(), 0.1f);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_FALSE(MainView().HideView());
  EXPECT_EQ(window->log.back(), "views state cleared");
}

// The kit's drawings reach the target through a copy read back from memory, outside any file:
// their records, joined with the current version's separator, come back whole.
TEST_F(FixtureKitTest, AKitsDrawingsComeOverWhole) {
  MakeTarget();
  auto kit = std::make_shared<qsb::Product>();
  kit->SetName("Kit");
  auto drawing = kit->Drawings()->Add("", "Assembly");
  drawing->pfGraphics().tables.Primitives1.push_back({5, 0.062f, 0, 0, "VIA"});
  drawing->pfGraphics().tables.Primitives1.push_back({7, 0.1f, 0.05f, 0, "PAD"});
  std::string path = (dir / "drawn.thk").string();
  ASSERT_TRUE(kit->Save(path));
  ASSERT_TRUE(LoadFixtureKit(target.get(), path));
  ASSERT_TRUE(target->pfHasDrawings());
  auto copied = target->Drawings()->Item(std::string_view("Assembly"));
  ASSERT_TRUE(copied);
  const auto& table = copied->Primitives1();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].Name, "VIA");
  EXPECT_EQ(table[2].Kind, 7);
  EXPECT_FLOAT_EQ(table[2].D2, 0.05f);
  EXPECT_EQ(table[2].Name, "PAD");
}

TEST_F(FixtureKitTest, RefusalsChangeNothing) {
  MakeTarget();
  const std::string notKit = WriteFile("notkit.thk", "$HEADER\nGENCAD 1.4\n$ENDHEADER\n");
  struct Case {
    std::string path;
    bool result;
    std::string message;
  } cases[] = {
      {"", false, ""},
      {(dir / "none.thk").string(), false, "File Does Not Exist: " + (dir / "none.thk").string()},
      {notKit, false, notKit + " is not a valid Quorvex Ruvavudez Fixture File!"},
  };
  for (const Case& c : cases) {
    messages->ClearShown();
    std::string path = c.path;
    EXPECT_EQ(LoadFixtureKit(target.get(), path), c.result);
    if (c.message.empty()) {
      EXPECT_TRUE(messages->Shown().empty());
    } else {
      ASSERT_EQ(messages->Shown().size(), 1u);
      EXPECT_EQ(messages->Shown()[0].text, c.message);
    }
    EXPECT_TRUE(target->Plates().Contains("OldPlate"));
    EXPECT_FALSE(MainView().HideView());
  }
}

// The tester bank is read from the words of a "Corvane" kit's path; other kits leave it.
TEST_F(FixtureKitTest, ACorvaneKitPathGivesTheKitBank) {
  MakeTarget();
  struct Case {
    const char* name;
    int32_t before, after;
  } cases[] = {
      {"corvane_full/head.thk", 2, 0},
      {"CORVANE/full_bank1.thk", 2, 0},  // "Full" wins over "Bank1"
      {"Corvane/bank1/head.thk", 0, 1},
      {"Corvane/head.thk", 0, 2},
      {"other/full_bank1.thk", 1, 1},  // no "Corvane": unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = WriteKit(c.name);
    Program().flags.gKitBank = c.before;
    ASSERT_TRUE(LoadFixtureKit(target.get(), path));
    EXPECT_EQ(Program().flags.gKitBank, c.after);
  }
}

TEST_F(FixtureKitTest, AKitSaveWritesTheProductAloneAndLeavesTheChangedFlag) {
  MakeTarget();
  CurrentSession().SetProjectChanged(true);
  const std::string path = (dir / "saved.thk").string();
  gsSaveFixtureKit(path, MainView(), *target);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(CurrentSession().ProjectPath(), "");
  auto back = std::make_shared<qsb::Product>();
  ASSERT_TRUE(back->Load(path));
  EXPECT_TRUE(back->Plates().Contains("OldPlate"));
}

// The panel moves carry the plate items that lie on the boards: a plate of the product holds a
// drill point (on a board or off them) and a cutout without shapes, which lies on every board.
class PanelMoveTest : public ProjectTest {
 protected:
  void PlaceItems(qsb::Product* product, float drillX, float drillY) {
    plate = gfAddPlate(product, "Moved", 1, -50, -50, 150, 150);
    ASSERT_TRUE(plate);
    drills = gfGetOrAddPlateObject(plate.get(), "MNDK|", "MNDK|");
    ASSERT_TRUE(drills);
    drills->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, drillX, drillY, 0, 0, 0.05f,
                       qsb::qviFillStyle::qvFillSolid, 0, 0, 0, false, 0, 0);
    cutout = qsb::test::MakeCutout("CO|1", 2, 3, qsb::qviSides::qvTop);
    plate->Cutouts().Add(cutout, "CO|1");
    cutout->psSetCutoutPlate(plate.get());
  }
  std::shared_ptr<qsb::Plate> plate;
  std::shared_ptr<qsb::DrawingObject> drills;
  std::shared_ptr<qsb::Cutout> cutout;
};

// Centring moves the items on the board by the centring shift, also when it is 0, 0 (the move
// still runs: it leaves its undo step); a drill point off the board stays.
TEST_F(PanelMoveTest, CentringOnARectangle) {
  struct Case {
    float x1, y1, x2, y2;
    float minX, minY, maxX, maxY;
    float dX, dY;
  } cases[] = {
      {0, 0, 10, 10, 4, 4, 6, 6, 0, 0},  // already centred: the move still runs with 0, 0
      {10, 0, 0, 10, 0, 0, 2, 2, 4, 4},  // X2 < X1: the same centre
      {0, 0, 10, 20, 1, 1, 3, 5, 3, 7},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    auto product = CurrentSession().System().Products().Add("P" + std::to_string(n), "P" + std::to_string(n) + "|");
    ++n;
    CurrentSession().SetCurrentProduct(product);
    auto& boards = product->CircuitBoards();
    auto board = boards.Add("B", "B");
    auto outline = board->Outline("", "", "");
    outline->RectRound("4", "3", "0", "", "", "", "(0,0)");
    outline->SetOffset(qsb::qviAxes::qvXAxis, 2);
    outline->SetOffset(qsb::qviAxes::qvYAxis, 2);
    PlaceItems(product.get(), 1, 1);
    drills->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 10, 10, 0, 0, 0.05f, qsb::qviFillStyle::qvFillSolid, 0,
                       0, 0, false, 0, 0);  // off the board
    boards.psSetMinX(c.minX);
    boards.psSetMinY(c.minY);
    boards.psSetMaxX(c.maxX);
    boards.psSetMaxY(c.maxY);
    plate->SetSelected(true);  // chosen before: the move leaves no plate selected (it keeps snapping on)
    gsCenterBoardsInRect(c.x1, c.y1, c.x2, c.y2, boards);
    EXPECT_FALSE(plate->Selected());
    EXPECT_FLOAT_EQ(drills->XStart(1), 1 + c.dX);
    EXPECT_FLOAT_EQ(drills->YStart(1), 1 + c.dY);
    EXPECT_FLOAT_EQ(drills->XStart(2), 10);
    EXPECT_FLOAT_EQ(drills->YStart(2), 10);
    EXPECT_FLOAT_EQ(cutout->XLoc(), 2 + c.dX);
    EXPECT_FLOAT_EQ(cutout->YLoc(), 3 + c.dY);
    // The move's undo step puts the items back where they stood.
    ASSERT_TRUE(gfUndoPlateEdit());
    EXPECT_FLOAT_EQ(drills->XStart(1), 1);
    EXPECT_FLOAT_EQ(drills->YStart(1), 1);
    EXPECT_FLOAT_EQ(plate->Cutouts().Item(1)->XLoc(), 2);
    EXPECT_FLOAT_EQ(plate->Cutouts().Item(1)->YLoc(), 3);
    EXPECT_FALSE(gfUndoPlateEdit());
  }
}

// A panel without trace layers has only the sentinel extents: it shows no drag shape of their
// size, and the release neither moves it by the release point nor marks the project changed.
TEST_F(PanelMoveTest, APanelWithoutTraceLayersStaysAtTheRelease) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  product->CircuitBoards().Add("B", "B");
  CurrentSession().SetCurrentProduct(product);
  PlaceItems(product.get(), 1, 1);
  CurrentSession().SetProjectChanged(false);
  gsStartPanelMove();
  EXPECT_EQ(window->cursorMode, kPanelMoveCursorMode);
  EXPECT_EQ(MainView().MousePointer(), qsb::qviMousePointers::qvMPCross);
  EXPECT_FALSE(MainView().MouseClickAutoSearch());
  auto draw = MainView().System().DrawingObjects().Item(std::string_view("GeneralDraw"));
  EXPECT_TRUE(!draw || draw->ElementCount() == 0);
  EXPECT_FALSE(gsEndPanelMove(5, 7));
  EXPECT_FLOAT_EQ(cutout->XLoc(), 2);
  EXPECT_FLOAT_EQ(cutout->YLoc(), 3);
  EXPECT_FLOAT_EQ(drills->XStart(1), 1);
  EXPECT_FALSE(gfUndoPlateEdit()) << "no move ran";
  EXPECT_FALSE(CurrentSession().ProjectChanged());
}

// An empty conductor layer (all bounds 0) beside a real one leaves the panel's extents to the real
// one: the release point becomes the centre of the pads, not of a box reaching to the origin.
TEST_F(PanelMoveTest, AnEmptyConductorLayerDoesNotPullThePanelToTheOrigin) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B", "B");
  CurrentSession().SetCurrentProduct(product);
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto inner = board->Layers()->Add("Inner", qsb::qviLayerTypes::qvLTTrace, "Inner");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.1f, 0.1f, 0, 0);
  top->pfAddPad(5, 7, round, 0, 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(9, 9, round, 0, 0, 0, 0, "", "", 0, 0);
  top->psUpdateLayerExtents();
  inner->psUpdateLayerExtents();
  ASSERT_EQ(inner->MinX(), 0);
  ASSERT_EQ(inner->MaxY(), 0);
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  EXPECT_FLOAT_EQ(gfGetProductTraceWidth(product.get(), minX, maxX), top->MaxX() - top->MinX());
  EXPECT_FLOAT_EQ(minX, top->MinX());
  EXPECT_FLOAT_EQ(GetProductExtents(product.get(), minY, maxY), top->MaxY() - top->MinY());
  EXPECT_FLOAT_EQ(minY, top->MinY());
  const float centreX = (top->MinX() + top->MaxX()) / 2, centreY = (top->MinY() + top->MaxY()) / 2;
  ASSERT_NEAR(centreX, 7, 1e-3);
  ASSERT_NEAR(centreY, 8, 1e-3);
  PlaceItems(product.get(), 100, 100);  // the drill point lies off the board
  ASSERT_TRUE(gsEndPanelMove(20, 30));
  EXPECT_NEAR(cutout->XLoc(), 2 + 20 - centreX, 1e-3);
  EXPECT_NEAR(cutout->YLoc(), 3 + 30 - centreY, 1e-3);
  EXPECT_FLOAT_EQ(drills->XStart(1), 100);
  EXPECT_FLOAT_EQ(drills->YStart(1), 100);
}

TEST_F(PanelMoveTest, TheReleasePointBecomesThePanelCentre) {
  const std::filesystem::path cad =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "pic_programmer.cad";
  if (!std::filesystem::exists(cad)) GTEST_SKIP() << "no shared GenCAD samples";
  ASSERT_TRUE(CurrentSession().Open(cad.string()));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_NE(product, nullptr);
  float minX, maxX, minY, maxY;
  gfGetProductTraceWidth(product.get(), minX, maxX);
  GetProductExtents(product.get(), minY, maxY);
  ASSERT_LT(minX, maxX);
  ASSERT_FALSE(product->CircuitBoards().Count() == 0);
  PlaceItems(product.get(), 1e4f, 1e4f);  // the drill point lies off the boards
  ASSERT_TRUE(gsEndPanelMove(20, 30));
  const float movedX = 2 + 20 - (minX + maxX) / 2, movedY = 3 + 30 - (minY + maxY) / 2;
  EXPECT_NEAR(cutout->XLoc(), movedX, 1e-3);
  EXPECT_NEAR(cutout->YLoc(), movedY, 1e-3);
  EXPECT_FLOAT_EQ(drills->XStart(1), 1e4f);
  // The release on the centre moves by nothing, but the move runs: its undo step holds the
  // items where the first release left them, and replaces the first release's step.
  gfGetProductTraceWidth(product.get(), minX, maxX);
  GetProductExtents(product.get(), minY, maxY);
  ASSERT_TRUE(gsEndPanelMove((minX + maxX) / 2, (minY + maxY) / 2));
  EXPECT_NEAR(cutout->XLoc(), movedX, 1e-3);
  EXPECT_NEAR(cutout->YLoc(), movedY, 1e-3);
  ASSERT_TRUE(gfUndoPlateEdit());
  EXPECT_NEAR(plate->Cutouts().Item(1)->XLoc(), movedX, 1e-3);
  EXPECT_NEAR(plate->Cutouts().Item(1)->YLoc(), movedY, 1e-3);
  EXPECT_FALSE(gfUndoPlateEdit());
}

}  // namespace
}  // namespace qx::test
