// The import wizard's text handling without a window: the BOM column table, tab expansion, raw
// positions to columns, the ruler, the fixed-column and delimited splits, and the parser file's
// broken copies and round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/reports/bom_parser_file.h"
#include "app/reports/bom_records.h"
#include "app/reports/bom_source_text.h"
#include "platform/core/text_compare.h"

namespace qx::test {
namespace {

TEST(BomColumns, TitlesAndMembersOfEveryCode) {
  PartRecord p;
  p.Part = "R1", p.PartType = "RES", p.Value = "10K", p.Tol = "5%", p.Desc = "d", p.Rating = "1/4W";
  p.PartNumber = "PN", p.Device = "DEV", p.Package = "R0805", p.MfgPartNumber = "M1", p.MfgName = "Acme";
  p.MfgRev = "B", p.JDEID = "J1", p.JDEAddress = "A1", p.BOMLevel = "2", p.Qty = "3";
  const struct {
    int32_t code;
    const char* title;
    const char* text;
  } cases[] = {{0, "", ""},
               {1, "Part", "R1"},
               {2, "Type", "RES"},
               {3, "Value", "10K"},
               {4, "Tol", "5%"},
               {5, "Desc", "d"},
               {6, "Rat", "1/4W"},
               {7, "Part Num", "PN"},
               {8, "Device", "DEV"},
               {9, "Package", "R0805"},
               {10, "Mfg Part Num", "M1"},
               {11, "Mfg Name", "Acme"},
               {12, "Mfg Rev", "B"},
               {13, "JDE ID", "J1"},
               {14, "JDE Address", "A1"},
               {15, "Life Cycle", ""},
               {16, "Mfg Desc", ""},
               {17, "BOM Level", "2"},
               {18, "Status", ""},
               {19, "Notes", ""},
               {20, "Qty", "3"},
               {21, "", ""},
               {-1, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(gfGetBOMColumnName(c.code), c.title) << c.code;
    EXPECT_EQ(gfGetBOMFieldText(p, c.code), c.text) << c.code;
  }
}

TEST(BomRecords, ATableOfOneEmptyRecordCountsNoRows) {
  PartsList list;
  list.Items.push_back(PartRecord{});
  list.Built = true;
  EXPECT_EQ(list.Count(), 0);  // a lone part without a name
  list.Items[0].Part = "R1";
  EXPECT_EQ(list.Count(), 1);
  list.Items.push_back(PartRecord{});
  EXPECT_EQ(list.Count(), 2);  // beside another record a nameless one counts
  psResetPartsList(list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.Built);

  ProbeRecord origin;
  origin.Name = "P1";
  ProbeRecord up = origin;
  up.Y = 0.5f;
  BSPinRecord noNet{"U1", "", "", "", "7", "", ""}, onNet{"U1", "GND", "", "", "7", "", ""};
  PickPlaceRecord unnamed, named;
  named.Part = "R1";
  const struct {
    int32_t rows, expected;
    const char* what;
  } cases[] = {
      {gfBomTableRows(std::vector<ProbeRecord>{origin}), 0, "a probe at (0, 0), whatever its name"},
      {gfBomTableRows(std::vector<ProbeRecord>{up}), 1, "a probe at (0, 0.5)"},
      {gfBomTableRows(std::vector<ProbeRecord>{origin, origin}), 2, "two probes at (0, 0)"},
      {gfBomTableRows(std::vector<ProbeRecord>{}), 0, "no probe"},
      {gfBomTableRows(std::vector<BSPinRecord>{noNet}), 0, "a pin without a net"},
      {gfBomTableRows(std::vector<BSPinRecord>{onNet}), 1, "a pin on a net"},
      {gfBomTableRows(std::vector<PickPlaceRecord>{unnamed}), 0, "a placement without a part"},
      {gfBomTableRows(std::vector<PickPlaceRecord>{named}), 1, "a placement of R1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rows, c.expected) << c.what;
}

// A selection beyond the pattern's 302 columns is drawn where it lies: the start number before its
// bar, the asterisks after it, no end number.
TEST(BomSourceText, ARulerSelectionPastThePatternsEnd) {
  const std::string ruler = gfBomRulerSelectionText(305, 310);
  EXPECT_EQ(ruler.find('|'), 304u);
  EXPECT_EQ(ruler.size(), 310u);
  EXPECT_EQ(ruler.substr(301), "305|****|");
  EXPECT_EQ(ruler.substr(0, 20), gfBomRulerPattern().substr(0, 20));
}

TEST(BomSourceText, TabExpansionAndColumnsOfRawPositions) {
  // Where the character after the tab lands, and the column of each raw position.
  const struct {
    const char* line;
    const char* expanded;
    int32_t position;
    int32_t column;
  } cases[] = {
      {"\tX", "      X", 2, 7},
      {"abcdef\tX", "abcdef      X", 8, 13},
      {"abcde\tX", "abcde X", 7, 7},
      {"ab\tc\td", "ab    c     d", 6, 13},
      {"abc", "abc", 1, 1},
      {"abc", "abc", 5, 5},       // beyond the line: one column each
      {"a\tb", "a     b", 2, 2},  // the tab itself, when it is the position asked for
      {"", "", 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pfReplaceTabsWithSpaces(c.line), c.expanded) << c.line;
    EXPECT_EQ(pfAbsLineSelectCol(c.line, c.position), c.column) << c.line << " at " << c.position;
  }
  const struct { int32_t column, stop; } stops[] = {{0, 6}, {5, 6}, {6, 12}, {11, 12}, {12, 18}};
  for (const auto& s : stops) EXPECT_EQ(pfNextTabStop(s.column), s.stop) << s.column;
  EXPECT_EQ(pfFillLineToTab("abcdef"), "abcdef      ");
  EXPECT_EQ(pfFillLineToTab("ab"), "ab    ");
}

TEST(BomSourceText, LinesOfATextAndTheirRawLengths) {
  std::vector<std::string> lines;
  std::vector<int32_t> lengths;
  GetRTFLines("a\tb\ncd\n", lines, lengths);
  EXPECT_EQ(lines, (std::vector<std::string>{"a\tb", "cd"}));
  EXPECT_EQ(lengths, (std::vector<int32_t>{3, 2}));
  GetRTFLines("", lines, lengths);
  EXPECT_EQ(lines, std::vector<std::string>{""});
  EXPECT_TRUE(lengths.empty());
  EXPECT_FALSE(pfSplitLines("", lines));
  ASSERT_TRUE(pfSplitLines("x\r\ny\r\n", lines));  // carriage returns split first; the feeds stay
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "\ny", "\n"}));
}

TEST(BomSourceText, RulerPatternAndSelectionTexts) {
  const std::string& r = gfBomRulerPattern();
  ASSERT_EQ(r.size(), 302u);
  EXPECT_EQ(r.substr(0, 21), "1...5....10...15...20");
  EXPECT_EQ(r.substr(r.size() - 8), "295..300");
  const struct {
    int32_t start, end;
    const char* prefix;
  } cases[] = {
      {5, 10, "1..5|****|10..15...20"},
      {5, 5, "1..5|5...10"},
      {1, 1, "|1..5....10"},
      {1, 3, "|*|3.....10"},  // a right part not starting with a dot starts with dots
      // "10" cut by the start number and "15" by the end number are blanked.
      {13, 13, "1...5.....13|13....20...25"},
      {12, 14, "1...5....12|*|14...20"},
  };
  for (const auto& c : cases) {
    const std::string text = gfBomRulerSelectionText(c.start, c.end);
    EXPECT_EQ(text.substr(0, std::string(c.prefix).size()), c.prefix) << c.start << ".." << c.end;
    EXPECT_EQ(text.size(), 302u) << c.start << ".." << c.end;
    EXPECT_EQ(text[static_cast<size_t>(c.start - 1)], '|');
    EXPECT_EQ(text[static_cast<size_t>(c.end - 1)], '|');
  }
  // An end number that would pass the pattern is left out, with the rest after it.
  const std::string late = gfBomRulerSelectionText(290, 300);
  EXPECT_EQ(late.size(), 300u);
  EXPECT_EQ(late.back(), '|');
  EXPECT_EQ(late.find("300"), std::string::npos);
}

TEST(BomSourceText, SelectionsGiveColumnsAndShowTabsOnlyChangesTheDisplay) {
  int32_t start = 0, end = 0;
  const struct {
    const char* text;
    int32_t offset, length, start, end;
  } cases[] = {
      {"abcdefghij", 4, 5, 5, 10},   // columns 5 to 9
      {"abcdefghij", 4, 0, 5, 5},    // a click
      {"x\n\tABC", 3, 3, 7, 10},     // the second line, after a tab
      {"a\tb->c", 5, 1, 10, 11},     // a literal "->" is two columns of text
      {"line1\nline2", 5, 0, 6, 6},  // on the line break
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(gfBomSelectionColumns(c.text, c.offset, c.length, start, end)) << c.text;
    EXPECT_EQ(start, c.start) << c.text;
    EXPECT_EQ(end, c.end) << c.text;
  }
  EXPECT_FALSE(gfBomSelectionColumns("ab\ncd", 9, 1, start, end));

  const std::string text = "a\tb->c";
  const std::string shown = gfBomShowTabsText(text);
  EXPECT_EQ(shown, "a->b->c");
  // Offsets of the shown text map back: 'b' is shown at 3 and stands at 2; the literal arrow stays.
  EXPECT_EQ(gfBomRawOffset(text, 3), 2);
  EXPECT_EQ(gfBomRawOffset(text, 1), 1);
  EXPECT_EQ(gfBomRawOffset(text, 2), 1);
  EXPECT_EQ(gfBomRawOffset(text, 6), 5);
  EXPECT_EQ(GetExpandedRTFLines(text), std::vector<std::string>{"a     b->c"});
}

TEST(BomSourceText, FixedColumnSplitAtTheFields) {
  ParserRecord parser;
  parser.Fields = {ParserField{false, false, 1, 5, 10, 0}, ParserField{false, false, 3, 12, 20, 0}};
  const auto caption = [](const ParserField& f) { return gfBomFieldCodeName(0, f.FieldCode); };
  BomGridCells cells;
  psSplitSourceByColumns(parser, {"12345678", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, caption, cells);
  ASSERT_EQ(cells.rows.size(), 2u);  // the empty line makes no row
  EXPECT_EQ(cells.rows[0], (std::vector<std::string>{"1234", "5678", "", ""}));
  EXPECT_EQ(cells.rows[1], (std::vector<std::string>{"ABCD", "EFGHI", "JK", "LMNOPQRS"}));
  EXPECT_EQ(cells.headers, (std::vector<std::string>{"1", "5:Part", "10", "12:Val"}));
  EXPECT_EQ(cells.highest, 3);
  EXPECT_EQ(cells.widths, (std::vector<int32_t>{4, 5, 2, 8}));
  EXPECT_EQ(parser.Fields[0].GridCol, 1);
  EXPECT_EQ(parser.Fields[1].GridCol, 3);

  // A field starting at the line's last character holds it; a one-line empty source one row.
  ParserRecord last;
  last.Fields = {ParserField{false, false, 2, 3, 6, 0}};
  psSplitSourceByColumns(last, {"abc"}, caption, cells);
  EXPECT_EQ(cells.rows, (std::vector<std::vector<std::string>>{{"ab", "c"}}));
  psSplitSourceByColumns(last, {""}, caption, cells);
  EXPECT_EQ(cells.rows, (std::vector<std::vector<std::string>>{{"", ""}}));
}

TEST(BomSourceText, DelimitedSplitWithQuotes) {
  const struct {
    std::string line, delimiter;
    std::vector<std::string> items;
  } cases[] = {
      {"x,\"a,b\",y", ",", {"x", "a,b", "y"}},
      {"\"say \"\"hi\"\"\",z", ",", {"say \"hi\"", "z"}},
      {"\"Cr\xC3\xA8me\",10", ",", {"Cr\xC3\xA8me", "10"}},  // UTF-8 letters hold bytes 168 and 146
      {"\"A\xC4\x92,B\",1", ",", {"A\xC4\x92,B", "1"}},
      {"it\x92s,x", ",", {"it\x92s", "x"}},
      // A final delimiter: the quote-aware split stops with the line, the plain split keeps the empty item.
      {"\"a\",b,", ",", {"a", "b"}},
      {"a,b,", ",", {"a", "b", ""}},
      {"a,,b", ",", {"a", "", "b"}},
      {"\"a\",b\rc,d", ",", {"a", "b"}},
      {"aXYbxyc", "xy", {"a", "b", "c"}},
      {"\"a\"XY\"b\"", "xy", {"\"a\"", "\"b\""}},
      {"a b", "", {"a b"}},
      {"\"a b\" c", " ", {"a b", "c"}},
      // A run of spaces is one delimiter, with quotes or without.
      {"C2    100nF   R_1206  -67.4", " ", {"C2", "100nF", "R_1206", "-67.4"}},
      {"\"a  b\"   c  d", " ", {"a  b", "c", "d"}},
  };
  std::vector<std::string> items;
  for (const auto& c : cases) {
    psSplitDelimitedLine(c.line, items, c.delimiter);
    EXPECT_EQ(items, c.items) << c.line;
  }
  std::string line = "\"p,q\",r";
  EXPECT_EQ(pfNextDelimitedItem(line, ","), "p,q");
  EXPECT_EQ(line, "r");
}

TEST(BomParserFile, BrokenCopiesReadAsFarAsTheyMakeSense) {
  const auto read = [](std::vector<std::string> lines, int32_t type, BomParserSet& set) {
    set = BomParserSet{};
    set.delimiterText = "!";
    set.parsers = gfNewBomParsers(0, ",");
    gfReadBomParserLines(lines, type, set);
  };
  BomParserSet set;
  // A field of three items; lower-case tags; unknown lines; one Parser element only.
  read({"<bomparsers>", "<partsep>;</partsep>", "<Colour>red</Colour>", "<parser>", "<parsertype>0</parsertype>",
        "<fields>", "<field>3|12|20</field>", "</fields>", "</parser>", "</bomparsers>"},
       kBomWizardBom, set);
  EXPECT_EQ(set.partSep, ";");
  ASSERT_EQ(set.parsers.size(), 2u);
  EXPECT_EQ(set.parsers[0].Fields, (std::vector<ParserField>{{false, false, 3, 12, 20, 0}}));
  EXPECT_EQ(set.parsers[1].ParserType, 1);
  EXPECT_EQ(set.parsers[1].ItemSep, ",");
  EXPECT_EQ(set.parsers[1].Fields.size(), 1u);

  // Every field line gives a field; a value that is no 16-bit whole number is skipped and the
  // member keeps what it had (0 for a new field). An empty field list keeps the reset field.
  read({"<Parser>", "<ParserType>0</ParserType>", "<Fields>", "<Field>3|0|5|False|False</Field>",
        "<Field>3|12|12|False|False</Field>", "<Field>3|12|40000|False|False</Field>",
        "<Field>25|1|5|False|False</Field>", "<Field>-2|x|5|False|False</Field>", "<Field>2|4|9|True|False</Field>",
        "</Fields>", "</Parser>", "<Parser>", "<ParserType>1</ParserType>", "<ItemSep> </ItemSep>", "<Fields>",
        "</Fields>", "</Parser>"},
       kBomWizardBom, set);
  EXPECT_EQ(set.parsers[0].Fields, (std::vector<ParserField>{{false, false, 3, 0, 5, 0},
                                                             {false, false, 3, 12, 12, 0},
                                                             {false, false, 3, 12, 0, 0},
                                                             {false, false, 25, 1, 5, 0},
                                                             {false, false, -2, 0, 5, 0},
                                                             {true, false, 2, 4, 9, 0}}));
  EXPECT_EQ(set.parsers[1].Fields, (std::vector<ParserField>{{}}));
  EXPECT_EQ(set.parsers[1].ItemSep, " ");  // a one-space delimiter survives the trimming
  EXPECT_EQ(set.delimiterText, " ");

  // The probes wizard reads codes above 19 less 19.
  read({"<Parser>", "<Fields>", "<Field>22|1|5|False|False</Field>", "<Field>5|5|9|False|False</Field>",
        "</Fields>", "</Parser>"},
       kBomWizardProbes, set);
  ASSERT_EQ(set.parsers[0].Fields.size(), 2u);
  EXPECT_EQ(set.parsers[0].Fields[0].FieldCode, 3);
  EXPECT_EQ(set.parsers[0].Fields[1].FieldCode, 5);
}

// The trimmed lines of a parser file's text, as the wizard reads them.
std::vector<std::string> BttLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(platform::TrimBlanks(std::string_view(text).substr(from, end - from)));
    from = end + 2;
  }
  return lines;
}

BomParserSet BttFreshSet() {
  BomParserSet set;
  set.delimiterText = "!";
  set.parsers = gfNewBomParsers(0, ",");
  return set;
}

TEST(BomParserFile, FieldsLoadWhateverTheParserType) {
  // A field that cuts nothing in the parser's type is loaded all the same, and written back.
  const char* const fields[] = {"<Field>2|0|0|False|False</Field>", "<Field>2|9|3|False|True</Field>"};
  for (const char* field : fields) {
    for (size_t parserIndex : {0u, 1u}) {
      SCOPED_TRACE(std::string(field) + " in parser " + std::to_string(parserIndex));
      std::vector<std::string> lines = {"<BOMParsers>"};
      if (parserIndex == 1) lines.insert(lines.end(), {"<Parser>", "</Parser>"});
      lines.insert(lines.end(), {"<Parser>", "<Fields>", field, "</Fields>", "</Parser>", "</BOMParsers>"});
      BomParserSet set = BttFreshSet();
      gfReadBomParserLines(lines, kBomWizardBom, set);
      const ParserRecord& parser = set.parsers[parserIndex];
      ASSERT_EQ(parser.Fields.size(), 1u);
      EXPECT_EQ(parser.Fields[0].FieldCode, 2);
      BomParserSet again = BttFreshSet();
      gfReadBomParserLines(BttLines(gfBomParserFileText(set)), kBomWizardBom, again);
      EXPECT_EQ(again.parsers[parserIndex].Fields, parser.Fields);
    }
  }
}

TEST(BomParserFile, EveryFieldAtItsLimitsReadsBackAsWritten) {
  for (const int32_t type :
       {kBomWizardBom, kBomWizardProbes, kBomWizardCompare, kBomWizardBoundaryScan, kBomWizardPickAndPlace}) {
    SCOPED_TRACE("wizard type " + std::to_string(type));
    const int32_t top = gfBomFieldCodeCount(type);
    BomParserSet set;
    set.selectedDelim = -32768;
    set.partSep = " ; ";
    set.seriesSep = "";
    set.delimiterText = " |\t, ";
    ParserRecord fixed{"Fixed columns: A, B", 0, set.delimiterText,
                       {{false, false, 0, 0, 0, 0},
                        {true, false, top, 1, 32767, 0},
                        {false, true, 1, 32766, 32767, 0},
                        {true, true, top, 1, 2, 0}}};
    ParserRecord delimited{"", 1, set.delimiterText,
                           {{true, true, top, 32767, 0, 0}, {false, false, 0, 0, 32767, 0}, {}}};
    ParserRecord empty{" named ", 0, set.delimiterText, {}};
    ParserRecord lowest{"lowest", INT32_MIN, set.delimiterText, {{false, true, top, 0, 0, 0}}};
    ParserRecord highest{"highest", INT32_MAX, set.delimiterText, {{true, false, 1, 32767, 32767, 0}}};
    set.parsers = {fixed, delimited, empty, lowest, highest};
    const std::string text = gfBomParserFileText(set);
    BomParserSet back = BttFreshSet();
    gfReadBomParserLines(BttLines(text), type, back);
    EXPECT_EQ(back.selectedDelim, set.selectedDelim);
    EXPECT_EQ(back.partSep, set.partSep);
    EXPECT_EQ(back.seriesSep, set.seriesSep);
    EXPECT_EQ(back.delimiterText, set.delimiterText);
    EXPECT_EQ(back.parsers, set.parsers);
    EXPECT_EQ(gfBomParserFileText(back), text);

    set.selectedDelim = 32767;
    set.parsers = {delimited, fixed};
    BomParserSet high = BttFreshSet();
    gfReadBomParserLines(BttLines(gfBomParserFileText(set)), type, high);
    EXPECT_EQ(high.selectedDelim, 32767);
    EXPECT_EQ(high.parsers, set.parsers);
  }
  // The boundary-scan preset, whose fixed-column parser has no fields, saved and read back: that
  // parser comes back with the reset pair's one empty field.
  BomParserSet preset;
  preset.delimiterText = ",";
  preset.parsers = gfBoundaryScanPresetParsers();
  for (ParserRecord& parser : preset.parsers) parser.ItemSep = preset.delimiterText;
  BomParserSet back = BttFreshSet();
  gfReadBomParserLines(BttLines(gfBomParserFileText(preset)), kBomWizardBoundaryScan, back);
  EXPECT_EQ(back.parsers[0].Fields, (std::vector<ParserField>{{}}));
  EXPECT_EQ(back.parsers[1], preset.parsers[1]);
}

}  // namespace
}  // namespace qx::test
