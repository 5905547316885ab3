// The category tables of the design-for-test analysis: the net categories by pad access, by probes
// and of the critical nets, the highlight colours, the test pad categories of each side, and the
// look-ups by key that the lists, grids and reports use.
#include <algorithm>

#include "app/base/calc_percent.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/code_names.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Builds the tables of net categories and highlight colours, resets the results of a run, and
// answers look-ups on them by key. The Init methods refill the tables in a fixed order, and
// ClearResults puts result and grid lists back to their empty shape; the getters then copy out a
// category's names, position, count and percentage. Keys are compared as exact text, so a key must
// be spelled the same in the tables and by the callers. An empty list is often one blank element,
// not a list of size 0, and the grid code relies on that.
constexpr int32_t kDftGreen = 65280, kDftRed = 255, kDftMagenta = 16711935;

// Holds plain literals so that the tables can be constexpr; MakeDftCategory copies them into
// strings.
struct DftCategoryRow {
  const char* key;
  const char* description;
  bool scanOnly;
  int32_t color;
};

// Count and Names are not set here, so they start with whatever NetCategory gives them by default.
NetCategory MakeDftCategory(const DftCategoryRow& row) {
  NetCategory c;
  c.Key = row.key;
  c.Description = row.description;
  c.ScanOnly = row.scanOnly;
  c.Color = row.color;
  return c;
}

// The test pad categories 11 to 19 (0 to 10 are "AllPads" and the pad types).
constexpr std::pair<const char*, const char*> kDftPadCategories[] = {
    {"UndersizedPreferredPads", "Undersized Preferred Pads"},
    {"MaskedPads", "All Masked Access Pads"},
    {"MaskedPreferredPads", "Masked Preferred Access Pads"},
    {"NoICTAccessPads", "No Access Pads"},
    {"PreferredPadsUnderParts", "Preferred Pads Under Parts"},
    {"MaskedPadsNoNetAccess", "Masked Access Pads, No Net Access"},
    {"PartSeparationPads", "Insufficient Part Separation"},
    {"ProbedPads", "Probed Pads"},
    {"TPPartsOnNonPreferredPads", "TP Parts On Non-Preferred Pads"},
};

// Gives the position of the first match or -1. Some callers turn -1 into 0 and others leave their
// outputs alone, so keep the two cases apart when adding a look-up.
int32_t FindDftCategory(const std::vector<NetCategory>& table, const std::string& key) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].Key == key) return static_cast<int32_t>(i);
  return -1;
}

// The pad type whose key is `key` (0 to 10); -1 for none.
int32_t DftPadTypeOfKey(const std::string& key) {
  for (int32_t t = 0; t <= 10; ++t)
    if (!key.empty() && gfGetPadTypeKey(t) == key) return t;
  return -1;
}

}  // namespace

// These colours serve GetProbeRowColor and are separate from the Color of the category tables:
// "ProbedNets" is green here but has colour 0 in the pad access table.
void clsDFTAnalysis::InitHighlightKeys() {
  static constexpr std::pair<const char*, int32_t> kKeys[] = {
      {"AccessibleNets", kDftGreen},    {"NoAccessNets", kDftRed},       {"PadAccessNets", kDftGreen},
      {"NoPadAccessNets", kDftRed},     {"BScanNets", kDftGreen},        {"BScanOnly", kDftGreen},
      {"ProbedOrBScanNets", kDftGreen}, {"NoProbeOrBScanNets", kDftRed}, {"ProbedNets", kDftGreen},
      {"UnprobedNets", kDftRed},        {"PadAccessOnly", kDftGreen}};
  // Clearing first lets the method run again without doubling the keys.
  HighlightKeys.clear();
  for (const auto& [key, color] : kKeys) HighlightKeys.push_back({key, color});
}

