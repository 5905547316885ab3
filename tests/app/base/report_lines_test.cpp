// Column helpers, text cuts, reference splits and the natural order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/program_strings.h"
#include "app/base/report_lines.h"
#include "platform/core/string_table.h"

namespace qx {
namespace {

TEST(ReportLines, ColumnHelpers) {
  EXPECT_EQ(gfAddTextAtColumn("ABC", "X", 6), "ABC  X");
  EXPECT_EQ(gfAddTextAtColumn("ABCDE", "X", 6), "ABCDEX");
  EXPECT_EQ(gfAddTextAtColumn("ABCDEF", "X", 6), "ABCDEF");  // dropped: the layout stays
  EXPECT_EQ(gfAddTextAtColumn("ABC", "", 6), "ABC");
  EXPECT_EQ(gfAddTextAtColumn("", "X", 1), "X");
  EXPECT_EQ(gfAddTextAtColumn("", "X", 0), "X");
  EXPECT_EQ(gfAddTextAtColumn("", "X", 3), "  X");

  EXPECT_EQ(gfAddTextAtColumnDotted("AB", "7", 5), "AB..7");
  EXPECT_EQ(gfAddTextAtColumnDotted("ABC", "7", 5), "ABC.7");
  EXPECT_EQ(gfAddTextAtColumnDotted("ABCD", "7", 5), "ABCD");
  EXPECT_EQ(gfAddTextAtColumnDotted("AB", "", 5), "AB");

  EXPECT_EQ(gfAddTextRightAtColumn("AB", "123", 8), "AB   123");
  EXPECT_EQ(gfAddTextRightAtColumn("ABCDEFG", "123", 8), "ABCDEFG123");
  EXPECT_EQ(gfAddTextRightAtColumn("AB", "123", 0), "AB");
  EXPECT_EQ(gfAddTextRightAtColumn("AB", "", 8), "AB");
}

TEST(ReportLines, TextCutsAndStrips) {
  EXPECT_EQ(gfGetTextAfter("Net: GND", "net: "), "GND");
  EXPECT_EQ(gfGetTextAfter("A-B", "X"), "A-B");
  EXPECT_EQ(gfGetTextBefore("A-B", "X"), "A-B");
  EXPECT_EQ(gfGetTextBefore("Value=10K", "=value"), "Value=10K");
  EXPECT_EQ(gfGetTextBefore("Value=10K", "=10k"), "Value");

  EXPECT_EQ(gfStripTrailingDigits("U12"), "U");
  EXPECT_EQ(gfStripTrailingDigits("12A"), "12A");
  EXPECT_EQ(gfStripTrailingDigits("123"), "");
  EXPECT_EQ(gfStripTrailingDigits(""), "");
  EXPECT_EQ(gfRemoveQuotes("\"R1\" 'a'"), "R1 a");

  std::string s = "line\r\n";
  EXPECT_EQ(gfTrimTrailingNewlines(s), "line");
  EXPECT_EQ(s, "line");
  s = "\r\n\n";
  EXPECT_EQ(gfTrimTrailingNewlines(s), "");
  s = "A, B, ";
  EXPECT_EQ(gfTrimTrailingComma(s), "A, B");
  EXPECT_EQ(s, "A, B,");
  s = "A";
  EXPECT_EQ(gfTrimTrailingComma(s), "A");
}

TEST(ReportLines, SplitTextNumber) {
  const struct {
    const char* text;
    const char* prefix;
    int16_t number;
  } cases[] = {{"C105A", "C", 105}, {"R12", "R", 12},   {"ABC", "ABC", 0},
               {"", "", 0},         {"TP2.5", "TP", 2}, {"X99999", "X", -7}};
  for (const auto& c : cases) {
    int16_t n = -7;
    std::string prefix;
    gsSplitTextNumber(c.text, n, prefix);
    EXPECT_EQ(prefix, c.prefix) << c.text;
    EXPECT_EQ(n, c.number) << c.text;  // out of range: unchanged
  }
}

TEST(ReportLines, ResourceCaptionCutAtColon) {
  ResetProgramState();
  // The program's own texts come back afterwards: the compare reports describe their groups by
  // these numbers.
  struct KeptStrings {
    const platform::StringTable kept = ProgramStrings();
    ~KeptStrings() { ProgramStrings() = kept; }
  } keep;
  ProgramStrings().Set(7100, "Added parts: parts only in the new board");
  ProgramStrings().Set(7101, "Moved");
  EXPECT_EQ(gfLoadResText(7100), "Added parts");
  EXPECT_EQ(gfLoadResText(7101), "Moved");
  EXPECT_EQ(gfLoadResText(7199), "");
}

TEST(ReportLines, NaturalOrder) {
  const struct {
    const char* a;
    const char* b;
    bool expected;
  } cases[] = {
      {"R2", "R10", true},
      {"R10", "R2", false},
      {"r1", "R1", true},
      {"", "A", true},
      {"A", "", false},
      {"", "", true},
      {"R10", "R10", true},
      {"AB", "ABC", true},
      {"ABC", "AB", false},
      {"R10A", "R9A", false},
      {"R9A", "R10A", true},
      {"R9", "R10A", true},
      {"R10A", "R9", false},
      {"R9", "R9", true},
      {"A", "B", true},
      {"R123456789012345678901234567890", "R123456789012345678901234567891", true},
      {"R123456789012345678901234567891", "R123456789012345678901234567890", false},
      {"R007", "R7", true},
      {"R7", "R007", true},
  };
  for (const auto& c : cases) EXPECT_EQ(gfNaturalLessOrEqual(c.a, c.b), c.expected) << c.a << " <= " << c.b;

  // One consistent order: a sort by it gives the natural sequence.
  std::vector<std::string> names = {"R10", "", "R9", "C1", "R100", "r2", "C10", "R1A"};
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return !gfNaturalLessOrEqual(b, a); });
  EXPECT_EQ(names, (std::vector<std::string>{"", "C1", "C10", "R1A", "r2", "R9", "R10", "R100"}));
}

}  // namespace
}  // namespace qx
