#pragma once
// The catalogue of compare reports: four report groups, each of named sections (one report
// family each: probes, parts, nets, ICT access pads, beads, net list, tooling), each of ordered
// report kinds. A kind carries its caption, the codes that pick its rows out of the compare
// results, its column layout and the number of its description text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class ComboBox;
class DataGrid;
}

namespace qx {

// Report families, also the numbers of the compare grids.
enum CompareReportFamily : int32_t {
  kFamilyProbes = 0,
  kFamilyParts = 1,
  kFamilyNets = 2,
  kFamilyPads = 3,
  kFamilyBeads = 4,
  kFamilyNetList = 5,
  kFamilyTooling = 6,
};

// Columns numbered from 1 (index 0 is never shown).
struct ReportColumnLayout {
  std::vector<bool> ColumnShown;
  std::vector<int16_t> ColumnWidth;    // characters in column-aligned text
  std::vector<float> GridColumnWidth;  // the family grid's units
  std::vector<std::string> ColumnTitle;
};

struct ProbeReportKind {
  ReportColumnLayout Columns;
  std::vector<int32_t> ActionList;
  std::string PadFilter;
  int32_t PadTest = 0, NetMatchTest = 0, NetChangeTest = 0, NetConnect = 0, CoverageTest = 0,
          ClearanceTest = 0;
  std::string Caption;
  int16_t DescriptionId = 0;
  int16_t PairList = 0, PairMode = 0;
  std::string ListKey, CriteriaKey;
};

struct PartReportKind {
  int32_t BoardScope = 0, MatchClass = 0, PartCompareTest = 0;
  std::vector<int32_t> ActionList;
  ReportColumnLayout Columns;
  std::string Caption;
  int16_t DescriptionId = 0;
  std::string ListKey, CriteriaKey;
};

// Net kinds and net-list kinds.
struct NetReportKind {
  ReportColumnLayout Columns;
  int32_t NetCompareTest = 0, NetSelector = 0, ProbeCoverageTest = 0, PadsAvailableTest = 0;
  std::vector<int32_t> ActionList;
  std::string Caption;
  int16_t DescriptionId = 0;
  std::string ListKey, CriteriaKey;
};

// ICT access pad kinds and bead kinds.
struct PadReportKind {
  ReportColumnLayout Columns;
  int32_t LayerTest = 0, PadSelector = 0, Side = 0;
  std::string Caption;
  int16_t DescriptionId = 0;
  std::string ListKey, CriteriaKey;
};

struct ToolingReportKind {
  int32_t ToolingTest = 0;
  ReportColumnLayout Columns;
  std::string Caption;
  std::string ListKey;
};

struct CompareReportSection {
  std::string Name;
  int32_t SectionFamily = 0;
  // 0 none, 1 fixture hardware, 2 test program software: the class a listing of one class asks
  // for (gsListCompareReport).
  int16_t HardwareSoftwareClass = 0;
  std::vector<ProbeReportKind> ProbeKinds;
  std::vector<NetReportKind> NetKinds;
  std::vector<PartReportKind> PartKinds;
  std::vector<PadReportKind> PadKinds;
  std::vector<PadReportKind> BeadKinds;
  std::vector<NetReportKind> NetListKinds;
  std::vector<ToolingReportKind> ToolingKinds;
  // The number of kinds of the section's family.
  size_t KindCount() const;
};

struct CompareReportGroup {
  // "Fixture To CAD Compare", "Tester Compare Reports" or empty; carried with the group, never shown.
  std::string Category;
  std::string Caption;
  bool HardwareSoftwareSplit = false;
  std::vector<CompareReportSection> Sections;
};

// The catalogue (empty until built).
std::vector<CompareReportGroup>& CompareReportGroups();
// Builds the four groups afresh and sets every kind's keys.
void gsInitCompareReportGroups();
// List key: group, section and kind index joined by "|"; criteria key: the kind's codes.
void gsSetCompareReportKeys();
std::string gfBuildProbeReportKey(const ProbeReportKind& kind);
std::string gfBuildPartReportKey(const PartReportKind& kind);
std::string gfBuildNetReportKey(const NetReportKind& kind);
std::string gfBuildNetReportKey2(const PadReportKind& kind);
std::string gfBuildBeadReportKey(const PadReportKind& kind);

// The family's default layout; the grid widths come from the family's compare grid (the tooling
// layout has none).
ReportColumnLayout gfDefaultReportColumns(int32_t family);
// The current column widths of the compare grid of a number, installed by the compare's
// subsystem (gfCompareGridColumnWidths). None: the widths stay 0.
std::function<std::vector<float>(int32_t grid)>& CompareGridWidthsHook();
// Every column of the grid, from 0: the array grows to the grid's column count when it is
// shorter, and takes the width of each column; a grid without columns leaves it as it is.
void gsCopyGridColumnWidths(std::vector<float>& widths, const platform::DataGrid& grid);
// The widths of the main window's compare grid of that number (gfCompareGrid); none without the
// grid.
std::vector<float> gfCompareGridColumnWidths(int32_t grid);

// The group captions with their indexes as item data.
void gsFillCompareReportGroups(platform::ComboBox& combo);
// "List All" (item data 100), then the group's section names with their indexes.
void gsFillCompareReportList(platform::ComboBox& combo, const CompareReportGroup& group);
// The group of the setting "CompareReport" (section "Settings"); 0 when it is missing or beyond
// the last group.
int32_t gfGetCompareReportGroupSetting();
void gsSaveCompareReportGroupSetting(int32_t index);

}  // namespace qx