void clsDFTAnalysis::InitPadAccessCategories() {
  // The order of the rows is the index that GetTestPadCoverageIndex returns, so a row put in the
  // middle shifts those after it: "BScanNets" is 5 now. The trailing space of "All Nets "
  // separates it from the text appended below.
  static constexpr DftCategoryRow kRows[] = {
      {"IncludedNets", "All Nets ", false, 0},
      {"AccessibleNets", "Pad Access Or BScan Interconnect", true, kDftGreen},
      {"NoAccessNets", "No Pad Or BScan Interconnect", true, kDftRed},
      {"PadAccessNets", "Pad Access", false, kDftGreen},
      {"NoPadAccessNets", "No Pad Access", false, kDftRed},
      {"BScanNets", "All BScan Interconnect Nets", true, kDftGreen},
      {"BScanOnly", "BScan Interconnect Only", true, kDftGreen},
      {"PadAccessOnly", "Pad Access Only", true, kDftGreen},
      {"BScanOutputOnly", "BScan Output Only", true, kDftRed},
      {"AccessibleNoConnectNets", "Accessible No Connect Nets", true, kDftGreen},
      {"NoAccessNoConnectNets", "No Access No Connect Nets", true, kDftRed},
      {"ExcludedNets", "Excluded Nets", false, 0},
      {"ProbedNets", "Probed Nets", false, 0}};
  TestPadCoverageNets.clear();
  for (const auto& row : kRows) TestPadCoverageNets.push_back(MakeDftCategory(row));
  // Relies on "IncludedNets" being the first row.
  TestPadCoverageNets[0].Description += GetIncludedNetsText(CB_.get());
  // The single empty string means no rows; names listed from the old tables are dropped with them.
  GridNets.assign(1, std::string());
}

// Shares keys such as "AccessibleNets" and "BScanNets" with the pad access table under partly
// different captions, so a key alone does not tell which table is meant.
void clsDFTAnalysis::InitProbeCoverageCategories() {
  static constexpr DftCategoryRow kRows[] = {
      {"IncludedNets", "All Nets ", false, 0},
      {"AccessibleNets", "Probe Or BScan Interconnect", true, kDftGreen},
      {"NoAccessNets", "No Probe Or BScan Interconnect", true, kDftRed},
      {"ProbeAndBScan", "Probe And BScan Interconnect", true, kDftMagenta},
      {"ProbeNets", "All Probed Nets", false, kDftGreen},
      {"BScanNets", "All BScan Interconnect Nets", true, kDftGreen},
      {"UnProbedNets", "Un-Probed Nets", false, kDftRed}};
  ProbeCoverageNets.clear();
  for (const auto& row : kRows) ProbeCoverageNets.push_back(MakeDftCategory(row));
  ProbeCoverageNets[0].Description += GetIncludedNetsText(CB_.get());
  GridNets.assign(1, std::string());
}

void clsDFTAnalysis::InitCriticalNetCategories() {
  // Key, description of the pad access table, of the probes table, ScanOnly, colour.
  struct CriticalRow {
    const char* key;
    const char* pads;
    const char* probes;
    bool scanOnly;
    int32_t color;
  };
  static constexpr CriticalRow kRows[] = {
      {"CriticalNets", "Critical Nets", "Critical Nets", false, 0},
      {"CriticalNetsNoAccess", "No Access Critical Nets", "No Probe Critical Nets", false, kDftRed},
      {"BSCANTap", "BSCAN Tap Port Nets", "BSCAN Tap Port Nets", true, 0},
      {"BSCANTapNoAccess", "No Access Tap Port Nets", "No Probe Tap Port Nets", true, kDftRed},
      {"PullUpNets", "Pull Up/Down Nets", "Pull Up/Down Nets", false, 0},
      {"PullUpNetsNoAccess", "No Access Pull Up/Down Nets", "No Probe Pull Up/Down Nets", true, kDftRed},
      {"FixedNets", "Fixed Nets", "Fixed Nets", false, 0},
      {"NoAccessFixedNets", "No Access Fixed Nets", "No Probe Fixed Nets", false, kDftRed},
      {"GroundNets", "Ground Nets", "Ground Nets", false, 0},
      {"NoAccessGroundNets", "No Access Ground Nets", "No Probe Ground Nets", false, kDftRed},
      {"ClockNets", "Clock Nets", "Clock Nets", false, 0},
      {"NoAccessClockNets", "No Access Clock Nets", "No Probe Clock Nets", false, kDftRed}};
  PadAccessCriticalNets.clear();
  ProbeCriticalNets.clear();
  for (const auto& row : kRows) {
    PadAccessCriticalNets.push_back(MakeDftCategory({row.key, row.pads, row.scanOnly, row.color}));
    ProbeCriticalNets.push_back(MakeDftCategory({row.key, row.probes, row.scanOnly, row.color}));
  }
  GridNets.assign(1, std::string());
}

