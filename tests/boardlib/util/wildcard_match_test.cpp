#include <gtest/gtest.h>

#include "boardlib/util/wildcard_match.h"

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

}  // namespace
}  // namespace qsb
