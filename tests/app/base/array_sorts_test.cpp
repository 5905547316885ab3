// Sorts, scan orders and visiting orders: the given orders, and every entry placed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/base/array_sorts.h"
#include "platform/ui/combo_box.h"
#include "tests/common/shared_data.h"

namespace qx {
namespace {

bool IsPermutation(const std::vector<int32_t>& order, size_t n) {
  if (order.size() != n) return false;
  std::vector<char> seen(n, 0);
  for (int32_t i : order) {
    if (i < 0 || static_cast<size_t>(i) >= n || seen[static_cast<size_t>(i)]) return false;
    seen[static_cast<size_t>(i)] = 1;
  }
  return true;
}

// The visiting orders mark the X array they are given: these run them on a working copy.
std::vector<int32_t> NearestOrder(std::vector<float> x, const std::vector<float>& y) {
  std::vector<int32_t> order;
  gsOrderNearestNeighbour(x, y, order);
  return order;
}
std::vector<int32_t> BandedOrder(std::vector<float> x, const std::vector<float>& y, float minX, float maxX) {
  std::vector<int32_t> order;
  gsOrderBandedNearestNeighbour(x, y, order, minX, maxX);
  return order;
}

TEST(ArraySorts, NumericSortsGiveValuesAndOrigins) {
  std::vector<float> v{3, 1, 2, 1};
  std::vector<int32_t> order;
  gsSortSingleArray(v, order);
  EXPECT_EQ(v, (std::vector<float>{1, 1, 2, 3}));
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 2, 0}));
  v = {3, 1, 2};
  gsSortSingleArrayDesc(v, order);
  EXPECT_EQ(v, (std::vector<float>{3, 2, 1}));
  EXPECT_EQ(order, (std::vector<int32_t>{0, 2, 1}));
  std::vector<int32_t> longs;
  gsSortLongArray(longs, order);
  EXPECT_EQ(longs, std::vector<int32_t>{0});
  EXPECT_EQ(order, std::vector<int32_t>{0});
  EXPECT_FALSE(gfIsArrayDimensioned({}));
  longs = {5, -2, 5, 0};
  gsSortLongArray(longs, order);
  EXPECT_EQ(longs, (std::vector<int32_t>{-2, 0, 5, 5}));
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 0, 2}));
  v = {2, 1, 2, 3};
  gsSortUniqueSingles(v, true);
  EXPECT_EQ(v, (std::vector<float>{1, 2, 3}));
  v = {2, 1, 2, 3};
  gsSortUniqueSingles(v, false);
  EXPECT_EQ(v, (std::vector<float>{3, 2, 1}));
}

TEST(ArraySorts, ValuesAtAndBeyondTheOldMarkersArePlacedOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> v{1000000, -1000000, 5, 2e9f, -3e9f, nan, 0};
  std::vector<int32_t> order;
  gsSortSingleArray(v, order);
  EXPECT_EQ(order, (std::vector<int32_t>{4, 1, 6, 2, 0, 3, 5}));
  v = {1000000, -1000000, 5, 1000000};
  gsSortSingleArrayDesc(v, order);
  EXPECT_EQ(order, (std::vector<int32_t>{0, 3, 2, 1}));
  std::vector<int32_t> longs{-1000000, 1000000, 2000000000, -5};
  gsSortLongArray(longs, order);
  EXPECT_EQ(longs, (std::vector<int32_t>{-1000000, -5, 1000000, 2000000000}));
  // The index helpers keep their marker rules.
  EXPECT_EQ(gfFindMinSingleIndex({-1000000, 3, 1000000, 2}), 3);
  EXPECT_EQ(gfFindMaxSingleIndex({1000000, 3, -1000000, 4}), 3);
  EXPECT_EQ(gfFindMinLongIndex({-1000000, 1000000}), 0);
  EXPECT_EQ(gfFindMinSingleIndex({}), 0);
}

TEST(ArraySorts, TextKeysInTheTwoLetterOrder) {
  std::vector<int32_t> order;
  gsSortTextKeys({"R10", "C1", "r2", "", "C"}, order);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 4, 0, 2, 3}));
  EXPECT_EQ(gfFindFirstTextKey({"R10", "C1", "r2", "", "C"}), 1);
  EXPECT_EQ(gfFindFirstTextKey({"  ", ""}), 0);
  gsSortTextKeys({"AB2", " ab1", "", "B", "A"}, order);  // characters past the second do not count
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 4, 3, 2}));
}

TEST(ArraySorts, ScanOrderCaptionsAndCombo) {
  EXPECT_EQ(gfGetSortOrderCaption(3), "Left-Right, Top-Bottom");
  EXPECT_EQ(gfGetSortOrderCaption(10), "Bottom-Top, Right-Left");
  EXPECT_EQ(gfGetSortOrderCaption(2), "");
  platform::ComboBox combo;
  gsFillSortOrderCombo(combo);
  ASSERT_EQ(combo.ListCount(), 8);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(combo.ItemData(i), i + 3);
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(combo.List(combo.ListIndex()), "Left-Right, Top-Bottom");
}

