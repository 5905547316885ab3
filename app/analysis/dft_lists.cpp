// The result lists of the design-for-test analysis: the columns and rows of the nine list views
// of the DFT panel, and their counts, percentages and colours after each analysis run.
#include "app/base/calc_percent.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/code_names.h"
#include "app/base/list_view_helpers.h"
#include "platform/core/conversions.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// Colours are packed with red in the lowest byte and green in the next: 255 is red and 65280
// (0xFF00) is green.
constexpr int32_t kDftListGreen = 65280, kDftListRed = 255, kDftListPink = 0xFF80FF;

// A fixed row of a list. The key ties the row to the count methods, which look rows up by it, so a
// key changed here must change there too. Colour 0 means no colour of its own.
struct DftListRow {
  const char* key;
  const char* caption;
  int32_t color;
};

// A column by its key and caption.
struct DftListColumn {
  const char* key;
  const char* caption;
};

// Appends the columns (key, caption) to the list's columns.
void AppendDftListColumns(platform::ListView& list, std::initializer_list<DftListColumn> added) {
  // The column set is replaced as a whole: copied, extended and handed back, so the columns
  // already there keep their place in front.
  auto columns = list.Columns();
  for (const DftListColumn& c : added) {
    platform::ListColumn column;
    column.key = c.key;
    column.caption = c.caption;
    columns.push_back(std::move(column));
  }
  list.SetColumns(std::move(columns));
}

// Appends the columns while the list has fewer than `fewerThan`.
void AddDftListColumns(platform::ListView& list, size_t fewerThan, std::initializer_list<DftListColumn> added) {
  // Adds all of the columns or none, which lets an initialiser run again without doubling them.
  // With a limit of 3, a list of three columns is left alone, while a list of two gets the whole
  // set appended after its own; with a limit of 1 only a list without columns gets them.
  if (list.Columns().size() >= fewerThan) return;
  AppendDftListColumns(list, added);
}

void AddDftListRow(platform::ListView& list, const std::string& key, const std::string& caption, int32_t color = 0) {
  platform::ListItem item;
  item.key = key;
  item.text = caption;
  // 0 leaves the item's colour unset, so black (0) cannot be asked for here.
  if (color != 0) item.color = color;
  list.Add(std::move(item));
}

// One row per pad type 1 to 10 that the access pad rules include.
void AddDftPadTypeRows(platform::ListView& list) {
  // Without pad rules the list simply gets no pad type rows; the fixed rows around them are added
  // all the same.
  const clsDFTPads* rules = gDFTPads();
  if (!rules) return;
  for (int32_t type = 1; type <= 10; ++type)
    if (rules->Include(type)) AddDftListRow(list, gfGetPadTypeKey(type), rules->PadDesc(type));
}

// PadDesc(0) is the caption for all pad types together; the fixed text stands in while no pad
// rules exist.
std::string AllPadsCaption() { return gDFTPads() ? gDFTPads()->PadDesc(0) : std::string("All Access Pads"); }

// The first column names the analysed side.
void SetDftSideHeader(platform::ListView& list, const std::string& side) {
  // A list whose columns were never set up has no header to rename, and columns[0] below needs at
  // least one.
  if (list.Columns().empty()) return;
  auto columns = list.Columns();
  columns[0].caption = side;
  list.SetColumns(std::move(columns));
}

// The text carries no percent sign. Callers add it where the cell should show one, as the net
// coverage rows do and the probe rows do not.
std::string DftPercentText(int32_t count, int32_t base) { return platform::FormatSingle(gfCalcPercent(count, base, 1)); }

// Cell 0 is the caption, 1 the count and 2 the percentage, in the order in which the initialisers
// add the columns.
void SetDftListCounts(platform::ListView& list, const std::string& key, int32_t count, const std::string& percent) {
  list.SetText(key, 1, platform::FormatInt(count));
  list.SetText(key, 2, percent);
}

// A colour of 0 or less puts the default text colour back, so a row coloured by an earlier run
// does not keep that colour.
void SetDftRowColor(platform::ListView& list, const std::string& key, int32_t color) {
  list.SetColor(key, color > 0 ? color : platform::kDefaultTextColor);
}

