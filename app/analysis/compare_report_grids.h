#pragma once
// The compare grids' row readers (the grids hold no rows; they ask a page at a time, forward or
// backward from a bookmark, the bookmark being the row's index in its source), the report text
// rows with their X and Y, and the row selections that make a row's probe, part or net pair
// current in the main window and in the compare panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_select.h"
#include "platform/ui/data_grid.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Net;
class Part;
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

class clsNet;
class clsPart;
class clsProbe;

// Rows index .. of a source of `count` items into the buffer; `format` writes item `index` into
// buffer row `row`. A failure part-way keeps the rows written so far and sets the count to them.
void gsReadCompareRows(int32_t count, const std::function<void(int32_t index, int32_t row)>& format,
                       platform::GridRowBuffer& buffer, const std::string& start, bool readPrior);

// The grid of a report family over the chosen report's rows (probes, parts, nets, net list, text
// rows).
// The report text grid's number (the compare grids are numbered by family).
inline constexpr int32_t kCompareTextGrid = 6;

class CompareGridSource final : public platform::DataGridSource {
 public:
  explicit CompareGridSource(int32_t family) : family_(family) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

 private:
  int32_t family_;
};

// The grids over the shown pairs (the current-item page's) fill a blank first column, then one
// text per column: a cell holds board 1's text above board 2's (gfJoinWithCR), so an item of one
// board alone shows its own texts on its own line.
void gsReadShownPairRows(int32_t count, platform::GridRowBuffer& buffer, const std::string& start, bool prior,
                         const std::function<std::vector<std::string>(int32_t index)>& fields);

// The net pair's probe rows (set 0) or alternate rows (set 1) as the current-item page's net
// probe grids show them: CB, Probe, Size, Side, Pad and DFT Status, with one blank row after them.
class CompareNetProbeGridSource final : public platform::DataGridSource {
 public:
  explicit CompareNetProbeGridSource(int32_t set) : set_(set) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

 private:
  int32_t set_;
};
// The part pins grid over the shown part pair's pin rows: CB, Pin, Net, Probes, ICT Pads (of the
// pin's net, both sides) and BScan (the pin's boundary-scan type, blank for none).
class ComparePinGridSource final : public platform::DataGridSource {
 public:
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
};

// The report text rows (entry 0 holds nothing; each row's fields joined by "|"): the chosen
// tooling report's rows, as the report list copied them.
std::vector<std::string>& CompareReportTextRows();
// Found 1 with the row's X and Y when the columns captioned "X" and "Y" hold numbers; found is
// left as it was otherwise.
void gfGetGridRowXY(const std::vector<std::string>& captions, int32_t row, int32_t& found, float& x,
                    float& y);

// What a row selection asks of the main window; the main window sets these, tests set fakes.
// By default the first net and the test point go to the main window's services; the main window
// installs its own current net (with the second net), part pair and test point.
struct CompareSelectionCalls {
  // The first net current, with the second as the other board's net (none: the first alone).
  std::function<void(std::shared_ptr<qsb::Net> net1, std::shared_ptr<qsb::Net> net2, bool redraw)> SetCurrentNet;
  std::function<void(std::shared_ptr<qsb::Part> part1, bool centred, std::shared_ptr<qsb::Part> part2)>
      SetCurrentPart;
  std::function<void(qsb::Fixture* set, int32_t index)> SetCurrentTP;
};
CompareSelectionCalls& CompareSelection();

// The net pair and part pair shown in the compare panel, with the rows built for them.
struct CompareShownPairs {
  std::shared_ptr<clsNet> Net1, Net2;
  std::shared_ptr<clsPart> Part1, Part2;
  // The part pair picked in the part grid, in board order: the first lies on compare board 1
  // (none for a part of board 2 alone), the second on board 2.
  std::shared_ptr<clsPart> SelectedComparePart, SelectedComparePart2;
  int32_t NetBuilds = 0, PartBuilds = 0;  // how often each half was rebuilt
  std::vector<NetProbeRow> ProbeRows, AlternateRows;
  std::vector<ComparePinRow> PinRows;
  std::string NetCaption, PartCaption;  // the panel frames' captions
  std::vector<NetListRow> NetPinRows;   // the pins of the shown net pair, side by side
};
CompareShownPairs& gCompareShown();
// The rows behind the compare panel's grids emptied: the net pin, part pin, probe and alternate
// rows, the part properties rows, and the pressure-rod hit list with the report text grid's copy.
void gsClearCompareArrays();
// Shows the pair (put in board order) unless it is the pair shown already.
void gsShowNetCompare(std::shared_ptr<clsNet> net1, std::shared_ptr<clsNet> net2);
void gsShowPartCompare(std::shared_ptr<clsPart> part1, std::shared_ptr<clsPart> part2);

// A net pin row of the shown net pair: its parts made current (board 1's, else board 2's), the
// board view centred on the pin (the part's centre when the pin is not found) and the part pair
// shown.
void gsShowComparePartPair(int32_t row, std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2,
                           std::string& pin1, std::string& pin2);
// The net pins grid over the shown net pair's pins: CB, Part, Pin and BScan (the pin's
// boundary-scan type on its net's board, blank for none).
class CompareNetPinGridSource final : public platform::DataGridSource {
 public:
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
};

// "Net 1: A, 2: B", "Net: A" or "Net: B"; in the compare report view a missing name reads "None".
std::string gfCompareCaption(std::string name1, std::string name2, const std::string& label);
// Whether the pair is the shown pair (an empty argument matches only an empty side; two empty
// arguments never match).
bool gfIsCurrentNetPair(const clsNet* net1, const clsNet* net2);
bool gfIsCurrentPartPair(const clsPart* part1, const clsPart* part2);
// A part pin row of the shown part pair: its nets (a missing one becomes the other's match) shown.
void gsSelectNetAndMatch(int32_t row, std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2);
// A net list row of the chosen report: its nets and parts made current on both boards and shown.
void gsSelectCompareTextRow(int32_t row, std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2,
                            std::shared_ptr<clsPart>& part1, std::shared_ptr<clsPart>& part2,
                            std::string& pin1, std::string& pin2);

// Arrow 1 at the probe's pad on board n in both board views, in the main window's arrow colour,
// type and width; board view 1 is centred on it when the pad lies outside its visible area.
void gsShowProbePadArrow(const clsProbe& probe, int32_t board);
// A probe or alternate row of the shown net pair: its board-1 probe (else its board-2 probe)
// pointed at in both board views; nothing for a row outside the rows.
void gsShowNetRowNet(const std::vector<NetProbeRow>& rows, int32_t row);
// An ICT access pad or bead row of the chosen report: board view 1 turned to the layer's side and
// centred on the entry, the arrow set, the entry's nets shown.
void gsSelectComparePadRow(int32_t row);
void gsSelectCompareBeadRow(int32_t row);

// Both products in one view: mode 1 in the compare colours (blue, red) overlaid, 2 both blue
// overlaid, 0 normal drawing without compare colours; any other mode only makes them visible.
void gsShowComparedProducts(qsb::Quorvex& view, qsb::Product* product1, qsb::Product* product2, int32_t mode);
// The other compared board's layer of the same surface and type takes the layer's visibility.
void gsSyncCompareLayerView(const qsb::CircuitBoard* board, const qsb::Layer* layer);

// Row selections of the compare grids (rows from 0).
void gsSelectCompareProbeRow(int32_t row);
void gsSelectComparePartRow(int32_t row);
void gsSelectCompareNetRow(int32_t row, std::shared_ptr<clsNet>& net1, std::shared_ptr<clsNet>& net2);

}  // namespace qx
