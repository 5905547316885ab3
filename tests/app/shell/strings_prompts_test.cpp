// The string and keyed-list helpers and the number prompts with scripted answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/string_helpers.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

// An empty text still gets its pair of quotes, so a quoted field never vanishes from the line it
// is written to.
TEST(StringHelpersTest, QuotesLineEndsAndFixedDigitWords) {
  EXPECT_EQ(gfQuote(""), "\"\"");
  EXPECT_EQ(gfQuote("a b"), "\"a b\"");
  EXPECT_EQ(gfAddNewLine("x"), "x\r\n");
  struct Case {
    float value;
    // Here digits is the least count before the point and decimals the exact count after it. The
    // point itself is not written, and a minus sign comes on top of the width.
    int16_t digits, decimals;
    std::string text;
  };
  // Rounding works on the value scaled by the decimals: 12.3456 at 3 decimals is 12345.6, so
  // 12346, padded to 012346. A value too wide for its digits is not cut (9.5 with 0 digits gives
  // 950), and a negative value that rounds to zero keeps its minus sign.
  for (const Case& c : std::vector<Case>{{1.5f, 2, 4, "015000"},
                                         {-0.25f, 2, 3, "-00250"},
                                         {-0.00001f, 2, 4, "-000000"},
                                         {9.5f, 0, 2, "950"},
                                         {0.00005f, 2, 4, "000000"},  // half to even
                                         {0.00015f, 2, 4, "000002"},
                                         {12.3456f, 3, 3, "012346"},
                                         {0, 1, 1, "00"}}) {
    EXPECT_EQ(gfFixedDigitsText(c.value, c.digits, c.decimals), c.text) << c.value;
  }
  // Each coordinate goes through the same fixed-width form: -0.25 at 4 decimals is 2500, padded to
  // six digits behind the sign. The last argument stands between the X and Y words.
  EXPECT_EQ(gfXYText(1.5f, -0.25f, 2, 4, ""), "X015000Y-002500");
  EXPECT_EQ(gfXYText(1, 2, 1, 0, " "), "X1 Y2");
}

TEST(StringHelpersTest, KeyedListsMatchWholeKeys) {
  // Keys are stored in upper case, while values keep the case they were given.
  std::string list = gfSetListValue("", "cutout", "5");
  EXPECT_EQ(list, "CUTOUT:5");
  list = gfSetListValue(list, "Cleanout", "True");
  EXPECT_EQ(list, "CUTOUT:5|CLEANOUT:True");
  // Setting a known key replaces its entry in place, so the order of the list survives.
  list = gfSetListValue(list, "cutout", "7");
  EXPECT_EQ(list, "CUTOUT:7|CLEANOUT:True");
  struct Case {
    std::string list, key, value;
  };
  // A lookup compares the whole key, so CUT finds neither CUTOUTS nor CUTOUT. The key ends at the
  // first colon, which lets 12:30 be a value. Blanks around a value are trimmed, and an entry
  // without a colon reads as empty, just like a missing key.
  for (const Case& c : std::vector<Case>{{"CUTOUT:7|CLEANOUT:True", "cleanout", "True"},
                                         {"CUTOUT:7|CLEANOUT:True", "X", ""},
                                         {"CUTOUTS|CUT:1", "cut", "1"},
                                         {"NOTE", "note", ""},
                                         {"CUTOUT:12|CUT: 3 ", "CUT", "3"},
                                         {"TIME:12:30|A:b", "time", "12:30"},
                                         {"", "a", ""}}) {
    EXPECT_EQ(gfGetListValue(c.list, c.key), c.value) << c.list << " " << c.key;
  }
  // Setting a key that sits inside a longer key or a value leaves those entries alone.
  EXPECT_EQ(gfSetListValue("CUTOUT:12", "CUT", "1"), "CUTOUT:12|CUT:1");
  // The CUT after NAME is a value, not a key, so only the second entry changes.
  EXPECT_EQ(gfSetListValue("NAME:CUT|CUT:2", "cut", "3"), "NAME:CUT|CUT:3");
  EXPECT_EQ(gfSetListValue("TIME:1", "time", "12:30"), "TIME:12:30");
  // Every exact copy of the key's first entry is replaced; a different entry of that key is not.
  EXPECT_EQ(gfSetListValue("A:1|B:2|A:1", "a", "3"), "A:3|B:2|A:3");
  // The first entry of the key is A:1, and only texts equal to it are replaced. A:2 has the same
  // key but another text, so it stays.
  EXPECT_EQ(gfSetListValue("A:1|A:2", "a", "3"), "A:3|A:2");
  EXPECT_EQ(gfGetListValue(gfSetListValue("TIME:1", "time", "12:30"), "TIME"), "12:30");
}

