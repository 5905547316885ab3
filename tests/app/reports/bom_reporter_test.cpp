// The BOM report window's logic: the format file written and read back byte for byte (a heading
// holding "|" included), the preview by delimiter, column moves, hiding, renaming, combining and
// expanding parts and deleting rows, and the format commands' answers.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/base/program_settings.h"
#include "app/reports/bom_reporter.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using BomReporterTest = ShellTest;

std::vector<PartRecord> BrtParts() {
  const struct {
    const char *part, *value, *device, *desc;
  } rows[] = {{"R1", "10K", "RES-10K", "res, 1%"}, {"R2", "10K", "res-10k", "res, 1%"}, {"C1", "1u", "CAP-1U", "cap"},
              {"X1", "", "", ""}};
  std::vector<PartRecord> parts;
  for (const auto& r : rows) {
    PartRecord p;
    p.Part = r.part;
    p.Value = r.value;
    p.Device = r.device;
    p.Desc = r.desc;
    parts.push_back(p);
  }
  return parts;
}

// The shown fields' headings of a preview's first line.
std::string BrtFirstLine(const BomReporter& r) {
  const std::string text = r.PreviewText();
  return text.substr(0, text.find('\n'));
}

TEST_F(BomReporterTest, FormatFileRoundTripsByteForByte) {
  BomReporter r;
  r.SetBOM(BrtParts(), false);
  r.RenameHeadings(0, "Ref|Des");
  r.Hide(2, 2, true);
  r.MoveRight(0, 0);
  r.SetWidth(3, 0);
  const std::string golden =
      "<Format>\r\n"
      "    <Fields>2|1|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21</Fields>\r\n"  // the hidden field keeps its place

      "    <Hidden>False|False|False|True|False|False|False|False|False|False|False|False|False|False|False|"
      "False|False|False|False|False|False|False</Hidden>\r\n"
      "    <Headings>|Ref&#124;Des|Type|Value|Tol|Desc|Rat|Part Num|Device|Package|Mfg Part Num|Mfg Name|Mfg Rev|"
      "JDE ID|JDE Address|Life Cycle|Mfg Desc|BOM Level|Status|Notes|Qty|</Headings>\r\n"
      "    <ColumnWidth>0|1140|696|0|815|1728|803|1404|1404|1476|1728|900|900|900|900|900|900|900|900|900|900|900"
      "</ColumnWidth>\r\n"
      "</Format>\r\n";
  ASSERT_EQ(r.FormatFileText(), golden);
  const std::string path = WriteFile("fmt.brf", golden);
  BomReporter back;
  ASSERT_TRUE(back.LoadFormatFile(path));
  EXPECT_EQ(back.Heading(1), "Ref|Des");
  EXPECT_TRUE(back.Hidden(3));
  EXPECT_EQ(back.Width(3), 900);  // a width of 0 reads as 900
  back.SetWidth(3, 0);
  EXPECT_EQ(back.FormatFileText(), golden);
  // A file that cannot be read is told and changes nothing; a readable one without any of the
  // four elements keeps the arrays and counts as unchanged, with no message.
  const std::string missing = (dir / "missing.brf").string();
  EXPECT_FALSE(back.LoadFormatFile(missing));
  EXPECT_EQ(messages->Last().text, "Error loading XML file " + missing + "!");
  EXPECT_EQ(back.Heading(1), "Ref|Des");
  EXPECT_TRUE(back.FormatChanged());
  const size_t shown = messages->Shown().size();
  EXPECT_TRUE(back.LoadFormatFile(WriteFile("not.brf", "hello\n")));
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(back.Heading(1), "Ref|Des");
  EXPECT_TRUE(back.Hidden(3));
  EXPECT_FALSE(back.FormatChanged());

  // Field numbers outside 1 to 21 in a format file show as empty columns (89 would reach the
  // name cell of the row four further on).
  BomReporter odd;
  std::vector<PartRecord> eight = BrtParts();
  for (int i = 0; i < 4; ++i) eight.push_back(eight[static_cast<size_t>(i)]);
  odd.SetBOM(eight, false);
  ASSERT_TRUE(odd.LoadFormatFile(WriteFile("odd.brf", "<Format>\r\n    <Fields>89|1|-4|3</Fields>\r\n</Format>\r\n")));
  ASSERT_EQ(odd.FieldOrder()[0], 89);
  // Its column has the default width: the widths are read for the shown order, field by field.
  EXPECT_EQ(odd.Width(89), 900.0f);
  EXPECT_EQ(odd.Width(-4), 900.0f);
  platform::GridRowBuffer buffer(8, 21);
  odd.GridRows().UnboundReadData(buffer, "", false);
  ASSERT_EQ(buffer.RowsFilled(), 8);
  EXPECT_EQ(buffer.Value(0, 0).text, "");
  EXPECT_EQ(buffer.Value(0, 1).text, "R1");
  EXPECT_EQ(buffer.Value(0, 2).text, "");
  EXPECT_EQ(buffer.Value(0, 3).text, "10K");
}

