#include "platform/core/keyed_collection.h"

#include <gtest/gtest.h>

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

}  // namespace