TEST(StringHelpersTest, ContainsWithoutRegardToCase) {
  struct Case {
    std::string sought, searched;
    bool whole, result;
  };
  // With whole set, the two texts must be equal apart from case. Without it, an empty sought text
  // counts as contained, while a sought text longer than the searched one never matches.
  for (const Case& c : std::vector<Case>{{"ab", "xABy", false, true},
                                         {"ab", "xABy", true, false},
                                         {"ab", "AB", true, true},
                                         {"", "abc", false, true},
                                         {"", "abc", true, false},
                                         {"abcd", "abc", false, false}}) {
    EXPECT_EQ(gfTextContains(c.sought, c.searched, c.whole), c.result) << c.sought << "/" << c.searched;
  }
}

TEST(StringHelpersTest, SortsGiveOneOrderWhateverTheInput) {
  struct Case {
    Texts input, sorted;
  };
  // Runs of digits compare as numbers, so R9 comes before R10 and U2-10 before U10-1. Capitals
  // come before small letters, an empty text comes first, and R01 and R1, equal as numbers, still
  // have a fixed order.
  for (const Case& c :
       std::vector<Case>{{{"R10", "R9", "C1"}, {"C1", "R9", "R10"}},
                         {{"a", "B"}, {"B", "a"}},
                         {{"U2-10", "U2-9", "U10-1", "U2-1"}, {"U2-1", "U2-9", "U2-10", "U10-1"}},
                         {{"b", "", "a"}, {"", "a", "b"}},
                         {{"R01", "R1", "R1"}, {"R01", "R1", "R1"}}}) {
    Texts texts = c.input;
    // next_permutation stops after the last order in dictionary sequence, so the loop must start
    // from the first one or it would skip some.
    std::sort(texts.begin(), texts.end());
    do {  // every input order gives the same result
      Texts sorted = texts;
      gsSortStrings(sorted, 0, static_cast<int32_t>(sorted.size()) - 1);
      EXPECT_EQ(sorted, c.sorted);
    } while (std::next_permutation(texts.begin(), texts.end()));
  }
  // Texts that differ only in case must not tie, or the result would depend on the input order.
  // The test compares the two results with each other and does not fix which order wins.
  Texts mixed = {"ab", "B", "a", "AB", "b", "Ab", "A"};
  Texts reversed(mixed.rbegin(), mixed.rend());
  gsSortStrings(mixed, 0, 6);
  gsSortStrings(reversed, 0, 6);
  EXPECT_EQ(mixed, reversed);

  Texts range = {"z", "c", "b", "a", "y"};
  // Both bounds are inclusive positions: 1 to 3 sorts c, b, a and leaves z and y where they are.
  gsSortStrings(range, 1, 3);
  EXPECT_EQ(range, (Texts{"z", "a", "b", "c", "y"}));
  gsSortStrings(range, 3, 99);  // clamped
  EXPECT_EQ(range, (Texts{"z", "a", "b", "c", "y"}));
}

TEST(StringHelpersTest, SortWithIndexMatchesEachTextToItsOrigin) {
  Texts texts = {"x", "b", "a", "b"};
  std::vector<int32_t> index = {-1, -1, -1, -1};
  // After the sort, each index slot holds the position its text had before: a came from 2, and the
  // two b texts from 1 and 3, in that order. Slot 0 lies outside the range and keeps its -1.
  gsSortStringsWithIndex(texts, index, 1, 3);
  EXPECT_EQ(texts, (Texts{"x", "a", "b", "b"}));
  EXPECT_EQ(index, (std::vector<int32_t>{-1, 2, 1, 3}));

  // Empty texts are never matched: their index entries keep what they held.
  Texts withEmpty = {"b", "", "a", ""};
  // The -1 marks show which slots were written: the two empty texts sort to the front and their
  // slots stay -1, while a came from 2 and b from 0.
  std::vector<int32_t> order = {-1, -1, -1, -1};
  gsSortStringsWithIndex(withEmpty, order, 0, 3);
  EXPECT_EQ(withEmpty, (Texts{"", "", "a", "b"}));
  EXPECT_EQ(order, (std::vector<int32_t>{-1, -1, 2, 0}));
}

// --- prompts ---

class PromptTest : public test::ShellTest {};

