// The circuit designer's seam between grid rows and the model: the element, sub-circuit and part
// of a row, circuits by name, the shown listing, the series net highlight, cell rewrites after a
// command, the probe on a test connector pin and the test board guard.
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/part_test_operations.h"
#include "app/testers/circuit_design_form.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/messages.h"

namespace qx {

using platform::FlexGrid;

// Returns 0 both for column 0 and for a missing heading. Callers therefore look up just headings
// that sit right of column 0 and read 0 as "not there".
int16_t frmCircuitDesign::pfGetGridColumn(const FlexGrid& grid, const std::string& heading) {
  for (int32_t c = 0; c < grid.Cols(); ++c)
    if (grid.TextMatrix(0, c) == heading) return static_cast<int16_t>(c);
  return 0;
}

// PinIndex is filled from the row data even when null is returned, while CircuitName is written
// only once a circuit is found. A null result with a name set means that the row has no part or
// that the circuit has no such element.
std::shared_ptr<qsb::CircuitElement> frmCircuitDesign::pfGetCircuitElementFromGrid(std::string& CircuitName,
                                                                                   int32_t& PinIndex) {
  FlexGrid& grid = fgCircuit[0].Visible() ? fgCircuit[0] : fgCircuit[1];
  // Must come before the editor is asked for its sub-circuit below, or the part would be looked up
  // in the sub-circuit of an earlier row.
  psSelectSubCircuitFromRow(grid);
  const int16_t partCol = pfGetGridColumn(grid, "Part");
  const std::string partName = partCol > 0 ? grid.TextMatrix(grid.Row(), partCol) : std::string();
  PinIndex = grid.RowData(grid.Row());
  if (!edit_) return nullptr;
  qsb::Circuit* circuit = edit_->SubCircuit() ? edit_->SubCircuit().get() : edit_->Circuit().get();
  if (!circuit) return nullptr;
  CircuitName = circuit->Name();
  if (partName.empty()) return nullptr;
  return circuit->pfElementExists(partName) ? circuit->Elements().Item(std::string_view(partName)) : nullptr;
}

// Column 0 names the circuit a row belongs to. If that is not a sub-circuit of the current one, as
// on the main circuit's own rows, sub stays null and the editor goes back to having no
// sub-circuit.
void frmCircuitDesign::psSelectSubCircuitFromRow(FlexGrid& grid) {
  if (!edit_) return;
  const std::string name = grid.TextMatrix(grid.Row(), 0);
  std::shared_ptr<qsb::Circuit> sub;
  if (currentCircuit_ && !name.empty() && currentCircuit_->Circuits().Contains(name))
    sub = currentCircuit_->Circuits().Item(std::string_view(name));
  edit_->SetSubCircuit(sub);
}

// Compares names exactly and returns the first match, or null for a missing board, a board without
// circuits or an unknown name.
std::shared_ptr<qsb::Circuit> frmCircuitDesign::pfLookUpCircuit(qsb::CircuitBoard* board, const std::string& name) {
  if (!board || !board->Circuits()) return nullptr;
  for (const auto& circuit : *board->Circuits())
    if (circuit && circuit->Name() == name) return circuit;
  return nullptr;
}

void frmCircuitDesign::TabStrip1_Click(int32_t tab) {
  if (tab < 0 || tab > 2) return;
  for (int32_t i = 0; i < 3; ++i) {
    // One side is made a std::string so that the tags are compared by text and not by pointer.
    const bool shown = kGridTags[static_cast<size_t>(i)] == std::string(kGridTags[static_cast<size_t>(tab)]);
    fgCircuit[static_cast<size_t>(i)].SetVisible(shown);
    // Each listing keeps its own current row, so changing tabs can change the sub-circuit that
    // commands act on.
    if (shown) psSelectSubCircuitFromRow(fgCircuit[static_cast<size_t>(i)]);
  }
}

// Collects the nets reachable from start through series parts, with start at index 0. Take start A
// and the rows (B, C) and (A, B): the first scan skips row 1 and adds B from row 2, the second
// adds C from row 1, the third adds nothing. The list is A, B, C and the result is 2, the last
// index and not the count.
int32_t frmCircuitDesign::pfGetSeriesConnectedNets(const FlexGrid& grid, int32_t netCol, int32_t seriesCol,
                                                   const std::string& start, std::vector<std::string>& nets) {
  nets.assign(1, start);
  bool appended = true;
  while (appended) {
    appended = false;
    // The scan stops at each addition and starts over from row 1, because a row passed earlier may
    // connect to the name just added.
    for (int32_t r = 1; r < grid.Rows() && !appended; ++r) {
      const std::string& net = grid.TextMatrix(r, netCol);
      const std::string& series = grid.TextMatrix(r, seriesCol);
      if (net.empty() || series.empty()) continue;
      bool netFound = false, seriesFound = false;
      for (const auto& entry : nets) {
        if (net == entry)
          netFound = true;
        else if (series == entry)
          seriesFound = true;
      }
      if (netFound && !seriesFound) {
        nets.push_back(series);
        appended = true;
      } else if (seriesFound && !netFound) {
        nets.push_back(net);
        appended = true;
      }
    }
  }
  return static_cast<int32_t>(nets.size()) - 1;
}

// Paints the clicked net in the first highlight colour and each net linked to it through series
// parts in the next one, following the order of the list. The cell setters work on the grid's
// current cell, so row and column are saved here and put back at the end.
void frmCircuitDesign::psHighlightNet(FlexGrid& grid, qsb::Net& net) {
  const int32_t savedRow = grid.Row(), savedCol = grid.Col();
  int32_t netCol = 0, seriesCol = 0;
  for (int32_t c = 1; c < grid.Cols(); ++c) {
    if (grid.TextMatrix(0, c) == "Net") netCol = c;
    if (grid.TextMatrix(0, c) == "Series Net") seriesCol = c;
  }
  if (netCol == 0) return;
  std::vector<std::string> nets;
  // Without a "Series Net" column it stays 0, so just the net itself is painted.
  int32_t last = 0;
  if (seriesCol > 0)
    last = pfGetSeriesConnectedNets(grid, netCol, seriesCol, net.Name(), nets);
  else
    nets.assign(1, net.Name());
  for (int32_t r = 1; r < grid.Rows(); ++r) {
    grid.SetRow(r);
    if (seriesCol > 0) {
      grid.SetCol(seriesCol);
      // Both cells go back to the default first, which wipes the colours of the net highlighted
      // before.
      grid.SetCellBackColor(FlexGrid::kDefaultColor);
    }
    grid.SetCol(netCol);
    grid.SetCellBackColor(FlexGrid::kDefaultColor);
    // There are six colours; a seventh linked net and those after it stay unpainted.
    for (int32_t j = 0; j <= last && j < 6; ++j) {
      const std::string& entry = nets[static_cast<size_t>(j)];
      if (entry == grid.TextMatrix(r, netCol)) {
        grid.SetCol(netCol);
        grid.SetCellBackColor(mHighlightColors[static_cast<size_t>(j)]);
      } else if (seriesCol > 0 && entry == grid.TextMatrix(r, seriesCol)) {
        grid.SetCol(seriesCol);
        grid.SetCellBackColor(mHighlightColors[static_cast<size_t>(j)]);
      }
    }
  }
  grid.SetRow(savedRow);
  grid.SetCol(savedCol);
  grid.Refresh();
}

// Rewrites the class cell on each row of the net in place, which spares a full refill after a
// class change. A grid that lacks either heading is left as it is.
void frmCircuitDesign::psRefreshNetClassCells(FlexGrid& grid, qsb::Net& net) {
  int32_t netCol = 0, classCol = 0;
  for (int32_t c = 1; c < grid.Cols(); ++c) {
    if (grid.TextMatrix(0, c) == "Net") netCol = c;
    if (grid.TextMatrix(0, c) == "Class") classCol = c;
  }
  if (netCol == 0 || classCol == 0) return;
  const std::string name = gfGetNetClassName(static_cast<int32_t>(net.Class()), false);
  for (int32_t r = 1; r < grid.Rows(); ++r)
    if (grid.TextMatrix(r, netCol) == net.Name()) grid.SetTextMatrix(r, classCol, name);
  grid.Refresh();
}

void frmCircuitDesign::psSetGridCellByPart(FlexGrid& grid, const std::string& circuitName, const std::string& partName,
                                           const std::string& heading, const std::string& value) {
  const int16_t valueCol = pfGetGridColumn(grid, heading), partCol = pfGetGridColumn(grid, "Part");
  if (valueCol == 0 || partCol == 0) return;
  // A part can fill several rows, one per pin, so the loop doesn't stop at the first. The circuit
  // name in column 0 must match too, because the same part name may also appear under another
  // sub-circuit.
  for (int32_t r = 1; r < grid.Rows(); ++r)
    if (grid.TextMatrix(r, 0) == circuitName && grid.TextMatrix(r, partCol) == partName)
      grid.SetTextMatrix(r, valueCol, value);
  grid.Refresh();
}

void frmCircuitDesign::psSetElementTestType(const std::string& circuitName, qsb::CircuitElement* element,
                                            int32_t testType) {
  if (!element) return;
  element->SetTestType(static_cast<qsb::qviPartTestType>(testType));
  CurrentSession().MarkChanged();
  // Covers the Pins and Nets listings. The model is already changed at this point, and a listing
  // without a "Test Type" column is skipped by psSetGridCellByPart.
  for (int32_t i = 0; i < 2; ++i)
    psSetGridCellByPart(fgCircuit[static_cast<size_t>(i)], circuitName, element->Name(), "Test Type",
                        gfGetPartTestTypeName(testType));
}

std::shared_ptr<qsb::Part> frmCircuitDesign::pfGetPartFromGridRow(const FlexGrid& grid, int32_t& pin) const {
  int32_t partCol = 0;
  for (int32_t c = 1; c < grid.Cols() && partCol == 0; ++c)
    if (grid.TextMatrix(0, c) == "Part") partCol = c;
  // Set before the checks, so the caller gets the row's pin number even when no part is returned.
  pin = grid.RowData(grid.Row());
  if (partCol == 0 || !cb_ || !cb_->Parts()) return nullptr;
  return cb_->Parts()->LookUp(grid.TextMatrix(grid.Row(), partCol));
}

// Follows a pin's test connection to the part on the other board. For part J1 and pin 12 the
// connection is looked up as "J1-12". toPin is 0 whenever null is returned.
std::shared_ptr<qsb::Part> frmCircuitDesign::pfGetTestConnectPartPin(qsb::Part& part, int32_t pin, int32_t& toPin) {
  toPin = 0;
  try {
    qsb::CircuitBoard* board = part.CircuitBoard();
    if (!board || !board->pfHasTestConnections()) return nullptr;
    // Stored under the part's name and pin; a renamed part's under its key.
    std::shared_ptr<qsb::TestConnect> connection;
    // The name is tried first, and the key only if the name found nothing.
    for (const std::string& id : {part.Name(), part.Key()})
      if (!connection && !id.empty())
        connection = board->TestConnections().Item(std::string_view(id + "-" + std::to_string(pin)));
    if (!connection) return nullptr;
    auto session = CurrentSession().CurrentProduct();
    // The session's product is preferred; the board's own container serves when no product is
    // current.
    qsb::Product* product = session ? session.get() : board->Container();
    auto test = product ? product->CircuitBoards().Item(std::string_view(connection->ToCircuitBoard())) : nullptr;
    if (!test || !test->Parts()) return nullptr;
    auto to = test->Parts()->LookUp(connection->ToPart());
    if (to) toPin = connection->ToPin();
    return to;
  } catch (...) {
    // An exception from a lookup counts as "no test connection", so a click on such a pin does
    // nothing.
    return nullptr;
  }
}

// Returns true only when a probe was really added, which is the caller's signal to refill the
// grids. Each earlier exit leaves the session unmarked.
bool frmCircuitDesign::pfAddProbeToTestConnector(FlexGrid& grid) {
  int32_t pin = 0;
  auto part = pfGetPartFromGridRow(grid, pin);
  if (!part) return false;
  int32_t toPin = 0;
  auto to = pfGetTestConnectPartPin(*part, pin, toPin);
  if (!to) return false;
  if (clsCircuitEdit::AddProbeToTestConnectPartPin(to.get(), toPin) <= 0) return false;
  CurrentSession().MarkChanged();
  return true;
}

// Not a silent query: it shows a message when the board is missing, so call it once per command,
// before the work starts.
bool frmCircuitDesign::pfTestBoardDefined() const {
  if (testCB_) return true;
  platform::MsgBox("No Test Board defined!", platform::MsgBoxStyle::OK);
  return false;
}

}  // namespace qx
