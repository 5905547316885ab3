#pragma once
// The compare report list's builders and the report chosen in it: one list item per report kind
// of a section with the number of rows the kind gives for the compared pair, coloured by the
// revision actions of those rows; the chosen kind with the rows it picked, shared with the
// report grid, the report text and the find.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/compare_catalogue.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class ListView;
struct ListItem;
}  // namespace platform

namespace qx {

class clsLayer;
class clsMyCircuitBoard;
class clsNet;
class clsPart;
class clsProbe;

// Item colours (red in the low byte).
inline constexpr int32_t kReportCountBlue = 0xFF0000;
inline constexpr int32_t kReportCountRed = 0x0000FF;
inline constexpr int32_t kReportCountBlack = 0;

// One row of a net list report: a pin of a compared net pair on each board.
struct NetListRow {
  std::shared_ptr<clsNet> Net1, Net2;
  std::string Part1, Part2, Pin1, Pin2;
  int32_t ScanType1 = 0, ScanType2 = 0;  // the pins' boundary-scan types, carried from the pin pairs
};

// The compare view's panel as the compare sees it; the revision panel sets these.
struct CompareReportViewHooks {
  std::function<void(int32_t typeCode, const std::string& typeName)> SetInitialView;
  std::function<void(int32_t typeCode, const std::string& name, int32_t rows, const std::vector<bool>& shown,
                     const std::vector<float>& widths, const std::string& description)>
      SetReportView;
  std::function<void(int32_t label)> SetDesignViewLabels;
  std::function<void()> SetDesignView;
  // A note or action was written into the current row of the grid of that report type (0 probes,
  // 1 parts).
  std::function<void(int32_t typeCode)> RowWritten;
};
CompareReportViewHooks& CompareReportView();

// The report chosen last and the rows it picked.
struct CompareReportSelection {
  CompareReportGroup Group;
  CompareReportSection Type;
  int32_t TypeCode = 0;
  ProbeReportKind Probe;
  PartReportKind Part;
  NetReportKind Net, NetList;
  PadReportKind Pad, Bead;
  ToolingReportKind Tooling;
  // The revision actions of the probe, part or net kind chosen last (its ActionList). What the
  // toolbar's "Action" button offers from it is not decided; nothing narrows the button by it.
  std::vector<int32_t> ActionList;
  platform::KeyedCollection<clsProbe> Probes;
  std::vector<std::shared_ptr<clsPart>> Parts;
  std::vector<std::shared_ptr<clsNet>> Nets;
  std::vector<NetListRow> NetListRows;
  std::shared_ptr<clsLayer> Layer;
  std::vector<std::string> RodHits{std::string()};  // entry 0 empty, as the compare keeps them
};
CompareReportSelection& gCompareReport();

// The count into sub-item 1 and the colour: blue for no rows, red with an open action, blue when
// every action is complete, black without actions.
void gsSetReportItemCount(platform::ListView& list, const std::string& key, int32_t count, int32_t open,
                          int32_t completed);
void gsCountProbeActions(const platform::KeyedCollection<clsProbe>& probes, int32_t& open,
                         int32_t& completed);
void gsCountPartActions(const std::vector<std::shared_ptr<clsPart>>& parts, int32_t& open,
                        int32_t& completed);

// The pins of each net (with its partner) side by side: board 1's pins in their order, each
// beside its pin on the matched part of board 2, then board 2's pins without one. Returns the count.
int32_t gfBuildNetListRows(std::vector<NetListRow>& rows, const std::vector<std::shared_ptr<clsNet>>& nets);
// The same rows of one net pair (either may be absent), appended in board order.
void gsAddNetPairPinRows(std::vector<NetListRow>& rows, std::shared_ptr<clsNet> net1, std::shared_ptr<clsNet> net2);

// The builders of one section: with both boards the count column and colour, with one board
// ("Names") the count "0" for nets and net lists and empty for the others.
using ProbeCollection = platform::KeyedCollection<clsProbe>;
using PartCollection = platform::KeyedCollection<clsPart>;
using NetVector = std::vector<std::shared_ptr<clsNet>>;
void gsListProbeReportCounts(platform::ListView& list, bool clear, const ProbeCollection* probes1,
                             const ProbeCollection* probes2, const std::vector<ProbeReportKind>& kinds,
                             bool nonZeroOnly);
void gsListPartReportCounts(platform::ListView& list, bool clear, const PartCollection& parts1,
                            const PartCollection& parts2, const std::vector<PartReportKind>& kinds,
                            int32_t mode, bool nonZeroOnly);
void gsListNetReportCounts(platform::ListView& list, bool clear, const NetVector* nets1,
                           const NetVector* nets2, const std::vector<NetReportKind>& kinds, int32_t mode);
void gsListNetListReportCounts(platform::ListView& list, bool clear, const NetVector* nets1,
                               const NetVector* nets2, const std::vector<NetReportKind>& kinds, int32_t mode);
void gsListToolingReportCounts(platform::ListView& list, const std::vector<ToolingReportKind>& kinds,
                               bool clear);
// The one-board form of every family of a section.
void gsListSectionReportNames(platform::ListView& list, const CompareReportSection& section);

// Every section of the current group into a cleared list (empty reports kept); the first section
// becomes the current type; the panel is told to show the report view. A class filter other than
// 0 (1 fixture hardware, 2 test program software) lists only the sections of that
// HardwareSoftwareClass.
void gsListCompareReport(platform::ListView& list, int32_t typeFilter = 0);
// The current section's reports only; non-zero-only drops empty probe and part reports.
void gsListCurrentCompareReport(platform::ListView& list, bool nonZeroOnly);
// The group's section of that index becomes current and is listed.
void gsSelectCompareReport(int32_t typeIndex, platform::ListView& list);
// The item's report becomes current, its rows are picked and the panel shows them. Throws
// std::invalid_argument for a key that is not three indices of the catalogue.
void gsSelectCompareListItem(const platform::ListItem& item);
// The chosen report's rows picked again and shown (after actions or a new compare).
void gsRefreshCompareReportView();
// The group the list works on (the catalogue's index); the catalogue is built when it is empty.
void gsSetCurrentCompareGroup(int32_t groupIndex);
const CompareReportGroup& gfCurrentCompareGroup();

}  // namespace qx
