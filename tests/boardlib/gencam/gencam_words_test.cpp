// GenCAM keyword parsers and name helpers.
#include <gtest/gtest.h>

#include <functional>

#include "boardlib/gencam/gencam_words.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class GenCamWordsTest : public test::LibraryTest {};

// The parsers return different enumeration types, so each is wrapped with a cast to int; that
// gives them one common signature and lets a single table hold them all.
template <typename E>
std::function<int(std::string_view)> AsInt(E (*parse)(std::string_view)) {
  return [parse](std::string_view t) { return static_cast<int>(parse(t)); };
}

TEST_F(GenCamWordsTest, EnumerationParsers) {
  struct Case {
    const char* parser;
    std::function<int(std::string_view)> parse;
    const char* text;
    int expected;
  };
  const auto units = AsInt(gfGetGCUnits), side = AsInt(gfGetGCSide), access = AsInt(gfGetGCAccess),
             hole = AsInt(gfGetGCHoleType), exit = AsInt(gfGetGCPinExit), tip = AsInt(gfGetGCTipType),
             netClass = AsInt(gfGetGCNetClass), value = AsInt(gfGetGCValueType),
             device = AsInt(gfGetValueTypeForDeviceType);
  // Expected values are the enumerators' numbers. Matching differs by parser: "xNOACCESSx" gives 1
  // because the word is found inside the text, and "tulip3" gives 5 in lower case, yet the hole
  // parser accepts "TOOLING" (3) but not "tooling", which falls back to 2. That fallback also
  // covers empty text, where units, access and value types give 0.
  const Case cases[] = {
      {"units", units, "mm", 3},
      {"units", units, "UM", 4},
      {"units", units, "MM100", 3},
      {"units", units, "USERM", 6},
      {"units", units, "THOU10", 5},
      {"units", units, "FURLONG", 0},
      {"side", side, "Inner2", 5},
      {"side", side, "top", 1},
      {"side", side, "NOTAPPLICABLE", 0},
      {"side", side, "ALL", 6},
      {"side", side, "BOTTOMSIDE", 2},
      {"access", access, "xNOACCESSx", 1},
      {"access", access, "noprobe", 2},
      {"access", access, "", 0},
      {"access", access, "CRITICAL", 6},
      {"hole", hole, "", 2},
      {"hole", hole, "TOOLING", 3},
      {"hole", hole, "tooling", 2},
      {"exit", exit, "EDGE", 1},
      {"exit", exit, "edge", 0},
      {"tip", tip, "tulip3", 5},
      {"tip", tip, "SPEAR", 1},
      {"tip", tip, "CONE", 0},
      {"net class", netClass, "XGROUNDX", 4},
      {"net class", netClass, "clk", 2},
      {"net class", netClass, "POWER", 0},
      {"value", value, " farad ", 2},
      {"value", value, "BETA", 11},
      {"value", value, "", 0},
      {"value", value, "OPENCLOSE", 12},
      {"device", device, "Resistor", 1},
      {"device", device, "CPck", 2},
      {"device", device, "Zener", 4},
      {"device", device, "Xtal", 7},
      {"device", device, "Fuse", 5},
      {"device", device, "", 0},
  };
  // The parser name and text go into the message because the two integers alone would not tell
  // which row failed.
  for (const auto& c : cases)
    EXPECT_EQ(c.parse(c.text), c.expected) << c.parser << " of \"" << c.text << "\"";

  // The codes run against the letters: X is 2 and Y is 1. Case is ignored here, unlike the radians
  // test below.
  EXPECT_EQ(gfGetGCMirror("mirrorx"), 2);
  EXPECT_EQ(gfGetGCMirror("MIRRORY"), 1);
  EXPECT_EQ(gfGetGCMirror("FLIP"), 0);
  EXPECT_TRUE(gfIsGCAngleRadians("RADIANS"));
  EXPECT_FALSE(gfIsGCAngleRadians("radians"));
  EXPECT_FALSE(gfIsGCAngleRadians("DEGREES"));
  // "CCLKW" contains "CLKW", so a plain search for the shorter word would take both for clockwise.
  // Empty text counts as counter-clockwise.
  EXPECT_EQ(gfIsCounterClockwise("CLKW"), 0);
  EXPECT_EQ(gfIsCounterClockwise("CCLKW"), 1);
  EXPECT_EQ(gfIsCounterClockwise(""), 1);
  EXPECT_EQ(gfGetGCLineEnd("xSQUAREx"), 2);
  EXPECT_EQ(gfGetGCLineType("PHANTOM"), 5);
  EXPECT_EQ(gfGetGCPaintType("VOID"), 4);
  EXPECT_EQ(gfGetGCCornerStyle("FILLET"), 2);
  // The same word has a different number for each shape family, so donut and thermal codes cannot
  // be interchanged.
  EXPECT_EQ(gfGetGCDonutShape("OCTAGON"), 3);
  EXPECT_EQ(gfGetGCThermalShape("OCTAGON"), 2);
  EXPECT_EQ(gfGetUnitsName(qviUnits::qv10Thousanths), "10Thousanths");
  EXPECT_EQ(gfGetUnitsName(qviUnits::qvUserMM), "");
  EXPECT_EQ(gfGetAccessName(qviAccessType::qvATUnreliable), "Unreliable");
  // 8 is cast in to reach a value without a name, which gives an empty string.
  EXPECT_EQ(gfGetAccessName(static_cast<qviAccessType>(8)), "");
}

