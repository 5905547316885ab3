// The report sections of the design-for-test analysis: probe counts and probe rule counts as the
// probes list shows them, the pad spacing findings of one category, and the parts, nets and test
// pads lists, each as a summary line or as the category's rows.
#include "app/base/calc_percent.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/report_columns.h"
#include "app/base/report_lines.h"
#include "app/base/report_rows.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// A summary line: at the two columns in the column format ("%" after a percentage), else the
// caption, count and percentage joined by the delimiter.
std::string DftSummaryLine(const std::string& caption, const std::string& count, const std::string& percent,
                           const std::string& delimiter, size_t countColumn, size_t percentColumn) {
  // Only the "|" delimiter stands for the column format. With another delimiter the percentage
  // goes out as a bare number, and an empty one is still passed on as the third field.
  if (delimiter != "|") return gfReportRow({caption, count, percent}, delimiter, {});
  std::string line = clsDFTAnalysis::pfTextAtColumn(caption, count, countColumn);
  // The caption with its count is itself the text that the second call extends, so the count must
  // be placed first. Without a percentage the line ends after the count and no lone "%" appears.
  return percent.empty() ? line : clsDFTAnalysis::pfTextAtColumn(line, percent + "%", percentColumn);
}

// Opens a section, for example "Top Bead (3)", then a blank line and the underlined heading. An
// empty heading drops the heading and its underline, but the blank line stays.
void WriteDftHeader(platform::TextWriter& file, const std::string& caption, int32_t count, const std::string& heading) {
  file.WriteLine(caption + " (" + platform::FormatInt(count) + ")");
  file.WriteLine("");
  if (!heading.empty()) {
    file.WriteLine(heading);
    file.WriteLine(gfGetUnderline(heading));
  }
}

// Both probe sections come from the same list, and ruleRows selects which half is written. The
// layout is fixed at columns 25 and 35, and the title lines appear even when no row matches.
void WriteProbeListRows(const platform::ListView& list, platform::TextWriter& file, bool ruleRows) {
  const std::string header = clsDFTAnalysis::pfTextAtColumn(clsDFTAnalysis::pfTextAtColumn("Item", "Count", 25), "%", 35);
  file.WriteLine(header);
  file.WriteLine(gfGetUnderline(header));
  for (const platform::ListItem& row : list.Items()) {
    // Keys are compared without regard to case. These three keys alone mark a rule row; a further
    // rule needs its key added here, or it is listed among the probe counts.
    const auto is = [&row](std::string_view key) { return platform::EqualsNoCase(row.key, key); };
    const bool rule = is("ProbeSep") || is("PartSep") || is("ProbePadSize");
    // Each row passes this test for exactly one value of ruleRows, so the two sections together
    // show every row once.
    if (rule != ruleRows) continue;
    // The inner call puts the count at column 25 and the outer one adds the percentage at 35,
    // matching the header built above.
    file.WriteLine(clsDFTAnalysis::pfTextAtColumn(clsDFTAnalysis::pfTextAtColumn(row.text, row.Column(1), 25), row.Column(2), 35));
  }
}

// Writes the rows of a net category as the report lists them.
void WriteDftNetRows(const std::vector<std::string>& rows, const std::string& caption, const std::string& sDelim,
                     const std::vector<int16_t>& cols, const std::string& heading, platform::TextWriter& file) {
  // A trailing empty row is not counted.
  const int32_t n = rows.empty() ? 0 : static_cast<int32_t>(rows.size()) - (rows.back().empty() ? 1 : 0);
  // A category without rows gets no header either. Rows "a", "b" and "" give n = 2, while a single
  // "" gives 0 and ends here.
  if (n <= 0) return;
  WriteDftHeader(file, caption, n, heading);
  // The loop runs to n and not to the vector's size, which keeps the uncounted trailing row out of
  // the report.
  for (int32_t i = 0; i < n; ++i)
    file.WriteLine(gfReportRowKeepingFields(clsDFTAnalysis::ListRowColumns(rows[static_cast<size_t>(i)], true), sDelim, cols));
}

}  // namespace