TEST_F(PromptTest, ValuePromptShowsDisplayUnitsAndReturnsInches) {
  // With this unit the prompt works in millimeters and the caller in inches: the default 1.0 is
  // shown as 25.4, and 50.8 / 25.4 returns 2.
  Program().tables.gDisplayUnits = 3;
  messages->QueueText("50.8");
  float result = 0;
  ASSERT_TRUE(gfInputValue(1.0f, result));
  EXPECT_FLOAT_EQ(result, 2.0f);
  EXPECT_EQ(messages->Last().text, "Enter the Value in Millimeters");
  EXPECT_EQ(messages->Last().title, "Set Value");
  EXPECT_EQ(messages->Last().defaultText, "25.4");

  messages->QueueText("1");
  result = 7;
  // The limits are given in inches as well, so 0.1 and 1.0 appear as 2.54 and 25.4. The typed 1
  // means 1 mm, which is below the lower limit, and result keeps its 7.
  EXPECT_FALSE(gfInputValue(0.5f, result, "Spacing", 0.1f, 1.0f));
  // The refusal is the last message shown, so the prompt is the one before it.
  EXPECT_EQ(messages->Shown()[messages->Shown().size() - 2].text, "Spacing in Millimeters");
  EXPECT_EQ(messages->Last().text, "Enter a value from 2.54 to 25.4!");
  EXPECT_EQ(result, 7);

  messages->QueueText("abc");
  EXPECT_FALSE(gfInputValue(0.5f, result));
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  messages->QueueCancel();
  const size_t shown = messages->Shown().size();
  EXPECT_FALSE(gfInputValue(0.5f, result));
  EXPECT_EQ(messages->Shown().size(), shown + 1);  // the prompt only, no message
}

TEST_F(PromptTest, RangeChecksAndTheirMessages) {
  struct Case {
    std::string text;
    bool ok;
    std::string message;
  };
  // The upper limit itself passes. A number too large for the type is reported as not valid, not
  // as out of range.
  for (const Case& c : std::vector<Case>{{"5", true, ""},
                                         {"10", true, ""},
                                         {"10.5", false, "Enter a value from 1 to 10!"},
                                         {"1e400", false, "'1e400' is not a valid value!"},
                                         {"x", false, "'x' is not a valid value!"}}) {
    messages->ClearShown();
    EXPECT_EQ(gfCheckSngInRange(c.text, 1, 10, true, true), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(messages->Last().text, c.message);
    }
  }
  // The text is rounded before the check, so 200.4 passes as 200. 3000000000 does not fit in 32
  // bits and counts as no number at all.
  for (const Case& c : std::vector<Case>{{"200", true, ""},
                                         {"200.4", true, ""},
                                         {"201", false, "Enter a value from 1 to 200!"},
                                         {"3000000000", false, "'3000000000' is not a valid value!"}}) {
    messages->ClearShown();
    EXPECT_EQ(gfCheckLongInRange(c.text, 1, 200, true), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(messages->Last().text, c.message);
    }
  }
  messages->ClearShown();
  // With the fourth argument false, both checks refuse silently and only the return value tells.
  EXPECT_FALSE(gfCheckSngInRange("0", 1, 2, false, true));
  EXPECT_FALSE(gfCheckLongInRange("x", 1, 2, false));
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PromptTest, WholeNumbersCheckTheirRangeOnlyWhenBothLimitsAreGiven) {
  int32_t result = -1;
  messages->QueueText("101");
  ASSERT_TRUE(gfInputLong(5, result, {}, 0, 100));  // a single 0 limit: no range
  EXPECT_EQ(result, 101);
  messages->QueueText("2.5");
  ASSERT_TRUE(gfInputLong(5, result, {}, 0, 100));
  EXPECT_EQ(result, 2);  // halves to even
  messages->QueueText("x");
  EXPECT_FALSE(gfInputLong(5, result, {}, 0, 100));
  EXPECT_EQ(messages->Last().text, "Invalid Value: x");
  EXPECT_EQ(result, 2);
  // Both limits are nonzero now, so the range applies, and the refused 201 leaves the earlier 2 in
  // result.
  messages->QueueText("201");
  EXPECT_FALSE(gfInputLong(5, result, {}, 1, 200));
  EXPECT_EQ(messages->Last().text, "Enter a value from 1 to 200!");
  EXPECT_EQ(result, 2);
  messages->QueueText("-40");
  ASSERT_TRUE(gfInputLong(5, result));
  EXPECT_EQ(result, -40);
  EXPECT_EQ(messages->Last().text, "Enter the Value");
  EXPECT_EQ(messages->Last().defaultText, "5");
}

TEST_F(PromptTest, WholeNumberRangeWritesEachEndAsItPasses) {
  int32_t start = 1, end = 2;
  // The queued answers are used in order, the first for the start value and the second for the end
  // value.
  messages->QueueText("5");
  messages->QueueText("3");
  EXPECT_FALSE(gfInputLongRange(4, start, end));
  EXPECT_EQ(messages->Last().text, "Start value must be less than or equal to End Value!");
  EXPECT_EQ(start, 5);  // written before the comparison
  EXPECT_EQ(end, 3);

  start = 1, end = 2;
  messages->QueueText("7");
  messages->QueueCancel();  // Cancel on the end value
  EXPECT_FALSE(gfInputLongRange(4, start, end));
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 2);
  // Start and end carry over from the cancelled call, so the 2 expected below is the old end
  // value.
  messages->QueueText("8");
  messages->QueueText("12");  // out of 1 .. 9: the end stays
  EXPECT_FALSE(gfInputLongRange(4, start, end, 1, 9));
  EXPECT_EQ(messages->Last().text, "Enter a value from 1 to 9!");
  EXPECT_EQ(start, 8);
  EXPECT_EQ(end, 2);

  messages->QueueText("3");
  messages->QueueText("5");
  ASSERT_TRUE(gfInputLongRange(4, start, end, 1, 9));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 5);
  EXPECT_EQ(messages->Last().text, "Enter the End Value");
  EXPECT_EQ(messages->Last().defaultText, "4");
}

