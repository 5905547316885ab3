// The ACCEL reader's line splitter, number, unit and point helpers, value texts and points on a
// circle, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product_header.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/import_context.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using accel::Groups;

// Joins the tokens of a group with "," and the groups with " | ", so {a,b} and {c} give "a,b | c".
// The separator depends on text already written, so empty groups at the front leave no trace.
std::string Dump(const Groups& g) {
  std::string out;
  for (const auto& group : g.list) {
    if (!out.empty()) out += " | ";
    for (size_t i = 0; i < group.size(); ++i) out += (i ? "," : "") + group[i];
  }
  return out;
}

TEST(AccelSplitTest, GroupsTokensAndLevel) {
  struct Case {
    std::string line;
    std::string groups;
    int32_t opened;
    int levelChange;
  };
  // The opened count covers inner brackets too: "(a (b c) d)" opens 2, and d stands in the second
  // group in place of b and c. Text outside any bracket makes no group. A quote that is never
  // closed takes the rest of the line, brackets included, and text directly before a quote is
  // dropped, as abc is in abc"def".
  const std::vector<Case> cases = {
      {"(padShape (layerType Signal) (padShapeType Oval) (shapeWidth 60mil) (shapeHeight 60mil) )",
       "padShape | layerType,Signal | padShapeType,Oval | shapeWidth,60mil | shapeHeight,60mil", 5, 0},
      {"(a (b c) d)", "a | d", 2, 0},
      {"(pinDes \"\")", "pinDes", 1, 0},
      {"(padStyleDef \"P:EX60 (Y)\")", "padStyleDef,P:EX60 (Y)", 1, 0},
      {"no brackets here", "", 0, 0},
      {")", "", 0, -1},
      {"100 200)", "", 0, -1},
      {"(name \"unterminated (text", "name,unterminated (text", 1, 1},
      {"(x abc\"def\")", "x,def", 1, 0},
      {"(node \"U1\" \"3\")", "node,U1,3", 1, 0},
      {"(net \"  spaced name\" )", "net,spaced name", 1, 0},
      {"(padStyleDef \"X\"", "padStyleDef,X", 1, 1},
      {"(pt 1 in 2 in)", "pt,1,in,2,in", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Groups g;
    // Starting above zero leaves room for a lone ")" to lower the level, here from 3 to 2, and
    // shows that Split changes the caller's level by the line's balance instead of setting it.
    int16_t level = 3;
    EXPECT_EQ(accel::Split(c.line, g, level), c.opened);
    EXPECT_EQ(Dump(g), c.groups);
    EXPECT_EQ(level, 3 + c.levelChange);
    EXPECT_EQ(g.net, c.levelChange);
  }
}

TEST(AccelSplitTest, NestingBeyondSixteenBitsIsAnOverflow) {
  Groups g;
  // One below the largest 16-bit value: the first "(" reaches 32767 and still fits, the second
  // would need 32768 and has to raise the overflow error.
  int16_t level = 32766;
  EXPECT_NO_THROW(accel::Split("(", g, level));
  try {
    accel::Split("(", g, level);
    FAIL() << "no overflow";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kOverflow);
  }
}

class AccelNumbersTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ImportContext().gHeader = &header;
    header.SetUnit(qsb::qviUnits::qvMilliInches);
  }
  void TearDown() override {
    // The import context outlives the test object, so its pointer to the header member is cleared
    // before that member is destroyed.
    ImportContext().gHeader = nullptr;
    ReaderTest::TearDown();
  }
  // The separator is held in the import context, as a flag and a text, and in the platform
  // services; all three are switched together so that they agree.
  void UseComma() {
    ImportContext().gbvDecimalIsPoint = false;
    ImportContext().gsvDecimalSeparator = ",";
    platform::Services().decimalSeparator = ',';
  }
  qsb::Header header;
};

