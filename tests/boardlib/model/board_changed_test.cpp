// Whether a board has changed: an edited layer, drill points added or removed, or a changed
// test-point set; asking a board that holds none of them makes none.
#include <gtest/gtest.h>

#include <vector>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"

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

}  // namespace
}  // namespace qsb
