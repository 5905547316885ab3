// The CAD word tables, the line splitter, part-pin texts, number checks and coordinate texts.
#include "cadreader/core/cad_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/error.h"
#include "platform/services.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using CadWordsTest = ReaderTest;

TEST_F(CadWordsTest, WordTables) {
  struct Case {
    const char* in;
    const char* units;
    const char* surface;
    int32_t side;
  };
  const Case cases[] = {
      {"INCHES", "INCH", "NOTAPPLICABLE", 0},
      {"TENTH MILS", "THOU10", "NOTAPPLICABLE", 0},
      {"mils", "THOU", "NOTAPPLICABLE", 0},
      {"MILLIMETERS", "MM", "NOTAPPLICABLE", 0},
      {"MICRONS", "UM", "NOTAPPLICABLE", 0},
      {"UM", "UM", "NOTAPPLICABLE", 0},
      {"CM", "USERCM", "NOTAPPLICABLE", 0},
      {"", "INCH", "NOTAPPLICABLE", 0},
      {"BOTTOM_SIDE", "INCH", "BOTTOM", 2},
      {"TOPSIDE", "INCH", "TOP", 1},
      {"SIGNAL_TOP", "INCH", "NOTAPPLICABLE", 1},
      {"INNER2", "INCH", "INTERNAL", 5},
      {"both", "INCH", "BOTH", 3},
      {"all", "INCH", "ALL", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(gfDRGetUnits(c.in), c.units);
    EXPECT_EQ(gfDRGetsurface(c.in), c.surface);
    EXPECT_EQ(gfDRGetSide(c.in), c.side);
  }
  EXPECT_EQ(gfDRPadAccess(3), "PREFERRED");
  EXPECT_EQ(gfDRPadAccess(0), "ACCESSIBLE");
  EXPECT_EQ(gfDRPadAccess(6), "");
  EXPECT_EQ(gfDRPadAccess(-1), "");

  const std::pair<const char*, const char*> arcs[] = {{"CW", "CLKW"},
                                                      {"CCW", "CCLKW"},
                                                      {"", "CCLKW"},
                                                      {"CLKW", "CLKW"},
                                                      {"CCLKW", "CCLKW"},
                                                      {"clockwise", "CLKW"},
                                                      {"COUNTERCLOCKWISE", "CCLKW"}};
  for (const auto& [in, out] : arcs) EXPECT_EQ(gfDRGetArcDir(in), out) << in;
}

TEST_F(CadWordsTest, LayerTypeWords) {
  const std::pair<const char*, int32_t> codes[] = {
      {"", 0},          {"Solder Mask", 5}, {"SOLDER MASK", 5}, {"BOARD_OUTLINE", 8},
      {"Outline", 8},   {"legend", 4},      {"GROUND", 0},      {"POWER", 0},
      {"GRAPHIC", 27},  {"WIREBOND", 7},    {"FABRICATION", 1}, {"SOLDERPASTE", 6},
      {"DIELPREG", 16}, {"whatever", 0}};
  for (const auto& [in, code] : codes) EXPECT_EQ(gfDRGetLayerType(in), code) << in;

  const std::pair<const char*, const char*> words[] = {{"", "GRAPHIC"},
                                                       {"Bottom Copper", "CONDUCTOR"},
                                                       {"ASSEMBLY DRAWING", "GRAPHIC"},
                                                       {"TOP SILKSCREEN", "LEGEND"},
                                                       {"silkscreen", "LEGEND"},
                                                       {"trace", "CONDUCTOR"},
                                                       {"paste mask", "PASTEMASK"},
                                                       {"INNER_SIGNAL", "CONDUCTOR"},
                                                       {"POWER_2", "POWER"},
                                                       {"ground plane", "GROUND"},
                                                       {"BOARD OUTLINE", "BOARDOUTLINE"},
                                                       {"TOP", "CONDUCTOR"},
                                                       {"SOLDERMASK_TOP", "SOLDERMASK"},
                                                       {"probe", "PROBE"},
                                                       {"xyz", "GRAPHIC"}};
  for (const auto& [in, out] : words) EXPECT_EQ(gfDRGetGCLayerType(in), out) << in;
}

TEST_F(CadWordsTest, SplitterHandlesQuotesTabsAndLongLines) {
  std::vector<std::string> w;
  EXPECT_EQ(gfDRGetSpaceDelimitedParams("   ", w, false), 0);
  EXPECT_EQ(w.size(), 13u);

  EXPECT_EQ(gfDRGetSpaceDelimitedParams("PAD \" a b \" x", w, false), 3);
  EXPECT_EQ(w, (std::vector<std::string>{"PAD", "a b ", "x"}));

  EXPECT_EQ(gfDRGetSpaceDelimitedParams("ab\"cd\" \"\" 'e f'", w, true), 4);
  EXPECT_EQ(w, (std::vector<std::string>{"ab", "cd", "", "e f"}));
  EXPECT_EQ(gfDRGetSpaceDelimitedParams("'e f'", w, false), 2);

  EXPECT_EQ(gfDRGetSpaceDelimitedParams("a\tb c", w, false), 2);
  EXPECT_EQ(w[0], "a\tb");

  EXPECT_EQ(gfDRGetSpaceDelimitedParams("x \"unclosed quote", w, false), 2);
  EXPECT_EQ(w[1], "unclosed quote");

  std::string line;
  for (int i = 0; i < 20; ++i) line += "w" + std::to_string(i) + " ";
  EXPECT_EQ(gfDRGetSpaceDelimitedParams(line, w, false), 20);
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[19], "w19");
}