// The pieces of a format file's elements as the reading takes them: widths by their leading
// number (0, negative or no number: 900), the width array made again for every ColumnWidth line,
// field numbers rounded as whole numbers, flags as "True", "False" or a number.
TEST_F(BomReporterTest, FormatFilePiecesAreReadByTheirTypes) {
  const struct {
    const char* line;
    int32_t field;   // the field whose width is looked at
    float width;     // its width afterwards
  } widths[] = {
      {"<ColumnWidth>0|1140x|696</ColumnWidth>", 1, 1140},   // the leading number
      {"<ColumnWidth>0|1140x|696</ColumnWidth>", 2, 696},
      {"<ColumnWidth>0|1140x|696</ColumnWidth>", 5, 900},    // no piece: made again, not the 3000 set before
      {"<ColumnWidth>0|0|-5|abc|  250.5 </ColumnWidth>", 1, 900},
      {"<ColumnWidth>0|0|-5|abc|  250.5 </ColumnWidth>", 2, 900},
      {"<ColumnWidth>0|0|-5|abc|  250.5 </ColumnWidth>", 3, 900},
      {"<ColumnWidth>0|0|-5|abc|  250.5 </ColumnWidth>", 4, 250.5f},
      {"<columnwidth>7|1300</COLUMNWIDTH>", 1, 1300},     // element names in any case
  };
  for (const auto& c : widths) {
    BomReporter r;
    r.SetWidth(5, 3000);
    r.ReadFormat({"<Format>", c.line, "</Format>"});
    EXPECT_FLOAT_EQ(r.Width(c.field), c.width) << c.line << " field " << c.field;
    EXPECT_FLOAT_EQ(r.Width(0), 0) << c.line;  // element 0 belongs to no field
  }
  BomReporter r;
  r.ReadFormat({"<Format>", "<Fields>2.6|1|x|4.5|3.5</Fields>", "<Hidden>False|-1|1|0|True|x|FALSE</Hidden>",
                "</Format>"});
  const std::array<int32_t, 5> fields = {3, 1, 0, 4, 4};  // rounded half to even; "x" keeps 0
  for (size_t h = 0; h < fields.size(); ++h) EXPECT_EQ(r.FieldOrder()[h], fields[h]) << h;
  const bool hidden[] = {false, true, true, false, true, false, false};
  for (int32_t f = 0; f < 7; ++f) EXPECT_EQ(r.Hidden(f), hidden[f]) << f;
}

TEST_F(BomReporterTest, PreviewByDelimiter) {
  BomReporter r;
  r.SetBOM(BrtParts(), false);
  // Only Part, Value and Desc shown.
  for (int32_t p = static_cast<int32_t>(r.ShownOrder().size()) - 1; p >= 0; --p) {
    const int32_t f = r.ShownOrder()[static_cast<size_t>(p)];
    if (f != 1 && f != 3 && f != 5) r.Hide(p, p, true);
  }
  ASSERT_EQ(r.ShownOrder(), (std::vector<int32_t>{1, 3, 5}));
  const struct {
    int32_t kind;
    const char* custom;
    const char* text;
  } cases[] = {
      {1, "", "Part\tValue\tDesc\t\nR1\t10K\tres, 1%\t\nR2\t10K\tres, 1%\t\nC1\t1u\tcap\t\nX1\t\t\t\n"},
      {2, "", "Part,Value,Desc,\nR1,10K,\"res, 1%\",\nR2,10K,\"res, 1%\",\nC1,1u,cap,\nX1,,,\n"},
      {3, "", "Part Value Desc \nR1 10K res, 1% \nR2 10K res, 1% \nC1 1u cap \nX1   \n"},
      {4, "~~", "Part~~Value~~Desc~~\nR1~~10K~~res, 1%~~\nR2~~10K~~res, 1%~~\nC1~~1u~~cap~~\nX1~~~~~~\n"},
  };
  for (const auto& c : cases) {
    r.SetDelimiter(c.kind, c.custom);
    EXPECT_EQ(r.PreviewText(), c.text) << c.kind;
  }
  // The default format: 21 headings (the last empty), Qty "1".
  BomReporter full;
  full.SetBOM(BrtParts(), false);
  full.SetDelimiter(1, "");
  EXPECT_EQ(BrtFirstLine(full).substr(0, 16), "Part\tType\tValue\t");
  EXPECT_EQ(BrtFirstLine(full).substr(BrtFirstLine(full).size() - 6), "\tQty\t\t");
  const std::string text = full.PreviewText();
  const std::string row = text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n') - 1);
  EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 21);
  EXPECT_NE(row.find("\t1\t\t"), std::string::npos);
}

