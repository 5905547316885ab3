// The alphanumeric order and every sort of names and numbers, checked against straightforward
// selection sorts written exactly as the model's procedures describe them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "boardlib/util/alphanum_sort.h"
#include "boardlib/util/index_sorts.h"
#include "boardlib/util/name_tables.h"
#include "platform/services.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using Names = std::vector<std::string>;
using Order = std::vector<int32_t>;

// --- Reference procedures, step by step ---

// Swapping selection sort of names[first..last] with gfAlphaNumLess.
void RefSortStringsAlphaNum(Names& a, int32_t first, int32_t last) {
  for (int32_t p = first; p < last; ++p) {
    int32_t smallest = p;
    for (int32_t j = p + 1; j <= last; ++j)
      if (gfAlphaNumLess(a[j], a[smallest])) smallest = j;
    if (smallest != p) std::swap(a[p], a[smallest]);
  }
}

// Taken-flag selection sort of all names with gfAlphaNumLess.
void RefSortStringIndex(Names& a, Order& order) {
  const size_t n = a.size();
  Names result(n);
  order.assign(n, 0);
  std::vector<bool> taken(n, false);
  for (size_t i = 0; i < n; ++i) {
    int32_t c = -1;
    for (size_t j = 0; j < n; ++j) {
      if (taken[j]) continue;
      if (c < 0 || gfAlphaNumLess(a[j], a[c])) c = static_cast<int32_t>(j);
    }
    result[i] = a[c];
    order[i] = c;
    taken[c] = true;
  }
  a = result;
}

// Swapping selection sort by (head, number) moving a companion along.
void RefSortNamesAlphaNum(Names& a, std::vector<int>& companion) {
  const size_t n = a.size();
  Names heads(n);
  std::vector<int32_t> numbers(n, 0);
  for (size_t i = 0; i < n; ++i) psSplitNameNumber(a[i], heads[i], numbers[i]);
  for (size_t p = 0; p < n; ++p) {
    size_t s = p;
    for (size_t j = p + 1; j < n; ++j)
      if (heads[j] < heads[s] || (heads[j] == heads[s] && numbers[j] < numbers[s])) s = j;
    if (s != p) {
      std::swap(a[p], a[s]);
      std::swap(companion[p], companion[s]);
      std::swap(heads[p], heads[s]);
      std::swap(numbers[p], numbers[s]);
    }
  }
}

// The numeric selection sort with the taken marker (ascending or descending).
template <typename T>
void RefSortIndex(std::vector<T>& v, Order& order, int32_t first, bool down) {
  const size_t n = v.size();
  std::vector<T> result(n, T{});
  order.assign(n, 0);
  for (size_t i = static_cast<size_t>(first); i < n; ++i) {
    T bound = down ? T(-1000000) : T(1000000);
    int32_t found = 0;
    for (size_t j = static_cast<size_t>(first); j < n; ++j) {
      const bool better = down ? v[j] > bound : v[j] < bound;
      if (better && v[j] != T(-1000000)) {
        bound = v[j];
        found = static_cast<int32_t>(j);
      }
    }
    result[i] = v[found];
    order[i] = found;
    v[found] = T(-1000000);
  }
  v = result;
}

// Names built to meet every rule of the order: shared heads, leading zeros, letters after
// digits, lower case, characters below "0" and empty names.
std::string RandomName(std::mt19937& rng, bool wild) {
  static const char* kHeads[] = {"R", "C",  "U",   "TP", "RN", "R1A", "J1-",
                                 "Q", "X_", "R1_", "r",  "c",  "",    "R-"};
  static const char* kTidyHeads[] = {"R", "C", "U", "TP", "RN", "Q", "FID", "MH", "U1A"};
  std::uniform_int_distribution<int> pick(0, 99);
  std::string s;
  if (wild) {
    s = kHeads[pick(rng) % 14];
  } else {
    s = kTidyHeads[pick(rng) % 9];
  }
  const int digits = pick(rng) % 4;
  for (int d = 0; d < digits; ++d) s += static_cast<char>('0' + pick(rng) % (wild ? 10 : 3));
  if (wild && pick(rng) < 15) s += "A";
  if (wild && pick(rng) < 5) s.clear();
  return s;
}

class NameSortTest : public test::LibraryTest {};