TEST_F(CadWordsTest, SplitIntoReusedSlotsGivesTheWordsOfEachLine) {
  // One vector split line after line, a long line before short ones: each line's words are the
  // first slots, as the plain split gives them, whatever the slots held before.
  const std::vector<std::string> lines = {
      "COMPONENT \"a long quoted component name\" with many more words than the next lines have",
      "PLACE 1.5 2.5",
      "   ",
      "",
      "PAD \" a b \" x",
      "ab\"cd\" \"\" 'e f'",
      "x \"unclosed quote",
      "NODE U1 12"};
  for (bool apostrophes : {false, true}) {
    for (bool quoteEndsWord : {false, true}) {
      std::vector<std::string> reused;
      for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::vector<std::string> plain;
        const int32_t expected = gfSplitCADWords(line, plain, apostrophes, quoteEndsWord);
        const int32_t n = gfSplitCADWordsInto(line, reused, apostrophes, quoteEndsWord);
        ASSERT_EQ(n, expected);
        ASSERT_GE(reused.size(), static_cast<size_t>(n));
        EXPECT_EQ(std::vector<std::string>(reused.begin(), reused.begin() + n),
                  std::vector<std::string>(plain.begin(), plain.begin() + n));
      }
    }
  }
}

TEST_F(CadWordsTest, SplitIntoViewsGivesTheWordsAsPiecesOfTheLine) {
  const std::vector<std::string> lines = {"COMPONENT \"a long quoted name\" x", "PLACE 1.5 2.5", "   ", "",
                                          "ab\"cd\" \"\" 'e f'", "x \"unclosed quote", "NODE U1 12"};
  std::vector<std::string_view> views = {"stale"};
  for (bool apostrophes : {false, true}) {
    for (bool quoteEndsWord : {false, true}) {
      for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::vector<std::string> plain;
        const int32_t expected = gfSplitCADWords(line, plain, apostrophes, quoteEndsWord);
        ASSERT_EQ(gfSplitCADWordViews(line, views, apostrophes, quoteEndsWord), expected);
        ASSERT_EQ(views.size(), static_cast<size_t>(expected));
        for (int32_t i = 0; i < expected; ++i) {
          EXPECT_EQ(views[static_cast<size_t>(i)], plain[static_cast<size_t>(i)]);
          const std::string_view v = views[static_cast<size_t>(i)];
          if (!v.empty()) {
            EXPECT_GE(v.data(), line.data());
            EXPECT_LE(v.data() + v.size(), line.data() + line.size());
          }
        }
      }
    }
  }
}