// Fills a net coverage list from its category table. Each share is taken of the included nets, so
// the IncludedNets row is the base itself and gets a count but an empty percentage.
void ListNetCoverageCounts(platform::ListView& list, const std::vector<NetCategory>& table, int32_t included,
                           const std::string& includedText) {
  // Loops over a copy of the items, because the body changes the list's own rows while it goes
  // through them.
  for (const platform::ListItem& row : std::vector<platform::ListItem>(list.Items())) {
    list.SetChecked(row.key, false);
    if (row.key == "IncludedNets") {
      list.SetText(row.key, 0, "All Nets " + includedText);
      SetDftListCounts(list, row.key, included, "");
      continue;
    }
    // A key that no category has shows category 0.
    const NetCategory* c = table.empty() ? nullptr : &table[0];
    // The loop does not stop at a match, so if two categories had the same key the last one would
    // be shown.
    for (const NetCategory& t : table)
      if (t.Key == row.key) c = &t;
    // Reached only with an empty table: the row loses its tick but keeps its texts and colour.
    if (!c) continue;
    list.SetText(row.key, 0, c->Description);
    SetDftListCounts(list, row.key, c->Count, DftPercentText(c->Count, included) + "%");
    SetDftRowColor(list, row.key, c->Color);
  }
}

// Gives the index of the first category with the key, or -1 if there is none; unlike the coverage
// lists, it has no fallback to category 0.
int32_t FindDftListCategory(const std::vector<NetCategory>& table, const std::string& key) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].Key == key) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

// ---- Initialisers ----

void clsDFTAnalysis::InitProbesListView(platform::ListView& ListView1) {
  AddDftListColumns(ListView1, 3, {{"Type", "Both Sides"}, {"Count", "Count"}, {"Percent", "%"}});
  ListView1.Clear();
  // Every key here has its own branch in ListProbeCounts; a row added without one would get no
  // count.
  static const DftListRow kRows[] = {
      {"TotalProbes", "Total Probes", 0},        {"ProbeSep", "Probe to Probe Spacing", 0},
      {"PartSep", "Probe to Part Spacing", 0},   {"ProbePadSize", "Probing Non-DFT Pads", 0},
      {"100M", "100 Mil Probes", 0},             {"75M", "75 Mil Probes", 0},
      {"50M", "50 Mil Probes", 0},               {"39M", "39 Mil Probes", 0},
      {"Pads", "Probed Pads", 0},                {"Vias", "Probed Vias", 0},
      {"Legs", "Probed Legs", 0},                {"Beads", "Probed Beads", 0},
      {"BeadVias", "Probed Bead Vias", 0},       {"BeadPads", "Probed Bead Pads", 0},
      {"Other", "Probed Other Pads", 0},
  };
  for (const DftListRow& r : kRows) AddDftListRow(ListView1, r.key, r.caption);
  // A single empty string is the state in which these methods leave the grid's list when it holds
  // no nets. The new rows are unticked, so nets of an earlier choice must not stay behind.
  GridNets.assign(1, std::string());
}

void clsDFTAnalysis::InitPadSpacingListView(platform::ListView& ListView1) const {
  AddDftListColumns(ListView1, 1, {{"Type", "Type"}, {"Count", "Count"}});
  ListView1.Clear();
  // With type 2 the rows are the four bead mask rules instead of pad types. ListPadSpacingCounts
  // tests the same field to read the keys, so the list has to be set up again after the type
  // changes, before it is counted.
  if (PadSepType_ == 2) {
    for (const char* key : {"BMS1", "BMS2", "BMS3", "BMS4"}) {
      std::string caption;
      pfBeadMaskRule(key, caption);
      AddDftListRow(ListView1, key, caption);
    }
    return;
  }
  AddDftListRow(ListView1, "AllPads", AllPadsCaption());
  AddDftPadTypeRows(ListView1);
}

void clsDFTAnalysis::InitTestPadsListView(platform::ListView& ListView1) const {
  AddDftListColumns(ListView1, 1, {{"Type", "Type"}, {"Count", "Count"}, {"Percent", "% of Nets"}});
  ListView1.Clear();
  // The row colours are set here once; ListTestPadCounts writes only ticks, counts and percentages
  // and leaves them as they are.
  AddDftListRow(ListView1, "AllPads", AllPadsCaption(), kDftListGreen);
  static const DftListRow kRows[] = {
      {"NoICTAccessPads", "No Access Pads", kDftListRed},
      {"ProbedPads", "Probed Pads", 0},
      {"MaskedPads", "All Masked Access Pads", kDftListPink},
      {"MaskedPadsNoNetAccess", "Masked Access Pads On No Access Nets", kDftListPink},
      {"MaskedPreferredPads", "Masked Preferred Access Pads", 0},
      {"UndersizedPreferredPads", "Undersized Preferred Pads", 0},
      {"PreferredPadsUnderParts", "Preferred Pads Under Parts", 0},
      {"TPPartsOnNonPreferredPads", "TP Parts On Non-Preferred Pads", 0},
  };
  for (const DftListRow& r : kRows) AddDftListRow(ListView1, r.key, r.caption, r.color);
  // Which pad types get a row is decided now, from the rules' Include. A later change of that
  // choice shows only after the list is set up again.
  AddDftPadTypeRows(ListView1);
}

