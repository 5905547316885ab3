/*
 * Checks how a pattern group finds its match in a line and how the line is split around it. A
 * table case compiles a one-line template, calls MatchString from the first compiled item and
 * compares the values it hands back through its reference parameters. Two separate tests cover the
 * limit on scan positions and the elements that compiling a pattern places in MatchArray.
 */
#include <gtest/gtest.h>

#include "tests/asciitemplates/template_fixture.h"

namespace rowlex::testing {
namespace {

struct MatchCase {
  std::string group;  // the group as written in a template line
  std::string text;
  // With 5, "AB" is found in "xxxxABz", where it starts at the fifth character, but not in
  // "xxxxxAB", where it starts at the sixth.
  int32_t startColumn;
  // For "A>B<C" matching "ABC", addLeft is the part from the ">" on, "BC", and addRight the part
  // up to the "<", "AB".
  std::string before, match, rest, addLeft, addRight;
  // True when the pattern ends in " End" with a capital E: the word is then not part of the text
  // to match. A lower-case " end" is matched literally.
  bool endMatched;
};

MatchCase Found(std::string group, std::string text, int32_t column, std::string before, std::string match,
                std::string rest, std::string addLeft = {}, std::string addRight = {},
                bool endMatched = false) {
  return MatchCase{std::move(group),   std::move(text),     column,
                   std::move(before),  std::move(match),    std::move(rest),
                   std::move(addLeft), std::move(addRight), endMatched};
}
// Not found: the line comes back whole and unchanged.
MatchCase Missed(std::string group, std::string text, int32_t column = 0) {
  // Copied first, because the initialiser below moves from text before it reaches the rest member.
  std::string whole = text;
  return MatchCase{std::move(group), std::move(text), column, {}, {}, std::move(whole), {}, {}, false};
}

class MatchStringTable : public RowlexTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchStringTable, BeforeMatchRest) {
  const MatchCase& c = GetParam();
  clsTemplate t;
  // The added verb gives the group a following item, which the last checks look for.
  t.AddLine(c.group + " Save", 1);
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  int32_t tp = 0, column = c.startColumn;
  // The "unset" values prove that MatchString overwrites both strings, even on a miss, where empty
  // ones are expected.
  std::string line = c.text, match, addLeft = "unset", addRight = "unset";
  std::string before = t.MatchString(tp, line, match, column, addLeft, addRight);
  EXPECT_EQ(match, c.match);
  // The returned text is compared only for a match, so the table makes no statement about it for a
  // miss.
  if (!c.match.empty()) {
    EXPECT_EQ(before, c.before);
  }
  EXPECT_EQ(line, c.rest);
  EXPECT_EQ(addLeft, c.addLeft);
  EXPECT_EQ(addRight, c.addRight);
  EXPECT_EQ(t.EndMatched, c.endMatched);
  // The chain is consumed whole: the next item is the verb after the group.
  EXPECT_EQ(t.CompiledTemplate[tp + 1].ItemType, ItemTypes::itVerb);
  EXPECT_EQ(t.CompiledTemplate[tp + 1].Item, "1");
}

// Parts inside brackets are matched one after another, not as alternatives: "[A-Z0-9]" needs a
// letter and then a digit, so "xa1" gives "a1" and "a" alone misses. A "*" needs at least one
// character and stops as early as it can: "x*y" misses "xy" and takes "x1y" from "x1y2y". Case is
// ignored for plain letters but not for the bytes \xe9 and \xc9.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MatchStringTable,
    ::testing::Values(
        Found("\"a?c\"", "xabc", 0, "x", "abc", ""), Missed("\"a?c\"", "a c"),
        Found("\"#\"", "x5y", 0, "x", "5", "y"), Found("\"[0-9]\"", "x5y", 0, "x", "5", "y"),
        Found("\"[A-Z0-9]\"", "xa1", 0, "x", "a1", ""), Missed("\"[A-Z0-9]\"", "a"),
        Found("\"[!0-9]\"", "12a3", 0, "12", "a", "3"), Found("\"abc\"", "xABCy", 0, "x", "ABC", "y"),
        Found("\"abc\"", "aBc", 0, "", "aBc", ""), Missed("\"\xe9\"", "\xc9"),
        Found("\"\xe9\"", "a\xe9", 0, "a", "\xe9", ""), Missed("\"x*y\"", "xy"),
        Found("\"x*y\"", "x1y", 0, "", "x1y", ""), Found("\"x*y\"", "x1y2y", 0, "", "x1y", "2y"),
        Missed("\"x*\"", "x"), Found("\"x*\"", "axab", 0, "a", "xab", ""),
        Found("\"A>B<C\"", "zzABCzz", 0, "zz", "ABC", "zz", "BC", "AB"),
        Found("\"TOTAL End\"", "TOTAL 5", 0, "", "TOTAL", " 5", "", "", true),
        Found("\"TOTAL end\"", "a TOTAL end", 0, "a ", "TOTAL end", ""),
        Found("\"AB\"", "xxxxABz", 5, "xxxx", "AB", "z"), Missed("\"AB\"", "xxxxxAB", 5),
        Found("\"AB\"", "AAB", 0, "A", "AB", ""), Found("\"[a-]\"", "za-", 0, "z", "a-", ""),
        Found("\"[*]\"", "a*b", 0, "a", "*", "b"), Missed("\"[*]\"", "ab"),
        Found("\" \"", "  a b", 0, "a", " ", "b"),
        // Alternatives: the earliest match wins, then the one written first.
        Found("\"x\" Or EOL", "abc", 0, "abc", "abc", ""), Found("\"x\" Or EOL", "abx", 0, "ab", "x", ""),
        Found("\"a\"Or\"b\"", "xbxa", 0, "x", "b", "xa"), Found("\"a\"Or\"b\"", "xaxb", 0, "x", "a", "xb"),
        Found("\"END\"Or\"STOP End\"", "go STOP now", 0, "go ", "STOP", " now", "", "", true),
        // A column limit: the match must end before the column.
        Found("\"ABC\"[10]", "123456ABC", 0, "123456", "ABC", ""), Missed("\"ABC\"[10]", "1234567ABC")));