TEST_F(CadWordsTest, AOneWordLineHeldInTheFirstSlotSplitsIntoThatSlot) {
  // The line is the text of slot 0 itself, which its one word overwrites: the word comes out as
  // it does from a copy of the line.
  for (const std::string line : {"ONE", "  PAD7 ", "\tLONG_WORD_BEYOND_THE_SHORT_STRING_BUFFER  ", "\"a b\""}) {
    for (bool apostrophes : {false, true}) {
      SCOPED_TRACE(line);
      std::vector<std::string> plain;
      const int32_t expected = gfSplitCADWords(line, plain, apostrophes, false);
      std::vector<std::string> slots = {line, "old second word"};
      const int32_t n = gfSplitCADWordsInto(slots[0], slots, apostrophes, false);
      ASSERT_EQ(n, expected);
      ASSERT_LE(n, 1);
      if (n == 1) { EXPECT_EQ(slots[0], plain[0]); }
    }
  }
}

TEST_F(CadWordsTest, LinesWithoutQuotesSplitAsTheyDoWithAQuotedWordAfterThem) {
  // An empty quoted word at the end adds one empty word and changes nothing before it: lines
  // without quotes give the words the quote-aware walk gives them.
  const std::vector<std::string> lines = {"COMPONENT U1",
                                          "  PLACE   1.5  2.5  ",
                                          "a\tb c",
                                          "\tlead\x01ing ctrl\x02 x",
                                          "",
                                          "   ",
                                          "x\x7f\xe9 \xff y",
                                          "ROUTE N$1 ; 12 -3.0e-2",
                                          "trailing blank ",
                                          "\x01\x02"};
  for (bool apostrophes : {false, true}) {
    for (bool quoteEndsWord : {false, true}) {
      for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::vector<std::string> plain, quoted;
        const int32_t n = gfSplitCADWords(line, plain, apostrophes, quoteEndsWord);
        ASSERT_EQ(gfSplitCADWords(line + " \"\"", quoted, apostrophes, quoteEndsWord), n + 1);
        EXPECT_EQ(quoted.back(), "");
        quoted.pop_back();
        if (n == 0) plain.clear();
        EXPECT_EQ(plain, quoted);
      }
    }
  }
}

TEST_F(CadWordsTest, PartPinAndQuotes) {
  struct Case {
    const char* in;
    const char* part;
    const char* pin;
  };
  const Case cases[] = {{"U1.12", "U1", "12"},  {"R5-2", "R5", "2"},     {" J1 . A3; ", "J1", "A3"},
                        {"TP7", "TP7", "keep"}, {"U1-A.3", "U1-A", "3"}, {"Q1.2 x", "Q1", "2"}};
  for (const Case& c : cases) {
    std::string part, pin = "keep";
    gsDRGetPartPin(c.in, part, pin);
    EXPECT_EQ(part, c.part) << c.in;
    EXPECT_EQ(pin, c.pin) << c.in;
  }
  EXPECT_EQ(gfDRTrimQuotes("\"a'b\"c"), "abc");
}

TEST_F(CadWordsTest, NumberChecksFollowTheLocale) {
  EXPECT_TRUE(gfDRIsInt(" 32767 "));
  EXPECT_FALSE(gfDRIsInt("32768"));
  EXPECT_TRUE(gfDRIsInt("1.4"));
  EXPECT_TRUE(gfDRIsLong("2147483647"));
  EXPECT_FALSE(gfDRIsLong("2147483648"));
  EXPECT_FALSE(gfDRIsLong("abc"));
  EXPECT_FALSE(gfDRIsSng(""));
  EXPECT_TRUE(gfDRIsSng("1.5E3"));
  EXPECT_FLOAT_EQ(gfDRGetSingleValue("2.5"), 2.5f);
  EXPECT_EQ(gfDRGetSingleValue("x"), 0.0f);
  platform::Services().decimalSeparator = ',';
  EXPECT_FLOAT_EQ(gfDRGetSingleValue("2,5"), 2.5f);
  EXPECT_FALSE(gfDRIsSng("2.5"));

  EXPECT_FLOAT_EQ(gfDRConvUnits(1.0f, 0, 3), 25.4f);
  EXPECT_FLOAT_EQ(gfDRConvUnits(1000.0f, 2, 0), 1.0f);
  EXPECT_FLOAT_EQ(gfDRConvUnits(7.0f, 3, 3), 7.0f);
  EXPECT_EQ(gfDRConvUnits(7.0f, 5, 0), 0.0f);
}

