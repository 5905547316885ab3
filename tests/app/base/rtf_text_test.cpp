// The text of RTF documents: which documents are RTF, what of them is text, and input cut off or
// out of balance read to its end.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/base/rtf_text.h"

namespace qx::test {
namespace {

TEST(RtfTextTest, OnlyADocumentOpeningWithTheRtfGroupIsRtf) {
  EXPECT_TRUE(gfIsRtfText("{\\rtf1 x}"));
  EXPECT_TRUE(gfIsRtfText("\r\n  {\\rtf1 x}"));
  EXPECT_FALSE(gfIsRtfText("Line 12: Syntax Error"));
  EXPECT_FALSE(gfIsRtfText("<html>{\\rtf1</html>"));
  EXPECT_FALSE(gfIsRtfText(""));
}

TEST(RtfTextTest, TextOfTheDocument) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  };
  const Case cases[] = {
      {"tables and ignorable destinations left out",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}}{\\*\\shppict{\\pict 0a0b}}Text}", "Text"},
      {"a field shows its result, not its instruction",
       "{\\rtf1 See {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt the site}}.}", "See the site."},
      {"line ends in the source are no text", "{\\rtf1 one\r\ntwo\\line three}", "onetwo\nthree"},
      {"escaped braces and backslash, non-breaking space", "{\\rtf1 \\{a\\}\\\\b\\~c}", "{a}\\b c"},
      {"code page bytes, typographic quotes as plain ones", "{\\rtf1 \\'e9\\'93q\\'94\\'96}", "\xe9\"q\"-"},
      {"unicode with its stand-in left out", "{\\rtf1\\uc1 \\u233\\'e9\\u8364?!}", "\xe9?!"},
      {"two stand-in characters", "{\\rtf1\\uc2 \\u-4064??x}", "?x"},
      {"binary data skipped by its length", "{\\rtf1 a\\bin3 }}}b}", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(gfRtfPlainText(c.rtf), c.text) << c.name;
}

TEST(RtfTextTest, RunsFollowTheStyleWordsAndTheGroups) {
  const std::vector<RtfRun> runs = gfRtfRuns("{\\rtf1 a\\b b\\b0 c{\\i d}e\\ul f\\ulnone g\\b\\i h\\plain i}");
  struct Expected {
    const char* text;
    bool bold, italic, underline;
  };
  const Expected expected[] = {{"a", false, false, false}, {"b", true, false, false}, {"c", false, false, false},
                               {"d", false, true, false},  {"e", false, false, false}, {"f", false, false, true},
                               {"g", false, false, false}, {"h", true, true, false},   {"i", false, false, false}};
  ASSERT_EQ(runs.size(), std::size(expected));
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, expected[i].text) << i;
    EXPECT_EQ(runs[i].bold, expected[i].bold) << i;
    EXPECT_EQ(runs[i].italic, expected[i].italic) << i;
    EXPECT_EQ(runs[i].underline, expected[i].underline) << i;
  }
}

TEST(RtfTextTest, BrokenDocumentsEndWhereTheTextEnds) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  };
  const Case cases[] = {
      {"more closing than opening braces", "{\\rtf1 a}}}b", "ab"},
      {"no closing brace", "{\\rtf1 {\\b a", "a"},
      {"a backslash at the end", "{\\rtf1 a\\", "a"},
      {"a cut-off hex byte", "{\\rtf1 a\\'e", "ae"},
      {"binary data longer than the text", "{\\rtf1 a\\bin99999999999 bc", "a"},
      {"a number too long for any control word", "{\\rtf1 \\fs99999999999999999999 a}", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(gfRtfPlainText(c.rtf), c.text) << c.name;
}

}  // namespace
}  // namespace qx::test
