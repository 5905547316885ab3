#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PadSearchTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    layer.psSetLayerCircuitBoard(&board);
    layer.SetSurface(qviSides::qvTop);
  }
  int32_t Code(qviShapesTypes shape, float w, float h) {
    return board.pfGetBoardShapeCode(shape, w, h, 0, 0);
  }
  // A named pad through the common adder.
  void Pad(float x, float y, int32_t code, const std::string& name, int32_t net = 0, int32_t access = 0) {
    layer.pfAddPad(x, y, code, net, 0, 0, access, "", name, 0, 0);
  }
  // The pads near the point as the walk lists them and as the compile's look-up by place does;
  // the first list is the walk's.
  std::vector<int32_t> WalkedAndByPlace(float x, float y, float reach, std::vector<int32_t>& byPlace) {
    ModelState& root = ModelRootState();
    std::vector<int32_t> walked;
    root.compiling = false;
    layer.FindClosestPads(x, y, reach, walked);
    root.compiling = true;
    layer.FindClosestPads(x, y, reach, byPlace);
    root.compiling = false;
    return walked;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= layer.PadsCount(); ++i) out.push_back(layer.PadName(i));
    return out;
  }
  CircuitBoard board;
  Layer layer;
};

TEST_F(PadSearchTest, PadsSortByXAndPadsOfOneXKeepTheirOrder) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.05f, 0.05f);
  Pad(2, 1, c, "c");
  Pad(1, 0, c, "b");
  Pad(2, 0, c, "a");
  Pad(1, 1, c, "d");
  // Pads of one X keep the order they came in.
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "d", "c", "a"}));
  EXPECT_TRUE(layer.pfPadSearchIndexValid());
  // Pads added later are sorted into place by the first search after them. Two pads at one spot
  // keep the order they came in.
  Pad(1.5f, 0, c, "e");
  Pad(1.5f, 0, c, "f");
  EXPECT_FALSE(layer.pfPadSearchIndexValid());
  EXPECT_EQ(layer.FindPad(1.5f, 0.0f), 3);
  EXPECT_EQ(layer.PadName(3), "e");
  std::vector<int32_t> near;
  ASSERT_EQ(layer.FindClosestPads(1.5f, 0.0f, 0.6f, near), 4);
  std::vector<std::string> walked;
  for (size_t k = 1; k < near.size(); ++k) walked.push_back(layer.PadName(near[k]));
  // Upwards first from the first pad not left of X, then downwards, one step each in turn.
  EXPECT_EQ(walked, (std::vector<std::string>{"e", "f", "b", "a"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "d", "e", "f", "c", "a"}));
  EXPECT_EQ(layer.PadName(layer.FindPad(1.5f, 0.0f)), "e");
}

// A pad number a search gives names the same pad until the layer changes: the search after an
// append sorts the table, and later look-ups that change nothing (a walk by number, the pads of a
// net, the merging of pads at one spot that finds none) renumber nothing. Pins bound between the
// appends (a compile) leave the numbers to the next search as well.
TEST_F(PadSearchTest, PadNumbersFromASearchHoldUntilTheNextChange) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.05f, 0.05f);
  Pad(1, 0, c, "A", 7);
  Pad(2, 0, c, "B", 7);
  ASSERT_EQ(layer.PadsCount(), 2);
  Pad(0, 0, c, "C", 7);
  EXPECT_EQ(layer.FindPad(0, 0), 1);
  EXPECT_EQ(layer.PadsCount(), 3);
  EXPECT_EQ(layer.PadName(1), "C");
  Pad(3, 0, c, "D", 7);
  PinTable pins(2);
  pins[1].X = 3;
  pins[1].Y = 0;
  std::string label;
  layer.psBindPinToPad(pins, 1, label);
  EXPECT_EQ(layer.PadName(pins[1].PadIndex), "D");
  Pad(0.5f, 0, c, "E", 7);
  std::vector<int32_t> onNet;
  ASSERT_EQ(layer.PadsOnNet(7, onNet), 5);
  onNet.resize(5);  // the list holds the indexes from its first slot
  std::vector<std::string> names;
  for (int32_t i : onNet) names.push_back(layer.PadName(i));
  EXPECT_EQ(names, (std::vector<std::string>{"C", "E", "A", "B", "D"}));
  layer.FixSameLocPads();
  EXPECT_EQ(layer.DeleteMultiplePadsSameLocation(), 0);
  ASSERT_EQ(layer.PadsCount(), 5);
  for (size_t k = 0; k < onNet.size(); ++k) EXPECT_EQ(layer.PadName(onNet[k]), names[k]) << k;
}