// Leaves the net category tables alone, since their own Init methods restart those. The lists get
// their empty shape here, not size 0, because readers skip or test element 0.
void clsDFTAnalysis::ClearResults() {
  // The part categories start again: no row or count of the previous board's parts stays.
  psInitPartLists();
  IncludedPartsCount = 0;
  // These three tables are indexed by the number from GetTestPadCategoryIndex, so they get their
  // full size before anything is counted.
  TestPadNetCounts.assign(kTestPadCategories, TestPadNetCount{});
  TopTestPads.assign(kTestPadCategories, TestPadCategory{});
  BottomTestPads.assign(kTestPadCategories, TestPadCategory{});
  TopPadSeparations.assign(1, PadSepRecord{});
  BottomPadSeparations.assign(1, PadSepRecord{});
  TopPadPadSeparations.assign(1, PadSepRecord{});
  BottomPadPadSeparations.assign(1, PadSepRecord{});
  PadSepRun = false;
  ProbeSepList.assign(1, 0);
  PartSepList.assign(1, 0);
  PadRuleList.assign(1, 0);
  ProbeSepCount = PartSepCount = PadRuleCount = 0;
  GridNets.assign(1, std::string());
  GridParts.assign(1, std::string());
  // A single 0 stands for no probes; ProbeGridRowCount tests for exactly this.
  GridProbes.assign(1, 0);
  // Entries of the per-side grid lists start at element 1, so one element means no rows.
  GridTopPads.assign(1, 0);
  GridBottomPads.assign(1, 0);
  GridTopSeparations.assign(1, PadSepRecord{});
  GridBottomSeparations.assign(1, PadSepRecord{});
}

// ---- Look-ups by key ----

int32_t clsDFTAnalysis::GetTestPadCoverageIndex(const std::string& Key) const {
  // An unknown key gives 0, the same as "IncludedNets"; the caller can't tell the two apart.
  return std::max(FindDftCategory(TestPadCoverageNets, Key), 0);
}

int32_t clsDFTAnalysis::GetProbeCoverageIndex(const std::string& Key) const {
  return std::max(FindDftCategory(ProbeCoverageNets, Key), 0);
}

namespace {

// Copies one category out. With an unknown key the list, index and texts all keep the caller's
// values, so stale texts remain unless the caller clears them.
void CopyDftCategory(const std::vector<NetCategory>& table, const std::string& key, int32_t included,
                     std::vector<std::string>& list, int32_t& index, std::string* countText,
                     std::string* percentText) {
  const int32_t found = FindDftCategory(table, key);
  if (found < 0) return;
  const NetCategory& c = table[static_cast<size_t>(found)];
  list = c.Names;
  index = found;
  // Both text pointers may be null; GetProbeCoverageCategory passes none.
  if (countText) *countText = platform::FormatInt(c.Count);
  if (percentText) *percentText = platform::FormatSingle(gfCalcPercent(c.Count, included, 1));
}

}  // namespace

void clsDFTAnalysis::GetTestPadCoverageCategory(const std::string& Key, std::vector<std::string>& List,
                                                int32_t& Index, std::string& CountText,
                                                std::string& PercentText) const {
  CopyDftCategory(TestPadCoverageNets, Key, IncludedNetsCount, List, Index, &CountText, &PercentText);
}

void clsDFTAnalysis::GetPadAccessCriticalCategory(const std::string& Key, std::vector<std::string>& List,
                                                  int32_t& Index, std::string& CountText,
                                                  std::string& PercentText) const {
  // The percentage is taken of the included nets, not of the critical nets, as in the coverage
  // tables.
  CopyDftCategory(PadAccessCriticalNets, Key, IncludedNetsCount, List, Index, &CountText, &PercentText);
}

void clsDFTAnalysis::GetProbeCriticalCategory(const std::string& Key, std::vector<std::string>& List,
                                              int32_t& Index, std::string& CountText,
                                              std::string& PercentText) const {
  CopyDftCategory(ProbeCriticalNets, Key, IncludedNetsCount, List, Index, &CountText, &PercentText);
}