void clsDFTAnalysis::InitTestPadCoverageListView(platform::ListView& ListView1) {
  AddDftListColumns(ListView1, 1, {{"Type", "Type"}, {"Count", "Count"}, {"Percent", "% of Nets"}});
  ListView1.Clear();
  AddDftListRow(ListView1, "IncludedNets", "All Nets " + GetIncludedNetsText(CB_.get()));
  // Starts at 1 because the IncludedNets row added above takes the place of category 0. An empty
  // table gives just that one row.
  for (size_t i = 1; i < TestPadCoverageNets.size(); ++i) {
    const NetCategory& c = TestPadCoverageNets[i];
    // Categories marked ScanOnly get a row only while scanned nets are included. The switch is
    // read here, so the rows do not follow it until the next set-up.
    if (!c.ScanOnly || DftProgramSwitches().gbIncludeScannedNets) AddDftListRow(ListView1, c.Key, c.Description);
  }
  GridNets.assign(1, std::string());
}

void clsDFTAnalysis::InitProbesCoverageListView(platform::ListView& ListView1) {
  AddDftListColumns(ListView1, 1, {{"Type", "Type"}, {"Count", "Count"}, {"Percent", "% of Nets"}});
  ListView1.Clear();
  AddDftListRow(ListView1, "IncludedNets", "All Nets " + GetIncludedNetsText(CB_.get()));
  // Category 0 is skipped as in the test pad coverage list, since the all-nets row is already in
  // place.
  for (size_t i = 1; i < ProbeCoverageNets.size(); ++i) {
    const NetCategory& c = ProbeCoverageNets[i];
    if (!c.ScanOnly || DftProgramSwitches().gbIncludeScannedNets) AddDftListRow(ListView1, c.Key, c.Description);
  }
  GridNets.assign(1, std::string());
}

void clsDFTAnalysis::InitPartsCoverageListView(platform::ListView& ListView1) {
  AddDftListColumns(ListView1, 1, {{"Type", "Type"}, {"Count", "Count"}, {"Percent", "% of Parts"}});
  ListView1.Clear();
  // All categories get a row, including the first, as this list has no separate row for the total.
  for (const PartCategoryList& c : PartCoverageParts) AddDftListRow(ListView1, c.Key, c.Caption, c.Color);
  GridParts.assign(1, std::string());
}

void clsDFTAnalysis::InitCriticalNetsListView(platform::ListView& ListView1) {
  AddDftListColumns(ListView1, 3, {{"Type", "Type"}, {"Count", "Count"}, {"Percent", "%"}});
  ListView1.Clear();
  // The boundary-scan rows only while scanned nets are included.
  for (const NetCategory& c : PadAccessCriticalNets)
    if (!c.ScanOnly || DftProgramSwitches().gbIncludeScannedNets)
      AddDftListRow(ListView1, c.Key, c.Description, c.Color);
  GridNets.assign(1, std::string());
}

void clsDFTAnalysis::InitBeadPadStackListView(platform::ListView& ListView1) {
  ListView1.Clear();
  AppendDftListColumns(ListView1, {{"Key", "Bead PadStacks"},
                                   {"Type", "Type"},
                                   {"Width", "Wdth"},
                                   {"Length", "Len"},
                                   {"Cnt", "Bead Cnt"},
                                   {"Status", "Errors"}});
}

void clsDFTAnalysis::InitBeadPasteMaskListView(platform::ListView& ListView1) {
  // Dropping the old columns first means that the append below gives exactly four, however often
  // this runs.
  ListView1.SetColumns({});
  AppendDftListColumns(ListView1, {{"Type", "Property"}, {"Value", "Value"}, {"Exp", "Exp"}, {"Percent", "%"}});
  gsSizeListViewColumns4(ListView1);
  InitPadStackListItems(ListView1);
}

void clsDFTAnalysis::InitBeadProbesListView(platform::ListView& ListView1) {
  AppendDftListColumns(ListView1, {{"Type", "Type"}, {"Count", "Count"}});
  ListView1.Clear();
  AddDftListRow(ListView1, "PasteMask", "Paste Mask Aperature Error");
  AddDftListRow(ListView1, "SolderMask", "Solder Mask Aperature Error");
}