// Pads appended in batches of various sizes between searches, some at the X of pads already
// there and some deleted before a search: the pin binding, which walks the sorted part and the
// tail of pads appended since, binds to the pad a table sorted whole gives; the searches after it
// meet the pads in that table's order and find the same pad under a point.
TEST_F(PadSearchTest, AppendedPadsAreWalkedAsInATableSortedWhole) {
  Layer whole;
  whole.psSetLayerCircuitBoard(&board);
  whole.SetSurface(qviSides::qvTop);
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.06f, 0.06f);
  int32_t made = 0;
  auto add = [&](float x, float y) {
    const std::string name = std::to_string(made++);
    Pad(x, y, c, name);
    whole.pfAddPad(x, y, c, 0, 0, 0, 0, "", name, 0, 0);
  };
  for (int i = 0; i < 600; ++i)  // the sorted part
    add(static_cast<float>((i * 37) % 600) * 0.01f, static_cast<float>(i % 7) * 0.03f);
  layer.psSortPadTable();
  auto namesNear = [](Layer& l, float x, float y, float reach) {
    std::vector<int32_t> near;
    l.FindClosestPads(x, y, reach, near);
    std::vector<std::string> names;
    for (size_t k = 1; k < near.size(); ++k) names.push_back(l.PadName(near[k]));
    return names;
  };
  auto deleteNamed = [](Layer& l, const std::string& name) {
    for (int32_t i = 1; i <= l.PadsCount(); ++i)
      if (l.PadName(i) == name) {
        l.DeletePad(i);
        return;
      }
  };
  struct Batch {
    int count;
    float x0, step;  // the batch's pads from x0 on, `step` apart (negative: right to left)
    bool onGrid;     // at the X of sorted pads (ties broken by place in the table)
    int deleted;     // pads of this batch deleted again before the searches (from its second)
  } const batches[] = {{1, 2.5f, 0, false, 0},     {7, 4.0f, -0.13f, false, 0}, {1, 0.0f, 0, true, 0},
                       {40, 5.9f, -0.11f, true, 3}, {3, 1.005f, 0.2f, false, 1}, {150, 0.02f, 0.037f, false, 0},
                       {90, 3.0f, 0.01f, true, 0}};
  for (const Batch& b : batches) {
    const int first = made;
    for (int k = 0; k < b.count; ++k) {
      float x = b.x0 + b.step * static_cast<float>(k);
      if (b.onGrid) x = std::round(x * 100.0f) / 100.0f;
      add(x, 0.015f + static_cast<float>(k % 5) * 0.03f);
    }
    for (int k = 1; k <= b.deleted; ++k) {
      deleteNamed(layer, std::to_string(first + k));
      deleteNamed(whole, std::to_string(first + k));
    }
    SCOPED_TRACE("batch from " + std::to_string(first));
    whole.psSortPadTable();
    // The pin binding looks the pads up with the batch still in the tail: it binds each pin to
    // the pad a table sorted whole gives.
    for (float x : {0.0f, 0.3f, 1.0f, 1.005f, 2.5f, 3.05f, 4.0f, 5.9f})
      for (float y : {0.0f, 0.015f, 0.045f}) {
        PinTable pins(2), wholePins(2);
        pins[1].X = wholePins[1].X = x;
        pins[1].Y = wholePins[1].Y = y;
        std::string label;
        layer.psBindPinToPad(pins, 1, label);
        whole.psBindPinToPad(wholePins, 1, label);
        ASSERT_EQ(pins[1].PadIndex == 0, wholePins[1].PadIndex == 0) << "at " << x << ", " << y;
        if (pins[1].PadIndex != 0) {
          EXPECT_EQ(layer.PadName(pins[1].PadIndex), whole.PadName(wholePins[1].PadIndex))
              << "at " << x << ", " << y;
        }
      }
    for (float x : {0.0f, 0.3f, 1.0f, 2.5f, 3.05f, 4.0f, 5.9f})
      for (float y : {0.0f, 0.03f, 0.1f}) {
        ASSERT_EQ(namesNear(layer, x, y, 0.25f), namesNear(whole, x, y, 0.25f)) << "at " << x << ", " << y;
        const int32_t a = layer.FindPad(x, y), w = whole.FindPad(x, y);
        ASSERT_EQ(a == 0, w == 0) << "at " << x << ", " << y;
        if (a != 0) {
          EXPECT_EQ(layer.PadName(a), whole.PadName(w)) << "at " << x << ", " << y;
        }
      }
  }
  EXPECT_EQ(layer.PadsCount(), whole.PadsCount());
}

TEST_F(PadSearchTest, LargeTablesSortInXOrder) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.01f, 0.01f);
  // X values in a scrambled order and a run of equal X: every pad comes back, in ascending X.
  const int32_t n = 1126;
  for (int32_t i = 0; i < n; ++i) {
    const float x = i < 100 ? 3.0f : static_cast<float>((i * 389) % n) * 0.01f;
    Pad(x, i < 100 ? static_cast<float>(i) * 0.02f : 100.0f + static_cast<float>(i) * 0.001f, c,
        std::to_string(i));
  }
  ASSERT_EQ(layer.PadsCount(), n);
  std::vector<bool> seen(n, false);
  for (int32_t i = 1; i <= n; ++i) {
    if (i > 1) {
      EXPECT_LE(layer.PadX(i - 1), layer.PadX(i)) << i;
    }
    seen[static_cast<size_t>(std::stoi(layer.PadName(i)))] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), n);
  // The search finds a pad in the middle of the equal run.
  EXPECT_EQ(layer.PadName(layer.FindPad(3.0f, 1.0f)), "50");
}

TEST_F(PadSearchTest, FindPadWalksUpFirstAndFillsTheHitRecord) {
  const int32_t big = Code(qviShapesTypes::qvSTCircle, 0.4f, 0.4f);
  const int32_t rect = Code(qviShapesTypes::qvSTRectangle, 0.1f, 0.04f);
  Pad(1.0f, 0, big, "left", 7, 3);
  Pad(1.1f, 0, big, "right", 8);
  Pad(5.0f, 5.0f, rect, "rect", 9);
  layer.psSetPadLabel(3, "SM Pin: R1-1");
  // Both round pads hold the point: the walk takes the entry at the bisection position (the
  // first pad not left of X) before the one below it.
  EXPECT_EQ(layer.PadName(layer.FindPad(1.05f, 0.01f)), "right");
  EXPECT_EQ(layer.PadName(layer.FindPad(1.0f, 0.01f)), "left");  // X found exactly
  HitRecord& hit = LayersState().hit;
  EXPECT_EQ(hit.HitNet, 7);
  EXPECT_EQ(hit.Access, 3);
  LayersState().popUpFields.PadType = true;
  const int32_t r = layer.FindPad(5.04f, 5.015f);
  ASSERT_NE(r, 0);
  EXPECT_EQ(hit.Kind, 3);
  EXPECT_FLOAT_EQ(hit.HitX, 5.0f);
  EXPECT_FLOAT_EQ(hit.HalfWidth, 0.05f);
  EXPECT_FLOAT_EQ(hit.HalfHeight, 0.02f);
  EXPECT_EQ(hit.HitAperture, rect);
  EXPECT_EQ(hit.HitShape, static_cast<int32_t>(qviShapesTypes::qvSTRectangle));
  EXPECT_EQ(hit.Label, "SM Pin: R1-1");
  EXPECT_EQ(hit.Name, "rect");
  // A miss clears the position fields and keeps the shape fields.
  EXPECT_EQ(layer.FindPad(5.0f, 5.03f), 0);
  EXPECT_EQ(hit.HitX, 0.0f);
  EXPECT_EQ(hit.HitNet, 0);
  EXPECT_EQ(hit.Name, "");
  EXPECT_EQ(hit.HitShape, static_cast<int32_t>(qviShapesTypes::qvSTRectangle));
}