// Takes the rule rows of the list; PrintProbeCounts takes the remaining ones.
void clsDFTAnalysis::PrintProbeSepCounts(const platform::ListView& ListView1, platform::TextWriter& File) const {
  WriteProbeListRows(ListView1, File, true);
}

void clsDFTAnalysis::PrintProbeCounts(const platform::ListView& ListView1, platform::TextWriter& File) const {
  WriteProbeListRows(ListView1, File, false);
}

// SepType chooses the source of the findings: 0 pad to pad, 1 pad to part, 2 bead mask. The filter
// fills one record list per side and returns the total, which is all the summary needs. The detail
// form then walks the bottom list and the top list.
void clsDFTAnalysis::PrintPadSpacing(const std::string& ItemKey, int16_t SepType, clsBeadEdit* BeadsEdit,
                                     const std::string& sDelim, const std::vector<int16_t>& Cols,
                                     const std::string& Heading, platform::TextWriter& File, bool PrintSummary) const {
  // Slot 0 of both lists is a placeholder and findings start at index 1, so a list of size 1 is
  // empty.
  std::vector<PadSepRecord> top(1), bottom(1);
  std::string title, caption;
  int32_t n = 0, rule = 0;
  if (SepType == 0 || SepType == 1) {
    title = SepType == 0 ? "Pad To Pad Spacing" : "Pad To Part Spacing";
    int32_t type = 0;
    // The key yields both the caption for the section title and the pad type that the filters
    // select by.
    GetPadTypeRow(PadKeyAnyCase(ItemKey), caption, type);
    n = SepType == 0 ? pfFilterPadSeps(AnalysisSide_, type, top, bottom)
                     : pfFilterPadPartSeps(AnalysisSide_, type, top, bottom);
  } else if (SepType == 2) {
    title = "Bead Mask Spacing";
    // The rule found here is used twice: to collect the bead findings and later to build each
    // row's columns. For the other spacing types it stays 0.
    rule = pfBeadMaskRule(ItemKey, caption);
    n = pfGetBeadMaskSeps(AnalysisSide_, rule, BeadsEdit, top, bottom);
  }
  // The summary comes after the filtering because it prints the count, and it is written even when
  // that count is 0. In the column format a caption of up to 19 characters plus its colon fits
  // before column 25; from 20 characters on the count moves to column 40.
  if (PrintSummary) {
    if (sDelim != "|")
      File.WriteLine(gfReportRow({caption, platform::FormatInt(n)}, sDelim, {}));
    else
      File.WriteLine(clsDFTAnalysis::pfTextAtColumn(caption + ":", platform::FormatInt(n), caption.size() > 19 ? 40 : 25));
    return;
  }
  if (n <= 0) return;
  // The placeholder in slot 0 is taken off, so a bottom list of size 4 means 3 findings.
  const int32_t nb = static_cast<int32_t>(bottom.size()) - 1, nt = static_cast<int32_t>(top.size()) - 1;
  // Side 2 is the bottom and comes first, which the row numbering below depends on.
  for (int32_t side : {2, 1}) {
    const int32_t entries = side == 2 ? nb : nt;
    if (entries <= 0) continue;
    if (side == 1 && nb > 0) File.WriteLine("");  // between the bottom and the top part
    WriteDftHeader(File, title + (side == 2 ? ", Bottom " : ", Top ") + caption, entries, Heading);
    // Rows are numbered through both sides, bottom first. With 3 bottom and 2 top findings the
    // bottom has rows 0 to 2 and the top rows 3 and 4.
    const int32_t first = side == 2 ? 0 : nb;
    // Starting at -1 lets a first finding on pad 0 open its group too. The value is reset for each
    // side, so groups never run from the bottom into the top.
    int32_t previousPad = -1;
    bool firstGroup = true;
    for (int32_t row = first; row < first + entries; ++row) {
      // Each field on its own: a "," in a net is quoted, a "|" in a name moves no column.
      auto fields = PadSepFields(PadSepRowColumns(top, bottom, row, SepType, rule));
      // Every form of the row is shortened before one is chosen, so the delimited and the grouped
      // output cut the last field alike. Each form must hold at least one field, since its last
      // one is taken directly.
      for (auto& line : fields) CutLastReportField(line.back(), "..");
      // A delimited report gets one complete line per finding, form 2, without group lines or
      // blank lines between pads.
      if (sDelim != "|") {
        File.WriteLine(gfReportRowKeepingFields(fields[2], sDelim, Cols));
        continue;
      }
      // Turns the running row number back into an index of the side's own list, past the
      // placeholder. With nb = 3, row 3 is top[1] and row 4 is top[2].
      const PadSepRecord& r = side == 2 ? bottom[static_cast<size_t>(row) + 1] : top[static_cast<size_t>(row - nb) + 1];
      // Form 0 is the line that opens a pad's group and form 1 the line of each finding below it.
      // Findings on pads 7, 7, 9 give the line for 7, two findings, a blank line, the line for 9
      // and one finding. This relies on the findings of a pad being adjacent in the list.
      if (r.Pad != previousPad) {
        // The blank line separates groups, so none is written between the section's header and its
        // first pad.
        if (!firstGroup) File.WriteLine("");
        File.WriteLine(gfReportRowKeepingFields(fields[0], sDelim, Cols));
        firstGroup = false;
        previousPad = r.Pad;
      }
      File.WriteLine(gfReportRowKeepingFields(fields[1], sDelim, Cols));
    }
  }
}