TEST_F(BomReporterTest, MovesHidesRenamesCombineExpandAndDeletions) {
  using Order = std::vector<int32_t>;
  auto first = [](const BomReporter& r, size_t n) { return Order(r.ShownOrder().begin(), r.ShownOrder().begin() + n); };
  const struct {
    const char* name;
    void (*act)(BomReporter&);
    Order shown;  // the first four shown fields afterwards
    bool changed;
  } cases[] = {
      {"first column left", [](BomReporter& r) { r.MoveLeft(0, 0); }, {1, 2, 3, 4}, false},
      {"last column right", [](BomReporter& r) { r.MoveRight(20, 20); }, {1, 2, 3, 4}, false},
      {"columns 2 to 3 left", [](BomReporter& r) { r.MoveLeft(1, 2); }, {2, 3, 1, 4}, true},
      {"column 1 right", [](BomReporter& r) { r.MoveRight(0, 0); }, {2, 1, 3, 4}, true},
      {"hide Value", [](BomReporter& r) { r.Hide(2, 2, true); }, {1, 2, 4, 5}, false},
      {"hide, show hidden", [](BomReporter& r) {
         r.Hide(2, 2, true);
         r.SetShowHidden(true);
       }, {1, 2, 3, 4}, false},
  };
  for (const auto& c : cases) {
    BomReporter r;
    r.SetBOM(BrtParts(), false);
    c.act(r);
    EXPECT_EQ(first(r, 4), c.shown) << c.name;
    EXPECT_EQ(r.FormatChanged(), c.changed) << c.name;
  }
  BomReporter r;
  r.SetBOM(BrtParts(), false);
  r.Hide(2, 2, true);
  r.SetShowHidden(true);
  EXPECT_EQ(r.Caption(2), "Value(H)");
  r.SetDelimiter(2, "");
  EXPECT_EQ(BrtFirstLine(r).substr(0, 10), "Part,Type,");  // hidden fields never reach the preview
  r.SetShowHidden(false);
  // Rename: columns 2 and 3 selected, "A,,C" renames 2, keeps 3, renames 4.
  EXPECT_EQ(r.HeadingsToRename(1, 2), "Type,Tol");
  r.RenameHeadings(1, "A,,C");
  EXPECT_EQ(r.Heading(2), "A");
  EXPECT_EQ(r.Heading(4), "Tol");
  EXPECT_EQ(r.Heading(5), "C");
  EXPECT_TRUE(r.FormatChanged());

  // Combine by part number (the wizard's rows keep it under "Device"), any case.
  r.CombineParts();
  ASSERT_EQ(r.Rows().size(), 2u);
  EXPECT_EQ(r.Rows()[0][1], "R1, R2");
  EXPECT_EQ(r.Rows()[0][20], "2");
  EXPECT_EQ(r.Rows()[1][1], "C1");
  EXPECT_TRUE(r.Combined());
  r.ExpandParts();
  EXPECT_EQ(r.Rows().size(), 4u);
  // Deleting: all rows or none leaves them; two rows go, then combining groups the rest.
  r.DeleteRows({0, 1, 2, 3});
  EXPECT_EQ(r.Rows().size(), 4u);
  r.DeleteRows({});
  EXPECT_EQ(r.Rows().size(), 4u);
  r.DeleteRows({3, 1});
  ASSERT_EQ(r.Rows().size(), 2u);
  EXPECT_EQ(r.Rows()[1][1], "C1");
  r.CombineParts();
  ASSERT_EQ(r.Rows().size(), 2u);
  EXPECT_EQ(r.Rows()[0][1], "R1");
}

TEST_F(BomReporterTest, FormatCommandsKeepAnUnsavedFormat) {
  BomReporter r;
  r.SetBOM(BrtParts(), false);
  r.MoveLeft(1, 1);
  // A cancelled save dialog cancels New Format.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueCancel();
  r.NewFormatCommand();
  EXPECT_EQ(r.ShownOrder()[0], 2);
  // Saved under its path, remembered in "BOMReport".
  const std::string path = (dir / "mine.brf").string();
  messages->QueueText(path);
  EXPECT_EQ(r.SaveFormatCommand(), 0);
  EXPECT_EQ(GetTarnwickSetting("BOMReport", ""), path);
  EXPECT_FALSE(r.FormatChanged());
  // A second hand-over keeps the format on screen; a fresh window reads the remembered file.
  r.SetBOM(BrtParts(), true);
  EXPECT_EQ(r.ShownOrder()[0], 2);
  BomReporter fresh;
  fresh.LoadSavedFormat();
  EXPECT_EQ(fresh.ShownOrder()[0], 2);
  // Open: a file that is no format is remembered all the same.
  const std::string bad = WriteFile("bad.brf", "nothing\n");
  messages->QueueText(bad);
  r.OpenFormatCommand();
  EXPECT_EQ(GetTarnwickSetting("BOMReport", ""), bad);
}

}  // namespace
}  // namespace qx::test
