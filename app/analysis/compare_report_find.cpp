// Find, grid hits, the part detail table and the current kind's list entry.
#include "app/analysis/compare_report_find.h"

#include <cmath>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/base/code_names.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/probe_net.h"
#include "boardlib/devices/device.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// The arguments point into the kind's column layout instead of copying it, so the layout must
// outlive them. The find functions meet this by building them from the kind they were passed.
CompareRowArgs FindArgs(const ReportColumnLayout& columns, const std::string& text, bool wholeWord) {
  CompareRowArgs args;
  args.mode = kCompareRowFind;
  args.shown = &columns.ColumnShown;
  args.widths = &columns.ColumnWidth;
  args.findText = text;
  args.wholeWord = wholeWord;
  return args;
}

}  // namespace

int32_t gfFindCompareProbeRow(const ProbeReportKind& kind, const platform::KeyedCollection<clsProbe>* probes,
                              const std::string& text, bool wholeWord, int32_t start) {
  if (!probes) return 0;
  try {
    CompareRowArgs args = FindArgs(kind.Columns, text, wholeWord);
    // A start below 1 is raised to 1. To go on after a hit at position 4, the caller passes 5; a
    // start beyond the count skips the loop and returns 0.
    for (int32_t position = start < 1 ? 1 : start; position <= probes->Count(); ++position) {
      auto probe = probes->Item(position);
      if (!probe) continue;
      // One argument set serves all rows, so the flag of the previous row has to be cleared before
      // the formatter runs. The search uses the same formatter as the grid, in find mode, so it
      // sees the texts the grid shows.
      args.found = false;
      gsFormatProbeRow(*probe, args);
      if (args.found) return position;
    }
  } catch (...) {
  }
  return 0;
}

int32_t gfFindComparePartRow(const PartReportKind& kind, const std::vector<std::shared_ptr<clsPart>>* parts,
                             const std::string& text, bool wholeWord, int32_t start) {
  if (!parts) return 0;
  try {
    CompareRowArgs args = FindArgs(kind.Columns, text, wholeWord);
    for (int32_t position = start < 1 ? 1 : start; position <= static_cast<int32_t>(parts->size());
         ++position) {
      args.found = false;
      // Positions count from 1 while the vector counts from 0, so position 1 reads element 0.
      // Empty entries go to the formatter as they are, unlike in the probe search, which skips
      // them.
      gsFormatPartRow((*parts)[static_cast<size_t>(position - 1)], args);
      if (args.found) return position;
    }
  } catch (...) {
  }
  return 0;
}

int32_t gfFindCompareNetRow(const NetReportKind& kind, const std::vector<std::shared_ptr<clsNet>>* nets,
                            const std::string& text, bool wholeWord, int32_t start) {
  if (!nets) return 0;
  try {
    CompareRowArgs args = FindArgs(kind.Columns, text, wholeWord);
    for (int32_t position = start < 1 ? 1 : start; position <= static_cast<int32_t>(nets->size());
         ++position) {
      args.found = false;
      // The same shift as for parts: the returned position is one more than the vector index.
      gsFormatNetRow((*nets)[static_cast<size_t>(position - 1)], args);
      if (args.found) return position;
    }
  } catch (...) {
  }
  return 0;
}

int32_t gfFindCompareRecordRow(const NetReportKind& kind, const std::vector<NetListRow>* rows,
                               const std::string& text, bool wholeWord, int32_t start) {
  if (!rows) return 0;
  try {
    CompareRowArgs args = FindArgs(kind.Columns, text, wholeWord);
    // This search works with vector indexes throughout, so a negative start becomes 0 and the hit
    // needs no shift.
    for (int32_t index = start < 0 ? 0 : start; index < static_cast<int32_t>(rows->size()); ++index) {
      // The row's own columns, each under its shown flag.
      args.found = false;
      gsFormatNetListRow((*rows)[static_cast<size_t>(index)], args);
      if (args.found) return index;
    }
  } catch (...) {
  }
  return 0;
}

int32_t gfGetGridColumnKind(const std::vector<std::string>& captions, int32_t column) {
  // Column -1 is passed through as its own kind; any other column outside the captions has kind 0.
  if (column < 0 || column >= static_cast<int32_t>(captions.size())) return column == -1 ? -1 : 0;
  const std::string& caption = captions[static_cast<size_t>(column)];
  const std::pair<const char*, int32_t> kinds[] = {
      {"Net", 2}, {"Part", 1}, {"Probe", 3}, {"Alternate", 4}, {"Pin", 5}};
  // The whole caption must agree, without regard to case: "NET" gives 2, while "Net Name" gives 0.
  for (const auto& [name, kind] : kinds)
    if (platform::EqualsNoCase(caption, name)) return kind;
  return 0;
}