TEST_F(PromptTest, TwoValuePrompts) {
  float x = 9, y = 9;
  messages->QueueText("abc");
  EXPECT_FALSE(gfInputXYLocation(1, 2, x, y));
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  EXPECT_EQ(messages->Shown().size(), 2u);  // Y never asked
  messages->QueueText("1");
  messages->QueueText("abc");
  EXPECT_FALSE(gfInputXYLocation(1, 2, x, y));
  // The valid 1 for X is not written either: x and y change only when both answers are good.
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  EXPECT_EQ(x, 9);

  // A width or height loses its sign, so -2 comes back as 2.
  messages->QueueText("-2");
  messages->QueueText("3");
  ASSERT_TRUE(gfInputWidthHeight(1, 1, x, y));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);

  struct Case {
    int32_t axis, side;
    float x, y;
  };
  // Side 2 flips the sign of one offset, X for axis 1 and Y for axis 2. Side 1 leaves both as
  // typed.
  for (const Case& c : std::vector<Case>{{1, 2, -1, 2}, {2, 2, 1, -2}, {1, 1, 1, 2}}) {
    messages->QueueText("1");
    messages->QueueText("2");
    ASSERT_TRUE(gfInputXYOffset(0, 0, x, y, {}, c.axis, c.side));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(messages->Last().title, "Set X,Y Offset");
  }
}

TEST_F(PromptTest, SharedDialogs) {
  CommonDialog dialog;
  platform::FontSpec font;
  font.name = "Arial";
  platform::FontSpec chosen;
  chosen.name = "Courier";
  chosen.size = 12;
  chosen.bold = true;
  messages->QueueFont(chosen);
  ASSERT_TRUE(gfShowFontDialog(font, dialog, true));
  EXPECT_EQ(dialog.flags, 258);
  EXPECT_EQ(font.name, "Courier");
  EXPECT_TRUE(font.bold);
  // Cancel leaves the caller's font as the earlier choice set it.
  messages->QueueCancel();
  EXPECT_FALSE(gfShowFontDialog(font, dialog, false));
  EXPECT_EQ(font.name, "Courier");

  messages->QueueColor(255);
  // A chosen color is returned and also stored as a setting, while Cancel hands back the color
  // passed in.
  EXPECT_EQ(gfChooseToolingColor(dialog, 7), 255);
  EXPECT_EQ(GetTarnwickSetting("ToolingColor", ""), "255");
  messages->QueueCancel();
  EXPECT_EQ(gfChooseToolingColor(dialog, 7), 7);

  // With nothing changed, no question is shown and the answer is false. Cancel returns false too,
  // so a caller has to look at the cancel flag to tell the two apart.
  bool changed = false, cancel = false;
  const size_t shown = messages->Shown().size();
  EXPECT_FALSE(gfAskSaveChangedSettings(changed, cancel));
  EXPECT_EQ(messages->Shown().size(), shown);
  changed = true;
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  EXPECT_FALSE(gfAskSaveChangedSettings(changed, cancel));
  EXPECT_TRUE(cancel);
  EXPECT_TRUE(changed);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  // Yes returns true and clears the changed flag, which Cancel had left set.
  EXPECT_TRUE(gfAskSaveChangedSettings(changed, cancel));
  EXPECT_FALSE(changed);

  float size = 0.05f;
  // Too small, too large and not a number all get the same message, and the size keeps its old
  // value.
  for (const char* bad : {"0.01", "1", "x"}) {
    messages->QueueText(bad);
    gsInputMinProbePadSize(size);
    EXPECT_EQ(messages->Last().text, "Invalid value");
    EXPECT_FLOAT_EQ(size, 0.05f);
  }
  messages->QueueText("0.5");
  gsInputMinProbePadSize(size);
  EXPECT_FLOAT_EQ(size, 0.5f);
  // The last entry is the prompt itself, since an accepted value shows no message. Its default is
  // the size held before the call.
  EXPECT_EQ(messages->Last().defaultText, "0.05");
  EXPECT_EQ(messages->Last().title, "Probe Pad Size");
}

}  // namespace
}  // namespace qx