// Exact to the last bit: each factor is the single constant, the product rounded once.
TEST_F(CadWordsTest, ConvUnitsUsesSingleFactors) {
  const struct {
    float value;
    int32_t from, to;
    float expected;
  } cases[] = {
      {3.5f, 0, 1, 8.88999939f},     {17.5f, 3, 0, 0.688976347f}, {9.5f, 1, 0, 3.7401576f},
      {2.3f, 3, 0, 0.0905511752f},   {0.9f, 1, 0, 0.35433072f},
      {2.3f, 3, 2, static_cast<float>(double(2.3f) * double(0.03937008f) * 1000)},
      {1.7f, 2, 3, static_cast<float>(double(1.7f) / 1000 * double(25.4f))},
      {250.0f, 4, 0, static_cast<float>(double(250.0f) * double(0.00003937008f))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
    EXPECT_EQ(gfDRConvUnits(c.value, c.from, c.to), c.expected);
  }
}

TEST_F(CadWordsTest, ConvUnitsBeyondTheSingleRangeIsAnOverflow) {
  try {
    gfDRConvUnits(3e38f, 0, 4);
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kOverflow);
  }
  EXPECT_EQ(gfDRConvUnits(3e38f, 4, 0), static_cast<float>(double(3e38f) * double(0.00003937008f)));
}

TEST_F(CadWordsTest, CoordinateTexts) {
  EXPECT_EQ(gfDRBuildXYString("1,5", "-2"), "(1.5,-2)");
  EXPECT_EQ(gfDRBuildPositionString("1", "2", "90"), "(1,2),90");
  EXPECT_EQ(gfDRBuildPositionString("1", "2", "360"), "(1,2)");
  EXPECT_EQ(gfDRBuildPositionString("1", "2", ""), "(1,2)");
  EXPECT_EQ(gfDRBuildPositionString("1", "2", "-360"), "(1,2),-360");
  EXPECT_EQ(gfDRBuildPositionString("1", "2", "0.0"), "(1,2)");
  EXPECT_EQ(gfDRBuildPlaceString("1", "2", "0", "M"), "(1,2),0,M");
  EXPECT_EQ(gfDRBuildPlaceString("1", "2", "180", "M"), "(1,2),180,M");
  EXPECT_EQ(gfDRBuildPlaceString("1", "2", "90", ""), "(1,2),90");
  EXPECT_EQ(gfDRBuildXYStringFromSingle(1.234567f, 0.5f), "(1.2346,0.5)");
}

// The position put in a reused buffer is the text built from the three number texts, whatever the
// buffer held before: rotations of 0, 360 and those whose text reads 360 are left out.
TEST_F(CadWordsTest, PositionAppendedFromNumbersIsThePositionText) {
  const struct {
    float x, y, rotation;
  } cases[] = {{1.5f, -2.25f, 90.0f},     {0.0f, 0.0f, 0.0f},   {1e-5f, 1.234567e7f, 360.0f},
               {-0.0f, 3.0f, -0.0f},      {2.0f, 2.0f, -360.0f}, {0.1f, 0.2f, 359.99999f},
               {123.4567f, -0.001f, 45.5f}};
  std::string out = "(9,9),270 and more";
  for (const char separator : {'.', ','}) {
    platform::Services().decimalSeparator = separator;
    for (const auto& c : cases) {
      gfDRAppendPosition(out, c.x, c.y, c.rotation);
      EXPECT_EQ(out, gfDRBuildPositionString(gfDRNumberText(c.x), gfDRNumberText(c.y), gfDRNumberText(c.rotation)))
          << c.x << " " << c.y << " " << c.rotation;
    }
  }
}

}  // namespace
}  // namespace qdr::test
