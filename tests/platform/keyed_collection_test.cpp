#include "platform/core/keyed_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct Thing {
  int id;
};
using Things = platform::KeyedCollection<Thing>;
std::shared_ptr<Thing> Make(int id) { return std::make_shared<Thing>(Thing{id}); }

TEST(KeyedCollection, KeepsInsertionOrderAndFindsByPositionAndKeyWithoutCase) {
  Things c;
  EXPECT_TRUE(c.Add(Make(1), "Main"));
  EXPECT_TRUE(c.Add(Make(2)));  // no key
  EXPECT_TRUE(c.Add(Make(3), "Second"));
  ASSERT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(1)->id, 1);
  EXPECT_EQ(c.Item(2)->id, 2);
  EXPECT_EQ(c.Item("MAIN")->id, 1);
  EXPECT_EQ(c.Item("second")->id, 3);
  EXPECT_EQ(c.IndexOf("SeCoNd"), 3);
  EXPECT_EQ(c.KeyAt(1), "Main");
  std::vector<int> seen;
  for (const auto& t : c) seen.push_back(t->id);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

// The case-blind hash folds capitals word by word: texts equal without regard to case hash
// alike at every length and place of a capital (both sides of a word's end included); bytes
// beyond ASCII and the neighbours of the capitals' range are kept as they are.
TEST(KeyedCollection, NoCaseHashAgreesWithNoCaseEqual) {
  const platform::NoCaseHash hash;
  const platform::NoCaseEqual equal;
  for (size_t length = 0; length <= 19; ++length)
    for (size_t at = 0; at < std::max<size_t>(length, 1); ++at) {
      std::string small(length, 'q'), mixed = small;
      if (length > 0) mixed[at] = 'Q';
      EXPECT_TRUE(equal(small, mixed));
      EXPECT_EQ(hash(small), hash(mixed)) << length << " " << at;
      std::string longer = small + '\0';
      EXPECT_NE(hash(small), hash(longer)) << length;
    }
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"NET_A12", "net_a12", true},      {"@[`{", "@[`{", true},      {"@", "`", false},
      {"[", "{", false},                 {"Z", "z", true},            {"A", "a", true},
      {"\xC4" "BC", "\xE4" "bc", false}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true},
      {"\xC1", "\xC1", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(equal(c.a, c.b), c.same) << c.a;
    if (c.same) {
      EXPECT_EQ(hash(c.a), hash(c.b)) << c.a;
    }
  }
  // Differing texts of one length spread over the key index's half of the hash.
  std::set<uint64_t> tops;
  for (int i = 0; i < 1000; ++i) tops.insert(hash("N" + std::to_string(i)) >> 54);
  EXPECT_GT(tops.size(), 500u);
}

TEST(KeyedCollection, MissingKeyOrPositionGivesEmpty) {
  Things c;
  c.Add(Make(1), "a");
  EXPECT_EQ(c.Item(0), nullptr);
  EXPECT_EQ(c.Item(2), nullptr);
  EXPECT_EQ(c.Item(-1), nullptr);
  EXPECT_EQ(c.Item("b"), nullptr);
  EXPECT_EQ(c.Item(""), nullptr);
  EXPECT_FALSE(c.Remove(5));
  EXPECT_FALSE(c.Remove("zz"));
  EXPECT_EQ(c.Count(), 1);
}

TEST(KeyedCollection, RefusesDuplicateKeyWithoutRegardToCase) {
  Things c;
  EXPECT_TRUE(c.Add(Make(1), "Key"));
  EXPECT_FALSE(c.Add(Make(2), "KEY"));
  EXPECT_FALSE(c.Add(nullptr, "other"));
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(c.Item("key")->id, 1);
}

TEST(KeyedCollection, RemoveAndInsertBeforeKeepKeysAligned) {
  Things c;
  c.Add(Make(1), "a");
  c.Add(Make(2), "b");
  c.Add(Make(3), "c");
  EXPECT_TRUE(c.Remove("A"));
  EXPECT_EQ(c.Item("b")->id, 2);
  EXPECT_EQ(c.Item(1)->id, 2);
  EXPECT_TRUE(c.Add(Make(4), "d", 1));  // before position 1
  EXPECT_EQ(c.Item(1)->id, 4);
  EXPECT_EQ(c.Item("c")->id, 3);
  EXPECT_EQ(c.IndexOf("c"), 3);
  EXPECT_TRUE(c.Remove(3));  // the last one
  EXPECT_EQ(c.Item("c"), nullptr);
  EXPECT_TRUE(c.Add(Make(5), "C"));  // its key is free again
  EXPECT_EQ(c.IndexOf(c.Item("c").get()), 3);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.Item("b"), nullptr);
}