// Refills the rows without touching the columns. Only the captions are set here; the value cells
// are left for later.
void clsDFTAnalysis::InitPadStackListItems(platform::ListView& ListView1) {
  ListView1.Clear();
  static const DftListRow kRows[] = {{"TW", "Trace Width", 0},
                                     {"SMWidth", "Solder Mask Width", 0},
                                     {"SMLength", "Solder Mask Length", 0},
                                     {"D", "Paste Stencil Side (D)", 0},
                                     {"PAR", "Print Area Ratio (PAR)", 0},
                                     {"TR", "Transfer Ratio (TR)", 0},
                                     {"Height", "Bead Height", 0}};
  for (const DftListRow& r : kRows) AddDftListRow(ListView1, r.key, r.caption);
}

void clsDFTAnalysis::RefreshTestPadsItemDesc(platform::ListView& ListView1) {
  const clsDFTPads* rules = gDFTPads();
  if (!rules) return;
  // Only the caption cell changes, so counts, ticks and colours survive a change of the pad
  // descriptions.
  for (int32_t type = 1; type <= 10; ++type) ListView1.SetText(gfGetPadTypeKey(type), 0, rules->PadDesc(type));
}

// ---- Counts ----

void clsDFTAnalysis::ListProbeCounts(platform::ListView& ListView1) const {
  SetDftSideHeader(ListView1, SideDesc(false));
  const auto& family = ProbeCountsByFamily;
  const auto& type = ProbeCountsByPadType;
  // An index past the end counts as 0, so the list can also be filled while the count tables are
  // still empty.
  const auto at = [](const std::vector<int32_t>& v, size_t i) { return i < v.size() ? v[i] : 0; };
  // Entry 0 of the family counts is the number of all probes, the base for every percentage except
  // those of the three rule rows below.
  const int32_t probes = at(family, 0);
  for (const platform::ListItem& row : std::vector<platform::ListItem>(ListView1.Items())) {
    ListView1.SetChecked(row.key, false);
    const std::string& k = row.key;
    int32_t count = 0, base = probes;
    bool percent = true;
    if (k == "TotalProbes") {
      count = probes;
      percent = false;
    } else if (k == "ProbeSep" || k == "PartSep" || k == "ProbePadSize") {
      // The rule findings are measured against the main fixture's test point count instead of the
      // number of probes.
      count = k == "ProbeSep" ? ProbeSepCount : k == "PartSep" ? PartSepCount : PadRuleCount;
      base = MainFixtureTPCount_;
    } else if (k == "100M" || k == "75M" || k == "50M" || k == "39M") {
      count = at(family, k == "100M" ? 1 : k == "75M" ? 2 : k == "50M" ? 3 : 4);
    } else if (k == "Pads") {
      count = at(type, 1);
    } else if (k == "Vias") {
      // Some rows sum several pad types. With 5 probes on type 2, 3 on type 7 and 40 probes in
      // all, this row shows 8 and the percentage of 8 in 40.
      count = at(type, 2) + at(type, 7);
    } else if (k == "Legs") {
      count = at(type, 3);
    } else if (k == "Other") {
      count = at(type, 4) + at(type, 5) + at(type, 6);
    } else if (k == "Beads" || k == "BeadVias" || k == "BeadPads") {
      count = at(type, k == "Beads" ? 8 : k == "BeadVias" ? 9 : 10);
    } else {
      // A row with an unknown key keeps its count and percentage cells; it has lost its tick and
      // still gets a colour in the second loop.
      continue;
    }
    ListView1.SetText(k, 1, platform::FormatInt(count));
    // TotalProbes is the base itself, so its percentage cell is never written.
    if (percent) ListView1.SetText(k, 2, DftPercentText(count, base));
  }
  for (const platform::ListItem& row : std::vector<platform::ListItem>(ListView1.Items()))
    SetDftRowColor(ListView1, row.key, GetProbeRowColor(row.key));
}

void clsDFTAnalysis::ListTestPadCounts(platform::ListView& ListView1) const {
  SetDftSideHeader(ListView1, SideDesc(false));
  for (const platform::ListItem& row : std::vector<platform::ListItem>(ListView1.Items())) {
    ListView1.SetChecked(row.key, false);
    std::string count, percent;
    // The count and percentage come back as finished text, judged by the row's key and the four
    // net counts handed in.
    GetTestPadCountText(row.key, IncludedNetsCount, HasPadsTopNetCount, HasPadsBottomNetCount,
                        HasPadsAnySideNetCount, count, percent);
    ListView1.SetText(row.key, 1, count);
    // An empty percentage stays empty, so a row without one does not show a lone percent sign.
    ListView1.SetText(row.key, 2, percent.empty() ? percent : percent + "%");
  }
}

