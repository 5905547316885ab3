// The circuit designer's grids: their layouts with a column kind in every column, the circuits
// grid's three rows per circuit with net and probed counts, and the refresh of one circuit.
#include <string>

#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/flex_grid.h"

namespace qx {

namespace {

using platform::FlexGrid;

// One column of a layout. The kind is stored as the column's data, where the listing fills read it
// to decide what goes into a cell.
struct ColumnSpec {
  const char* heading;
  int32_t kind;
  int32_t width;
};

// The common set-up, then the headings, kinds and widths of the columns in order.
void SetUpGrid(FlexGrid& grid, int32_t cols, int32_t mergeable, const ColumnSpec* specs, int32_t count,
               FlexGrid::Align align) {
  grid.SetMergeCells(FlexGrid::Merge::Restricted);
  grid.SetCols(cols);
  // A row must exist before it can be made the fixed heading row. Existing data rows are kept.
  if (grid.Rows() < 1) grid.SetRows(1);
  grid.SetFixedRows(1);
  grid.SetRowHeight(0, 300);
  grid.SetWordWrap(true);
  for (int32_t c = 0; c < cols; ++c) {
    // The first mergeable columns get the merge flag, the others lose it, so a grid can be set up
    // again with another layout.
    grid.SetMergeCol(c, c < mergeable);
    grid.SetColAlignment(c, align);
    grid.SetColData(c, 0);
    grid.SetTextMatrix(0, c, {});
  }
  // Only the first count columns get a heading, a kind and a width. Columns beyond them keep the
  // blank heading and kind 0 from the loop above, and their width is not touched.
  for (int32_t c = 0; c < count; ++c) {
    grid.SetTextMatrix(0, c, specs[c].heading);
    grid.SetColData(c, specs[c].kind);
    grid.SetColWidth(c, specs[c].width);
  }
  for (int32_t c = 0; c < cols; ++c) {
    // Cell alignment and colour act on the current cell, so row and column have to be chosen
    // first.
    grid.SetRow(0);
    grid.SetCol(c);
    grid.SetCellAlignment(FlexGrid::Align::Center);
    grid.SetCellForeColor(clsCircuitEdit::kHeadingBlue);
  }
}

}  // namespace

// The kinds are all 0 because psFillCircuitRows writes to these columns by number; a change of
// order here has to be made there too. The first three columns merge, as a circuit's three rows
// repeat its name, part count and pin count.
void clsCircuitEdit::InitCircuitsFlexGrid(FlexGrid& fgCircuits) {
  static const ColumnSpec kCols[] = {{"Circuit", 0, 1500}, {"Parts", 0, 600}, {"Pins", 0, 600},
                                     {"Class", 0, 600},    {"Nets", 0, 600},  {"Probed", 0, 600}};
  SetUpGrid(fgCircuits, 6, 3, kCols, 6, FlexGrid::Align::Center);
  fgCircuits.SetColAlignment(3, FlexGrid::Align::LeftCenter);
}

// SortBy moves the sort column next to Sub-Circuit. The default order is Net, Class, BSCAN; 1
// gives Class, Net, BSCAN, and 2 gives BSCAN, Net, Class. The fill follows the column kinds, so it
// needs no knowledge of the order.
void clsCircuitEdit::InitCircuitNodesFlexGrid(FlexGrid& fgCircuit, int16_t SortBy) {
  static const ColumnSpec kNet{"Net", kColNet, 1500}, kClass{"Class", kColClass, 800}, kScan{"BSCAN", kColBScan, 1000};
  ColumnSpec cols[10] = {{"Sub-Circuit", kColCircuit, 1500}, kNet, kClass, kScan, {"Probe Type", kColProbeType, 1000},
                         {"Probed", kColProbed, 800},       {"Connect", kColConnect, 1500},
                         {"Part", kColPart, 1000},          {"Type", kColPartType, 800},
                         {"Pin", kColPin, 500}};
  if (SortBy == 1) {
    cols[1] = kClass;
    cols[2] = kNet;
  } else if (SortBy == 2) {
    cols[1] = kScan;
    cols[2] = kNet;
    cols[3] = kClass;
  }
  SetUpGrid(fgCircuit, 10, 7, cols, 10, FlexGrid::Align::Center);
  // The Net column is at index 1 or 2 depending on SortBy, so it is found by its kind.
  for (int32_t c = 0; c < 10; ++c)
    if (fgCircuit.ColData(c) == kColNet) fgCircuit.SetColAlignment(c, FlexGrid::Align::LeftCenter);
}

void clsCircuitEdit::InitPartsFlexGrid(FlexGrid& fgCircuit) {
  static const ColumnSpec kCols[] = {{"Sub-Circuit", kColCircuit, 1500}, {"Part", kColPart, 1000},
                                     {"Type", kColPartType, 800},        {"Device", kColDevice, 1200},
                                     {"Test", kColTest, 1200},           {"Probed", kColProbed, 1500},
                                     {"Connect", kColConnect, 800}};
  SetUpGrid(fgCircuit, 11, 4, kCols, 7, FlexGrid::Align::Center);
  // The layout describes columns 0 to 6 only; the remaining four are given no width.
  for (int32_t c = 7; c < 11; ++c) fgCircuit.SetColWidth(c, 0);
}

// The places of the first columns matter as well as their kinds: for an element without included
// pins, psListCircuitPins writes by number into columns 0, 1 and 3.
void clsCircuitEdit::InitPartPinFlexGrid(FlexGrid& fgCircuit) {
  static const ColumnSpec kCols[] = {{"Sub-Circuit", kColCircuit, 1500}, {"Part", kColPart, 1000},
                                     {"Type", kColPartType, 1200},       {"Pin", kColPin, 500},
                                     {"Net", kColNet, 1200},             {"Class", kColClass, 800},
                                     {"BSCAN", kColBScan, 1000},         {"Probed", kColProbed, 800},
                                     {"Connector", kColConnect, 1000}};
  SetUpGrid(fgCircuit, 9, 4, kCols, 9, FlexGrid::Align::Center);
  fgCircuit.SetColAlignment(5, FlexGrid::Align::LeftCenter);
}

// Goes one level down: the elements of the circuit plus those of its direct sub-circuits. The pin
// and net counts below have the same reach.
int32_t clsCircuitEdit::pfCountCircuitElements(qsb::Circuit& circuit) {
  int32_t n = circuit.Elements().Count();
  for (const auto& sub : circuit.Circuits())
    if (sub) n += sub->Elements().Count();
  return n;
}

int32_t clsCircuitEdit::pfCountCircuitPins(qsb::Circuit& circuit) {
  int32_t n = 0;
  auto add = [&n](qsb::Circuit& c) {
    for (const auto& e : c.Elements())
      if (e) n += e->IncludedPinsCount();
  };
  add(circuit);
  for (const auto& sub : circuit.Circuits())
    if (sub) add(*sub);
  return n;
}

// Class 0 stands for all classes. Nodes are counted, not distinct nets: with three nodes in the
// circuit and two in a sub-circuit the result is 5, even if one net appears in both. A node whose
// net the board does not know is left out.
int32_t clsCircuitEdit::pfCountCircuitNets(qsb::CircuitBoard& board, qsb::Circuit& circuit, int32_t netClass,
                                           int32_t& probed) {
  // Reset before the early return, so the caller gets a defined value without a net list too.
  probed = 0;
  int32_t n = 0;
  auto nets = board.Nets();
  if (!nets) return 0;
  auto visit = [&](qsb::Circuit& c) {
    for (const auto& node : c.Nodes()) {
      if (!node) continue;
      auto net = nets->LookUpID(node->ID());
      if (!net) continue;
      if (netClass != 0 && static_cast<int32_t>(net->Class()) != netClass) continue;
      ++n;
      // Counted only after the net itself, so probed never exceeds the returned number.
      if (net->IsProbed(qsb::qviSides::qvAny) > 0) ++probed;
    }
  };
  visit(circuit);
  for (const auto& sub : circuit.Circuits())
    if (sub) visit(*sub);
  return n;
}

// Writes three rows from row on and leaves row just past them, so calls can be chained. The grid
// must already have these rows.
void clsCircuitEdit::psFillCircuitRows(FlexGrid& grid, qsb::CircuitBoard& board, qsb::Circuit& circuit, int32_t& row) {
  static const struct {
    int32_t netClass;
    const char* caption;
  } kRows[] = {{0, "All"},
               {static_cast<int32_t>(qsb::qviGCNetClass::qvNCCritical), "Critical"},
               {static_cast<int32_t>(qsb::qviGCNetClass::qvNCTapPort), "TAP"}};
  // These two totals do not depend on the net class, so they are worked out once for the three
  // rows.
  const std::string elements = std::to_string(pfCountCircuitElements(circuit));
  const std::string pins = std::to_string(pfCountCircuitPins(circuit));
  for (const auto& r : kRows) {
    grid.SetTextMatrix(row, 0, circuit.Name());
    grid.SetTextMatrix(row, 1, elements);
    grid.SetTextMatrix(row, 2, pins);
    int32_t probed = 0;
    const int32_t nets = pfCountCircuitNets(board, circuit, r.netClass, probed);
    grid.SetTextMatrix(row, 3, r.caption);
    grid.SetTextMatrix(row, 4, std::to_string(nets));
    grid.SetTextMatrix(row, 5, std::to_string(probed));
    grid.SetRow(row);
    grid.SetCol(5);
    // Red means some net of this class is unprobed, for example 3 of 4. With no nets at all the
    // test is 0 < 0, which is false, and the cell turns blue.
    grid.SetCellBackColor(probed < nets ? kUnprobedRed : kProbedBlue);
    ++row;
  }
}

void clsCircuitEdit::FillFlexGrid_Circuits(FlexGrid& fgCircuits, qsb::CircuitBoard* cb) {
  // Old data rows are dropped first, so without a board just the heading remains.
  fgCircuits.SetRows(1);
  if (!cb) return;
  auto circuits = cb->Circuits();
  // Three rows per circuit and the heading: two circuits need 7 rows, filled from 1 to 6.
  if (circuits && circuits->Count() > 0) fgCircuits.SetRows(circuits->Count() * 3 + 1);
  fgCircuits.SetVisible(false);
  int32_t row = 1;
  // The grid is shown again whatever the model raises part-way.
  struct Show {
    FlexGrid& g;
    ~Show() {
      g.SetVisible(true);
      g.Refresh();
    }
  } show{fgCircuits};
  if (circuits)
    for (const auto& circuit : *circuits)
      if (circuit) psFillCircuitRows(fgCircuits, *cb, *circuit, row);
}

// Rewrites the rows of one circuit in place. They are found by the name in column 0, so the grid
// must show the name the circuit has now.
void clsCircuitEdit::UpdateCircuitCounts(FlexGrid& fgCircuits, qsb::CircuitBoard* cb, qsb::Circuit& lCircuit) {
  if (!cb) return;
  const int32_t rows = fgCircuits.Rows();
  for (int32_t r = 1; r < rows; ++r) {
    if (fgCircuits.TextMatrix(r, 0) != lCircuit.Name()) continue;
    // A copy, because psFillCircuitRows moves its row argument on while r steers this loop.
    int32_t row = r;
    psFillCircuitRows(fgCircuits, *cb, lCircuit, row);
    // The row after the rewritten block is passed over.
    r += 3;
  }
  fgCircuits.Refresh();
}

}  // namespace qx