TEST_F(PadSearchTest, EveryPadWithinReachIsExamined) {
  // A single pad, and a long row within the search reach: no pad is left out of the walk.
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  Pad(1.0f, 1.0f, c, "only");
  EXPECT_EQ(layer.FindPad(1.005f, 1.0f), 1);
  layer.Clear();
  layer.psSetLayerCircuitBoard(&board);
  layer.SetSurface(qviSides::qvTop);
  for (int32_t i = 0; i < 40; ++i)
    Pad(static_cast<float>(i) * 0.01f, static_cast<float>(i), c, std::to_string(i));
  EXPECT_EQ(layer.PadName(layer.FindPad(0.39f, 39.0f)), "39");
  EXPECT_EQ(layer.PadName(layer.FindPad(0.0f, 0.005f)), "0");
}

// A compile's look-ups of a table of more shapes than the pads by place take (20 here) find
// what the walk finds, also after pads are added between them.
TEST_F(PadSearchTest, LookUpsOfManyShapesInACompileFindTheWalksPads) {
  std::vector<int32_t> codes;
  for (int i = 0; i < 20; ++i) {
    const float size = 0.02f + 0.002f * static_cast<float>(i);
    codes.push_back(Code(qviShapesTypes::qvSTCircle, size, size));
  }
  auto column = [](int i) { return 0.05f * static_cast<float>(i % 15); };
  auto row = [](int i) { return 0.03f * static_cast<float>(i / 15); };
  auto add = [&](int i) { Pad(column(i), row(i), codes[static_cast<size_t>(i % 20)], std::to_string(i)); };
  for (int i = 0; i < 60; ++i) add(i);
  ModelState& root = ModelRootState();
  auto found = [&](bool compiling) {
    root.compiling = compiling;
    ++root.compileSerial;
    std::vector<std::string> names;
    for (int i = 0; i < 75; ++i) {
      if (i == 30 && compiling) add(60);  // a pad added between the look-ups of one compile
      names.push_back(layer.PadName(layer.FindPad(column(i) + 0.004f, row(i) - 0.003f)));
    }
    root.compiling = false;
    return names;
  };
  const std::vector<std::string> inCompile = found(true);
  const std::vector<std::string> walked = found(false);
  EXPECT_EQ(inCompile, walked);
  EXPECT_NE(std::count(walked.begin(), walked.end(), ""), static_cast<std::ptrdiff_t>(walked.size()));
}

TEST_F(PadSearchTest, ClosestLargestEdgeAndArea) {
  const int32_t small = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  const int32_t rect = Code(qviShapesTypes::qvSTRectangle, 0.1f, 0.04f);
  Pad(1.0f, 1.0f, small, "small");
  Pad(1.002f, 1.0f, rect, "rect");
  Pad(3.0f, 1.0f, small, "far");
  std::vector<int32_t> found{7, 7};
  EXPECT_EQ(layer.FindClosestPads(1.0f, 1.0f, 0.01f, found), 2);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], 0);
  EXPECT_EQ(layer.PadName(layer.FindLargestPad(1.0f, 1.0f, 0.01f)), "rect");
  EXPECT_EQ(layer.FindClosestPads(2.0f, 1.0f, 0.01f, found), 0);
  EXPECT_EQ(found, std::vector<int32_t>{0});
  // Inside the rectangle its separation is -1, which beats the circle's.
  EXPECT_EQ(layer.PadName(layer.FindClosestPad(1.04f, 1.0f, 0.5f)), "rect");
  const int32_t r = layer.FindLargestPad(1.0f, 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(layer.PadEdgeSep(r, 1.0f, 1.0f), -1.0f);
  EXPECT_NEAR(layer.PadEdgeSep(r, 1.102f, 1.0f), 0.05f, 1e-5f);
  EXPECT_NEAR(layer.PadArea(r), 0.004f, 1e-6f);
  EXPECT_EQ(layer.FindClosestPad(2.0f, 1.0f, 0.5f), 0);
  EXPECT_EQ(layer.PadEdgeSep(99, 0, 0), 0.0f);
  EXPECT_EQ(layer.PadArea(-1), 0.0f);
}