CompareGridHit& gCompareGridHit() {
  static CompareGridHit hit;
  return hit;
}

void gsSetGridHitInfo(const std::vector<std::string>& captions, int32_t column, double rowTop,
                      double rowHeight, double y) {
  CompareGridHit& hit = gCompareGridHit();
  // The middle belongs to the upper half. For a row at 100 with height 20, y = 110 gives half 1
  // and y = 111 gives half 2. The column kind is updated even when there is no row.
  if (rowHeight > 0) hit.RowHalf = y - rowTop <= rowHeight / 2 ? 1 : 2;
  hit.ColumnKind = gfGetGridColumnKind(captions, column);
}

std::vector<PartDetailRow>& gPartCompareDetails() {
  static std::vector<PartDetailRow> rows(11);
  return rows;
}

int32_t gfCountScanPins(qsb::Part& part) {
  int32_t count = 0;
  // Pins are numbered from 1, and a pin counts when its scan type differs from the enum's zero
  // value.
  for (int32_t pin = 1; pin <= part.PinCount(); ++pin)
    if (part.PinBoundaryScanType(pin) != qsb::qviBoundaryScanType{}) ++count;
  return count;
}

void gsFillPartDetailColumn(qsb::Part& part, int32_t side) {
  // The side is used as an index into the two-element Label and Value arrays below, so anything
  // but 0 or 1 has to stop here.
  if (side != 0 && side != 1) return;
  auto& rows = gPartCompareDetails();
  // Resizing keeps what the other board's column already holds; assigning new rows here would wipe
  // it.
  rows.resize(11);
  const std::string height = "Height (" + gfGetUnitsLabel(Program().tables.gDisplayUnits, false) + ")";
  // The table's row order is fixed by this list, and its 11 entries must agree with the row count
  // used in the loop, the resize and gPartCompareDetails. A part without a device gets a blank
  // part number.
  const std::string values[11][2] = {
      {"Pin Count", std::to_string(part.PinCount())},
      {"Value", part.Value()},
      {"Part Number", part.Device() ? part.Device()->PartName() : ""},
      {"Package", part.PackageRef()},
      {height, platform::FormatSingle(gfConvInchesToDisplayUnits(part.PackageHeight(), 3))},
      {"Description", part.Description()},
      {"Side", gfGetSideName(static_cast<int32_t>(part.Side()))},
      {"Type", part.PartType()},
      {"BScan Pins", std::to_string(gfCountScanPins(part))},
      {"Rotation", platform::FormatSingle(part.Rotation())},
      {"Centroid",
       platform::FormatSingle(gfConvInchesToDisplayUnits(part.Centroid(qsb::qviAxes::qvXAxis), 5)) + ", " +
           platform::FormatSingle(gfConvInchesToDisplayUnits(part.Centroid(qsb::qviAxes::qvYAxis), 5))},
  };
  for (size_t r = 0; r < 11; ++r) {
    rows[r].Label[static_cast<size_t>(side)] = values[r][0];
    rows[r].Value[static_cast<size_t>(side)] = values[r][1];
  }
}

void gsFillPartCompareDetails(const clsPart* part1, const clsPart* part2) {
  // Both columns are wiped first, so an absent part leaves its side without labels and values
  // instead of showing the previous part's. Two null parts therefore clear the table.
  gPartCompareDetails().assign(11, PartDetailRow{});
  if (part1 && part1->QXPart()) gsFillPartDetailColumn(*part1->QXPart(), 0);
  if (part2 && part2->QXPart()) gsFillPartDetailColumn(*part2->QXPart(), 1);
}

void gsRefreshProbeReportItem(platform::ListView& list) {
  const CompareReportSelection& sel = gCompareReport();
  // A kind that has no entry in the list is left alone, and its rows are not counted.
  if (!list.Find(sel.Probe.ListKey)) return;
  int32_t open = 0, completed = 0;
  gsCountProbeActions(sel.Probes, open, completed);
  gsSetReportItemCount(list, sel.Probe.ListKey, sel.Probes.Count(), open, completed);
}

void gsRefreshPartReportItem(platform::ListView& list) {
  const CompareReportSelection& sel = gCompareReport();
  // Same rule as for probes; the total comes from the report's vector, and the open and completed
  // counts from the actions on its parts.
  if (!list.Find(sel.Part.ListKey)) return;
  int32_t open = 0, completed = 0;
  gsCountPartActions(sel.Parts, open, completed);
  gsSetReportItemCount(list, sel.Part.ListKey, static_cast<int32_t>(sel.Parts.size()), open, completed);
}

}  // namespace qx
