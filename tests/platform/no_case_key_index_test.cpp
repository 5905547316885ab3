#include "platform/core/no_case_key_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/core/text_compare.h"

namespace {

using platform::NoCaseKeyIndex;

TEST(NoCaseKeyIndex, FindsKeysWithoutCaseAndKeepsTheSpellingAddedFirst) {
  NoCaseKeyIndex index;
  EXPECT_EQ(index.Find("U1.1"), nullptr);  // empty
  EXPECT_TRUE(index.TryAdd("U1.A", 7).second);
  EXPECT_TRUE(index.TryAdd("", 3).second);  // the empty text is a key like any other
  auto [again, added] = index.TryAdd("u1.a", 9);
  EXPECT_FALSE(added);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Key, "U1.A");
  EXPECT_EQ(again->Value, 7);
  again->Value = 11;
  ASSERT_NE(index.Find("U1.a"), nullptr);
  EXPECT_EQ(index.Find("U1.a")->Value, 11);
  ASSERT_NE(index.Find(""), nullptr);
  EXPECT_EQ(index.Find("")->Value, 3);
  EXPECT_EQ(index.Find("U1.A "), nullptr);
  EXPECT_EQ(index.Size(), 2u);
  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.Find("U1.A"), nullptr);
  EXPECT_TRUE(index.TryAdd("U1.A", 1).second);  // usable again after a clear
}

TEST(NoCaseKeyIndex, AgreesWithAMapOfFoldedKeysThroughManyGrowths) {
  // Tens of thousands of keys in mixed case, many of them spellings of one another, added and
  // looked up in random order: every answer is the map's, across each growth of the table.
  std::mt19937 random(31);
  auto key = [&] {
    static const std::string letters = "aAbBzZ._-09";
    std::string k;
    const size_t length = 1 + random() % 6;
    for (size_t i = 0; i < length; ++i) k += letters[random() % letters.size()];
    return k;
  };
  NoCaseKeyIndex index;
  std::map<std::string, std::pair<std::string, int32_t>> folded;  // by the lower-case key
  int32_t hits = 0;
  for (int32_t step = 1; step <= 40000; ++step) {
    const std::string k = key();
    const std::string lower = platform::AsciiLower(k);
    auto [entry, added] = index.TryAdd(k, step);
    auto [it, mapAdded] = folded.try_emplace(lower, k, step);
    ASSERT_EQ(added, mapAdded) << k;
    ASSERT_EQ(entry->Key, it->second.first) << k;
    ASSERT_EQ(entry->Value, it->second.second) << k;
    const std::string probe = key();
    const auto* found = index.Find(probe);
    auto expected = folded.find(platform::AsciiLower(probe));
    ASSERT_EQ(found != nullptr, expected != folded.end()) << probe;
    if (found) {
      EXPECT_EQ(found->Key, expected->second.first);
      EXPECT_EQ(found->Value, expected->second.second);
      ++hits;
    }
  }
  EXPECT_EQ(index.Size(), folded.size());
  EXPECT_GT(index.Size(), 10000u);  // the table grew many times
  EXPECT_GT(hits, 1000);            // look-ups found keys as well as missed them
}

}  // namespace