// A point on a rectangle pad's edge or corner touches it (0); only a point strictly inside is -1.
TEST_F(PadSearchTest, EdgeSeparationOfARectanglePadCountsItsEdgeAsOutside) {
  Pad(1.0f, 1.0f, Code(qviShapesTypes::qvSTRectangle, 0.5f, 0.25f), "rect");
  const int32_t r = layer.FindLargestPad(1.0f, 1.0f, 0.01f);
  ASSERT_GT(r, 0);
  struct Case {
    const char* what;
    float x, y, sep;
  } cases[] = {
      {"inside", 1.1f, 1.05f, -1.0f},        {"on the right edge", 1.25f, 1.0f, 0.0f},
      {"on the bottom edge", 1.0f, 0.875f, 0.0f}, {"on a corner", 0.75f, 1.125f, 0.0f},
      {"right of it", 1.5f, 1.0f, 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(layer.PadEdgeSep(r, c.x, c.y), c.sep, 1e-6f) << c.what;
}

TEST_F(PadSearchTest, NetQueries) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  Pad(3, 0, c, "a", 5);
  Pad(1, 0, c, "b", 5);
  Pad(2, 0, c, "c", 6);
  std::vector<int32_t> on;
  EXPECT_EQ(layer.PadsOnNet(5, on), 2);
  EXPECT_EQ(on, (std::vector<int32_t>{1, 3}));  // in pad order, ascending X
  EXPECT_EQ(layer.PadsOnNet(9, on), 0);
  EXPECT_EQ(on, std::vector<int32_t>{0});
  EXPECT_TRUE(layer.NetOnLayer(6));
  EXPECT_TRUE(layer.NetOnLayer(0));  // the reset record has no net
  EXPECT_FALSE(layer.NetOnLayer(7));
  board.Nets()->Add("GND", 5);
  float x = 0, y = 0;
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) xs.push_back(layer.LocateNet("GND", x, y) ? x : -1.0f);
  EXPECT_EQ(xs, (std::vector<float>{3, 1, -1, 3}));  // line order, then once False, then again
  EXPECT_FALSE(layer.LocateNet("VCC", x, y));
}

TEST_F(PadSearchTest, PadsAtOneSpot) {
  const int32_t via = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  const int32_t square = Code(qviShapesTypes::qvSTSquare, 0.06f, 0.06f);
  Pad(1, 1, via, "via", 0, static_cast<int32_t>(qviAccessType::qvATPreferred));
  Pad(1, 1, square, "pad");
  layer.psSetPadLabel(2, "Pad");
  Layer other;
  other.psSetLayerCircuitBoard(&board);
  other.SetSurface(qviSides::qvTop);
  other.pfAddPad(1, 1, via, 4, 0, 0, 0, "", "via", 0, 0);
  other.pfAddPad(1, 1, square, 0, 0, 0, 0, "", "pad", 0, 0);
  Layer dup;
  dup.psSetLayerCircuitBoard(&board);
  dup.pfAddPad(2, 2, via, 0, 0, 0, 0, "", "small", 0, 0);
  dup.pfAddPad(2, 2, square, 0, 0, 0, 0, "", "big", 0, 0);

  layer.FixSameLocPads();
  ASSERT_EQ(layer.PadsCount(), 1);
  EXPECT_EQ(layer.PadName(1), "pad");
  EXPECT_EQ(layer.pfGetPadLabel(1), "");
  EXPECT_EQ(layer.PadAccess(1), qviAccessType::qvATPreferred);
  other.FixSameLocPads();  // only the via has a net: it stays
  ASSERT_EQ(other.PadsCount(), 1);
  EXPECT_EQ(other.PadName(1), "via");
  EXPECT_EQ(dup.DeleteMultiplePadsSameLocation(), 2);  // counted once per group member
  ASSERT_EQ(dup.PadsCount(), 1);
  EXPECT_EQ(dup.PadName(1), "big");
}

// Pads a thousandth of an inch apart or less are one spot, measured as a distance: a pad just
// inside it in X, in Y or across goes, one just outside it stays, also among many pads standing
// alone (the case the clean-up of a mask layer mostly meets).
TEST_F(PadSearchTest, PadsAtOneSpotAreThoseWithinAThousandth) {
  const int32_t small = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  const int32_t big = Code(qviShapesTypes::qvSTSquare, 0.06f, 0.06f);
  struct Case {
    float dx, dy;
    bool merged;
  };
  const Case cases[] = {{0.0f, 0.0f, true},         {0.0009f, 0.0f, true},      {0.0f, -0.0009f, true},
                        {0.0007f, 0.0007f, true},   {0.0011f, 0.0f, false},     {0.0f, 0.0011f, false},
                        {0.00075f, 0.00075f, false}, {-0.0015f, 0.0005f, false}};
  for (const Case& c : cases) {
    Layer mask;
    mask.psSetLayerCircuitBoard(&board);
    for (int i = 0; i < 50; ++i) mask.pfAddPad(0.1f * i, 5.0f, small, 0, 0, 0, 0, "", "alone", 0, 0);
    mask.pfAddPad(2.0f, 2.0f, small, 0, 0, 0, 0, "", "small", 0, 0);
    mask.pfAddPad(2.0f + c.dx, 2.0f + c.dy, big, 0, 0, 0, 0, "", "big", 0, 0);
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    EXPECT_EQ(mask.DeleteMultiplePadsSameLocation(), c.merged ? 2 : 0);
    ASSERT_EQ(mask.PadsCount(), c.merged ? 51 : 52);
    std::vector<std::string> left;
    for (int32_t i = 1; i <= mask.PadsCount(); ++i)
      if (mask.PadName(i) != "alone") left.push_back(mask.PadName(i));
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected =
        c.merged ? std::vector<std::string>{"big"} : std::vector<std::string>{"big", "small"};
    EXPECT_EQ(left, expected);
  }
}

