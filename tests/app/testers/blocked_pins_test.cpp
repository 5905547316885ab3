// Tester pins blocked by bottom probes: the pin test's edge cases on grids the test installs,
// the nudge with its way back, and the lowest count and its colours.
#include <gtest/gtest.h>

#include "app/testers/blocked_pins.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"

namespace qx::test {
namespace {

// A product with boards and one grid of pins installed as bank 1 (no bank 2).
struct PinBench {
  std::shared_ptr<qsb::Product> owner = std::make_shared<qsb::Product>();
  qsb::Product& product = *owner;
  std::shared_ptr<qsb::DrawingObject> grid = std::make_shared<qsb::DrawingObject>();
  int32_t probes = 0;

  explicit PinBench(int32_t boards = 1) {
    for (int32_t b = 1; b <= boards; ++b) {
      auto board = product.CircuitBoards().Add("B" + std::to_string(b));
      board->Fixtures()->Add("MFK|", "MFK|");
    }
    gTesterPinGrids().bank = {grid, nullptr};
  }
  ~PinBench() { gTesterPinGrids().bank = {}; }
  void Pin(float x, float y) { grid->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, y, 0, 0, 0.01f); }
  void Probe(float x, float y, qsb::qviSides side = qsb::qviSides::qvBottom, int32_t board = 1) {
    ++probes;
    product.CircuitBoards().Item(board)->Fixtures()->pfFindFixture("MFK|")->TPAddWithNet(
        probes, "P" + std::to_string(probes), x, y, side, 0.02f, 1);
  }
  const qsb::DrawingObject& Overlay() { return *product.DrawingObjects().Item("BPS|"); }
};

TEST(BlockedPinsTest, WhichPinsAreBlocked) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> bottom, top;
    int32_t blocked;
  };
  // Pins at (1, 1) and (2, 1).
  const Case cases[] = {
      {"one probe on a pin blocks nothing", {{1, 1}}, {}, 0},
      {"probes 0.15 inch above and below leave the pin itself free", {{1, 0.85f}, {1, 1.15f}}, {}, 0},
      {"a column of probes blocks the pin it covers",
       {{1, 0.85f}, {1, 0.95f}, {1, 1.05f}, {1, 1.15f}},
       {},
       1},
      {"a column on each pin blocks both",
       {{1, 0.85f}, {1, 0.95f}, {1, 1.05f}, {1, 1.15f}, {2, 0.85f}, {2, 0.95f}, {2, 1.05f}, {2, 1.15f}},
       {},
       2},
      {"top probes never block", {}, {{1, 0.85f}, {1, 0.95f}, {1, 1.05f}, {1, 1.15f}}, 0},
      {"a column beside the pin, over 0.1 inch away, does not block",
       {{1.13f, 0.85f}, {1.13f, 0.95f}, {1.13f, 1.05f}, {1.13f, 1.15f}},
       {},
       0},
  };
  for (const Case& k : cases) {
    PinBench bench;
    bench.Pin(1, 1);
    bench.Pin(2, 1);
    for (const auto& [x, y] : k.bottom) bench.Probe(x, y);
    for (const auto& [x, y] : k.top) bench.Probe(x, y, qsb::qviSides::qvTop);
    BlockedPins pins;
    EXPECT_EQ(pins.CountBlockedPins(bench.product, 1), k.blocked) << k.name;
    // One red marker per blocked pin, at the pin.
    ASSERT_EQ(bench.Overlay().ElementCount(), k.blocked) << k.name;
    for (int32_t i = 1; i <= k.blocked; ++i) {
      EXPECT_EQ(bench.Overlay().ElementShape(i), qsb::qviDrawingShapes::qvDSOctagonAngledCross);
      EXPECT_EQ(bench.Overlay().ElementColor(i), 255);
      EXPECT_FLOAT_EQ(bench.Overlay().YStart(i), 1.0f);
    }
    EXPECT_TRUE(bench.Overlay().Visible());
  }
}

TEST(BlockedPinsTest, NudgeAndTheWayBack) {
  PinBench bench(2);
  bench.Pin(1, 1);
  for (float y : {0.85f, 0.95f, 1.05f, 1.15f}) bench.Probe(1, y, qsb::qviSides::qvBottom, 1);
  auto b1 = bench.product.CircuitBoards().Item(1);
  auto b2 = bench.product.CircuitBoards().Item(2);
  const float x1 = b1->XDatum(), x2 = b2->XDatum();
  const float probeX = b1->Fixtures()->pfFindFixture("MFK|")->TPX(1);
  BlockedPins pins;
  pins.step = 0.05f;
  // The first count is the current and the lowest one: blue.
  EXPECT_EQ(pins.CountBlockedPins(bench.product, 1), 1);
  EXPECT_EQ(pins.Minimum(), 1);
  EXPECT_FALSE(pins.CurrentAboveMinimum());
  // "Left" twice and "Undo": both boards back at the start.
  ASSERT_TRUE(pins.NudgeBoards(bench.product, "Left"));
  ASSERT_TRUE(pins.NudgeBoards(bench.product, "left"));
  EXPECT_NEAR(b1->XDatum(), x1 - 0.1f, 1e-5);
  EXPECT_NEAR(b2->XDatum(), x2 - 0.1f, 1e-5);
  EXPECT_NEAR(b1->Fixtures()->pfFindFixture("MFK|")->TPX(1), probeX - 0.1f, 1e-5);
  // Moved off the pin: a new lowest count, here.
  EXPECT_EQ(pins.CountBlockedPins(bench.product, 1), 0);
  EXPECT_EQ(pins.Minimum(), 0);
  ASSERT_TRUE(pins.NudgeBoards(bench.product, "Undo"));
  EXPECT_NEAR(b1->XDatum(), x1, 1e-5);
  EXPECT_NEAR(b2->XDatum(), x2, 1e-5);
  // Back on the pin: the count is above the lowest (red), and the lowest stays 0.
  EXPECT_EQ(pins.CountBlockedPins(bench.product, 1), 1);
  EXPECT_EQ(pins.Minimum(), 0);
  EXPECT_TRUE(pins.CurrentAboveMinimum());
  // "Right", then "Set To Minimum Location": the place of the lowest count, shown blue.
  ASSERT_TRUE(pins.NudgeBoards(bench.product, "Right"));
  ASSERT_TRUE(pins.NudgeBoards(bench.product, "ReturnToMin"));
  EXPECT_NEAR(b1->XDatum(), x1 - 0.1f, 1e-5);
  EXPECT_EQ(pins.CountBlockedPins(bench.product, 1), 0);
  EXPECT_FALSE(pins.CurrentAboveMinimum());
  // "Undo" from there is still the start.
  ASSERT_TRUE(pins.NudgeBoards(bench.product, "Undo"));
  EXPECT_NEAR(b1->XDatum(), x1, 1e-5);
  EXPECT_FALSE(pins.NudgeBoards(bench.product, "Sideways"));
  EXPECT_NEAR(b1->XDatum(), x1, 1e-5);
}

TEST(BlockedPinsTest, NoGridsCountNothing) {
  PinBench bench;
  gTesterPinGrids().bank = {};
  bench.Probe(1, 1);
  bool asked = false;
  ShowBRCGridHook() = [&](bool visible, int32_t banks, bool, qsb::Product*) {
    asked = true;
    EXPECT_FALSE(visible);
    EXPECT_EQ(banks, 2);
  };
  BlockedPins pins;
  EXPECT_EQ(pins.CountBlockedPins(bench.product, 2), 0);
  EXPECT_TRUE(asked);
  ShowBRCGridHook() = nullptr;
}

}  // namespace
}  // namespace qx::test
