// The compare report catalogue, held as data: the kinds' settings by caption, the groups as
// lists of captions per section.
#include "app/analysis/compare_catalogue.h"

#include <initializer_list>
#include <stdexcept>

#include "app/analysis/compare_pair_rows.h"
#include "app/base/program_settings.h"
#include "platform/core/conversions.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"

namespace qx {

namespace {

// One printed column: its title and its width in the text report. Widths in the compare grids are
// kept apart from these.
struct CatalogueColumn {
  const char* title;
  int16_t width;
};

// The columns of one report family. Code outside this table numbers them from 1, so columns[0] is
// column 1.
struct FamilyLayout {
  std::vector<CatalogueColumn> columns;
  int shownUpTo;  // columns 1..shownUpTo are shown
  int grid;       // the compare grid its widths come from; -1 none
};

// The layouts are built once and live to the program's end, so the returned reference stays valid.
// A family without a layout throws instead of returning an empty one.
const FamilyLayout& LayoutOf(int32_t family) {
  static const FamilyLayout probes{{{"CB", 3},
                                    {"Probe", 10},
                                    {"Size", 8},
                                    {"Side", 10},
                                    {"X", 10},
                                    {"Y", 10},
                                    {"Net", 24},
                                    {"Pad", 38},
                                    {"Alt", 8},
                                    {"Pins Affected", 30}},
                                   10,
                                   0};
  // Column titles double as lookup names: ColumnNumber finds "Pins" as 5 and "Dif XY" as 6 here. A
  // title changed in this table must also change in the hidden lists of the kinds.
  static const FamilyLayout parts{{{"CB", 3},
                                   {"Part", 24},
                                   {"Package", 24},
                                   {"Device", 24},
                                   {"Pins", 5},
                                   {"Dif XY", 16},
                                   {"Side", 10},
                                   {"Value", 10},
                                   {"Centroid", 24},
                                   {"Rotation", 0}},
                                  10,
                                  1};
  // Only the first four of these seven columns are shown; Review, Action and Description keep a
  // title and a width but start hidden.
  static const FamilyLayout nets{{{"CB", 3},
                                  {"Net", 32},
                                  {"Probes", 24},
                                  {"Alternates", 24},
                                  {"Review", 24},
                                  {"Action", 48},
                                  {"Description", 0}},
                                 4,
                                 0};
  // The net that every pad and bead row writes after these columns has no column of its own.
  static const FamilyLayout pads{{{"CB", 3}, {"Type", 26}, {"Size", 10}, {"X", 10}, {"Y", 10}}, 5, 3};
  static const FamilyLayout netList{{{"CB", 3}, {"Net", 32}, {"Part", 24}, {"Pin", 10}}, 4, 5};
  // Without a grid of its own, this family's grid widths stay 0.
  static const FamilyLayout tooling{{{"CB", 3}, {"Part", 32}, {"X", 10}, {"Y", 10}}, 4, -1};
  switch (family) {
    case kFamilyProbes: return probes;
    case kFamilyParts: return parts;
    case kFamilyNets: return nets;
    // Pads and beads share one layout, so a change to it shows in both families.
    case kFamilyPads:
    case kFamilyBeads: return pads;
    case kFamilyNetList: return netList;
    case kFamilyTooling: return tooling;
    default: throw std::out_of_range("report family");
  }
}

// Part layout columns and probe layout columns by title, for the hidden-column lists.
int ColumnNumber(int32_t family, const std::string& title) {
  const auto& columns = LayoutOf(family).columns;
  for (size_t i = 0; i < columns.size(); ++i)
    if (title == columns[i].title) return static_cast<int>(i + 1);
  // A misspelt title ends in an exception while the catalogue is built, rather than in a column
  // that quietly stays visible.
  throw std::out_of_range("report column " + title);
}

// Switches columns off in a layout that gfDefaultReportColumns has already sized for the same
// family; another family could give other numbers for the same title.
void Hide(ReportColumnLayout& layout, int32_t family, const std::vector<const char*>& titles) {
  for (const char* t : titles) layout.ColumnShown[static_cast<size_t>(ColumnNumber(family, t))] = false;
}

// One probe report. The five tests are filled by position, so "Probes Hitting Shifted Pads" has
// pad test 7 and clearance test 4, with the others 0. hidden holds column titles, not numbers.
struct ProbeKindData {
  const char* caption;
  int32_t pad, netMatch, netChange, coverage, clearance;
  std::vector<const char*> hidden;
  int16_t description;
  bool actions;  // the revision actions 1, 3, 2; else the single value 0
  int16_t pairList, pairMode;
};

// Rows are found by caption, so their order is free, but the captions must stay unique: RowOf
// takes the first match. The last four rows are the only ones with pairList 1, and pairMode 0 to 3
// tells them apart.
const std::vector<ProbeKindData>& ProbeKindTable() {
  static const std::vector<ProbeKindData> table = {
      {"All Probes", 0, 0, 0, 0, 0, {}, 7116, false, 0, 0},
      {"Probes Missing Pads", 3, 0, 0, 0, 0, {}, 7100, true, 0, 0},
      {"Probes Missing Pads: Loss Of Coverage", 3, 9, 0, 1, 0, {}, 7100, true, 0, 0},
      {"Missing Pads: Move To Drilled Alternates", 3, 9, 0, 2, 0, {}, 7114, true, 0, 0},
      {"Probes Missing Pads: Move To New Drill", 3, 9, 0, 3, 0, {}, 7115, true, 0, 0},
      {"Probes Hitting Shifted Pads", 7, 0, 0, 0, 4, {}, 7119, true, 0, 0},
      {"Probes Hitting Masked Pads", 6, 0, 0, 0, 0, {}, 7120, true, 0, 0},
      {"Probes Hitting Undersized Pads", 5, 0, 0, 0, 0, {}, 7121, true, 0, 0},
      {"Probe Net Change", 1, 0, 8, 0, 0, {}, 7122, true, 0, 0},
      {"Inactive Probes: No Pad Contact, No Net Match", 3, 8, 0, 0, 1, {}, 7123, true, 0, 0},
      {"Probes Too Close To Parts", 0, 0, 0, 0, 2, {"X", "Y", "Net"}, 7125, true, 0, 0},
      {"Probes Hitting Parts", 0, 0, 0, 0, 3, {"X", "Y", "Net"}, 7126, false, 0, 0},
      {"Probes Too Close To PPins", 0, 0, 0, 0, 5, {"X", "Y", "Net"}, 7126, false, 0, 0},
      {"Inactive Probes Hitting Parts", 3, 8, 0, 0, 3, {"X", "Y", "Net"}, 7128, true, 0, 0},
      {"Inactive Probes: Check Part Clearance", 3, 8, 0, 0, 2, {"X", "Y", "Net"}, 7129, true, 0, 0},
      {"All CB1 And CB2 Probes", 0, 0, 0, 0, 0, {}, 7135, false, 1, 0},
      {"CB1 Probes Missing On CB2", 0, 0, 0, 0, 0, {}, 7136, false, 1, 1},
      {"Matching CB1 And CB2 Probes", 0, 0, 0, 0, 0, {}, 7137, false, 1, 2},
      {"CB2 Probes Missing On CB1", 0, 0, 0, 0, 0, {}, 7139, false, 1, 3},
  };
  return table;
}

// One part report. Here the action list is written out in each row, because it differs from kind
// to kind, while the probe kinds need only a yes or no.
struct PartKindData {
  const char* caption;
  int32_t scope, matchClass, test;
  std::vector<const char*> hidden;
  std::vector<int32_t> actions;
  int16_t description;
  float pinsGridWidth;  // 0: the grid's own width
};

// "Parts Added" and "Parts Added, All Pins Are Probed" differ only in test, 0 against 10; scope 2
// and class 6 are the same.
const std::vector<PartKindData>& PartKindTable() {
  static const std::vector<PartKindData> table = {
      {"All Parts", 0, 0, 0, {}, {0}, 7113, 0},
      {"Parts Moved", 0, 3, 4, {"Package", "Device", "Pins", "Value"}, {1, 2, 6}, 7112, 0},
      {"Parts Added", 2, 6, 0, {"Dif XY"}, {1, 5}, 7111, 0},
      {"Parts Added, All Pins Are Probed", 2, 6, 10, {"Dif XY"}, {1, 5}, 7111, 0},
      {"Parts Deleted",
       1,
       5,
       0,
       {"Package", "Device", "Dif XY", "Value", "Centroid", "Rotation"},
       {1, 3, 6},
       7110,
       0},
      {"Value Changes", 0, 3, 1, {"Package", "Pins", "Dif XY", "Side", "Centroid", "Rotation"}, {0}, 7104, 0},
      {"Parts Footprint Changed", 0, 3, 5, {"Device", "Value"}, {1, 3, 6}, 7103, 0},
      {"Same Location Renamed", 0, 4, 3, {"Dif XY", "Side", "Value"}, {0}, 7127, 0},
      {"Parts Lost Probes", 1, 3, 6, {"Dif XY"}, {1, 3, 6}, 7109, 2400},
      {"Pin Nets Changed",
       1,
       3,
       9,
       {"Package", "Device", "Dif XY", "Side", "Value", "Centroid"},
       {1, 4},
       7130,
       2700},
      {"Package Changes", 0, 3, 2, {"Device", "Dif XY", "Side", "Value"}, {1, 3, 6}, 7105, 0},
      {"Probing Undersized Pads", 1, 0, 7, {"Package", "Device", "Dif XY", "Value"}, {1, 3, 6}, 7108, 2400},
  };
  return table;
}

// The order here is test, coverage, pads. The criteria key lists pads before coverage, so take
// care when comparing a row with its key.
struct NetKindData {
  const char* caption;
  int32_t netTest, coverage, padsAvailable;
  int16_t description;
};

// Serves both the Nets and the Net List sections; "Renamed Nets" is used by both, and the family
// passed to MakeNetKind decides which columns it gets.
const std::vector<NetKindData>& NetKindTable() {
  static const std::vector<NetKindData> table = {
      {"All Nets", 0, 0, 0, 7117},
      {"Full Probe Coverage Loss, No Pads Available", 9, 1, 2, 7100},
      {"Probe Coverage Loss, Add New Probe", 9, 1, 4, 7134},
      {"Probe Coverage Loss, Move To Drilled Alternate", 9, 1, 3, 7138},
      {"Missing Some Or All Probes", 9, 4, 0, 7106},
      {"Add Probes New Nets", 6, 5, 1, 7107},
      {"New Nets", 6, 0, 0, 7101},
      {"Missing Nets", 7, 0, 0, 7102},
      {"Unprobed, Pins Changed", 12, 5, 1, 7131},
      {"Probed, Pins Changed", 12, 3, 1, 7132},
      {"Renamed Nets", 3, 0, 0, 7124},
      {"Net List - All Nets", 0, 0, 0, 7117},
  };
  return table;
}

// Top and bottom are separate rows with side 1 and 2, and there is no description number, unlike
// in the other kind tables.
struct PadKindData {
  const char* caption;
  int32_t layerTest, side;
};

// Holds pad and bead reports together; which family a caption belongs to is settled by the section
// that names it.
const std::vector<PadKindData>& PadKindTable() {
  static const std::vector<PadKindData> table = {
      {"Missing Pads, Top", 3, 1},
      {"Missing Pads, Bottom", 3, 2},
      {"Shifted Pads, Top", 7, 1},
      {"Shifted Pads, Bottom", 7, 2},
      {"Pad Type Changed, Top", 9, 1},
      {"Pad Type Changed, Bottom", 9, 2},
      {"All Top", 0, 1},
      {"All Bottom", 0, 2},
      {"Missing Beads Top", 2, 1},
      {"Missing Beads Bottom", 2, 2},
      {"Missing Traces Top", 4, 1},
      {"Missing Traces Bottom", 4, 2},
      {"Shifted Traces Top", 5, 1},
      {"Shifted Traces Bottom", 5, 2},
  };
  return table;
}

// Finds a kind's settings by its exact caption, case counting. A caption in the catalogue without
// a row here throws out_of_range, so a typing error shows when the groups are built.
template <class Row>
const Row& RowOf(const std::vector<Row>& table, const std::string& caption) {
  for (const Row& row : table)
    if (caption == row.caption) return row;
  throw std::out_of_range("report kind " + caption);
}

// Starts from the family's default columns, copies the tests from the table and then hides the
// named columns. The hiding has to follow the defaults, which would overwrite it.
ProbeReportKind MakeProbeKind(const std::string& caption) {
  const ProbeKindData& d = RowOf(ProbeKindTable(), caption);
  ProbeReportKind k;
  k.Columns = gfDefaultReportColumns(kFamilyProbes);
  k.NetConnect = 6;
  // The order 1, 3, 2 is kept as written, not sorted.
  k.ActionList = d.actions ? std::vector<int32_t>{1, 3, 2} : std::vector<int32_t>{0};
  k.PadTest = d.pad, k.NetMatchTest = d.netMatch, k.NetChangeTest = d.netChange;
  k.CoverageTest = d.coverage, k.ClearanceTest = d.clearance;
  Hide(k.Columns, kFamilyProbes, d.hidden);
  k.Caption = caption;
  k.DescriptionId = d.description;
  k.PairList = d.pairList, k.PairMode = d.pairMode;
  return k;
}

PartReportKind MakePartKind(const std::string& caption) {
  const PartKindData& d = RowOf(PartKindTable(), caption);
  PartReportKind k;
  k.Columns = gfDefaultReportColumns(kFamilyParts);
  k.BoardScope = d.scope, k.MatchClass = d.matchClass, k.PartCompareTest = d.test;
  k.ActionList.assign(d.actions.begin(), d.actions.end());
  Hide(k.Columns, kFamilyParts, d.hidden);
  // Replaces a width taken from the grid, so it must come after the default columns. "Pins" is
  // slot 5, which gives "Parts Lost Probes" 2400 there; the slot exists even when no grid has
  // delivered widths.
  if (d.pinsGridWidth > 0)
    k.Columns.GridColumnWidth[static_cast<size_t>(ColumnNumber(kFamilyParts, "Pins"))] = d.pinsGridWidth;
  k.Caption = caption;
  k.DescriptionId = d.description;
  return k;
}

// The family selects the columns and the action list, while the tests come from the same table for
// both families.
NetReportKind MakeNetKind(const std::string& caption, int32_t family) {
  const NetKindData& d = RowOf(NetKindTable(), caption);
  NetReportKind k;
  k.Columns = gfDefaultReportColumns(family);
  // Only the net list gets the single action 0; a kind of the Nets family keeps the list that
  // NetReportKind starts with.
  if (family == kFamilyNetList) k.ActionList = {0};
  k.NetCompareTest = d.netTest, k.ProbeCoverageTest = d.coverage, k.PadsAvailableTest = d.padsAvailable;
  k.Caption = caption;
  k.DescriptionId = d.description;
  return k;
}

// Used for pads and beads alike. The two results differ in nothing but the family handed to the
// default columns, which share one layout, and later in their criteria key.
PadReportKind MakePadKind(const std::string& caption, int32_t family) {
  const PadKindData& d = RowOf(PadKindTable(), caption);
  PadReportKind k;
  k.Columns = gfDefaultReportColumns(family);
  k.LayerTest = d.layerTest, k.Side = d.side;
  k.Caption = caption;
  return k;
}

// No section of the catalogue is of one hardware or software class (HardwareSoftwareClass 0).
struct SectionData {
  // The name shown in the report list, the family that selects the kind vector, and the captions
  // to look up in that family's table.
  const char* name;
  int32_t family;
  std::vector<const char*> kinds;
};

// An empty category is allowed, as in "Standard Reports".
struct GroupData {
  const char* category;
  const char* caption;
  std::vector<SectionData> sections;
};

// Order matters at each level. List keys are made of positions and the saved group setting is an
// index, so an entry put in front of others changes what an earlier stored number points to;
// adding at the end does not.
const std::vector<GroupData>& CatalogueTable() {
  static const std::vector<GroupData> groups = {
      {"Fixture To CAD Compare",
       "Fixture Impact",
       {{"Probes",
         kFamilyProbes,
         {"Probes Hitting Shifted Pads", "Missing Pads: Move To Drilled Alternates",
          "Probes Missing Pads: Move To New Drill", "Probes Missing Pads: Loss Of Coverage",
          "Probes Too Close To PPins"}},
        {"Nets", kFamilyNets, {"Add Probes New Nets"}},
        {"Tooling", kFamilyTooling, {"Pressure Rods Hitting Parts"}}}},
      {"",
       "Standard Reports",
       {{"Parts",
         kFamilyParts,
         {"All Parts", "Parts Lost Probes", "Probing Undersized Pads", "Parts Added", "Parts Deleted",
          "Value Changes", "Package Changes", "Parts Moved", "Parts Footprint Changed",
          "Same Location Renamed", "Pin Nets Changed"}},
        {"Probes",
         kFamilyProbes,
         {"All Probes", "Probes Missing Pads", "Probes Hitting Shifted Pads", "Probes Hitting Masked Pads",
          "Probes Hitting Undersized Pads", "Probe Net Change", "Probes Too Close To Parts",
          "Probes Hitting Parts", "Probes Too Close To PPins", "All CB1 And CB2 Probes",
          "CB1 Probes Missing On CB2", "Matching CB1 And CB2 Probes", "CB2 Probes Missing On CB1"}},
        {"Nets",
         kFamilyNets,
         {"All Nets", "Missing Some Or All Probes", "New Nets", "Missing Nets", "Renamed Nets"}},
        {"ICT Access Pads",
         kFamilyPads,
         {"Missing Pads, Top", "Missing Pads, Bottom", "Shifted Pads, Top", "Shifted Pads, Bottom",
          "Pad Type Changed, Top", "Pad Type Changed, Bottom"}},
        {"Beads",
         kFamilyBeads,
         {"All Top", "All Bottom", "Missing Beads Top", "Missing Beads Bottom", "Missing Traces Top",
          "Missing Traces Bottom", "Shifted Traces Top", "Shifted Traces Bottom"}},
        {"Net List", kFamilyNetList, {"Net List - All Nets", "Renamed Nets"}}}},
      {"Fixture To CAD Compare",
       "Standard ICT Revisions",
       {{"Parts",
         kFamilyParts,
         {"Parts Added", "Parts Deleted", "Value Changes", "Parts Moved", "Same Location Renamed",
          "Pin Nets Changed", "Parts Lost Probes", "Parts Added, All Pins Are Probed"}},
        {"Probes",
         kFamilyProbes,
         {"Probes Hitting Shifted Pads", "Missing Pads: Move To Drilled Alternates",
          "Probes Missing Pads: Move To New Drill", "Probes Missing Pads: Loss Of Coverage",
          "Inactive Probes: No Pad Contact, No Net Match", "Inactive Probes Hitting Parts",
          "Inactive Probes: Check Part Clearance", "Probes Hitting Parts", "Probes Too Close To PPins"}},
        {"Nets",
         kFamilyNets,
         {"Full Probe Coverage Loss, No Pads Available", "Probe Coverage Loss, Add New Probe",
          "Probe Coverage Loss, Move To Drilled Alternate", "Add Probes New Nets", "Unprobed, Pins Changed",
          "Probed, Pins Changed", "Renamed Nets"}}}},
      {"Tester Compare Reports",
       "XRay Report",
       {{"Parts", kFamilyParts, {"Parts Added", "Parts Deleted", "Parts Moved", "Parts Footprint Changed"}}}},
  };
  return groups;
}

// Joins the fields with "|". An empty field in the middle keeps its separators, so "PRG", "" and
// "0" give "PRG||0" and later fields hold their places. An empty first field would lose its
// separator, so the callers begin with a prefix or a number.
std::string JoinKey(std::initializer_list<std::string> fields) {
  std::string key;
  for (const std::string& f : fields) key += (key.empty() ? "" : "|") + f;
  return key;
}

std::string Num(int64_t value) { return std::to_string(value); }

}  // namespace

// Counts only the vector that belongs to the section's family; an unknown family counts as 0.
size_t CompareReportSection::KindCount() const {
  switch (SectionFamily) {
    case kFamilyProbes: return ProbeKinds.size();
    case kFamilyParts: return PartKinds.size();
    case kFamilyNets: return NetKinds.size();
    case kFamilyPads: return PadKinds.size();
    case kFamilyBeads: return BeadKinds.size();
    case kFamilyNetList: return NetListKinds.size();
    case kFamilyTooling: return ToolingKinds.size();
    default: return 0;
  }
}

// Empty until something installs a function. The widths are fetched while the default columns are
// made, so it has to be installed before gsInitCompareReportGroups; otherwise the grid widths
// start at 0.
std::function<std::vector<float>(int32_t)>& CompareGridWidthsHook() {
  static std::function<std::vector<float>(int32_t)> hook;
  return hook;
}

// Copies by the grid's own column numbers, starting at 0.
void gsCopyGridColumnWidths(std::vector<float>& widths, const platform::DataGrid& grid) {
  const int32_t count = grid.ColumnCount();
  // The vector grows but does not shrink: with 12 entries and a grid of 8 columns, entries 8 to 11
  // keep their old widths.
  if (count > static_cast<int32_t>(widths.size())) widths.resize(static_cast<size_t>(count), 0);
  for (int32_t i = 0; i < count; ++i) widths[static_cast<size_t>(i)] = grid.ColumnWidth(i);
}

// Without such a grid the result is empty, which gfDefaultReportColumns treats as no widths at
// all.
std::vector<float> gfCompareGridColumnWidths(int32_t grid) {
  std::vector<float> widths;
  if (const platform::DataGrid* shown = gfCompareGrid(grid)) gsCopyGridColumnWidths(widths, *shown);
  return widths;
}

// Makes the starting layout of a family. Each kind receives its own copy, so hiding a column in
// one report leaves the others as they are.
ReportColumnLayout gfDefaultReportColumns(int32_t family) {
  const FamilyLayout& f = LayoutOf(family);
  // One more than the columns, so that column numbers from 1 can index the arrays directly. The
  // ten part columns give eleven slots, and slot 0 stays hidden and untitled.
  const size_t n = f.columns.size() + 1;
  ReportColumnLayout layout;
  layout.ColumnShown.assign(n, false);
  layout.ColumnWidth.assign(n, 0);
  layout.GridColumnWidth.assign(n, 0);
  layout.ColumnTitle.assign(n, std::string());
  if (f.grid >= 0 && CompareGridWidthsHook()) {
    // The grid may have more columns than the layout: the array grows to match.
    const std::vector<float> widths = CompareGridWidthsHook()(f.grid);
    // Only this array grows, so it can be longer than the other three; a loop over it must not use
    // its size for the titles or the shown flags. With fewer grid columns than slots, the rest
    // stay 0.
    if (widths.size() > layout.GridColumnWidth.size()) layout.GridColumnWidth.resize(widths.size());
    for (size_t i = 0; i < widths.size(); ++i) layout.GridColumnWidth[i] = widths[i];
  }
  // The loop below starts at 1 and so leaves this width in place.
  if (family == kFamilyPads || family == kFamilyBeads) layout.ColumnWidth[0] = 3;
  for (size_t c = 1; c < n; ++c) {
    layout.ColumnTitle[c] = f.columns[c - 1].title;
    layout.ColumnWidth[c] = f.columns[c - 1].width;
    // For nets this shows columns 1 to 4 and hides 5 to 7.
    layout.ColumnShown[c] = static_cast<int>(c) <= f.shownUpTo;
  }
  return layout;
}

// The one list that the key, combo box and setting functions work on. It is empty until
// gsInitCompareReportGroups has run.
std::vector<CompareReportGroup>& CompareReportGroups() {
  static std::vector<CompareReportGroup> groups;
  return groups;
}

// Turns the caption tables into full report kinds. Calling it again replaces the whole list, so
// settings changed in the old kinds are lost and references into them become invalid.
void gsInitCompareReportGroups() {
  std::vector<CompareReportGroup> built;
  for (const GroupData& g : CatalogueTable()) {
    CompareReportGroup group;
    group.Category = g.category;
    group.Caption = g.caption;
    for (const SectionData& s : g.sections) {
      CompareReportSection section;
      section.Name = s.name;
      section.SectionFamily = s.family;
      section.HardwareSoftwareClass = 0;
      for (const char* caption : s.kinds) {
        switch (s.family) {
          case kFamilyProbes: section.ProbeKinds.push_back(MakeProbeKind(caption)); break;
          case kFamilyParts: section.PartKinds.push_back(MakePartKind(caption)); break;
          case kFamilyNets: section.NetKinds.push_back(MakeNetKind(caption, kFamilyNets)); break;
          case kFamilyNetList: section.NetListKinds.push_back(MakeNetKind(caption, kFamilyNetList)); break;
          case kFamilyPads: section.PadKinds.push_back(MakePadKind(caption, kFamilyPads)); break;
          case kFamilyBeads: section.BeadKinds.push_back(MakePadKind(caption, kFamilyBeads)); break;
          // The tooling kind has no table: each caption listed gets test 1, without a lookup that
          // could reject it.
          case kFamilyTooling: {
            ToolingReportKind k;
            k.Columns = gfDefaultReportColumns(kFamilyTooling);
            k.ToolingTest = 1;
            k.Caption = caption;
            section.ToolingKinds.push_back(k);
            break;
          }
          default: break;
        }
      }
      group.Sections.push_back(std::move(section));
    }
    built.push_back(std::move(group));
  }
  // The new list is put in place only when it is complete. A caption that throws on the way leaves
  // the former groups untouched.
  CompareReportGroups() = std::move(built);
  // Needs the groups in their final place, since it reads their positions from the shared list.
  gsSetCompareReportKeys();
}

// Describes what a probe report tests, independent of its place in the catalogue. "Probes Hitting
// Shifted Pads" with an empty PadFilter gives "PRG|6|0||0|4|0|7|0".
std::string gfBuildProbeReportKey(const ProbeReportKind& k) {
  return JoinKey({"PRG", Num(k.NetConnect), Num(k.NetMatchTest), k.PadFilter, Num(k.CoverageTest),
                  Num(k.ClearanceTest), Num(k.NetChangeTest), Num(k.PadTest), Num(k.PairMode)});
}

// "Parts Moved" gives "PG|3|4". BoardScope is not part of the key, so a new kind that differs from
// another only in scope would get the same one.
std::string gfBuildPartReportKey(const PartReportKind& k) {
  return JoinKey({"PG", Num(k.MatchClass), Num(k.PartCompareTest)});
}

// "Add Probes New Nets" with NetSelector 0 gives "NG|6|1|0|5".
std::string gfBuildNetReportKey(const NetReportKind& k) {
  return JoinKey(
      {"NG", Num(k.NetCompareTest), Num(k.PadsAvailableTest), Num(k.NetSelector), Num(k.ProbeCoverageTest)});
}

// Takes a pad kind in spite of its name. It shares the prefix "NG" with the net keys but has three
// numbers after it instead of four, so the two forms cannot be equal.
std::string gfBuildNetReportKey2(const PadReportKind& k) {
  return JoinKey({"NG", Num(k.LayerTest), Num(k.PadSelector), Num(k.Side)});
}

// Same fields as the pad key under another prefix, which keeps a bead report apart from a pad
// report with equal tests: "Missing Beads Top" with PadSelector 0 gives "BG|2|0|1".
std::string gfBuildBeadReportKey(const PadReportKind& k) {
  return JoinKey({"BG", Num(k.LayerTest), Num(k.PadSelector), Num(k.Side)});
}

// Writes both keys of the kinds from their present position and settings. After a change to the
// list or to a test it has to run again, or the keys describe the former state.
void gsSetCompareReportKeys() {
  auto& groups = CompareReportGroups();
  for (size_t r = 0; r < groups.size(); ++r) {
    for (size_t g = 0; g < groups[r].Sections.size(); ++g) {
      CompareReportSection& s = groups[r].Sections[g];
      // Positions count from 0: the first kind in the second section of the first group gets
      // "0|1|0". The count restarts in each kind vector, so list keys are unique only while a
      // section fills just one of them, as gsInitCompareReportGroups does.
      auto listKey = [&](size_t k) {
        return JoinKey(
            {Num(static_cast<int64_t>(r)), Num(static_cast<int64_t>(g)), Num(static_cast<int64_t>(k))});
      };
      for (size_t k = 0; k < s.ProbeKinds.size(); ++k)
        s.ProbeKinds[k].ListKey = listKey(k),
        s.ProbeKinds[k].CriteriaKey = gfBuildProbeReportKey(s.ProbeKinds[k]);
      for (size_t k = 0; k < s.PartKinds.size(); ++k)
        s.PartKinds[k].ListKey = listKey(k),
        s.PartKinds[k].CriteriaKey = gfBuildPartReportKey(s.PartKinds[k]);
      for (size_t k = 0; k < s.NetKinds.size(); ++k)
        s.NetKinds[k].ListKey = listKey(k), s.NetKinds[k].CriteriaKey = gfBuildNetReportKey(s.NetKinds[k]);
      for (size_t k = 0; k < s.NetListKinds.size(); ++k)
        s.NetListKinds[k].ListKey = listKey(k),
        s.NetListKinds[k].CriteriaKey = gfBuildNetReportKey(s.NetListKinds[k]);
      for (size_t k = 0; k < s.PadKinds.size(); ++k)
        s.PadKinds[k].ListKey = listKey(k), s.PadKinds[k].CriteriaKey = gfBuildNetReportKey2(s.PadKinds[k]);
      for (size_t k = 0; k < s.BeadKinds.size(); ++k)
        s.BeadKinds[k].ListKey = listKey(k),
        s.BeadKinds[k].CriteriaKey = gfBuildBeadReportKey(s.BeadKinds[k]);
      // Tooling kinds get a list key only; no criteria key is built for them.
      for (size_t k = 0; k < s.ToolingKinds.size(); ++k) s.ToolingKinds[k].ListKey = listKey(k);
    }
  }
}

// The number stored with an item is the group's index in CompareReportGroups, so the box has to be
// filled again when the groups are rebuilt.
void gsFillCompareReportGroups(platform::ComboBox& combo) {
  combo.Clear();
  const auto& groups = CompareReportGroups();
  for (size_t i = 0; i < groups.size(); ++i) combo.AddItem(groups[i].Caption, static_cast<int32_t>(i));
}

// The leading entries carry 100, or 101 and 102, and the sections carry their index from 0. The
// two ranges stay apart as long as a group has no more than 100 sections.
void gsFillCompareReportList(platform::ComboBox& combo, const CompareReportGroup& group) {
  combo.Clear();
  if (group.HardwareSoftwareSplit) {
    combo.AddItem("Fixture Hardware", 101);
    combo.AddItem("Test Program Software", 102);
  } else {
    combo.AddItem("List All", 100);
  }
  for (size_t i = 0; i < group.Sections.size(); ++i)
    combo.AddItem(group.Sections[i].Name, static_cast<int32_t>(i));
}

// Falls back to 0 for text that is no number, a negative index or one past the end: with the four
// groups of the catalogue, "3" is kept and "4" gives 0. Before the groups are built the result is
// also 0, although no group 0 exists yet.
int32_t gfGetCompareReportGroupSetting() {
  int32_t index = 0;
  if (!platform::TryParseInt32(GetTarnwickSetting("CompareReport", "0"), index)) return 0;
  const auto count = static_cast<int32_t>(CompareReportGroups().size());
  return index >= 0 && index < count ? index : 0;
}

// Stores the index unchecked; the range test happens on reading, when the number of groups may
// have changed.
void gsSaveCompareReportGroupSetting(int32_t index) {
  SaveTarnwickSetting("CompareReport", std::to_string(index));
}

}  // namespace qx
