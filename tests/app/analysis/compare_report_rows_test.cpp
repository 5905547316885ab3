// Compare report rows: two-line cells, column-aligned and delimited text, the column header, the
// probe row's pad texts and cuts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/base/probe_types.h"
#include "app/model/compare_records.h"
#include "app/model/probe_net.h"
#include "platform/ui/data_grid.h"

namespace qx {
namespace {

TEST(CompareReportRows, JoinColumnAndQuoteHelpers) {
  const struct {
    const char *a, *b, *joined;
  } joins[] = {{"", "B12", "\rB12"}, {"A", "", "A"}, {"A", "B", "A\rB"}, {"", "", ""}};
  for (const auto& c : joins) EXPECT_EQ(gfJoinWithCR(c.a, c.b), c.joined) << c.a << "|" << c.b;

  const struct {
    const char *line, *text;
    int32_t column;
    const char* out;
  } columns[] = {
      {"", "X", 5, "    X"},
      {"AB", "X", 5, "AB  X"},
      {"ABCDEFG", "X", 5, "ABCDEFG X"},  // a long field keeps the next one, after a blank
      {"ABCDE", "X", 5, "ABCDE X"},      // one past column - 1: still kept, after a blank
      {"ABCD", "X", 5, "ABCDX"},         // a field that exactly fills its column: no blank
      {"", "X", 1, "X"},
      {"AB", "", 5, "AB"},
  };
  for (const auto& c : columns)
    EXPECT_EQ(gfAddCompareTextAtColumn(c.line, c.text, c.column), c.out) << c.line;

  const struct {
    const char *text, *sep, *out;
  } quotes[] = {
      {"P1, P2", ",", "\"P1, P2\""},
      {"plain", ",", "plain"},
      {"say \"hi\"", "\t", "\"say \"\"hi\"\"\""},
      {"a\tb", "\t", "\"a\tb\""},
      {"two\nlines", ",", "\"two\nlines\""},
      {"a, b", "\t", "a, b"},
  };
  for (const auto& c : quotes) EXPECT_EQ(gfQuoteDelimitedField(c.text, c.sep), c.out) << c.text;
}

TEST(CompareReportRows, ColumnHeaderAndTextRowsKeepEveryField) {
  const std::vector<bool> shown{false, true, true, true};
  const std::vector<int16_t> widths{0, 3, 10, 8};
  std::vector<std::string> lines;
  gsWriteReportColumnHeader(lines, {"", "CB", "Part", "Package"}, shown, widths, 4, "|");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "CB Part      Package");
  EXPECT_EQ(lines[2], std::string(22, '-'));
  lines.clear();
  gsWriteReportColumnHeader(lines, {"", "CB", "Part", "Package"}, shown, widths, 4, "\t");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "CB\tPart\tPackage");
  EXPECT_EQ(lines[2], "-");
  lines.clear();
  gsWriteReportColumnHeader(lines, {"", "CB"}, shown, widths, 0, "|");
  EXPECT_TRUE(lines.empty());

  // A text row: a hidden column is left out, an empty field keeps its place, a field holding the
  // delimiter is quoted; column-aligned text keeps a field wider than its column.
  const std::vector<bool> someShown{false, true, false, true, true};
  const std::vector<int16_t> narrow{0, 3, 5, 4, 6};
  CompareRowArgs args;
  args.mode = kCompareRowText;
  args.shown = &someShown;
  args.widths = &narrow;
  args.separator = ",";
  gsFormatTextRow("x|R1, R2|hidden||C", args);
  EXPECT_EQ(args.line1, "\"R1, R2\",,C");
  args.separator = "|";
  gsFormatTextRow("x|R1, R2|hidden||C", args);
  EXPECT_EQ(args.line1, "R1, R2 C");

  // Find looks in shown columns only.
  args.mode = kCompareRowFind;
  args.findText = "hidden";
  gsFormatTextRow("x|R1, R2|hidden||C", args);
  EXPECT_FALSE(args.found);
  args.findText = "R2";
  gsFormatTextRow("x|R1, R2|hidden||C", args);
  EXPECT_TRUE(args.found);
}