// Edits spread over a large collection (insertions before positions, removals by key and by
// position in the middle, in random order, with reads between and without) must keep order,
// positions and keys exactly as a plain list of the same edits would.
TEST(KeyedCollection, LargeCollectionStaysAlignedThroughMixedEdits) {
  constexpr int kItems = 20000;
  Things c;
  std::vector<int> model;  // the ids in order
  auto key = [](int id) { return "K" + std::to_string(id); };
  for (int id = 0; id < kItems; ++id) {
    ASSERT_TRUE(c.Add(Make(id), key(id)));
    model.push_back(id);
  }
  std::mt19937 rng(7);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto expectAligned = [&](int probes) {
    ASSERT_EQ(c.Count(), static_cast<int32_t>(model.size()));
    for (int k = 0; k < probes; ++k) {
      const size_t i = pick(model.size());
      const int id = model[i];
      const int32_t position = static_cast<int32_t>(i + 1);
      ASSERT_EQ(c.Item(position)->id, id);
      ASSERT_EQ(c.IndexOf(key(id)), position);
      ASSERT_EQ(c.KeyAt(position), key(id));
      std::string lower = key(id);
      lower[0] = 'k';
      ASSERT_EQ(c.Item(lower)->id, id);
    }
  };
  int next = kItems;
  for (int round = 0; round < 40; ++round) {
    // A bulk delete by key with no positional read in between.
    for (int k = 0; k < 200; ++k) {
      const size_t i = pick(model.size());
      ASSERT_TRUE(c.Remove(key(model[i])));
      EXPECT_FALSE(c.Contains(key(model[i])));
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
    }
    expectAligned(20);
    // Insertions before a position, the first one included.
    for (int k = 0; k < 100; ++k) {
      const size_t i = k == 0 ? 0 : pick(model.size());
      ASSERT_TRUE(c.Add(Make(next), key(next), static_cast<int32_t>(i + 1)));
      ASSERT_FALSE(c.Add(Make(-1), "k" + std::to_string(next), 1));
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(i), next);
      ++next;
    }
    // Removals by position walking backwards, reading between them.
    for (size_t i = model.size() - 1 - pick(50); i > model.size() / 2; i -= 1 + pick(40)) {
      ASSERT_EQ(c.Item(static_cast<int32_t>(i + 1))->id, model[i]);
      ASSERT_TRUE(c.Remove(static_cast<int32_t>(i + 1)));
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
    }
    expectAligned(20);
  }
  std::vector<int> seen;
  for (const auto& t : c) seen.push_back(t->id);
  EXPECT_EQ(seen, model);
  // A removed key is free again; the collection emptied by key and refilled keeps its order.
  for (int id : model) ASSERT_TRUE(c.Remove(key(id)));
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.Item(1), nullptr);
  EXPECT_TRUE(c.begin() == c.end());
  EXPECT_TRUE(c.Add(Make(1), key(model.front())));
  EXPECT_TRUE(c.Add(Make(2), "second", 1));
  EXPECT_EQ(c.Item(1)->id, 2);
  EXPECT_EQ(c.IndexOf(key(model.front())), 2);
}

TEST(KeyedCollection, CopyAndMoveKeepItemsAndKeys) {
  Things c;
  for (int id = 0; id < 50; ++id) c.Add(Make(id), "k" + std::to_string(id));
  for (int id = 0; id < 50; id += 3) c.Remove("K" + std::to_string(id));  // leaves holes
  Things copy(c);
  ASSERT_EQ(copy.Count(), c.Count());
  for (int32_t p = 1; p <= c.Count(); ++p) {
    EXPECT_EQ(copy.Item(p), c.Item(p));
    EXPECT_EQ(copy.KeyAt(p), c.KeyAt(p));
  }
  Things moved(std::move(copy));
  EXPECT_EQ(copy.Count(), 0);  // NOLINT(bugprone-use-after-move): a moved-from collection is empty
  EXPECT_EQ(copy.Item("k1"), nullptr);
  EXPECT_EQ(moved.Item("K1")->id, 1);
  EXPECT_EQ(moved.IndexOf("k2"), 2);
}

}  // namespace