// Scan positions are 16-bit: a match within them is found in a longer line; a scan that has to go
// past position 32767 raises the overflow error.
TEST_F(MatchStringTable, ScansEndAtTheSixteenBitPositions) {
  clsTemplate t;
  t.AddLine("\"END\" Save", 1);
  ASSERT_TRUE(t.CompileTemplate());
  // The line has 40003 characters, but the match ends at 30003, so the scan stops before the
  // limit.
  std::string line = std::string(30000, 'x') + "END" + std::string(10000, 'z'), match, l, r;
  int32_t tp = 0, column = 0;
  std::string before = t.MatchString(tp, line, match, column, l, r);
  EXPECT_EQ(match, "END");
  EXPECT_EQ(before.size(), 30000u);
  EXPECT_EQ(line, std::string(10000, 'z'));
  line = std::string(40000, 'x') + "END";
  // MatchString takes the item index by reference, so it is set back to the group's first item
  // before the second call.
  tp = 0;
  try {
    t.MatchString(tp, line, match, column, l, r);
    ADD_FAILURE() << "no overflow";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kOverflow);
  }
}

TEST_F(MatchStringTable, ElementsOfOnePattern) {
  clsTemplate t;
  t.AddLine("\"a[!b-d]?\" \"Z\" Save", 1);
  ASSERT_TRUE(t.CompileTemplate());
  const CompiledItem& first = t.CompiledTemplate[0];
  // Fatal checks, since the fixed indexes used below rely on this layout: the first pattern fills
  // elements 0 to 2, one each for the letter, the range and the "?".
  ASSERT_EQ(first.MatchStart, 0);
  ASSERT_EQ(first.MatchEnd, 2);
  const MatchElement& letter = t.MatchArray[0];
  EXPECT_EQ(letter.LowChar, 'a');
  EXPECT_EQ(letter.LowCharAlt, 'A');
  const MatchElement& range = t.MatchArray[1];
  EXPECT_EQ(range.LowChar, 'b');
  EXPECT_EQ(range.HighChar, 'd');
  EXPECT_EQ(range.HighCharAlt, 'D');
  EXPECT_TRUE(range.Negated);
  // A "?" is stored as a negated blank (character 32), which is why "a?c" doesn't match "a c" in
  // the table.
  EXPECT_TRUE(t.MatchArray[2].Negated);
  EXPECT_EQ(t.MatchArray[2].LowChar, 32);
  // MatchEnd is inclusive, so a pattern of one element starts and ends at the same index.
  EXPECT_EQ(t.CompiledTemplate[1].MatchStart, 3);
  EXPECT_EQ(t.CompiledTemplate[1].MatchEnd, 3);
}

}  // namespace
}  // namespace rowlex::testing