void clsDFTAnalysis::GetProbeCoverageCategory(const std::string& Key, std::vector<std::string>& List,
                                              int32_t& Index) const {
  CopyDftCategory(ProbeCoverageNets, Key, IncludedNetsCount, List, Index, nullptr, nullptr);
}

// Gives 0 when highlighting is off or the key has no colour. HighlightGridNets takes a colour of 0
// as an order only to clear.
int32_t clsDFTAnalysis::GetProbeRowColor(const std::string& Key) const {
  if (!HighlightNets_) return 0;
  for (const NetHighlightColor& h : HighlightKeys)
    if (h.Key == Key) return h.Color;
  return 0;
}

// For a key that is no pad type, PadType becomes 0 but Caption is left as it was, so an unchanged
// caption is the sign of a miss.
void clsDFTAnalysis::GetPadTypeRow(const std::string& Key, std::string& Caption, int32_t& PadType) const {
  const int32_t type = DftPadTypeOfKey(Key);
  PadType = std::max(type, 0);
  if (type < 0) return;
  // Default rules supply the captions while no rules object is installed.
  clsDFTPads fallback;
  const clsDFTPads* rules = gDFTPads() ? gDFTPads() : &fallback;
  Caption = rules->PadDesc(type);
}

// The named categories follow the eleven pad types: "MaskedPreferredPads" is entry 2 of the table
// and so gets 2 + 11 = 13. An unknown key gives 0.
int32_t clsDFTAnalysis::GetTestPadCategoryIndex(const std::string& Key) {
  for (size_t i = 0; i < std::size(kDftPadCategories); ++i)
    if (Key == kDftPadCategories[i].first) return static_cast<int32_t>(i) + 11;
  return std::max(DftPadTypeOfKey(Key), 0);
}

// Gives back the table's own spelling, which the exact look-ups need: "probedpads" becomes
// "ProbedPads". A key that matches nothing is returned unchanged.
std::string clsDFTAnalysis::PadKeyAnyCase(const std::string& Key) {
  for (const auto& [key, caption] : kDftPadCategories)
    if (platform::EqualsNoCase(Key, key)) return key;
  for (int32_t t = 0; t <= 10; ++t)
    if (!Key.empty() && platform::EqualsNoCase(gfGetPadTypeKey(t), Key)) return gfGetPadTypeKey(t);
  return Key;
}

std::string clsDFTAnalysis::GetTestPadCategoryCaption(const std::string& Key) const {
  const int32_t index = GetTestPadCategoryIndex(Key);
  // Undoes the offset of GetTestPadCategoryIndex: 18 - 11 = 7 is "Probed Pads".
  if (index >= 11) return kDftPadCategories[static_cast<size_t>(index - 11)].second;
  // Stays empty when the key is unknown, because GetPadTypeRow then leaves it alone.
  std::string caption;
  int32_t type = 0;
  GetPadTypeRow(Key, caption, type);
  return caption;
}

void clsDFTAnalysis::GetTestPadCountText(const std::string& Key, int32_t Total, int32_t TopNets,
                                         int32_t BottomNets, int32_t AnySideNets, std::string& CountText,
                                         std::string& PercentText) const {
  const size_t index = static_cast<size_t>(GetTestPadCategoryIndex(Key));
  // The size tests let this run on tables that are still empty; the count is then 0.
  int32_t top = index < TopTestPads.size() ? TopTestPads[index].Count : 0;
  int32_t bottom = index < BottomTestPads.size() ? BottomTestPads[index].Count : 0;
  // Every test pad of a side: the side's count of test pads.
  if (Key == "AllPads") {
    top = TopTestPadCount;
    bottom = BottomTestPadCount;
  }
  CountText = platform::FormatInt(pfSideCount(top, bottom));
  float percent = 0;
  if (Key == "AllPads") {
    // For "AllPads" the net counts come from the caller; the other categories take theirs from
    // TestPadNetCounts.
    percent = pfSidePercent(TopNets, BottomNets, AnySideNets, Total);
  } else if (index < TestPadNetCounts.size()) {
    const auto& counts = TestPadNetCounts[index].Counts;
    // Elements 1, 2 and 4 take the places of the top, bottom and any-side counts in the call
    // above.
    percent = pfSidePercent(counts[1], counts[2], counts[4], Total);
  }
  PercentText = platform::FormatSingle(percent);
}

}  // namespace qx
