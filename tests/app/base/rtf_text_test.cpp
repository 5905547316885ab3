// RTF documents: which documents are RTF, what of them is text in which format, and input cut off
// or out of balance read to its end.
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
      {"escaped braces and backslash, non-breaking space", "{\\rtf1 \\{a\\}\\\\b\\~c}", "{a}\\b\u00a0c"},
      {"code page bytes of Windows-1252", "{\\rtf1 \\'e9\\'93q\\'94\\'96\\'80 \xe9}", "\u00e9\u201cq\u201d\u2013\u20ac \u00e9"},
      {"unicode with its stand-in left out", "{\\rtf1\\uc1 \\u233\\'e9\\u8364?!}", "\u00e9\u20ac!"},
      {"two stand-in characters", "{\\rtf1\\uc2 \\u-4064??x}", "\uf020x"},
      {"a surrogate pair is one character", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
      {"paragraphs, a line break and a tab", "{\\rtf1 a\\par b\\line c\\tab d\\par}", "a\nb\nc\td\n"},
      {"a table row per line, a tab between its cells",
       "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl A1\\cell B1\\cell C1\\cell\\row"
       "\\trowd\\intbl A2\\cell\\cell C2\\cell\\row\\pard after}",
       "A1\tB1\tC1\nA2\t\tC2\nafter"},
      {"binary data skipped by its length", "{\\rtf1 a\\bin3 }}}b}", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(gfRtfPlainText(c.rtf), c.text) << c.name;
}

TEST(RtfTextTest, RunsFollowTheStyleWordsAndTheGroups) {
  const std::vector<RtfParagraph> paragraphs =
      gfRtfParagraphs("{\\rtf1 a\\b b\\b0 c{\\i d}e\\ul f\\ulnone g\\b\\i h\\plain i}");
  ASSERT_EQ(paragraphs.size(), 1u);
  const std::vector<RtfRun>& runs = paragraphs[0].runs;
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

TEST(RtfTextTest, RunsTakeTheFontSizeAndColourTables) {
  const std::vector<RtfParagraph> paragraphs = gfRtfParagraphs(
      "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern\\fcharset0 Courier New{\\*\\falt Courier};}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "plain\\f1\\fs40 big{\\cf1 red}{\\highlight2 marked}\\plain back}");
  ASSERT_EQ(paragraphs.size(), 1u);
  struct Expected {
    const char* text;
    const char* font;
    int32_t halfPoints, colour, background;
  };
  const Expected expected[] = {{"plain", "Arial", 24, kRtfAutoColour, kRtfAutoColour},
                               {"big", "Courier New", 40, kRtfAutoColour, kRtfAutoColour},
                               {"red", "Courier New", 40, 0xFF0000, kRtfAutoColour},
                               {"marked", "Courier New", 40, kRtfAutoColour, 0x0000FF},
                               {"back", "Arial", 24, kRtfAutoColour, kRtfAutoColour}};
  const std::vector<RtfRun>& runs = paragraphs[0].runs;
  ASSERT_EQ(runs.size(), std::size(expected));
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, expected[i].text) << i;
    EXPECT_EQ(runs[i].font, expected[i].font) << i;
    EXPECT_EQ(runs[i].halfPoints, expected[i].halfPoints) << i;
    EXPECT_EQ(runs[i].colour, expected[i].colour) << i;
    EXPECT_EQ(runs[i].background, expected[i].background) << i;
  }
}

TEST(RtfTextTest, ParagraphsTakeTheirAlignmentAndIndents) {
  const std::vector<RtfParagraph> paragraphs = gfRtfParagraphs(
      "{\\rtf1\\pard\\qc Title\\par\\pard\\li720\\ri360\\fi-360 Body\\par{\\qr Right\\par}Left\\par\\qj J}");
  struct Expected {
    const char* text;
    RtfAlignment alignment;
    int32_t left, right, first;
  };
  const Expected expected[] = {{"Title", RtfAlignment::Centre, 0, 0, 0},
                               {"Body", RtfAlignment::Left, 720, 360, -360},
                               {"Right", RtfAlignment::Right, 720, 360, -360},
                               {"Left", RtfAlignment::Left, 720, 360, -360},
                               {"J", RtfAlignment::Justify, 720, 360, -360}};
  ASSERT_EQ(paragraphs.size(), std::size(expected));
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    ASSERT_EQ(paragraphs[i].runs.size(), 1u) << i;
    EXPECT_EQ(paragraphs[i].runs[0].text, expected[i].text) << i;
    EXPECT_EQ(paragraphs[i].alignment, expected[i].alignment) << i;
    EXPECT_EQ(paragraphs[i].leftIndent, expected[i].left) << i;
    EXPECT_EQ(paragraphs[i].rightIndent, expected[i].right) << i;
    EXPECT_EQ(paragraphs[i].firstIndent, expected[i].first) << i;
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
      {"unicode out of range, a lone surrogate", "{\\rtf1 \\u99999?a\\u-99999?b\\u-10179?c\\u-8704?}",
       "\ufffda\ufffdb\ufffdc\ufffd"},
      {"a font and a colour the tables lack", "{\\rtf1{\\fonttbl\\f0 A;\\f1 B}\\f7\\cf9\\highlight-3 x}", "x"},
      {"groups deeper than any document, never closed", std::string(100000, '{') + "\\rtf1 deep", "deep"},
  };
  for (const Case& c : cases) EXPECT_EQ(gfRtfPlainText(c.rtf), c.text) << c.name;
  // A size past the largest a box takes is the largest.
  const std::vector<RtfParagraph> sized = gfRtfParagraphs("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs99999999999 x");
  ASSERT_EQ(sized.size(), 1u);
  ASSERT_EQ(sized[0].runs.size(), 1u);
  EXPECT_EQ(sized[0].runs[0].halfPoints, 3276);
  EXPECT_EQ(sized[0].runs[0].font, "Arial");
}

}  // namespace
}  // namespace qx::test