TEST(CompareReportRows, ProbeRowPadTextsAndCuts) {
  clsProbe probe;
  probe.WhichCB = 1;
  probe.Number = 17;
  probe.SetPadSize(1, 0.05f);
  probe.SetPadDesc(1, "SMD pad of a very long description that runs on");
  // No pad on board 2: "No Pad" on the second line of the Probe column.
  platform::GridRowBuffer buffer(1, 11);  // column 0 unused
  CompareRowArgs grid;
  grid.buffer = &buffer;
  gsFormatProbeRow(probe, grid);
  EXPECT_EQ(buffer.Value(0, 1).text, "1\r2");
  EXPECT_EQ(buffer.Value(0, 2).text, "17\rNo Pad");
  const std::string pad = buffer.Value(0, 8).text;
  const std::string padLine1 = pad.substr(0, pad.find('\r'));
  EXPECT_EQ(padLine1.size(), 37u);
  EXPECT_EQ(padLine1, std::string("0.05, SMD pad of a very long description").substr(0, 37));
  EXPECT_EQ(pad.substr(pad.find('\r') + 1), "None");
  EXPECT_EQ(buffer.Value(0, 9).text, "No");

  // Delimited text and the find see the same cut: the pad text's first 37 characters.
  const std::vector<bool> shown(11, true);
  const std::vector<int16_t> widths(11, 10);
  CompareRowArgs text;
  text.mode = kCompareRowText;
  text.shown = &shown;
  text.widths = &widths;
  text.separator = "\t";
  gsFormatProbeRow(probe, text);
  const std::string cut = std::string("0.05, SMD pad of a very long description").substr(0, 37);
  EXPECT_NE(text.line1.find("\t" + cut + "\t"), std::string::npos) << text.line1;
  EXPECT_EQ(text.line1.find("that runs on"), std::string::npos);
  CompareRowArgs find;
  find.mode = kCompareRowFind;
  find.shown = &shown;
  find.findText = "runs on";
  gsFormatProbeRow(probe, find);
  EXPECT_FALSE(find.found);

  // Listed for board 2: its texts go to the second line.
  probe.WhichCB = 2;
  gsFormatProbeRow(probe, grid);
  EXPECT_EQ(buffer.Value(0, 2).text, "\r17");
  EXPECT_EQ(buffer.Value(0, 8).text.substr(0, 5), "None\r");
  EXPECT_EQ(gfProbeRowKind(true), "Alternate");
  EXPECT_EQ(gfProbeRowKind(false), "Probe");
}

TEST(CompareReportRows, GridPagesForwardAndBackwardByBookmark) {
  auto& probes = gCompareReport().Probes;
  probes.Clear();
  for (int32_t n = 1; n <= 3; ++n) {
    auto probe = std::make_shared<clsProbe>();
    probe->WhichCB = 1;
    probe->Number = 100 + n;
    probes.Add(probe, "P" + std::to_string(n));
  }
  CompareGridSource grid(kFamilyProbes);
  auto page = [&](const std::string& start, bool prior) {
    platform::GridRowBuffer buffer(10, 11);
    grid.UnboundReadData(buffer, start, prior);
    std::string got;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r)
      got += buffer.Bookmark(r) + "=" + buffer.Value(r, 2).text.substr(0, 3) + " ";
    return got;
  };
  EXPECT_EQ(page("", false), "0=101 1=102 2=103 ");
  EXPECT_EQ(page("2", true), "1=102 0=101 ");
  EXPECT_EQ(page("0", false), "1=102 2=103 ");
  EXPECT_EQ(page("2", false), "");
  EXPECT_EQ(page("x", false), "");
  probes.Clear();

  // A formatter that fails on the third row leaves two rows, counted.
  platform::GridRowBuffer partial(10, 2);
  partial.SetRowsFilled(10);
  gsReadCompareRows(
      5,
      [&](int32_t index, int32_t row) {
        if (index == 2) throw std::runtime_error("gone");
        partial.SetValue(row, 1, platform::GridCell::Text(std::to_string(index)));
      },
      partial, "", false);
  EXPECT_EQ(partial.RowsFilled(), 2);

  // Read backwards from no bookmark, the rows come from the last one (a grid counts its rows so).
  platform::GridRowBuffer last(1, 2);
  gsReadCompareRows(
      237, [&](int32_t, int32_t) {}, last, "", true);
  ASSERT_EQ(last.RowsFilled(), 1);
  EXPECT_EQ(last.Bookmark(0), "236");

  // The report text grid never shows line 0; X and Y come from the columns so captioned.
  CompareReportTextRows() = {"never", "1|R1|1.5|2.25", "2|R2|abc|1"};
  CompareGridSource text(kCompareTextGrid);
  platform::GridRowBuffer buffer(10, 4);
  text.UnboundReadData(buffer, "", false);
  ASSERT_EQ(buffer.RowsFilled(), 2);
  EXPECT_EQ(buffer.Value(0, 1).text, "R1");
  EXPECT_EQ(buffer.Value(1, 3).text, "1");
  const std::vector<std::string> captions{"CB", "Part", "x", "Y"};
  int32_t found = 0;
  float x = 0, y = 0;
  gfGetGridRowXY(captions, 0, found, x, y);
  EXPECT_EQ(found, 1);
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, 2.25f);
  found = 7;
  gfGetGridRowXY(captions, 1, found, x, y);  // not a number
  EXPECT_EQ(found, 7);
  gfGetGridRowXY({"CB", "Part", "A", "Y"}, 0, found, x, y);  // no X column
  EXPECT_EQ(found, 7);
  gfGetGridRowXY(captions, 2, found, x, y);  // past the last line
  EXPECT_EQ(found, 7);
  CompareReportTextRows() = {std::string()};
}

