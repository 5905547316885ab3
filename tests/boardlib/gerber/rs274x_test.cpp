/*
 * Checks the steps that take RS-274X text apart: cutting it into blocks, working out macro
 * expressions, and parsing macro primitives and aperture statements. Two helpers drain a
 * BlockReader, one through owned strings and one through views, so that the two ways of reading
 * can be compared. The file reader is then held to the view results for the same text. The parsers
 * are tested on single blocks, with refused input beside accepted input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "boardlib/gerber/rs274x.h"
#include "platform/core/error.h"
#include "tests/common/temp_folder.h"

namespace qsb::rs274x {
namespace {

std::vector<std::string> Blocks(std::string_view text, int32_t* damaged = nullptr) {
  BlockReader reader(text);
  std::vector<std::string> blocks;
  std::string b;
  while (reader.Next(b)) blocks.push_back(b);
  // Asked for after the loop, because a block cut off by the end of the text is counted only when
  // the reader gets there.
  if (damaged) *damaged = reader.Damaged();
  return blocks;
}

// The blocks as views (into the text or the spill string), copied out.
std::vector<std::string> Views(std::string_view text, int32_t* damaged = nullptr) {
  BlockReader reader(text);
  std::vector<std::string> blocks;
  // A view may point into this string, so each block is copied before the next call can change it.
  std::string spill;
  std::string_view b;
  while (reader.Next(b, spill)) blocks.emplace_back(b);
  if (damaged) *damaged = reader.Damaged();
  return blocks;
}

TEST(Rs274xTest, BlocksAsViewsAreTheBlocks) {
  // One run is over the limit by 5. The other leaves room for exactly one terminator, so adding
  // "*" fills a block to kMaxBlockLength and adding "9*" goes one past it.
  const std::string longRun(kMaxBlockLength + 5, '7'), most(kMaxBlockLength - 1, '8');
  const std::string texts[] = {"%FSLAX24Y24*%\r\nG01*\nX1Y2D02*",
                               "%AMX*\n1,1,0.5,0,0*%",
                               "X1\r\nY2D01*\n\n\r",
                               "\n\n",
                               "G01*\r\n  ",
                               "%%*%\n*",
                               longRun + "X1*G01",
                               most + "*" + most + "9*" + most + "\n*",
                               ""};
  for (const std::string& text : texts) {
    // The two start values differ, so counts that were never stored could not compare as equal.
    int32_t asStrings = -1, asViews = -2;
    EXPECT_EQ(Views(text, &asViews), Blocks(text, &asStrings)) << text.substr(0, 20);
    EXPECT_EQ(asViews, asStrings) << text.substr(0, 20);
  }
}

// A file read a piece at a time gives the blocks of its whole text, whatever the piece size and
// wherever a piece ends (inside a line end, a long run or a cut-off block).
TEST(Rs274xTest, FileBlocksReadInPiecesAreTheBlocksOfTheWholeText) {
  const std::string longRun(kMaxBlockLength + 5, '7'), most(kMaxBlockLength - 1, '8');
  const std::string texts[] = {"%FSLAX24Y24*%\r\nG01*\nX1Y2D02*",
                               "%AMX*\n1,1,0.5,0,0*%",
                               "X1\r\nY2D01*\n\n\r",
                               "G01*\r\n  ",
                               "%%*%\n*",
                               longRun + "X1*G01",
                               most + "*" + most + "9*" + most + "\n*",
                               ""};
  quorvex::test::TempFolder folder("qvx_rs274x");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = (folder.Path() / "blocks.gbr").string();
  for (const std::string& text : texts) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reader opens it. Binary mode keeps "\r\n" as two bytes, which the position check
    // below relies on.
    std::ofstream(path, std::ios::binary) << text;
    int32_t whole = 0;
    const std::vector<std::string> expected = Views(text, &whole);
    // Pieces of 1 put a boundary between every two characters, so the "\r" and "\n" of one line
    // end arrive separately. A size of 0 must also read the whole text.
    for (const size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(4096), size_t(0)}) {
      SCOPED_TRACE(text.substr(0, 20) + ", piece " + std::to_string(piece));
      FileBlockReader reader(path, piece);
      std::vector<std::string> blocks;
      std::string spill;
      std::string_view b;
      while (reader.Next(b, spill)) blocks.emplace_back(b);
      EXPECT_EQ(blocks, expected);
      EXPECT_EQ(reader.Damaged(), whole);
      // At the end the position counts every byte of the file, including line ends and damaged
      // blocks that appear in no result.
      EXPECT_EQ(reader.Position(), text.size());
    }
  }
  // A file that can't be opened is reported by the constructor, before any block is asked for.
  EXPECT_THROW(FileBlockReader((folder.Path() / "missing.gbr").string()), platform::Error);
}

TEST(Rs274xTest, BlocksEndAtStarOrPercent) {
  int32_t damaged = -1;
  // The terminator stays on its block, and a "%" with nothing before it is a block by itself. That
  // is why "G24*%" style endings give two blocks, and callers can see where a parameter section
  // opens and closes.
  EXPECT_EQ(Blocks("%FSLAX24Y24*%\r\nG01*\nX1Y2D02*", &damaged),
            (std::vector<std::string>{"%", "FSLAX24Y24*", "%", "G01*", "X1Y2D02*"}));
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(Blocks("%AMX*\n1,1,0.5,0,0*%"), (std::vector<std::string>{"%", "AMX*", "1,1,0.5,0,0*", "%"}));
}

TEST(Rs274xTest, OverlongAndCutBlocksComeBackEmpty) {
  int32_t damaged = 0;
  // Has to be longer than kMaxBlockLength, or the subtraction below wraps round, but short enough
  // that the rest with "X1*" fits in one block.
  const std::string longRun(40000, '7');
  const auto blocks = Blocks(longRun + "X1*G01", &damaged);
  EXPECT_EQ(damaged, 2);  // the long run and the block cut off at the end
  for (const auto& b : blocks) EXPECT_LE(b.size(), kMaxBlockLength);
  // Only the first kMaxBlockLength characters are lost. Reading goes on right after them, so the
  // remaining sevens and "X1*" form an ordinary block.
  EXPECT_NE(
      std::find(blocks.begin(), blocks.end(), std::string(longRun.size() - kMaxBlockLength, '7') + "X1*"),
      blocks.end());
}

TEST(Rs274xTest, TheLongestBlockIsKeptAndLineEndsDoNotCount) {
  const size_t most = kMaxBlockLength - 1;  // characters before the terminator
  struct Case {
    std::string text;
    std::vector<std::string> blocks;
    int32_t damaged;
  };
  // The second half is taken as a difference, so the two add up to the full length even when it is
  // odd.
  const std::string full(most, '1'), halfA(most / 2, '2'), halfB(most - most / 2, '3');
  // In the fourth row the ones and the "4" make kMaxBlockLength characters with no terminator yet.
  // They come back as one empty damaged block, and the "*" left over is a block of its own. Blanks
  // after the last block also give an empty block, but count as no damage.
  const Case cases[] = {
      {full + "*G01*", {full + "*", "G01*"}, 0},
      {halfA + "\r\n" + halfB + "*", {halfA + halfB + "*"}, 0},
      {halfA + "\n\n" + halfB + "%", {halfA + halfB + "%"}, 0},
      {full + "4*G01*", {"", "*", "G01*"}, 1},
      {halfA + "\r\n" + halfB + "45*", {"", "5*"}, 1},
      {"X1\r\nY2", {""}, 1},
      {"G01*\r\n  ", {"G01*", ""}, 0},
  };
  for (const Case& c : cases) {
    int32_t damaged = -1;
    EXPECT_EQ(Blocks(c.text, &damaged), c.blocks) << c.text.substr(0, 20);
    EXPECT_EQ(damaged, c.damaged) << c.text.substr(0, 20);
  }
}

TEST(Rs274xTest, ExpressionsFollowPrecedence) {
  // Variables are numbered from 1, so "$1" is 2.0, the first element.
  const std::vector<double> vars = {2.0, 0.5, 3.0};
  struct Case {
    const char* text;
    double value;
    bool ok;
  };
  // Operators of equal rank go from left to right: 3/2/0.5 is 3. Dividing by zero keeps the
  // dividend, so 8/0 is 8, and a variable without a value counts as 0, even when its number is too
  // large for an integer. Text left over after a complete expression, as in "1$2", refuses the
  // whole.
  const Case cases[] = {
      {"1.8+1X0+0.1", 1.9, true},  {"1.8+1x0+0.1", 1.9, true}, {"$1+$1", 4.0, true},
      {"$1x$2+$3", 4.0, true},     {"$3-$1-$2", 0.5, true},    {"($3-$1)x2", 2.0, true},
      {"-$1", -2.0, true},         {"-(1+2)x-2", 6.0, true},   {"$3/$1/$2", 3.0, true},
      {"8/0", 8.0, true},          {" 1 + 2 ", 3.0, true},     {"$4+1", 1.0, true},
      {"$99999999999", 0.0, true}, {"0.25", 0.25, true},       {"+.5", 0.5, true},
      {"1+", 0.0, false},          {"(1", 0.0, false},         {"1$2", 0.0, false},
      {"abc", 0.0, false},         {"", 0.0, false},           {"$", 0.0, false},
  };
  for (const Case& c : cases) {
    // Refused expressions must overwrite this with 0.
    double v = 99;
    EXPECT_EQ(Evaluate(c.text, vars, v), c.ok) << c.text;
    EXPECT_NEAR(v, c.value, 1e-12) << c.text;
  }
  // Deep nesting is refused rather than followed.
  double v = 0;
  EXPECT_FALSE(Evaluate(std::string(100000, '(') + "1" + std::string(100000, ')'), vars, v));
  // Signs open no bracket, so the limit on depth has to cover them as well.
  EXPECT_FALSE(Evaluate(std::string(100000, '-') + "1", vars, v));
}

TEST(Rs274xTest, MacroPrimitivesNeedTheirItems) {
  struct Case {
    const char* block;
    bool ok;
    int32_t code;
    size_t items;
  };
  // Items are what follows the code, so "1,1,0.5,0,0" has four and one fewer is refused. For code
  // 4 the number needed depends on the third field: 3 asks for four points, so 2 + 8 + 1 makes 11.
  // An assignment to a variable gets code 100 and one item. Variable numbers 0 and 10000 are out
  // of range.
  const Case cases[] = {
      {"1,1,0.5,0,0", true, 1, 4},
      {"1,1,0.5,0", false, 0, 0},
      {"20,1,0.1,0,0,1,0,0", true, 20, 7},
      {"21,1,$1,$2,0,0,45", true, 21, 6},
      {"4,1,3,0,0,1,0,1,1,0,0,0", true, 4, 11},
      {"6,0,0,1,0.1,0.1,3,0.05,1.2,0", true, 6, 9},
      {"7,0,0,1,0.8,0.1,45", true, 7, 6},
      {"0 a comment, with commas", false, 0, 0},
      {"99,1,2,3,4,5,6,7", false, 0, 0},
      {"$3=$1x2", true, 100, 1},
      {"$10000=1", false, 0, 0},
      {"$0=1", false, 0, 0},
  };
  for (const Case& c : cases) {
    // New for each row, so a refused block can't show the code or items of the row before.
    MacroPrimitive p;
    EXPECT_EQ(ParseMacroPrimitive(c.block, p), c.ok) << c.block;
    EXPECT_EQ(p.Code, c.code) << c.block;
    EXPECT_EQ(p.Items.size(), c.items) << c.block;
  }
  MacroPrimitive v;
  ASSERT_TRUE(ParseMacroPrimitive("$3 = $1x2", v));
  EXPECT_EQ(v.Variable, 3);
  // The right side is kept as text without the blanks around "=", not worked out, since the values
  // of the variables aren't known at this point.
  EXPECT_EQ(v.Items.front(), "$1x2");
}

TEST(Rs274xTest, ApertureStatements) {
  ApertureStatement a;
  ASSERT_TRUE(ParseApertureStatement("10C,0.01", a));
  EXPECT_EQ(a.DCode, 10);
  EXPECT_EQ(a.Name, "C");
  EXPECT_EQ(a.Modifiers, (std::vector<std::string>{"0.01"}));
  // The number ends where the name begins. This one still fits in a signed 32-bit integer, while
  // the 99999999999 below does not and is refused.
  ASSERT_TRUE(ParseApertureStatement("2000000000RoundRect,0.25X-0.4X0", a));
  EXPECT_EQ(a.DCode, 2000000000);
  EXPECT_EQ(a.Name, "RoundRect");
  EXPECT_EQ(ModifierValues(a.Modifiers), (std::vector<double>{0.25, -0.4, 0}));
  ASSERT_TRUE(ParseApertureStatement("11OBLONG", a));
  // The same object is used again, so the three modifiers of the statement before must be cleared.
  EXPECT_TRUE(a.Modifiers.empty());
  EXPECT_FALSE(ParseApertureStatement("99999999999C,1", a));
  // Code 5 is under the lowest code taken by default. The third argument sets that lowest code,
  // and with 0 the same text is accepted.
  EXPECT_FALSE(ParseApertureStatement("5C,1", a));
  ASSERT_TRUE(ParseApertureStatement("5C,1", a, 0));
  EXPECT_EQ(a.DCode, 5);
  // Both the number and the name are required, while the modifiers may be left out.
  EXPECT_FALSE(ParseApertureStatement("C,1", a));
  EXPECT_FALSE(ParseApertureStatement("12", a));
  // A macro name may start with "_", "." or "$" as well as a letter.
  for (const char* name : {"_RR", ".M1", "$X"}) {
    ASSERT_TRUE(ParseApertureStatement(std::string("10") + name + ",0.05", a)) << name;
    EXPECT_EQ(a.Name, name);
  }
  EXPECT_FALSE(ParseApertureStatement("10-RR,0.05", a));
  // A number with decimals is rounded, halves to even; a "." no digit follows starts the name.
  ASSERT_TRUE(ParseApertureStatement("10.5C,0.05", a));
  EXPECT_EQ(a.DCode, 10);
  EXPECT_EQ(a.Name, "C");
  ASSERT_TRUE(ParseApertureStatement("+12C,0.05", a));
  EXPECT_EQ(a.DCode, 12);
  ASSERT_TRUE(ParseApertureStatement("10.M1,0.05", a));
  EXPECT_EQ(a.DCode, 10);
  EXPECT_EQ(a.Name, ".M1");
}

}  // namespace
}  // namespace qsb::rs274x