TEST_F(PadSearchTest, CutAndUndoKeepPadDetails) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  layer.pfAddPad(1, 1, c, 3, 0, 0, 2, "TP", "TP1", 1, 44);
  layer.pfAddPad(2, 1, c, 3, 0, 0, 0, "Via", "Via1", 2, 45);
  layer.SetPadStatus(1, 12);
  layer.SetPadStatus(2, 13);
  ASSERT_EQ(layer.PadsCount(), 2);
  layer.psEditCutSelected({layer.Pads()[2].LineIndex});
  ASSERT_EQ(layer.PadsCount(), 1);
  // The pad that stays keeps its kind, pad stack and status through the rebuild.
  EXPECT_EQ(layer.Pads()[1].QVPadType, 1);
  EXPECT_EQ(layer.pfGetPadStackLibraryID(1), 44);
  EXPECT_EQ(layer.PadStatus(1), 12);
  layer.psEditUndoCuts();
  ASSERT_EQ(layer.PadsCount(), 2);
  // The pad that comes back has its name, label and the rest again.
  EXPECT_EQ(layer.PadName(2), "Via1");
  EXPECT_EQ(layer.pfGetPadLabel(2), "Via");
  EXPECT_EQ(layer.Pads()[2].QVPadType, 2);
  EXPECT_EQ(layer.pfGetPadStackLibraryID(2), 45);
  EXPECT_EQ(layer.PadStatus(2), 13);
}

TEST_F(PadSearchTest, LabelNumbersAndPinBinding) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.05f, 0.05f);
  Pad(1, 1, c, "Via12", 0);
  Pad(2, 1, c, "pad7", 0);
  Pad(3, 1, c, "BD3", 0);
  Pad(4, 1, c, "ViaX", 0);
  int32_t padN = 0, bd = 0, via = 0;
  layer.psGetPadLabelNumbers(padN, bd, via);
  EXPECT_EQ(padN, 7);
  EXPECT_EQ(bd, 3);
  EXPECT_EQ(via, 12);
  // A pin binds to the pad under it, takes its offset and code, and gives its net to the
  // trace that leaves the pad and to the pad at the trace's end.
  layer.psAddLine(2, 1, 3, 1, 0.01f, 0);
  PinTable pins(2);
  pins[1].X = 2.01f;
  pins[1].Y = 1;
  pins[1].NetID = 9;
  std::string label;
  layer.psBindPinToPad(pins, 1, label);
  const int32_t p = layer.FindPad(2, 1);
  EXPECT_EQ(layer.Pads()[static_cast<size_t>(p)].PinIndex, 1);
  EXPECT_NEAR(pins[1].PadOffsetX, -0.01f, 1e-6f);
  EXPECT_EQ(pins[1].ShapeCode, c);
  EXPECT_EQ(layer.PadNetID(p), 9);
  EXPECT_EQ(layer.TraceLength(9), 1.0f);
  EXPECT_EQ(layer.PadNetID(layer.FindPad(3, 1)), 9);
}

// A via at the end of the trace a pin's net runs along passes the net to the pad under it on the
// other side's first trace layer, in stack order, also when a reader registered a later one as
// the side's trace layer.
TEST_F(PadSearchTest, AViaPassesTheBoundPinsNetToTheOtherSidesFirstTraceLayer) {
  auto stack = board.Layers();
  auto top = stack->Add("top", qviLayerTypes::qvLTTrace, "Top");
  std::string firstKey = "B1", secondKey = "B2";
  auto first = stack->Add("bottom 1", qviLayerTypes::qvLTTrace, "Bottom", &firstKey);
  auto second = stack->Add("bottom 2", qviLayerTypes::qvLTTrace, "Bottom", &secondKey);
  stack->psRegisterLayerRefs("", qviLayerTypes::qvLTTrace, qviSides::qvBottom, secondKey, false);
  ASSERT_NE(first, second);
  ASSERT_EQ(stack->pfGetLayerBySide(qviSides::qvBottom, qviLayerTypes::qvLTTrace), first);
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.05f, 0.05f);
  top->pfAddPad(1, 1, c, 0, 0, 0, 0, "", "pad", 0, 0);
  top->pfAddPad(3, 1, c, 0, 0, 0, 0, "", "via", static_cast<int32_t>(qviPadType::qvPTVia), 0);
  top->psAddLine(1, 1, 3, 1, 0.01f, 0);
  for (const auto& bottom : {first, second}) bottom->pfAddPad(3, 1, c, 0, 0, 0, 0, "", "via", 0, 0);
  PinTable pins(2);
  pins[1].X = 1;
  pins[1].Y = 1;
  pins[1].NetID = 9;
  std::string label;
  top->psBindPinToPad(pins, 1, label);
  EXPECT_EQ(top->PadNetID(top->FindPad(3, 1)), 9);
  EXPECT_EQ(first->PadNetID(first->FindPad(3, 1)), 9);
  EXPECT_EQ(second->PadNetID(second->FindPad(3, 1)), 0);
}