// Writes the coverage table of the analog parts, then for ReportFormat 0 the parts of each
// category as well. All figures come from PartCoverageParts, where entries 2 and 3 hold the
// accessible and the no access parts and the categories start at index 4.
void clsDFTAnalysis::PrintAnalogPartsList(const std::string& sDelim, int32_t ReportFormat,
                                          const std::vector<int16_t>& Cols, const std::string& Heading,
                                          platform::TextWriter& File) const {
  // The table has its own fixed columns; Cols and Heading apply only to the part rows further
  // down.
  const auto line = [&sDelim](const std::vector<std::string>& fields) {
    return gfReportRowKeepingFields(fields, sDelim, {1, 15, 25, 35});
  };
  File.WriteLine("");
  File.WriteLine("Analog Parts, 2 or 3 Pins Only");
  File.WriteLine(line({"Type", "Total", "No Access", "Coverage"}));
  // Starting at 4 passes over the lists that hold totals, which would otherwise appear as
  // categories.
  for (size_t i = 4; i < PartCoverageParts.size(); ++i) {
    const PartCategoryList& c = PartCoverageParts[i];
    // Skipping empty categories also keeps a zero total out of the percentage. A category of 8
    // parts with 2 lacking access is covered by 6 of 8, that is 75 percent.
    if (c.Count <= 0) continue;
    File.WriteLine(line({c.Caption, platform::FormatInt(c.Count), platform::FormatInt(c.NoAccessCount),
                         platform::FormatSingle(gfCalcPercent(c.Count - c.NoAccessCount, c.Count, 1)) + "%"}));
  }
  // Both totals are read only when entries 2 and 3 exist, so they are either both taken or both 0.
  const int32_t accessible = PartCoverageParts.size() > 3 ? PartCoverageParts[2].Count : 0;
  const int32_t noAccess = PartCoverageParts.size() > 3 ? PartCoverageParts[3].Count : 0;
  // These two lists are separate, so the total is their sum. A category's Count, in contrast,
  // already includes its no access parts.
  const int32_t total = accessible + noAccess;
  File.WriteLine(line({"Total", platform::FormatInt(total), platform::FormatInt(noAccess),
                       platform::FormatSingle(gfCalcPercent(accessible, total, 1)) + "%"}));
  if (ReportFormat != 0) return;
  for (size_t i = 4; i < PartCoverageParts.size(); ++i) {
    const PartCategoryList& c = PartCoverageParts[i];
    // The same test as in the table, so each category with a table line gets a section and no
    // other does.
    if (c.Count <= 0) continue;
    File.WriteLine("");
    WriteDftHeader(File, c.Caption, c.Count, Heading);
    // Items must hold at least Count rows, as the loop goes by Count alone.
    for (int32_t r = 0; r < c.Count; ++r)
      File.WriteLine(gfReportRowKeepingFields(ListRowColumns(c.Items[static_cast<size_t>(r)], false), sDelim, Cols));
  }
}

