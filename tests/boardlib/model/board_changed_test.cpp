// Whether a board has changed: an edited layer, drill points added or removed, or a changed
// test-point set; asking a board that holds none of them makes none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

using BoardChangedTest = test::LibraryTest;

TEST_F(BoardChangedTest, LayersDrillsAndTestPointSetsEachMarkTheBoard) {
  CircuitBoard board;
  EXPECT_FALSE(board.pfBoardChanged());

  // A layer: loading pads is no change, an edit that cuts or restores records is.
  auto layer = board.Layers()->Add("top", qviLayerTypes::qvLTTrace, "Top");
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  layer->pfAddPad(1, 1, code, 0, 0, 0, 0, "", "", 0, 0);
  layer->pfAddPad(2, 1, code, 0, 0, 0, 0, "", "", 0, 0);
  EXPECT_FALSE(board.pfBoardChanged());
  layer->psDeletePadsByIndex({1});
  EXPECT_TRUE(layer->pfGetLayerChanged());
  EXPECT_TRUE(board.pfBoardChanged());
  layer->psSetLayerChanged(false);
  EXPECT_FALSE(board.pfBoardChanged());
  layer->psEditUndoCuts();
  EXPECT_TRUE(board.pfBoardChanged());
  layer->psSetLayerChanged(false);

  // A drill table: an empty one is no change, a drill point added is.
  auto drill = board.DrillCollection()->Add("", "");
  EXPECT_FALSE(board.pfBoardChanged());
  drill->DrillAdd(1, 1, 0.03f, true);
  EXPECT_TRUE(board.pfBoardChanged());

  // A test-point set reports its own flag.
  CircuitBoard probed;
  auto set = probed.Fixtures()->Add("MFK|");
  EXPECT_FALSE(probed.pfBoardChanged());
  set->psSetFixtureChanged();
  EXPECT_TRUE(probed.pfBoardChanged());
  probed.Fixtures()->psClearFixturesChanged();
  EXPECT_FALSE(probed.pfBoardChanged());
}

// A product read from its file: the drill points and test points the reading adds are the file's,
// so no board of the loaded product counts as changed.
TEST_F(BoardChangedTest, AProductReadFromItsFileHasNoChangedBoard) {
  auto system = System::Create();
  quorvex::test::TempFolder folder{"qx-board-changed"};
  const std::string path = (folder.Path() / "product.qxr").string();
  {
    auto product = std::make_shared<Product>();
    auto board = product->CircuitBoards().Add("A", "A|");
    board->DrillCollection()->Add("", "")->DrillAdd(1, 1, 0.03f, true);
    board->Fixtures()->Add("MFK|")->TPAdd(1, "TP1", 0.25f, 0.25f, qviSides::qvTop, 0.035f);
    ASSERT_TRUE(board->pfBoardChanged());
    ASSERT_TRUE(product->Save(path));
  }
  auto loaded = std::make_shared<Product>();
  ASSERT_TRUE(loaded->Load(path));
  ASSERT_EQ(loaded->CircuitBoards().Count(), 1);
  auto board = loaded->CircuitBoards().Item(1);
  ASSERT_NE(board->Fixtures()->Item(std::string_view("MFK|")), nullptr);
  EXPECT_EQ(board->Fixtures()->Item(std::string_view("MFK|"))->TPCount(), 1);
  EXPECT_FALSE(board->pfBoardChanged());
  EXPECT_FALSE(gfProductBoardsChanged(*loaded));
}

}  // namespace
}  // namespace qsb