TEST_F(GenCamWordsTest, NamesAndPinReferences) {
  EXPECT_EQ(gfJoinGCName("", "U1"), "U1");
  // An empty last part empties the whole result, while an empty prefix only drops the dot.
  EXPECT_EQ(gfJoinGCName("A", ""), "");
  EXPECT_EQ(gfJoinGCName("A", "B"), "A.B");

  std::string last;
  EXPECT_EQ(gfSplitGCNameLast("a.b.c", last), "a.b");
  EXPECT_EQ(last, "c");
  EXPECT_EQ(gfSplitGCNameLast("abc", last), "");
  EXPECT_EQ(last, "abc");
  // Without a dot this variant leaves the prefix as the caller set it, whereas gfSplitGCNameLast
  // returns an empty one.
  std::string prefix = "keep";
  gsSplitGCNameAtLastDot("abc", prefix, last);
  EXPECT_EQ(prefix, "keep");

  std::string component = "keep", pin;
  gsSplitGCPinRef("U1.3", component, pin);
  EXPECT_EQ(component, "U1");
  EXPECT_EQ(pin, "3");
  // The dot inside the quotes does not split, and the quotes are removed from the component.
  gsSplitGCPinRef("\"X.Y\".1", component, pin);
  EXPECT_EQ(component, "X.Y");
  EXPECT_EQ(pin, "1");
  // Of three parts, the middle one is the component; the leading "B" is dropped.
  gsSplitGCPinRef("B.U2.7", component, pin);
  EXPECT_EQ(component, "U2");
  // A bare pin sets only the pin, so a component set earlier stays in force.
  component = "keep";
  gsSplitGCPinRef("7", component, pin);
  EXPECT_EQ(component, "keep");
  EXPECT_EQ(pin, "7");
}

TEST_F(GenCamWordsTest, NamedListsAndHeaderEntries) {
  // The unnamed list lands in the existing entry 0, so only "L" adds an entry and the size ends at
  // 2.
  std::vector<GCNamedTextList> table(1);
  gsSetNamedListItem(table, "", "zero", 3);
  gsSetNamedListItem(table, "L", "a", 2);
  gsSetNamedListItem(table, "L", "b", 900);  // grows
  gsSetNamedListItem(table, "L", "c", -1);   // ignored
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].Items[3], "zero");
  EXPECT_EQ(table[1].Items[2], "a");
  EXPECT_EQ(table[1].Items[900], "b");

  // The first entry has no words at all, which the lookup has to pass over. The winning "MM" entry
  // has no third word, so the result is cleared rather than keeping "x" from the earlier one.
  GCHeaderList list{{}, {"UNITS", "THOU", "x"}, {"OTHER", "1"}, {"UNITS", "MM"}};
  std::string third = "keep";
  EXPECT_EQ(gfLookUpGCHeaderEntry(list, "UNITS", third), "MM");  // the last one wins
  EXPECT_EQ(third, "");
  // Keys are case-sensitive, and a miss leaves the third word untouched, unlike a hit without one.
  third = "keep";
  EXPECT_EQ(gfLookUpGCHeaderEntry(list, "units", third), "");
  EXPECT_EQ(third, "keep");
}

}  // namespace
}  // namespace qsb