// The summary form prints totals for the whole board and does not depend on ItemKey; the detail
// form lists the parts of the category named by the key.
void clsDFTAnalysis::PrintPartsList(const std::string& ItemKey, const std::string& sDelim,
                                    const std::vector<int16_t>& Cols, const std::string& Heading,
                                    platform::TextWriter& File, bool PrintSummary) const {
  if (!CB_) return;
  std::vector<std::string> rows;
  std::string caption;
  int32_t count = 0, color = 0;
  // The color is only there because the call fills it; the report does not use it.
  psGetPartList(ItemKey, rows, caption, count, color);
  if (PrintSummary) {
    // Entries 0 and 1 are the accessible and the no access parts, read together or not at all.
    // Their sum is the number of parts in the analysis, whereas the first line counts the parts on
    // the board.
    const int32_t accessible = PartCoverageParts.size() > 1 ? PartCoverageParts[0].Count : 0;
    const int32_t noAccess = PartCoverageParts.size() > 1 ? PartCoverageParts[1].Count : 0;
    File.WriteLine("Total Parts: " + platform::FormatInt(CB_->Parts() ? CB_->Parts()->Count() : 0));
    File.WriteLine("Parts Included In Analysis: " + platform::FormatInt(accessible + noAccess));
    File.WriteLine("Accessible Parts: " + platform::FormatInt(accessible));
    File.WriteLine("No Access Parts: " + platform::FormatInt(noAccess));
    File.WriteLine("");
    return;
  }
  if (count <= 0) return;
  WriteDftHeader(File, caption, count, Heading);
  // Stops at the shorter of the reported count and the rows actually delivered.
  for (int32_t r = 0; r < count && static_cast<size_t>(r) < rows.size(); ++r)
    File.WriteLine(gfReportRowKeepingFields(ListRowColumns(rows[static_cast<size_t>(r)], false), sDelim, Cols));
}

// Resolves the item's key to a category of ProbeCoverageNets and prints that category's own
// description, where the two net lists below print the list item's text.
void clsDFTAnalysis::PrintNetsProbeAccessList(const platform::ListItem* lItem, const std::string& sDelim,
                                              const std::vector<int16_t>& Cols, const std::string& Heading,
                                              platform::TextWriter& File, bool PrintSummary, bool /*PrintPins*/) const {
  if (!lItem) return;
  std::vector<std::string> rows(1);
  int32_t index = -1;
  GetProbeCoverageCategory(lItem->key, rows, index);
  // An unknown key leaves the index at -1. Both bounds are checked before the category is
  // referenced.
  if (index < 0 || static_cast<size_t>(index) >= ProbeCoverageNets.size()) return;
  const NetCategory& c = ProbeCoverageNets[static_cast<size_t>(index)];
  if (PrintSummary) {
    // Without included nets there is nothing to divide by, so the percentage stays empty and a
    // column summary ends after the count.
    const std::string percent =
        IncludedNetsCount > 0 ? platform::FormatSingle(gfCalcPercent(c.Count, IncludedNetsCount, 1)) : std::string();
    File.WriteLine(DftSummaryLine(c.Description, platform::FormatInt(c.Count), percent, sDelim, 40, 50));
    return;
  }
  // The count in the section header is taken from the rows, while the summary line uses the
  // category's Count.
  WriteDftNetRows(rows, c.Description, sDelim, Cols, Heading, File);
}

void clsDFTAnalysis::PrintCriticalNetsList(const platform::ListItem* lItem, const std::string& sDelim,
                                           const std::vector<int16_t>& Cols, const std::string& Heading,
                                           platform::TextWriter& File, bool PadAccess, bool PrintSummary,
                                           bool /*PrintPins*/) const {
  if (!lItem) return;
  std::vector<std::string> rows;
  int32_t index = -1;
  std::string count, percent;
  // The same key can be looked up in two coverages, by test pads or by probes. Either lookup
  // returns count and percentage as finished text.
  if (PadAccess)
    GetPadAccessCriticalCategory(lItem->key, rows, index, count, percent);
  else
    GetProbeCriticalCategory(lItem->key, rows, index, count, percent);
  // The index serves only to tell whether the key was found; the rows are already filled in.
  if (index < 0) return;
  // A share of zero included nets has no meaning, so it is blanked before the summary line is
  // built.
  if (IncludedNetsCount <= 0) percent.clear();
  if (PrintSummary) {
    File.WriteLine(DftSummaryLine(lItem->text, count, percent, sDelim, 40, 50));
    return;
  }
  WriteDftNetRows(rows, lItem->text, sDelim, Cols, Heading, File);
}