// While a compile runs, the pin look-ups find the pads near a point through cells of pads by
// place: the same lists as the walk of the table, also after pads are appended, hidden,
// deleted, inserted, moved with the layer and the table rebuilt once the cells were filled.
TEST_F(PadSearchTest, CompileLookUpsByPlaceGiveTheWalksLists) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.05f, 0.05f);
  for (int i = 0; i < 400; ++i)
    Pad(static_cast<float>(i % 20) * 0.1f, static_cast<float>(i / 20) * 0.1f, c, "p");
  Pad(0.5f, 0.5f, c, "stacked");  // on a pad of the grid
  Pad(0.705f, 0.3f, c, "near");   // 0.005 from one
  // Larger pads over some of the grid's, to the right and to the left: points hit two pads, on
  // one side of them or on both.
  const int32_t wide = Code(qviShapesTypes::qvSTCircle, 0.08f, 0.08f);
  for (int i = 0; i < 40; ++i)
    Pad(static_cast<float>(i % 10) * 0.2f + (i % 2 ? 0.03f : -0.03f), static_cast<float>(i / 10) * 0.3f, wide, "w");
  ModelState& root = ModelRootState();
  ++root.compileSerial;
  int32_t multiple = 0, hits = 0;
  auto compare = [&](const char* step) {
    SCOPED_TRACE(step);
    const float offsets[][2] = {{0, 0}, {0.004f, -0.003f}, {0.0099f, 0}, {0.02f, 0.01f}, {-0.05f, 0.05f}};
    const int32_t count = layer.PadsCount();
    for (int32_t i = 1; i <= count; i += 3)
      for (const auto& o : offsets) {
        const float x = layer.PadX(i) + o[0], y = layer.PadY(i) + o[1];
        std::vector<int32_t> byPlace;
        const std::vector<int32_t> walked = WalkedAndByPlace(x, y, 0.01f, byPlace);
        ASSERT_EQ(walked, byPlace) << "at " << x << ", " << y;
        if (walked.size() > 2) ++multiple;
        // The pad under the point, and the hit it reports.
        const int32_t walkedPad = layer.FindPad(x, y);
        const HitRecord walkedHit = LayersState().hit;
        root.compiling = true;
        const int32_t placedPad = layer.FindPad(x, y);
        const HitRecord placedHit = LayersState().hit;
        root.compiling = false;
        ASSERT_EQ(walkedPad, placedPad) << "at " << x << ", " << y;
        EXPECT_EQ(walkedHit.HalfWidth, placedHit.HalfWidth);
        EXPECT_EQ(walkedHit.HitAperture, placedHit.HitAperture);
        if (walkedPad != 0) ++hits;
      }
  };
  compare("filled");
  for (int i = 0; i < 60; ++i)
    Pad(2.5f + static_cast<float>(i % 6) * 0.1f, static_cast<float>(i / 6) * 0.1f, c, "q");
  for (int i = 0; i < 10; ++i)  // appended over pads of the sorted part
    Pad(static_cast<float>(i) * 0.2f + 0.1f + (i % 2 ? 0.03f : -0.03f), 0.6f, wide, "v");
  compare("appended");
  layer.psHidePad(7);
  compare("hidden");
  layer.DeletePad(3);
  compare("deleted");
  layer.AddPad1(qviShapesTypes::qvSTCircle, 0.803f, 0.2f, 0.05f, 0.05f, 0, 0, 0, qviAccessType::qvATNoAccess,
                "");
  compare("inserted");
  layer.Move(0.013f, -0.021f);
  compare("moved");
  layer.psRebuildPadTable();  // in line order: the search index is built again
  layer.psBuildPadTraceIndex();
  compare("rebuilt");
  EXPECT_GT(multiple, 0);  // the stacked and near pads were met
  EXPECT_GT(hits, 500);
}

// A table of thousands of pads, several to a cell in places, filed at once and filed again when
// the layer moves and when pads are appended: the look-ups by place still give the walk's lists
// and pads everywhere on it.
TEST_F(PadSearchTest, CompileLookUpsByPlaceOnALargeTableGiveTheWalksLists) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  for (int i = 0; i < 6000; ++i)
    Pad(static_cast<float>(i % 100) * 0.035f, static_cast<float>(i / 100) * 0.06f, c, "p");
  for (int i = 0; i < 200; ++i)  // a second pad 0.004 beside some: two to a cell
    Pad(static_cast<float>(i * 7 % 100) * 0.035f + 0.004f, static_cast<float>(i * 13 % 60) * 0.06f, c, "s");
  ModelState& root = ModelRootState();
  ++root.compileSerial;
  int32_t multiple = 0, hits = 0;
  auto compare = [&](const char* step) {
    SCOPED_TRACE(step);
    for (int32_t i = 1; i <= layer.PadsCount(); i += 17)
      for (float dx : {0.0f, 0.003f, -0.012f}) {
        const float x = layer.PadX(i) + dx, y = layer.PadY(i);
        std::vector<int32_t> byPlace;
        const std::vector<int32_t> walked = WalkedAndByPlace(x, y, 0.01f, byPlace);
        ASSERT_EQ(walked, byPlace) << "at " << x << ", " << y;
        if (walked.size() > 2) ++multiple;
        const int32_t walkedPad = layer.FindPad(x, y);
        root.compiling = true;
        const int32_t placedPad = layer.FindPad(x, y);
        root.compiling = false;
        ASSERT_EQ(walkedPad, placedPad) << "at " << x << ", " << y;
        if (walkedPad != 0) ++hits;
      }
  };
  compare("filled");
  layer.Move(0.5f, -0.25f);
  compare("moved");
  for (int i = 0; i < 3000; ++i)
    Pad(4.0f + static_cast<float>(i % 50) * 0.035f, static_cast<float>(i / 50) * 0.06f, c, "q");
  compare("appended");
  EXPECT_GT(multiple, 10);
  EXPECT_GT(hits, 800);
}

