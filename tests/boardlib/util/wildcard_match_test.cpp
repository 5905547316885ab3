#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/util/wildcard_match.h"
#include "platform/core/text_compare.h"

namespace qsb {
namespace {

TEST(WildcardMatchTest, PatternsAsThePinLookupsTakeThem) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"A1", "a1", true},      {"A1", "A*", true},      {"A12", "A?", false},    {"", "*", true},
      {"", "?", false},        {"B7", "B#", true},      {"BX", "B#", false},     {"C3", "[a-c]3", true},
      {"D3", "[a-c]3", false}, {"D3", "[!a-c]3", true}, {"]", "[]]", true},      {"x", "[x", false},
      {"AB*", "AB[*]", true},  {"ABC", "AB[*]", false}, {"R10.2", "R*.#", true}, {"aXbXc", "a*b*c", true},
      {"abc", "a*d", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfMatchesPattern(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(WildcardMatchTest, PlainPatternsAreThoseWithoutWildcards) {
  for (const char* pattern : {"", "A1", "Pin_1", "R10.2", "a-b", "x]y", "!"})
    EXPECT_TRUE(gfIsPlainPattern(pattern)) << pattern;
  for (const char* pattern : {"*", "A?", "B#", "[a]", "[x", "AB[*]", "1*2"})
    EXPECT_FALSE(gfIsPlainPattern(pattern)) << pattern;
}

TEST(WildcardMatchTest, APlainPatternMatchesWhatItEqualsWithoutRegardToCase) {
  // Every text and plain pattern of up to four and three characters of a small alphabet (both
  // cases, digits, punctuation, a bracket that is no list): the pattern walk agrees with the
  // direct comparison the pin look-up takes for plain names.
  const std::string alphabet = "aAb1-.]";
  auto all = [&](size_t longest) {
    std::vector<std::string> out = {""};
    for (size_t begin = 0, len = 1; len <= longest; ++len) {
      const size_t end = out.size();
      for (size_t i = begin; i < end; ++i)
        for (char c : alphabet) out.push_back(out[i] + c);
      begin = end;
    }
    return out;
  };
  const std::vector<std::string> texts = all(4), patterns = all(3);
  int matches = 0;
  for (const std::string& pattern : patterns) {
    ASSERT_TRUE(gfIsPlainPattern(pattern)) << pattern;
    for (const std::string& text : texts) {
      const bool walked = gfMatchesPattern(text, pattern);
      ASSERT_EQ(walked, platform::EqualsNoCase(text, pattern)) << text << " ~ " << pattern;
      matches += walked;
    }
  }
  EXPECT_GT(matches, static_cast<int>(patterns.size()));  // the cases pair up, not only the exact spellings
}

}  // namespace
}  // namespace qsb
