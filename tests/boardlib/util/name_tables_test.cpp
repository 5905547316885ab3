/*
 * Checks the text helpers that turn codes and resource ids into labels, split and pad strings, and
 * look names up in lists. Most tests run a table of inputs against expected results. The lookups
 * depend on order of calls: gsBuildNameHash must fill an index from the names before
 * gfFindNameHashed or gfFindListEntry is asked about them. A miss is reported as -1 by gfFindName,
 * as kNameNotFound by the sorted and hashed searches, and as 0 by gfFindListEntry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/string_table.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using Names = std::vector<std::string>;

class NameTablesTest : public test::LibraryTest {};

TEST_F(NameTablesTest, FixedTables) {
  EXPECT_EQ(gfGetPinFunctionText(qviPinFunction::qvPFNone), "Undefined");
  EXPECT_EQ(gfGetPinFunctionText(qviPinFunction::qvPFIntNC), "IntNC");
  EXPECT_EQ(gfGetPinFunctionText(qviPinFunction::qvPFWiper), "Wiper");
  // A code without a text gives an empty string, so callers can pass an unchecked value.
  EXPECT_EQ(gfGetPinFunctionText(static_cast<qviPinFunction>(32)), "");
  EXPECT_EQ(gfGetStatusUnitsLabel(qviUnits::qvMilliInches), "mInch ");
  EXPECT_EQ(gfGetStatusUnitsLabel(qviUnits::qvMicroMeter), "");
  EXPECT_EQ(gfGetUnitsFormat(qviUnits::qvInches), "#.####");
  // The decimals agree with the format where both are tested: inches have 4, as in "#.####".
  struct {
    qviUnits units;
    int32_t decimals;
  } decimals[] = {{qviUnits::qvInches, 4},
                  {qviUnits::qvCentimeters, 3},
                  {qviUnits::qvMilliInches, 2},
                  {qviUnits::qvMilliMeters, 3},
                  {qviUnits::qvMicroMeter, 0}};
  for (const auto& d : decimals) EXPECT_EQ(gfGetUnitsDecimals(d.units), d.decimals);
  EXPECT_EQ(gfGetProbeFamilyText(1), "100Mil");
  EXPECT_EQ(gfGetProbeFamilyText(5), "25Mil");
  EXPECT_EQ(gfGetProbeFamilyText(0), "");
  EXPECT_EQ(gfGetSideText(qviSides::qvInternal), "Internal");
  EXPECT_EQ(gfGetSideText(qviSides::qvAll), "");
  EXPECT_EQ(gfGetLayerTypeWord(qviLayerTypes::qvLTSolderMask), "SolderMask");
  EXPECT_EQ(gfGetLayerTypeWord(qviLayerTypes::qvLTGRAPHIC), "GRAPHIC");
  // These codes have no word, and -1 would fall before the start of a table if it were used as an
  // index unchecked.
  for (int code : {1, 9, 28, -1}) EXPECT_EQ(gfGetLayerTypeWord(static_cast<qviLayerTypes>(code)), "") << code;
}

TEST_F(NameTablesTest, ResourceStringsAndValues) {
  EXPECT_EQ(gfGetResString(2001), "R");
  EXPECT_EQ(gfGetResString(2007), "JW");
  EXPECT_EQ(gfGetResString(1009), "Cancel Load Error");
  EXPECT_EQ(gfGetResString(32000), "");
  EXPECT_EQ(gfGetResValue(1009), 0);
  EXPECT_EQ(gfGetResValue(2001), 0);  // "RES" is no number

  // An entry is split at its first colon into text and value. Halves round to the even neighbour,
  // so 2.5 gives 2 and 3.5 gives 4. A value of 0 therefore may also mean a missing or unreadable
  // number.
  platform::StringTable table{{1400, "Trace:16711680"}, {1, "Half:2.5"}, {2, "Half:3.5"},
                              {3, "NoColon"},           {4, "Big:1e30"}, {5, "A:B:7"}};
  EXPECT_EQ(gfGetResString(table, 1400), "Trace");
  EXPECT_EQ(gfGetResValue(table, 1400), 16711680);
  EXPECT_EQ(gfGetResValue(table, 1), 2);
  EXPECT_EQ(gfGetResValue(table, 2), 4);
  EXPECT_EQ(gfGetResValue(table, 3), 0);
  EXPECT_EQ(gfGetResString(table, 3), "NoColon");
  EXPECT_EQ(gfGetResValue(table, 4), 0);  // out of range is trapped
  EXPECT_EQ(gfGetResValue(table, 5), 0);  // "B:7" is no number
}

TEST_F(NameTablesTest, NextToken) {
  // The token is cut from the text in place, delimiter included, so repeated calls walk through a
  // list. Without a match, the whole text is the token and the rest becomes empty. The delimiter
  // is matched by case, and as a whole when it is longer than one character.
  struct Case {
    const char* text;
    const char* delimiter;
    const char* token;
    const char* rest;
  } cases[] = {{"A|B|C", "|", "A", "B|C"},    {"ABC", "|", "ABC", ""},  {"X1.5Y2", "Y", "X1.5", "2"},
               {"X1.5Y2", "y", "X1.5Y2", ""}, {"a::b", "::", "a", "b"}, {"", "|", "", ""}};
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(gfGetNextToken(text, c.delimiter), c.token) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST_F(NameTablesTest, AppendAtColumn) {
  // Columns count from 1, and the text is added only if at least one blank fits before it. For
  // column 10 a line of 8 characters gets one blank and then "T", while a line of 9 is returned
  // unchanged and the text is dropped.
  struct Case {
    std::string line, text;
    int16_t column;
    std::string result;
  } cases[] = {
      {"", "T", 10, std::string(9, ' ') + "T"},
      {"12345678", "T", 10, "12345678 T"},
      {"123456789", "T", 10, "123456789"},
      {"abc", "", 10, "abc"},
      {"", "T", 1, ""},  // column - 2 is below every length
      {"a", "T", 0, "a"},
      {"", "T", -5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfAppendAtColumn(c.line, c.text, c.column), c.result) << c.line << "@" << c.column;
}

TEST_F(NameTablesTest, SmallTextTests) {
  int32_t v = 77;
  EXPECT_TRUE(gfTryStrToLong(" 12 ", v));
  EXPECT_EQ(v, 12);
  EXPECT_TRUE(gfTryStrToLong("2.5", v));
  EXPECT_EQ(v, 2);
  // The marker is set again to show that a failed conversion leaves the caller's variable
  // untouched, also when the number exceeds 32 bits.
  v = 77;
  EXPECT_FALSE(gfTryStrToLong("12a", v));
  EXPECT_FALSE(gfTryStrToLong("3000000000", v));
  EXPECT_EQ(v, 77);
  for (const char* yes : {"A1", "z", "Q"}) EXPECT_TRUE(gfStartsWithLetter(yes)) << yes;
  for (const char* no : {"", "1A", "_x", "\xC4"}) EXPECT_FALSE(gfStartsWithLetter(no)) << no;
}

TEST_F(NameTablesTest, FindAndRemoveNames) {
  EXPECT_EQ(gfFindName({"R1", "R2"}, "r2"), 1);
  EXPECT_EQ(gfFindName({"R1", "R2"}, ""), -1);
  // An empty name is not found even where the list holds an empty entry.
  EXPECT_EQ(gfFindName({"", "R2"}, ""), -1);
  EXPECT_EQ(gfFindName({"R1"}, "R3"), -1);

  // Removal ignores case and takes out each match, here both "R1" and "r1".
  Names names = {"R1", "r1", "R2"};
  gsRemoveName(names, "R1");
  EXPECT_EQ(names, Names{"R2"});
  names = {"X"};
  gsRemoveName(names, "x");
  // Removing the last name leaves one empty entry, not an empty list.
  EXPECT_EQ(names, Names{""});
}

TEST_F(NameTablesTest, SearchSortedNames) {
  const Names sorted = {"ANALOG", "BASE", "GATE", "POWER", "WIPER"};
  for (size_t i = 0; i < sorted.size(); ++i)
    EXPECT_EQ(gfSearchSortedNames(sorted, sorted[i]), static_cast<int32_t>(i));
  EXPECT_EQ(gfSearchSortedNames(sorted, "gate"), kNameNotFound);
  EXPECT_EQ(gfSearchSortedNames(sorted, "ZZZ"), kNameNotFound);
  EXPECT_EQ(gfSearchSortedNames({}, "A"), kNameNotFound);
  // An entry 0 that sorts after every other entry is never found.
  const Names withTail = {"qvPFNone", "ANALOG", "BASE", "GATE"};
  // Lower-case "q" sorts after the capitals, so comparisons with the other entries lead away from
  // index 0.
  EXPECT_EQ(gfSearchSortedNames(withTail, "qvPFNone"), kNameNotFound);
  EXPECT_EQ(gfSearchSortedNames(withTail, "GATE"), 3);
}

TEST_F(NameTablesTest, NameHash) {
  EXPECT_EQ(gfNameHash(""), 0);
  EXPECT_EQ(gfNameHash("A"), 0x41);
  // Four characters form one word with the first in the lowest byte: "A" is 0x41 and "D" lands on
  // top as 0x44.
  EXPECT_EQ(gfNameHash("ABCD"), 0x44434241);
  // Bytes 4 to 7 are the second word: "ABCDE" = 0x44434241 ^ 0x45.
  EXPECT_EQ(gfNameHash("ABCDE"), 0x44434241 ^ 0x45);
  // The sign bit is cleared; characters after the 16th do not count.
  EXPECT_EQ(gfNameHash("\xFF\xFF\xFF\xFF"), 0x7FFFFFFF);
  EXPECT_EQ(gfNameHash("0123456789ABCDEFxyz"), gfNameHash("0123456789ABCDEF"));
}

TEST_F(NameTablesTest, HashIndexFindsEveryName) {
  // The last two names differ only in their 17th character and so share a hash; telling them apart
  // needs a comparison of the full text.
  Names names = {"", "R1", "R2", "C10", "U1A", "0123456789ABCDEFx", "0123456789ABCDEFy"};
  std::vector<int32_t> index;
  gsBuildNameHash(names, index);
  EXPECT_EQ(index.size(), 4 * names.size());
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_EQ(gfFindNameHashed(names, index, names[i]), static_cast<int32_t>(i));
  EXPECT_EQ(gfFindNameHashed(names, index, "r1"), kNameNotFound);
  EXPECT_EQ(gfFindNameHashed(names, index, "Q9"), kNameNotFound);
  EXPECT_EQ(gfFindNameHashed({}, {}, "Q9"), kNameNotFound);
  // An index that does not belong to the names is searched once round, never forever.
  std::vector<int32_t> full(8, 99);
  EXPECT_EQ(gfFindNameHashed(names, full, "R1"), kNameNotFound);
}

TEST_F(NameTablesTest, FindListEntry) {
  std::vector<NamedList> lists(2);
  lists[0].listName = "PACKAGES";
  lists[0].names = {"", "SO8", "DIP14"};
  lists[1].listName = "DEVICES";
  lists[1].names = {"", "R_0603", "Dip14"};
  for (NamedList& l : lists) gsBuildNameHash(l.names, l.hashIndex);
  // Entry 0 of each list is blank, which leaves 0 free to mean not found. Entries match regardless
  // of case, list names do not. An empty list name searches the lists together, and the result
  // does not tell which one matched: "SO8" and "r_0603" both give 1.
  struct Case {
    const char* list;
    const char* entry;
    int32_t result;
  } cases[] = {{"PACKAGES", "DIP14", 2}, {"PACKAGES", "dip14", 2}, {"DEVICES", "DIP14", 2},
               {"DEVICES", "SO8", 0},    {"", "SO8", 1},           {"", "r_0603", 1},
               {"packages", "SO8", 0},   {"", "nothing", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(gfFindListEntry(lists, c.list, c.entry), c.result) << c.list << "/" << c.entry;
}

TEST_F(NameTablesTest, BoardDisplayName) {
  EXPECT_EQ(gfGetBoardDisplayName(nullptr), "");
  CircuitBoard board;
  board.SetName("PCB");
  // A board without an instance name is shown as instance 0.
  EXPECT_EQ(gfGetBoardDisplayName(&board), "PCB(0)");
  board.SetInstanceName("2");
  EXPECT_EQ(gfGetBoardDisplayName(&board), "PCB(2)");
  board.SetInstanceName("TOP");
  EXPECT_EQ(gfGetBoardDisplayName(&board), "PCB(TOP)");
}

}  // namespace
}  // namespace qsb