// A batch of look-ups outside a compile answers from the cells too: the walk's pad and hit at
// every point, and a batch begun after the layer moved files the moved places (not the cells of
// the batch before).
TEST_F(PadSearchTest, LookUpBatchGivesTheWalksPads) {
  const int32_t c = Code(qviShapesTypes::qvSTCircle, 0.05f, 0.05f);
  const int32_t wide = Code(qviShapesTypes::qvSTRectangle, 0.08f, 0.03f);
  for (int i = 0; i < 300; ++i)
    Pad(static_cast<float>(i % 15) * 0.1f, static_cast<float>(i / 15) * 0.1f, c, "p");
  for (int i = 0; i < 30; ++i)  // over pads of the grid, both sides of them
    Pad(static_cast<float>(i % 6) * 0.2f + (i % 2 ? 0.03f : -0.03f), static_cast<float>(i / 6) * 0.3f, wide, "w");
  int32_t hits = 0;
  auto compare = [&](const char* step) {
    SCOPED_TRACE(step);
    const float offsets[][2] = {{0, 0}, {0.004f, -0.003f}, {0.02f, 0.01f}, {-0.05f, 0.05f}, {0.031f, 0}};
    std::vector<std::pair<float, float>> points;
    for (int32_t i = 1; i <= layer.PadsCount(); i += 2)
      for (const auto& o : offsets) points.emplace_back(layer.PadX(i) + o[0], layer.PadY(i) + o[1]);
    std::vector<int32_t> walked;
    std::vector<float> halfWidths;
    for (const auto& [x, y] : points) {
      walked.push_back(layer.FindPad(x, y));
      halfWidths.push_back(LayersState().hit.HalfWidth);
    }
    Layer::PadLookUpBatch batch(layer);
    for (size_t k = 0; k < points.size(); ++k) {
      const auto [x, y] = points[k];
      ASSERT_EQ(layer.FindPad(x, y), walked[k]) << "at " << x << ", " << y;
      EXPECT_EQ(LayersState().hit.HalfWidth, halfWidths[k]);
      if (walked[k] != 0) ++hits;
    }
  };
  compare("first batch");
  layer.Move(0.013f, -0.021f);
  compare("after a move");
  layer.DeletePad(4);
  compare("after a delete");
  EXPECT_GT(hits, 1000);
}

// A board of small pads with middling pads among them and a few large ones over them, one long
// rectangle turned a quarter: the look-ups by place, in a batch and in a compile, give the
// walk's pad and hit at every point (a large pad holds points far from its place, a point on a
// small pad under a large one is held by both), also after a move, a delete, pads appended and
// shapes grown after the compile filed their pads; and in a batch whose cells answer first.
TEST_F(PadSearchTest, LookUpsByPlaceOverSmallAndLargeShapesGiveTheWalksPads) {
  const int32_t small = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  const int32_t middling = Code(qviShapesTypes::qvSTRectangle, 0.06f, 0.03f);
  const int32_t large = Code(qviShapesTypes::qvSTCircle, 0.24f, 0.24f);
  const int32_t tall = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.5f, 0.05f, 0, 1.5707964f);
  for (int i = 0; i < 800; ++i)
    Pad(static_cast<float>(i % 40) * 0.05f, static_cast<float>(i / 40) * 0.05f, i % 5 == 2 ? middling : small,
        "p");
  for (int i = 0; i < 6; ++i)
    Pad(0.3f + static_cast<float>(i) * 0.27f, 0.47f + (i % 2 ? 0.2f : -0.2f), large, "L");
  Pad(1.01f, 0.5f, tall, "T");
  ModelState& root = ModelRootState();
  ++root.compileSerial;
  int32_t hits = 0, farHits = 0;
  auto compare = [&](const char* step) {
    SCOPED_TRACE(step);
    const float offsets[][2] = {{0, 0},          {0.006f, -0.004f}, {0.03f, 0.012f},
                                {-0.11f, 0.07f}, {0.2f, -0.05f},    {0, 0.37f}};
    std::vector<std::pair<float, float>> points;
    for (int32_t i = 1; i <= layer.PadsCount(); i += 3)
      for (const auto& o : offsets) points.emplace_back(layer.PadX(i) + o[0], layer.PadY(i) + o[1]);
    std::vector<int32_t> walked;
    std::vector<HitRecord> walkedHits;
    for (const auto& [x, y] : points) {
      walked.push_back(layer.FindPad(x, y));
      walkedHits.push_back(LayersState().hit);
    }
    auto expectWalks = [&](const char* how) {
      SCOPED_TRACE(how);
      for (size_t k = 0; k < points.size(); ++k) {
        const auto [x, y] = points[k];
        ASSERT_EQ(layer.FindPad(x, y), walked[k]) << "at " << x << ", " << y;
        const HitRecord& hit = LayersState().hit;
        EXPECT_EQ(hit.HalfWidth, walkedHits[k].HalfWidth);
        EXPECT_EQ(hit.HalfHeight, walkedHits[k].HalfHeight);
        EXPECT_EQ(hit.HitAperture, walkedHits[k].HitAperture);
      }
    };
    {
      Layer::PadLookUpBatch batch(layer);
      expectWalks("batch");
      expectWalks("batch, its cells answering first");
    }
    root.compiling = true;
    expectWalks("compile");
    root.compiling = false;
    for (size_t k = 0; k < points.size(); ++k) {
      if (walked[k] == 0) continue;
      ++hits;
      if (std::hypot(layer.PadX(walked[k]) - points[k].first, layer.PadY(walked[k]) - points[k].second) >
          0.1f)
        ++farHits;
    }
  };
  compare("filled");
  layer.Move(0.013f, -0.021f);
  compare("after a move");
  layer.DeletePad(4);
  layer.DeletePad(layer.PadsCount() - 2);
  compare("after a delete");
  for (int i = 0; i < 40; ++i)
    Pad(2.2f + static_cast<float>(i % 8) * 0.05f, static_cast<float>(i / 8) * 0.05f, small, "q");
  Pad(2.3f, 0.1f, large, "M");
  compare("appended");
  // The compile's cells were filed with the sizes before: they are read further around.
  board.psSetPrimitive1Width(middling, 0.11f);
  board.psSetPrimitive1Width(small, 0.035f);
  compare("shapes grown");
  EXPECT_GT(hits, 2000);
  EXPECT_GT(farHits, 50);
}