TEST(ArraySorts, ScanOrders) {
  // (0,1) (1,1) (0,0) (1,0)
  const std::vector<float> x{0, 1, 0, 1}, y{1, 1, 0, 0};
  const std::vector<int32_t> expected[] = {
      {0, 1, 2, 3}, {2, 3, 0, 1}, {1, 0, 3, 2}, {3, 2, 1, 0},  // rows 3-6
      {0, 2, 1, 3}, {1, 3, 0, 2}, {2, 0, 3, 1}, {3, 1, 2, 0},  // columns 7-10
  };
  std::vector<int32_t> order;
  for (int32_t code = 3; code <= 10; ++code) {
    gsSortByScanOrder(x, y, order, code);
    EXPECT_EQ(order, expected[code - 3]) << code;
  }
  // No tolerance: 0.0001 apart are two rows; identical points keep input order.
  gsSortByScanOrder({0, 1, 0, 0}, {1, 1.0001f, 1, 1}, order, 3);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 0, 2, 3}));
  // Any other code: columns by first appearance of X, then first appearance of Y.
  gsSortByScanOrder({5, 1, 5, 1}, {2, 9, 9, 2}, order, 0);
  EXPECT_EQ(order, (std::vector<int32_t>{0, 2, 3, 1}));
}

TEST(ArraySorts, VisitingOrders) {
  EXPECT_EQ(NearestOrder({0, 5, 1, 1}, {0, 0, 0, 0}), (std::vector<int32_t>{0, 2, 3, 1}));
  EXPECT_EQ(BandedOrder({0, 9, 0.5f, 9.5f}, {0, 0, 5, 1}, 0, 10), (std::vector<int32_t>{0, 2, 1, 3}));
  // Each visited point's X is marked -10000 in the array given; the nearest-neighbour start is not.
  std::vector<float> x{0, 5, 1, 1}, y{0, 0, 0, 0};
  std::vector<int32_t> order;
  gsOrderNearestNeighbour(x, y, order);
  EXPECT_EQ(x, (std::vector<float>{0, -10000, -10000, -10000}));
  x = {0, 9, 0.5f, 9.5f};
  gsOrderBandedNearestNeighbour(x, {0, 0, 5, 1}, order, 0, 10);
  EXPECT_EQ(x, std::vector<float>(4, -10000));
  // Points at -10000 and below, outside the bands or without a start point are still visited.
  x = {-20000, 3, -10000, 50};
  y = {0, 0, 1, 0};
  EXPECT_TRUE(IsPermutation(NearestOrder(x, y), 4));
  order = BandedOrder(x, y, 0, 10);
  EXPECT_TRUE(IsPermutation(order, 4));
  EXPECT_EQ(order[0], 1);  // the band walk first, then the rest nearest first
  // Nothing in the first band: the walk starts from the origin and position 0 is filled.
  EXPECT_EQ(BandedOrder({5, 6}, {0, 0}, 0, 10), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(NearestOrder({}, {}).empty());
}

TEST(ArraySorts, EveryOrderIsAPermutationOnRandomAndExtremeValues) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> wide(-3e6f, 3e6f), small(-10, 10);
  for (int round = 0; round < 20; ++round) {
    const size_t n = 1 + rng() % 200;
    std::vector<float> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
      x[i] = round % 2 ? wide(rng) : std::round(small(rng));
      y[i] = round % 3 ? std::round(small(rng)) : wide(rng);
    }
    if (n > 3) x[1] = -10000, x[2] = 1000000, y[3] = -1000000;
    std::vector<int32_t> order;
    for (int32_t code = 0; code <= 11; ++code) {
      gsSortByScanOrder(x, y, order, code);
      EXPECT_TRUE(IsPermutation(order, n)) << code;
    }
    auto v = x;
    gsSortSingleArray(v, order);
    EXPECT_TRUE(IsPermutation(order, n));
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    v = x;
    gsSortSingleArrayDesc(v, order);
    EXPECT_TRUE(IsPermutation(order, n));
    EXPECT_TRUE(IsPermutation(NearestOrder(x, y), n));
    EXPECT_TRUE(IsPermutation(BandedOrder(x, y, -5, 5), n));
  }
}