TEST_F(NameSortTest, AlphaNumLessFollowsTheNameRules) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  } cases[] = {
      {"R2", "R10", true},   {"R10", "R2", false},   {"R10", "R20", true},   {"r2", "R10", true},
      {"R1", "R1A", true},   {"R1A", "R10A", false}, {"R10A", "R1A", true},  {"", "A", false},
      {"A", "", false},      {"U9", "U10", true},    {"R10", "R010", false}, {"R010", "R10", false},
      {"R9", "R10", true},   {"R10", "R1A", true},   {"R1A", "R9", true},    {"B", "a", true},
      {"a", "B", false},     {"aX", "B", true},      {"R", "R1", true},      {"R1", "R", false},
      {"abc", "ABD1", true}, {"R10", "R10", false},
  };
  for (const Case& c : cases) EXPECT_EQ(gfAlphaNumLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST_F(NameSortTest, SortsGiveTheDocumentedOrders) {
  struct Case {
    Names input;
    Names sortedSwapping;  // gsSortStringsAlphaNum over the whole array
  } cases[] = {
      {{"R10", "R2", "R1"}, {"R1", "R2", "R10"}},
      {{"U10", "C2", "U9", "C10", "C1"}, {"C1", "C2", "C10", "U9", "U10"}},
      // A cycle of the order (R9 < R10 < R1A < R9): the result depends on the input order.
      {{"R1A", "R10", "R9"}, {"R9", "R10", "R1A"}},
      {{"R10", "R9", "R1A"}, {"R1A", "R9", "R10"}},
  };
  for (const Case& c : cases) {
    Names a = c.input;
    gsSortStringsAlphaNum(a, 0, static_cast<int32_t>(a.size()) - 1);
    EXPECT_EQ(a, c.sortedSwapping);
    Names r = c.input;
    RefSortStringsAlphaNum(r, 0, static_cast<int32_t>(r.size()) - 1);
    EXPECT_EQ(a, r);
  }
}

TEST_F(NameSortTest, SortNamesAlphaNumByHeadAndNumber) {
  struct Case {
    Names input;
    Names sorted;
    std::vector<int> companion;
  } cases[] = {
      {{"R10", "R2", "C1", "R1A"}, {"C1", "R2", "R10", "R1A"}, {2, 1, 0, 3}},
      {{"PANEL1", "PANEL10", "PANEL2"}, {"PANEL1", "PANEL2", "PANEL10"}, {0, 2, 1}},
      {{"10", "R1", "2"}, {"2", "10", "R1"}, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    Names a = c.input;
    std::vector<int> companion;
    for (size_t i = 0; i < a.size(); ++i) companion.push_back(static_cast<int>(i));
    gsSortNamesAlphaNum(a, companion);
    EXPECT_EQ(a, c.sorted);
    EXPECT_EQ(companion, c.companion);
  }
  Names a = {"R1", "R2"};
  std::vector<int> tooShort = {0};
  EXPECT_THROW(gsSortNamesAlphaNum(a, tooShort), platform::Error);
  EXPECT_EQ(a, (Names{"R1", "R2"}));
}

TEST_F(NameSortTest, SplitNameNumber) {
  // The number after the first digit is read by the locale's rules (a fraction is rounded).
  struct Case {
    char decimal;
    const char* name;
    const char* head;
    int32_t number;
  } cases[] = {{'.', "R10", "R", 10}, {'.', "PCB2", "PCB", 2}, {'.', "R1A", "R1A", 0},
               {'.', "10", "", 10},   {'.', "ABC", "ABC", 0},  {'.', "", "", 0},
               {'.', "R2.5", "R", 2}, {'.', "R3.5", "R", 4},   {'.', "R2,5", "R2,5", 0},
               {',', "R2,5", "R", 2}, {',', "R3,5", "R", 4},   {',', "R2.5", "R2.5", 0}};
  for (const Case& c : cases) {
    platform::Services().decimalSeparator = c.decimal;
    std::string head = "junk";
    int32_t number = 0;
    psSplitNameNumber(c.name, head, number);
    EXPECT_EQ(head, c.head) << c.name << " " << c.decimal;
    EXPECT_EQ(number, c.number) << c.name << " " << c.decimal;
  }
}

TEST_F(NameSortTest, SortWithIndexMatchesEqualNamesToEarlierPositions) {
  Names a = {"X", "R2", "R10", "R2", "", "C1"};
  std::vector<int32_t> index = {-7, -7, -7, -7, -7, -7};
  gsSortStringsWithIndex(a, index, 1, 5);
  // The empty entry stays where it stands in the range and blocks the swap at its position.
  Names r = {"X", "R2", "R10", "R2", "", "C1"};
  RefSortStringsAlphaNum(r, 1, 5);
  EXPECT_EQ(a, r);
  const Names before = {"X", "R2", "R10", "R2", "", "C1"};
  EXPECT_EQ(index[0], -7);
  std::vector<bool> used(before.size(), false);
  for (int32_t i = 1; i <= 5; ++i) {
    if (a[i].empty()) {
      EXPECT_EQ(index[i], -7);
      continue;
    }
    EXPECT_EQ(before[index[i]], a[i]);
    EXPECT_FALSE(used[index[i]]);
    used[index[i]] = true;
  }
  // Equal names take successive earlier positions.
  const int32_t firstR2 = static_cast<int32_t>(std::find(a.begin() + 1, a.end(), "R2") - a.begin());
  EXPECT_EQ(index[firstR2], 1);
  EXPECT_EQ(index[firstR2 + 1], 3);
}

TEST_F(NameSortTest, StringIndexSortIsStableAndReportsOrigins) {
  Names a = {"R10", "R010", "C1", "R2"};
  Order order;
  gsSortStringIndex(a, order);
  EXPECT_EQ(a, (Names{"C1", "R2", "R10", "R010"}));
  EXPECT_EQ(order, (Order{2, 3, 0, 1}));
}

// Randomized: the fast sorts give exactly the reference procedures' results, on tidy inputs
// (the O(n log n) path) and on wild ones (cycles, case mixes, empties: the checked fallback).
TEST_F(NameSortTest, RandomInputsMatchTheSelectionSorts) {
  std::mt19937 rng(12345);
  int consistentSets = 0, inconsistentSets = 0;
  for (int round = 0; round < 600; ++round) {
    const bool wild = round % 2 == 1;
    const size_t n = 1 + rng() % 40;
    Names input;
    for (size_t i = 0; i < n; ++i) input.push_back(RandomName(rng, wild));
    if (detail::AlphaNumOrderIsConsistent(input, 0, input.size()))
      ++consistentSets;
    else
      ++inconsistentSets;

    Names a = input, r = input;
    const int32_t first = static_cast<int32_t>(rng() % n), last = static_cast<int32_t>(n) - 1;
    gsSortStringsAlphaNum(a, first, last);
    RefSortStringsAlphaNum(r, first, last);
    ASSERT_EQ(a, r) << "round " << round;

    Names b = input, rb = input;
    Order ob, rob;
    gsSortStringIndex(b, ob);
    RefSortStringIndex(rb, rob);
    ASSERT_EQ(b, rb) << "round " << round;
    ASSERT_EQ(ob, rob) << "round " << round;

    Names c = input, rc = input;
    std::vector<int> cc(n), rcc(n);
    for (size_t i = 0; i < n; ++i) cc[i] = rcc[i] = static_cast<int>(i);
    gsSortNamesAlphaNum(c, cc);
    RefSortNamesAlphaNum(rc, rcc);
    ASSERT_EQ(c, rc) << "round " << round;
    ASSERT_EQ(cc, rcc) << "round " << round;
  }
  // Both paths were exercised.
  EXPECT_GT(consistentSets, 100);
  EXPECT_GT(inconsistentSets, 100);
}

// Many tidy names (shared heads, leading zeros, equal keys, duplicates, names without a number,
// empties) and a few that make the order cyclic (R1A beside R9 and R10, U1-1, TP1A ...).
Names FewWildNames(std::mt19937& rng) {
  static const char* kTidyHeads[] = {"R", "C", "U", "TP", "RN", "Q", "FID", "X_", "R_"};
  static const char* kWild[] = {"R1A", "U1-1",  "TP1A", "C2_",  "R-5",  "R1_",
                                "Q0X", "TP10B", "U1-",  "R1A2", "C1.5", "R9Z"};
  std::uniform_int_distribution<int> pick(0, 99);
  const size_t n = 20 + rng() % 130;
  Names names;
  for (size_t i = 0; i < n; ++i) {
    if (pick(rng) < 4) {
      names.emplace_back();
    } else if (!names.empty() && pick(rng) < 10) {
      names.push_back(names[rng() % names.size()]);
    } else {
      std::string s = kTidyHeads[rng() % 9];
      const int digits = pick(rng) % 5;
      for (int d = 0; d < digits; ++d) s += static_cast<char>('0' + pick(rng) % 10);
      names.push_back(s);
    }
  }
  // Mostly within the few the stepping path takes, sometimes more, sometimes a lower-case name.
  const size_t wildCount = pick(rng) < 85 ? 1 + rng() % std::max<size_t>(1, n / 20) : 1 + rng() % 12;
  for (size_t k = 0; k < wildCount; ++k) names[rng() % n] = kWild[rng() % 12];
  if (pick(rng) < 5) names[rng() % n] = "r5";
  return names;
}

TEST_F(NameSortTest, TakesTheSteppingPathOnlyForFewWildNames) {
  auto numbered = [](int i, const char* suffix) {
    std::string name = "R";
    name += std::to_string(i);
    name += suffix;
    return name;
  };
  Names tidy;
  for (int i = 1; i <= 40; ++i) tidy.push_back(numbered(i, ""));
  Names oneWild = tidy;
  oneWild[17] = "R1A";
  Names lowerCase = oneWild;
  lowerCase[3] = "r5";
  Names manyWild = oneWild;
  for (size_t i = 0; i < 10; ++i) manyWild[i] = numbered(static_cast<int>(i), "A");
  struct Case {
    const char* what;
    const Names& names;
    bool stepping;
  } cases[] = {{"tidy", tidy, false},
               {"one wild", oneWild, true},
               {"lower case", lowerCase, false},
               {"many wild", manyWild, false},
               {"three names", {"R9", "R10", "R1A"}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(detail::AlphaNumOrderHasFewWildNames(c.names, 0, c.names.size()), c.stepping) << c.what;
}

// Randomized: with a few wild names among many tidy ones, both selection sorts give exactly the
// reference procedures' results.
TEST_F(NameSortTest, FewWildNamesMatchTheSelectionSorts) {
  std::mt19937 rng(20261216);
  int stepping = 0;
  for (int round = 0; round < 3000; ++round) {
    const Names input = FewWildNames(rng);
    const size_t n = input.size();
    if (detail::AlphaNumOrderHasFewWildNames(input, 0, n)) ++stepping;

    Names a = input, r = input;
    const int32_t first = round % 3 == 0 ? static_cast<int32_t>(rng() % n) : 0,
                  last = static_cast<int32_t>(n) - 1;
    gsSortStringsAlphaNum(a, first, last);
    RefSortStringsAlphaNum(r, first, last);
    ASSERT_EQ(a, r) << "round " << round;

    Names b = input, rb = input;
    Order ob, rob;
    gsSortStringIndex(b, ob);
    RefSortStringIndex(rb, rob);
    ASSERT_EQ(b, rb) << "round " << round;
    ASSERT_EQ(ob, rob) << "round " << round;
  }
  EXPECT_GT(stepping, 1500);
}

TEST_F(NameSortTest, RandomPairsOfTheFastComparisonAgree) {
  // The fast path describes the order by heads and tails; here the order itself is checked on
  // sets the consistency test accepts: every pair compares as the key order says.
  std::mt19937 rng(777);
  int checked = 0;
  for (int round = 0; round < 300; ++round) {
    Names input;
    for (size_t i = 0; i < 12; ++i) input.push_back(RandomName(rng, round % 3 == 0));
    if (!detail::AlphaNumOrderIsConsistent(input, 0, input.size())) continue;
    ++checked;
    Names sorted = input;
    RefSortStringsAlphaNum(sorted, 0, static_cast<int32_t>(sorted.size()) - 1);
    // A strict weak ordering: no later non-empty entry is before an earlier one.
    for (size_t i = 0; i < sorted.size(); ++i)
      for (size_t j = i + 1; j < sorted.size(); ++j)
        if (!sorted[i].empty() && !sorted[j].empty()) {
          ASSERT_FALSE(gfAlphaNumLess(sorted[j], sorted[i])) << sorted[j] << " before " << sorted[i];
        }
  }
  EXPECT_GT(checked, 50);
}

TEST_F(NameSortTest, NumericIndexSortsTable) {
  struct Case {
    std::vector<float> input;
    int32_t first;
    bool down;
    std::vector<float> sorted;
    Order order;
  } cases[] = {
      {{3, 1, 2}, 0, false, {1, 2, 3}, {1, 2, 0}},
      {{3, 1, 2}, 0, true, {3, 2, 1}, {0, 2, 1}},
      {{1, 1}, 0, false, {1, 1}, {0, 1}},
      {{9, 3, 1, 2}, 1, false, {0, 1, 2, 3}, {0, 2, 3, 1}},
      {{-0.5f, 2.5f, -0.5f}, 0, true, {2.5f, -0.5f, -0.5f}, {1, 0, 2}},
  };
  for (const Case& c : cases) {
    std::vector<float> v = c.input;
    Order order = {99};
    if (c.down)
      gsSortSingleIndexDown(v, order, c.first);
    else
      gsSortSingleIndex(v, order, c.first);
    EXPECT_EQ(v, c.sorted);
    EXPECT_EQ(order, c.order);
  }
  std::vector<int32_t> longs = {5, -3, 5, 0};
  Order order;
  gsSortLongIndex(longs, order, 0);
  EXPECT_EQ(longs, (std::vector<int32_t>{-3, 0, 5, 5}));
  EXPECT_EQ(order, (Order{1, 3, 0, 2}));
}

TEST_F(NameSortTest, NumericSortsMatchTheMarkerProcedureInRange) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> value(-20, 20);
  for (int round = 0; round < 300; ++round) {
    const size_t n = 1 + rng() % 30;
    const int32_t first = static_cast<int32_t>(rng() % 2);
    std::vector<float> f(n);
    std::vector<int32_t> l(n);
    for (size_t i = 0; i < n; ++i) {
      f[i] = static_cast<float>(value(rng)) / 4.0f;
      l[i] = value(rng) * 1000;
    }
    for (bool down : {false, true}) {
      std::vector<float> a = f, r = f;
      Order oa, orf;
      if (down)
        gsSortSingleIndexDown(a, oa, first);
      else
        gsSortSingleIndex(a, oa, first);
      RefSortIndex(r, orf, first, down);
      ASSERT_EQ(a, r);
      ASSERT_EQ(oa, orf);
    }
    std::vector<int32_t> a = l, r = l;
    Order oa, orf;
    gsSortLongIndex(a, oa, first);
    RefSortIndex(r, orf, first, false);
    ASSERT_EQ(a, r);
    ASSERT_EQ(oa, orf);
  }
}

TEST_F(NameSortTest, ValuesBeyondTheMarkerBoundsAreStillSorted) {
  // The marker procedure would place entry 0 again for these; they are sorted by value instead.
  std::vector<float> v = {2e6f, 5, -1e6f, 1};
  Order order;
  gsSortSingleIndex(v, order, 0);
  EXPECT_EQ(v, (std::vector<float>{-1e6f, 1, 5, 2e6f}));
  EXPECT_EQ(order, (Order{2, 3, 1, 0}));
}

TEST_F(NameSortTest, IndexOfHelpersAndMinMax) {
  EXPECT_EQ(pfIndexOfMinSingle({3, 1, 1, -1000000}, 0), 1);
  EXPECT_EQ(pfIndexOfMaxSingle({3, 7, 7}, 1), 1);
  EXPECT_EQ(pfIndexOfMinSingle({-1000000, 2e6f}, 0), 0);
  EXPECT_EQ(pfIndexOfMinLong({4, 2, 9}, 0), 1);
  EXPECT_EQ(pfIndexOfFirstString({"R10", "R2", "C1"}, {false, false, true}), 1);
  EXPECT_EQ(pfIndexOfFirstString({"R10"}, {true}), -1);

  struct Case {
    float min, max, value, newMin, newMax;
  } cases[] = {{0, 0, -5, -5, 0}, {0, 0, 5, 0, 5}, {-1, 1, 1, -1, 1}, {-1, 1, -1, -1, 1}, {-1, 1, 0, -1, 1}};
  for (const Case& c : cases) {
    float mn = c.min, mx = c.max;
    gsUpdateMinMax(mn, mx, c.value);
    EXPECT_EQ(mn, c.newMin);
    EXPECT_EQ(mx, c.newMax);
  }
}

}  // namespace
}  // namespace qsb