// Columns of pads at one X each, a point between columns: the walk meets the pads of its own X,
// then of the next column upwards, interleaved with those of the column below, so the order of
// a list depends on how many pads each column holds before the hit. The look-ups by place give
// the walk's lists through pads appended to the columns, a pad hidden in place (the walk steps
// over it without counting it) and a pad deleted.
TEST_F(PadSearchTest, CompileLookUpsByPlaceKeepTheWalksOrderAcrossColumns) {
  const int32_t c = Code(qviShapesTypes::qvSTRectangle, 0.03f, 0.04f);
  const float columns[] = {0.0f, 0.01f, 0.02f, 0.03f};
  for (int row = 0; row < 30; ++row)
    for (float x : columns) Pad(x, static_cast<float>(row) * 0.1f, c, "p");
  ModelState& root = ModelRootState();
  ++root.compileSerial;
  int32_t bothSides = 0;
  auto compare = [&](const char* step) {
    SCOPED_TRACE(step);
    const int32_t count = layer.PadsCount();
    for (int32_t i = 1; i <= count; ++i)
      for (float dx : {0.0f, 0.004f, -0.005f}) {
        const float x = layer.PadX(i) + dx, y = layer.PadY(i);
        std::vector<int32_t> byPlace;
        const std::vector<int32_t> walked = WalkedAndByPlace(x, y, 0.0101f, byPlace);
        ASSERT_EQ(walked, byPlace) << "at " << x << ", " << y;
        bool left = false, right = false;
        for (size_t k = 1; k < walked.size(); ++k) (layer.PadX(walked[k]) >= x ? right : left) = true;
        if (left && right) ++bothSides;
      }
  };
  compare("filled");
  for (int row = 0; row < 12; ++row)  // appended: the tail joins the columns
    for (float x : {0.01f, 0.02f}) Pad(x, static_cast<float>(row) * 0.1f + 0.05f, c, "t");
  compare("appended");
  root.compiling = true;
  std::vector<int32_t> warm;
  layer.FindClosestPads(0.015f, 0.5f, 0.0101f, warm);  // the table is read as it stands now
  root.compiling = false;
  layer.psHidePad(40);
  compare("hidden");
  layer.DeletePad(12);
  compare("deleted");
  EXPECT_GT(bothSides, 100);
}

// The labels and kinds a compile writes into the pad entries while it looks pads up (the pad
// classification) move no pad and change no shape: the look-ups by place of that compile keep
// giving the walk's pads through them. A move and a grown shape within the same compile are
// still followed: the pad is found at its new place and not at its old one, and within the
// grown reach.
TEST_F(PadSearchTest, CompileLookUpsByPlaceFollowPlacesAndShapesNotLabels) {
  const int32_t small = Code(qviShapesTypes::qvSTCircle, 0.02f, 0.02f);
  const int32_t wide = Code(qviShapesTypes::qvSTRectangle, 0.06f, 0.03f);
  for (int i = 0; i < 200; ++i)
    Pad(static_cast<float>(i % 20) * 0.05f, static_cast<float>(i / 20) * 0.05f, i % 4 == 1 ? wide : small,
        "p" + std::to_string(i));
  ModelState& root = ModelRootState();
  ++root.compileSerial;
  // Every look-up of a step, by place and by the walk, at the pads and beside them.
  auto compare = [&](const char* step) {
    SCOPED_TRACE(step);
    for (int32_t i = 1; i <= layer.PadsCount(); ++i)
      for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {0.012f, -0.007f}, {-0.03f, 0.02f}}) {
        const float x = layer.PadX(i) + dx, y = layer.PadY(i) + dy;
        std::vector<int32_t> byPlace;
        ASSERT_EQ(WalkedAndByPlace(x, y, 0.026f, byPlace), byPlace) << "at " << x << ", " << y;
        root.compiling = false;
        const int32_t walked = layer.FindPad(x, y);
        root.compiling = true;
        ASSERT_EQ(layer.FindPad(x, y), walked) << "at " << x << ", " << y;
        root.compiling = false;
      }
  };
  compare("filed");
  const int32_t count = layer.PadsCount();
  for (int32_t i = 1; i <= count; ++i) {
    switch (i % 4) {
      case 0: layer.PadType(i); break;
      case 1: layer.psSetPadLabel(i, "TH Pin: U1-" + std::to_string(i)); break;
      case 2: layer.SetQVPadType(i, qviPadType::qvPTSMPin); break;
      default: layer.ClearPadType(i); break;
    }
  }
  ASSERT_EQ(layer.PadsCount(), count);
  compare("labels and kinds written");

  // A pad moved within the compile: found at its new place only.
  const int32_t moved = 7;
  const float oldX = layer.PadX(moved), oldY = layer.PadY(moved);
  layer.Move(0.5f, 0.25f);
  std::vector<int32_t> atOld, atNew;
  root.compiling = true;
  layer.FindClosestPads(oldX, oldY, 0.001f, atOld);
  layer.FindClosestPads(oldX + 0.5f, oldY + 0.25f, 0.001f, atNew);
  root.compiling = false;
  EXPECT_EQ(std::count(atOld.begin() + 1, atOld.end(), moved), 0) << "not at its old place";
  ASSERT_EQ(atNew.size(), 2u) << "at its new place";
  EXPECT_EQ(layer.PadName(atNew[1]), layer.PadName(moved));
  compare("moved");

  // A shape grown within the compile: a point beyond the old size but within the new one.
  const int32_t pad = 1;
  const float px = layer.PadX(pad) + 0.014f, py = layer.PadY(pad);
  root.compiling = true;
  const int32_t before = layer.FindPad(px, py);
  root.compiling = false;
  board.psSetPrimitive1Width(small, 0.034f);
  root.compiling = true;
  const int32_t after = layer.FindPad(px, py);
  root.compiling = false;
  EXPECT_NE(before, pad);
  EXPECT_EQ(after, pad) << "the grown shape holds the point";
  compare("shape grown");
}

}  // namespace
}  // namespace qsb
