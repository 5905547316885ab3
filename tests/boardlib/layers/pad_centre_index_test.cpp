#include "boardlib/layers/pad_centre_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// The answer the index must give: the first pad in index order centred within the tolerance.
int32_t Walk(const Layer& layer, float x, float y, float tolerance) {
  for (int32_t i = 1; i <= layer.PadCount(); ++i)
    if (std::fabs(layer.PadX(i) - x) < tolerance && std::fabs(layer.PadY(i) - y) < tolerance) return i;
  return 0;
}

class PadCentreIndexTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    layer.psSetLayerCircuitBoard(&board);
    layer.SetSurface(qviSides::qvTop);
  }
  void Pad(float x, float y) {
    layer.AddPad(qviShapesTypes::qvSTCircle, x, y, 0.02f, 0.02f, 0, 0, 1, qviAccessType::qvATAccessible);
  }
  CircuitBoard board;
  Layer layer;
};

TEST_F(PadCentreIndexTest, FindsWhatTheWalkFinds) {
  // Stacked pads (the lowest index wins), pads just inside and just outside the tolerance, and
  // far coordinates where a float step is wider than the tolerance.
  Pad(1.0f, 1.0f);
  Pad(1.0f, 1.0f);
  Pad(1.00005f, 0.99995f);
  Pad(2.0f, 2.0f);
  Pad(2.0002f, 2.0f);
  Pad(30000.0f, -30000.0f);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-5.0f, 5.0f);
  for (int i = 0; i < 400; ++i) {
    const float x = std::round(place(random) * 100) / 100, y = std::round(place(random) * 100) / 100;
    Pad(x, y);
  }
  ASSERT_GT(layer.PadCount(), 400);
  const PadCentreIndex index(layer);
  struct Probe {
    float x, y;
  } probes[] = {{1.0f, 1.0f},     {1.00009f, 1.0f}, {1.0001f, 1.0f},       {2.0001f, 2.0f},
                {2.00011f, 2.0f}, {9.0f, 9.0f},     {30000.0f, -30000.0f}, {30000.002f, -30000.0f}};
  for (const auto& p : probes)
    EXPECT_EQ(index.Find(p.x, p.y, 0.0001f), Walk(layer, p.x, p.y, 0.0001f)) << p.x;
  EXPECT_EQ(index.Find(1.0f, 1.0f, 0.0001f), 1);
  for (int i = 1; i <= layer.PadCount(); i += 3) {
    const float x = layer.PadX(i), y = layer.PadY(i);
    EXPECT_EQ(index.Find(x, y, 0.0001f), Walk(layer, x, y, 0.0001f)) << i;
    EXPECT_EQ(index.Find(x + 0.005f, y, 0.01f), Walk(layer, x + 0.005f, y, 0.01f)) << i;
  }
}

TEST_F(PadCentreIndexTest, EmptyLayerFindsNothing) {
  const PadCentreIndex index(layer);
  EXPECT_EQ(index.Find(0, 0, 1.0f), 0);
}

}  // namespace
}  // namespace qsb