void clsDFTAnalysis::PrintNetsPadAccessList(const platform::ListItem* lItem, const std::string& sDelim,
                                            const std::vector<int16_t>& Cols, const std::string& Heading,
                                            platform::TextWriter& File, bool PrintSummary, bool /*PrintPins*/) const {
  if (!lItem) return;
  std::vector<std::string> rows;
  int32_t index = -1;
  std::string count, percent;
  GetTestPadCoverageCategory(lItem->key, rows, index, count, percent);
  if (index < 0) return;
  if (IncludedNetsCount <= 0) percent.clear();
  if (PrintSummary) {
    // The columns lie five further right than in the other net summaries.
    File.WriteLine(DftSummaryLine(lItem->text, count, percent, sDelim, 45, 55));
    return;
  }
  WriteDftNetRows(rows, lItem->text, sDelim, Cols, Heading, File);
}

// The net counts come from the caller and go into the count and percentage of the summary line.
// The detail form ignores them and lists the pads stored for the category, bottom side first.
void clsDFTAnalysis::PrintTestPads(const std::string& ItemKey, const std::string& sDelim,
                                   const std::vector<int16_t>& Cols, const std::string& Heading,
                                   int32_t TotalIncludedNets, int32_t NetCountHasPadsTop, int32_t NetCountHasPadsBottom,
                                   int32_t NetCountHasPadsAnySide, platform::TextWriter& File, bool PrintSummary) const {
  std::string count, percent;
  GetTestPadCountText(ItemKey, TotalIncludedNets, NetCountHasPadsTop, NetCountHasPadsBottom, NetCountHasPadsAnySide,
                      count, percent);
  // A negative index turns into a very large number here and is stopped by the size check below.
  // The summary does not use k and is written before that check.
  const size_t k = static_cast<size_t>(GetTestPadCategoryIndex(ItemKey));
  const std::string caption = GetTestPadCategoryCaption(ItemKey);
  if (PrintSummary) {
    File.WriteLine(DftSummaryLine(caption, count, percent, sDelim, 40, 50));
    return;
  }
  // The same index addresses the category on both sides, so it must be valid in both lists.
  if (k >= TopTestPads.size() || k >= BottomTestPads.size()) return;
  const TestPadCategory& topPads = TopTestPads[k];
  const TestPadCategory& bottomPads = BottomTestPads[k];
  const int32_t nt = topPads.Count, nb = bottomPads.Count;
  if (nb + nt <= 0) return;
  for (int32_t side : {2, 1}) {
    const int32_t entries = side == 2 ? nb : nt;
    if (entries <= 0) continue;
    // The title is built here because the side precedes the caption; otherwise the opening matches
    // WriteDftHeader.
    File.WriteLine((side == 2 ? "Bottom " : "Top ") + caption + " (" + platform::FormatInt(entries) + ")");
    File.WriteLine("");
    if (!Heading.empty()) {
      File.WriteLine(Heading);
      File.WriteLine(gfGetUnderline(Heading));
    }
    // The row number runs on from the bottom to the top pads. With 4 bottom and 2 top pads the top
    // rows are 4 and 5, and TestPadRowColumns finds the side from both lists and that number.
    const int32_t first = side == 2 ? 0 : nb;
    for (int32_t row = first; row < first + entries; ++row)
      File.WriteLine(gfReportRowKeepingFields(TestPadRowColumns(topPads.PadIndexes, bottomPads.PadIndexes, row), sDelim, Cols));
    File.WriteLine("");
  }
  // Each side already ends with a blank line, so this second one sets the whole section apart from
  // the next.
  File.WriteLine("");
}

}  // namespace qx