// The counts untick every row, so the nets grid list they feed starts empty again.
void clsDFTAnalysis::ListTestCoverageCounts(platform::ListView& ListView1) {
  GridNets.assign(1, std::string());
  SetDftSideHeader(ListView1, SideDesc(false));
  ListNetCoverageCounts(ListView1, TestPadCoverageNets, IncludedNetsCount, GetIncludedNetsText(CB_.get()));
}

// Must run after the analysis has filled ProbeCoverageNets and IncludedNetsCount, as it only
// displays them. Clearing GridNets goes with the unticking of the rows.
void clsDFTAnalysis::ListProbeCoverageCounts(platform::ListView& ListView1) {
  GridNets.assign(1, std::string());
  SetDftSideHeader(ListView1, SideDesc(false));
  ListNetCoverageCounts(ListView1, ProbeCoverageNets, IncludedNetsCount, GetIncludedNetsText(CB_.get()));
}

void clsDFTAnalysis::ListPartsCounts(platform::ListView& ListView1) {
  SetDftSideHeader(ListView1, SideDesc(false));
  // The rows lose their ticks, so the grid holds no category's parts.
  GridParts.assign(1, std::string());
  for (const platform::ListItem& row : std::vector<platform::ListItem>(ListView1.Items())) {
    ListView1.SetChecked(row.key, false);
    std::string count, percent;
    // Supplies both cells of the category as text; either may be empty, and the sign is added only
    // to a percentage that is there.
    psGetPartCategoryCount(row.key, count, percent);
    ListView1.SetText(row.key, 1, count);
    ListView1.SetText(row.key, 2, percent.empty() ? percent : percent + "%");
  }
}

void clsDFTAnalysis::ListCriticalNetsCounts(platform::ListView& ListView1, bool Pads) {
  GridNets.assign(1, std::string());
  SetDftSideHeader(ListView1, SideDesc(false));
  // The same rows serve both tables. InitCriticalNetsListView builds them from
  // PadAccessCriticalNets, so a probe category is shown only if it has the key of one of those
  // rows.
  const auto& table = Pads ? PadAccessCriticalNets : ProbeCriticalNets;
  // Each row by its key: rows left out while scanned nets are excluded shift no other row.
  for (const platform::ListItem& row : std::vector<platform::ListItem>(ListView1.Items())) {
    ListView1.SetChecked(row.key, false);
    const int32_t at = FindDftListCategory(table, row.key);
    // A row whose key the chosen table lacks keeps its former caption and count.
    if (at < 0) continue;
    const NetCategory& c = table[static_cast<size_t>(at)];
    ListView1.SetText(row.key, 0, c.Description);
    ListView1.SetText(row.key, 1, platform::FormatInt(c.Count));
  }
}

void clsDFTAnalysis::ListPadSpacingCounts(platform::ListView& ListView1, clsBeadEdit* BeadsEdit) const {
  SetDftSideHeader(ListView1, SideDesc(false));
  // Needed only as output arguments: the calls below put their findings in them, but the list
  // shows just the returned count.
  std::vector<PadSepRecord> top, bottom;
  for (const platform::ListItem& row : std::vector<platform::ListItem>(ListView1.Items())) {
    int32_t count = 0;
    if (PadSepType_ == 2) {
      std::string caption;
      // The key is turned into its rule number by the same function that gave the row its caption,
      // so row and count cannot refer to different rules.
      count = pfGetBeadMaskSeps(AnalysisSide_, pfBeadMaskRule(row.key, caption), BeadsEdit, top, bottom);
    } else {
      std::string caption;
      int32_t type = 0;
      GetPadTypeRow(row.key, caption, type);
      // Type 0 counts pad to pad findings and any other type except 2 counts pad to part findings,
      // both for the analysed side and the pad type of the row.
      count = PadSepType_ == 0 ? pfFilterPadSeps(AnalysisSide_, type, top, bottom)
                               : pfFilterPadPartSeps(AnalysisSide_, type, top, bottom);
    }
    ListView1.SetText(row.key, 1, platform::FormatInt(count));
  }
}

}  // namespace qx