// The nearest-neighbour order of many points (searched through a grid) equals the full search.
TEST(ArraySorts, LongToursGiveTheFullSearchsOrder) {
  std::mt19937 rng(11);
  for (int round = 0; round < 3; ++round) {
    const size_t n = 1500 + 700 * static_cast<size_t>(round);
    std::vector<float> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
      // Clusters, a coarse grid with repeats (equal distances) and a far point.
      x[i] =
          round == 1 ? static_cast<float>(rng() % 40) * 0.5f : static_cast<float>(rng() % 100000) / 1000.0f;
      y[i] = round == 2 ? static_cast<float>(rng() % 3) : static_cast<float>(rng() % 100000) / 2000.0f;
    }
    x[n / 2] = 5000;
    const std::vector<int32_t> order = NearestOrder(x, y);
    std::vector<char> visited(n, 0);
    visited[0] = 1;
    size_t last = 0;
    for (size_t k = 1; k < n; ++k) {
      int32_t best = -1;
      double bestD = 0;
      for (size_t i = 1; i < n; ++i) {
        if (visited[i]) continue;
        const double dx = static_cast<double>(x[i]) - x[last], dy = static_cast<double>(y[i]) - y[last];
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < bestD) best = static_cast<int32_t>(i), bestD = d;
      }
      ASSERT_EQ(order[k], best) << round << " " << k;
      last = static_cast<size_t>(best);
      visited[last] = 1;
    }
  }
}

// The banded order of many points equals the full search band by band: the first point of the
// first band, then per band of a tenth of the X range the nearest unvisited point of the band
// (the lowest index among equals), the points of no band last, nearest first.
std::vector<int32_t> BandedFullSearch(const std::vector<float>& x, const std::vector<float>& y, float minX,
                                      float maxX) {
  const size_t n = x.size();
  const float w = (maxX - minX) / 10.0f;
  std::vector<int32_t> order;
  std::vector<char> visited(n, 0);
  double lastX = 0, lastY = 0;
  auto place = [&](size_t i) {
    order.push_back(static_cast<int32_t>(i));
    visited[i] = 1;
    lastX = x[i];
    lastY = y[i];
  };
  for (size_t i = 0; i < n; ++i)
    if (minX <= x[i] && x[i] <= minX + w) {
      place(i);
      break;
    }
  auto takeAll = [&](auto inPool) {
    for (;;) {
      size_t best = n;
      double bestD = 0;
      for (size_t i = 0; i < n; ++i) {
        if (visited[i] || !inPool(i)) continue;
        const double dx = x[i] - lastX, dy = y[i] - lastY;
        const double d = dx * dx + dy * dy;
        if (best == n || d < bestD) best = i, bestD = d;
      }
      if (best == n) return;
      place(best);
    }
  };
  for (int band = 0; band < 10; ++band) {
    const float m = minX + w * static_cast<float>(band);
    const float low = m - 0.00001f, high = m + w + 0.00001f;
    takeAll([&](size_t i) { return x[i] >= low && x[i] <= high; });
  }
  takeAll([](size_t) { return true; });
  return order;
}

TEST(ArraySorts, LongBandedToursGiveTheFullSearchsOrder) {
  std::mt19937 rng(5);
  for (int round = 0; round < 3; ++round) {
    const size_t n = 3000 + 1500 * static_cast<size_t>(round);
    std::vector<float> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
      // A coarse grid with repeats (equal distances, points on band edges), spread places, and
      // points left of the bands.
      x[i] = round == 1 ? static_cast<float>(rng() % 40) * 0.25f : static_cast<float>(rng() % 100000) / 10000.0f;
      y[i] = round == 2 ? static_cast<float>(rng() % 4) : static_cast<float>(rng() % 100000) / 5000.0f;
    }
    x[n / 3] = -50;
    x[n / 2] = 500;
    EXPECT_EQ(BandedOrder(x, y, 0, 10), BandedFullSearch(x, y, 0, 10)) << round;
  }
}

TEST(ArraySorts, DrillHolesOfARealBoard) {
  const std::filesystem::path file =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gerber" / "kicad9-video" / "drill" / "video-PTH.drl";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared sample data at " << file;
  std::ifstream in(file);
  std::vector<float> x, y;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != 'X') continue;
    const size_t at = line.find('Y');
    if (at == std::string::npos) continue;
    x.push_back(std::stof(line.substr(1, at - 1)));
    y.push_back(std::stof(line.substr(at + 1)));
  }
  ASSERT_GT(x.size(), 1000u);
  const auto [minX, maxX] = std::minmax_element(x.begin(), x.end());
  std::vector<int32_t> order = NearestOrder(x, y);
  EXPECT_TRUE(IsPermutation(order, x.size()));
  EXPECT_EQ(order[0], 0);
  order = BandedOrder(x, y, *minX, *maxX);
  EXPECT_TRUE(IsPermutation(order, x.size()));
  for (int32_t code = 3; code <= 10; ++code) {
    gsSortByScanOrder(x, y, order, code);
    ASSERT_TRUE(IsPermutation(order, x.size())) << code;
  }
  // Code 3: rows from the top, left to right.
  gsSortByScanOrder(x, y, order, 3);
  for (size_t k = 1; k < order.size(); ++k) {
    const auto a = static_cast<size_t>(order[k - 1]), b = static_cast<size_t>(order[k]);
    ASSERT_TRUE(y[a] > y[b] || (y[a] == y[b] && x[a] <= x[b]))
        << k << ": " << a << " (" << x[a] << ", " << y[a] << ") " << b << " (" << x[b] << ", " << y[b] << ")";
  }
}

}  // namespace
}  // namespace qx