TEST_F(AccelNumbersTest, UnitsPointsAndLists) {
  struct Case {
    qsb::qviUnits unit;
    accel::Group tokens;
    std::string value;  // pfParseDBUnit
    std::string point;  // pfParsePT
  };
  using U = qsb::qviUnits;
  // Results are in the header's unit: 60mil in millimetres is 60 * 0.0254 = 1.524, and a bare 35
  // is taken as it stands. The unit may be attached to the number or be a token of its own. With
  // two numbers the single value is the last one, 2000 for "1 in 2 in", while the point keeps
  // both. A coordinate that is absent or not a number stays empty.
  const std::vector<Case> cases = {
      {U::qvMilliMeters, {"shapeWidth", "60mil"}, "1.524", "(1.524,)"},
      {U::qvMilliInches, {"pt", "2.54mm", "0"}, "0", "(100,0)"},
      {U::qvMilliInches, {"pt", "1", "in", "2", "in"}, "2000", "(1000,2000)"},
      {U::qvMilliInches, {"holeDiam", "35"}, "35", "(35,)"},
      {U::qvMilliInches, {"holeDiam", "0.8", "mm"}, "31.49606", "(31.49606,)"},
      {U::qvMilliInches, {"pt", "x", "y"}, "", "(,)"},
      {U::qvInches, {"w", "500mil"}, "0.5", "(0.5,)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tokens[1]);
    header.SetUnit(c.unit);
    EXPECT_EQ(accel::pfParseDBUnit(c.tokens), c.value);
    accel::Group t = c.tokens;
    std::string x, y;
    EXPECT_EQ(accel::pfParsePT(t, x, y), c.point);
  }
  // The list starts with one empty entry, which the first added text replaces, as the final
  // comparison shows. Duplicates are found regardless of case, and a text joined with "|" counts
  // as one entry.
  std::vector<std::string> list{""};
  EXPECT_TRUE(accel::AddUniqueStringToStringArray("ALL", list));
  EXPECT_FALSE(accel::AddUniqueStringToStringArray("all", list));
  EXPECT_TRUE(accel::AddUniqueStringToStringArray("Lyr1|Lyr2", list));
  EXPECT_EQ(list, (std::vector<std::string>{"ALL", "Lyr1|Lyr2"}));
  EXPECT_EQ(accel::pfFormatPipeDelimitedString("", "Lyr1"), "Lyr1");
  EXPECT_EQ(accel::pfFormatPipeDelimitedString("Lyr1", "Lyr2"), "Lyr1|Lyr2");
}

TEST_F(AccelNumbersTest, CommaSystemWritesNumbersWithCommaAndPointsWithPoint) {
  UseComma();
  EXPECT_EQ(accel::pfParseDBUnit({"holeDiam", "0.8"}), "0,8");
  accel::Group pt{"pt", "0.5", "1"};
  std::string x, y;
  EXPECT_EQ(accel::pfParsePT(pt, x, y), "(0.5,1)");
  std::string width = "0,5";
  EXPECT_TRUE(accel::pfIsSng(width));
  // A conversion that stopped at the comma would give 0, which this check rules out.
  EXPECT_GT(accel::SystemValue(width), 0.0f);
}

TEST_F(AccelNumbersTest, ValueTexts) {
  struct Case {
    std::string text;
    float value;
    int32_t valueType;
    std::string partType;
  };
  // The letter's case matters: "1M" is 1e6 but "1m" is 1e-3, and "4n7" is 4.7e-9 while the capital
  // N of "1N4148" gives 0. A multiplier may stand in for the decimal point, so "4K7" is 4700. The
  // micro sign is accepted as one byte or as its UTF-8 pair; those literals are split because the
  // F would otherwise be read as part of the hex escape.
  const std::vector<Case> cases = {
      {"10k", 10000.0f, 1, "RES"},
      {"100nF", 1.0e-7f, 2, "CAP"},
      {"10uH", 1.0e-5f, 3, "IND"},
      {"22pF", 2.2e-11f, 2, "CAP"},
      {"4.7kOhm", 4700.0f, 1, "RES"},
      {"47Ohm", 47.0f, 1, "RES"},
      {"0,1uF", 1.0e-7f, 2, "CAP"},
      {"0.1uF", 1.0e-7f, 2, "CAP"},
      {"1M", 1.0e6f, 0, "OTHER"},
      {"1m", 1.0e-3f, 0, "OTHER"},
      {"4K7", 4700.0f, 1, "RES"},
      {"2k2", 2200.0f, 1, "RES"},
      {"4n7", 4.7e-9f, 2, "CAP"},
      {"1N4148", 0.0f, 0, "OTHER"},
      {"1N914", 0.0f, 0, "OTHER"},
      {"4.7\xB5"
       "F",
       4.7e-6f, 2, "CAP"},
      {"4.7\xC2\xB5"
       "F",
       4.7e-6f, 2, "CAP"},
      {"10", 10.0f, 0, "OTHER"},
      {"12V", 12.0f, 0, "OTHER"},
      {"", 0.0f, 0, "OTHER"},
      {"5nH", 5.0e-9f, 3, "IND"},
      {"3n3 F", 0.0f, 0, "OTHER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t valueType = 0;
    std::string partType = "OTHER";
    const float v = accel::ConvEngFormatToSng(c.text, valueType, partType);
    // The tolerance is relative, since the values run from 1e-11 to 1e6. For an expected 0 it is 0
    // as well, so those cases must match exactly.
    EXPECT_NEAR(v, c.value, std::abs(c.value) * 1e-5f);
    EXPECT_EQ(valueType, c.valueType);
    EXPECT_EQ(partType, c.partType);
  }
}

TEST_F(AccelNumbersTest, PrimitiveNames) {
  qsb::Primitives primitives;
  ImportContext().gPrimitives = &primitives;
  struct Case {
    std::string type, width, height, name;
  };
  // An ellipse of equal sides is named as a circle, and the octagon needs no height. A zero width
  // gives no name for Rect, yet MtHole accepts it. An empty name means that no primitive is
  // expected.
  const std::vector<Case> cases = {
      {"Ellipse", "60", "60", "CIRCLE60x60"},
      {"Oval", "60", "40", "OVAL60x40"},
      {"RndRect", "60", "40", "RNDRECT60x40"},
      {"Square", "50", "50", "SQUARE50"},
      {"MtHole", "0", "0", "MTHOLE0"},
      {"Thrm4_45", "60", "60", ""},
      {"Rect", "0", "10", ""},
      {"Octagon", "30", "", "OCTAGON30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(accel::pfAddPrimitive(c.type, c.width, c.height), c.name) << c.type;
    if (!c.name.empty()) {
      EXPECT_TRUE(primitives.Item(c.name)) << c.name;
    }
  }
  // A line description is defined once per width.
  EXPECT_EQ(accel::pfGetLinePrimRef("10"), "LineWidth10");
  EXPECT_EQ(accel::pfGetLinePrimRef("10"), "LineWidth10");
  // Six of the eight cases yield a name, and the two requests for width 10 share one line
  // description: 6 + 1 = 7.
  EXPECT_EQ(primitives.Count(), 7);
  // The primitives are local to this test, so the import must not keep pointing at them after it
  // returns.
  ImportContext().gPrimitives = nullptr;
}

TEST_F(AccelNumbersTest, PointsOnACircleAndArcEnds) {
  struct Case {
    float angle;
    std::string point;
  };
  // Angles are in degrees, counter-clockwise from the positive x axis. Negative and full turns
  // land on the same text as their equivalents: -90 and 270 both give (0,-10).
  const std::vector<Case> cases = {
      {0, "(10,0)"},
      {90, "(0,10)"},
      {180, "(-10,0)"},
      {-90, "(0,-10)"},
      {360, "(10,0)"},
      {270, "(0,-10)"},
      {45, "(7.071068,7.071068)"},
  };
  for (const Case& c : cases) {
    std::string p;
    accel::psConvertArcToArcPrimRef("(0,0)", 10, c.angle, p);
    EXPECT_EQ(p, c.point) << c.angle;
  }
  std::string from, to;
  // The sweep is added to the start and may pass 360: 300 + 90 = 390, which is 30 degrees, so the
  // end is (10 cos 30, 10 sin 30) = (8.660254,5). A full sweep of 360 ends where it began.
  accel::ArcEnds("(0,0)", 10, 300, 90, from, to);
  EXPECT_EQ(to, "(8.660254,5)");
  accel::ArcEnds("(0,0)", 10, 90, 360, from, to);
  EXPECT_EQ(from, "(0,10)");
  EXPECT_EQ(to, "(0,10)");
  // A clockwise sweep from 90 to 0 is drawn counter-clockwise from 0 to 90.
  accel::ArcEnds("(0,0)", 10, 90, -90, from, to);
  EXPECT_EQ(from, "(10,0)");
  EXPECT_EQ(to, "(0,10)");
}

}  // namespace
}  // namespace qdr::test