TEST(CompareReportRows, NetProbeGridShowsThePairsThenABlankRow) {
  gCompareShown() = {};
  auto p1 = std::make_shared<clsProbe>(), p2 = std::make_shared<clsProbe>(), p3 = std::make_shared<clsProbe>();
  p1->Number = 11, p2->Number = 21, p3->Number = 12;
  p1->Side = 1, p2->Side = 2, p3->Side = 2;
  p1->Family = 1, p2->Family = 2;
  // Board 1's probe carries the pads under it on both boards. Board 2's probe is built from its
  // own board, as the run builds it: its own pad is its record's first.
  p1->SetPadSize(1, 0.05f), p1->SetPadDesc(1, "Round"), p1->SetPadStatus(1, 1);
  p1->SetPadSize(2, 0.04f), p1->SetPadDesc(2, "Square"), p1->SetPadStatus(2, 2);
  p2->SetPadSize(1, 0.03f), p2->SetPadDesc(1, "Oval"), p2->SetPadStatus(1, 1);
  gCompareShown().ProbeRows = {{p1, p2, 0}, {p3, nullptr, 0}};
  gCompareShown().AlternateRows = {{nullptr, p2, 1}};
  // Columns: blank, CB, Probe, Size, Side, Pad, DFT Status.
  platform::GridRowBuffer buffer(10, 7);
  CompareNetProbeGridSource probes(0);
  // Whether the shown net pair has one net or two, every cell is board 1's text over board 2's.
  for (const bool twoNets : {false, true}) {
    gCompareShown().Net1 = twoNets ? std::make_shared<clsNet>() : nullptr;
    gCompareShown().Net2 = std::make_shared<clsNet>();
    probes.UnboundReadData(buffer, "", false);
    ASSERT_EQ(buffer.RowsFilled(), 3);
    EXPECT_EQ(buffer.Value(0, 1).text, "1\r2");
    EXPECT_EQ(buffer.Value(0, 2).text, "11\r21");
    EXPECT_EQ(buffer.Value(0, 4).text, "Top");
    EXPECT_EQ(buffer.Value(1, 1).text, "1\r2");
    EXPECT_EQ(buffer.Value(1, 2).text, "12\rNo Pad");  // no pad under it on board 2
    EXPECT_EQ(buffer.Value(1, 4).text, "Bottom");
    for (int32_t c = 0; c < 7; ++c) EXPECT_EQ(buffer.Value(2, c).text, "") << c;
    EXPECT_EQ(buffer.Bookmark(2), "2");
  }
  // Side, Pad and DFT Status of a pair are the board-1 probe's: its side, its pads and their
  // statuses on both boards; the probe type of each probe's family.
  gsFillProbeTypeTable(ProbeTypeTable());  // the program's probe types, as at start-up
  probes.UnboundReadData(buffer, "", false);
  EXPECT_EQ(buffer.Value(0, 3).text, "100 Mil\r75 Mil");
  EXPECT_EQ(buffer.Value(0, 4).text, "Top");
  EXPECT_EQ(buffer.Value(0, 5).text, "0.05, Round\r0.04, Square");
  EXPECT_EQ(buffer.Value(0, 6).text, "OK\rPRBD");
  CompareNetProbeGridSource alternates(1);
  alternates.UnboundReadData(buffer, "", false);
  ASSERT_EQ(buffer.RowsFilled(), 2);
  // A board-2 probe alone: both CB digits, its side and pad in line 2, no status.
  EXPECT_EQ(buffer.Value(0, 1).text, "1\r2");
  EXPECT_EQ(buffer.Value(0, 2).text, "\r21");
  EXPECT_EQ(buffer.Value(0, 4).text, "\rBottom");
  EXPECT_EQ(buffer.Value(0, 5).text, "\r0.03, Oval");
  EXPECT_EQ(buffer.Value(0, 6).text, "");
  gCompareShown() = {};
}

TEST(CompareReportRows, GridColumnKindsAndRowHalves) {
  const std::vector<std::string> captions{"CB", "NET", "Part", "Probe", "Alternate", "Pin", "Value"};
  const int32_t kinds[] = {0, 2, 1, 3, 4, 5, 0};
  for (int32_t c = 0; c < 7; ++c) EXPECT_EQ(gfGetGridColumnKind(captions, c), kinds[c]) << c;
  EXPECT_EQ(gfGetGridColumnKind(captions, -1), -1);
  EXPECT_EQ(gfGetGridColumnKind(captions, 7), 0);
  EXPECT_EQ(gfGetGridColumnKind(captions, -2), 0);
  // Exactly half a row below the top is still the upper line.
  gsSetGridHitInfo(captions, 1, 100, 40, 120);
  EXPECT_EQ(gCompareGridHit().RowHalf, 1);
  EXPECT_EQ(gCompareGridHit().ColumnKind, 2);
  gsSetGridHitInfo(captions, 2, 100, 40, 120.5);
  EXPECT_EQ(gCompareGridHit().RowHalf, 2);
  EXPECT_EQ(gCompareGridHit().ColumnKind, 1);
  gsSetGridHitInfo(captions, 3, 0, 0, 5);  // no row: the half stays
  EXPECT_EQ(gCompareGridHit().RowHalf, 2);
  EXPECT_EQ(gCompareGridHit().ColumnKind, 3);
}

}  // namespace
}  // namespace qx
