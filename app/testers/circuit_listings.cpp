// The circuit designer's pin and node listings: one row per included pin or per node connection,
// each cell filled by its column's kind, and the small rules that give the cells their words.
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/part_test_operations.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/flex_grid.h"

namespace qx {

using platform::FlexGrid;

// What the cell filler needs to know about one row. The raw pointers are borrowed: the caller's
// shared pointers must outlive the filling of the row. Members that could not be found stay null,
// and the filler tests for that.
struct clsCircuitEdit::ListingRow {
  qsb::CircuitBoard* board = nullptr;
  qsb::Circuit* circuit = nullptr;
  qsb::CircuitElement* element = nullptr;
  qsb::Part* part = nullptr;
  int32_t pin = 0;
  qsb::CircuitNode* node = nullptr;
  std::shared_ptr<qsb::Net> net;
};

namespace {

// The number in a connection's pin text; 0 when it holds none.
int32_t PinIndexOf(const std::string& text) {
  try {
    size_t used = 0;
    // stoi reads a leading number and ignores what follows: "12A" gives 12. Text that starts with
    // a letter, such as "A12", or a number too big for int raises and ends as 0.
    const int v = std::stoi(text, &used);
    return v;
  } catch (...) {
    return 0;
  }
}

// The probe number of a test point at the part's pin on its board's current set; 0 when none.
int32_t ProbeAtPin(qsb::CircuitBoard* board, qsb::Part& part, int32_t pin) {
  if (!board || !board->Fixtures()) return 0;
  auto set = board->Fixtures()->Current();
  if (!set) return 0;
  // The test point is searched by the pin's coordinates, on either side of the board, not by its
  // net.
  const int32_t index = set->FindTestPoint(part.PinX(pin), part.PinY(pin), qsb::qviSides::qvAny);
  return index > 0 ? set->TPNumber(index) : 0;
}

// The sum of the included pins of the circuit and its sub-circuits.
int32_t ListedPinCount(qsb::Circuit& circuit) {
  int32_t n = circuit.PinCount();
  for (const auto& sub : circuit.Circuits())
    if (sub) n += sub->PinCount();
  return n;
}

// Adds a row: the pin listing grows by one, the node listing by ten.
void AddRow(FlexGrid& grid, int32_t& row, int32_t step) {
  ++row;
  // Row 0 is the heading, so row is the index of the last row in use. From row 1 in a grid of two
  // rows, the next call reaches 2 and a step of 10 makes it 12 rows. One enlargement is enough
  // because row rises by one per call.
  if (row >= grid.Rows()) grid.SetRows(grid.Rows() + step);
}

// Hides the grid while a fill runs and gives its visibility back however the fill ends.
struct HiddenWhileFilled {
  FlexGrid& grid;
  bool visible;
  // The visibility is read before the grid is hidden, so a grid that was already hidden stays
  // hidden afterwards.
  explicit HiddenWhileFilled(FlexGrid& g) : grid(g), visible(g.Visible()) { grid.SetVisible(false); }
  ~HiddenWhileFilled() {
    grid.SetVisible(visible);
    grid.Refresh();
  }
};

}  // namespace

std::string clsCircuitEdit::pfGetScanTypeName(int32_t coverage, int32_t netClass, int32_t pinScanType) {
  using B = qsb::qviBoundaryScanType;
  // The pin's own scan type wins over the net's coverage. Only when it is none of the five signals
  // does the coverage decide; callers without a part pass 0.
  switch (static_cast<B>(pinScanType)) {
    case B::qvBSTTCK: return "TCK";
    case B::qvBSTTMS: return "TMS";
    case B::qvBSTTDI: return "TDI";
    case B::qvBSTTDO: return "TDO";
    case B::qvBSTRST: return "RST";
    default: break;
  }
  using C = qsb::qviCoverage;
  switch (static_cast<C>(coverage)) {
    case C::qvCNone:
      // A net without coverage is still named as a TAP port if its class says so.
      return netClass == static_cast<int32_t>(qsb::qviGCNetClass::qvNCTapPort) ? "TAP Port" : "None";
    case C::qvCPartial:
    case C::qvCOutOnly: return "Out Only";
    case C::qvCComplete:
    case C::qvCBiDir: return "Interconnect";
    case C::qvCInOnly: return "In Only";
  }
  return "None";
}

std::string clsCircuitEdit::pfGetPartClassName(qsb::Part& part) const {
  std::shared_ptr<qsb::Net> net;
  // Pull-up is tested before series, so a part that meets both tests is listed as a pull-up. The
  // net exists only because both tests take one; its value is not used.
  if (PartIsPullUp(part, net)) return "Pull-Up RES";
  if (PartIsSeries(&part, net)) return "Series " + part.PartType();
  return part.PartType();
}

bool clsCircuitEdit::pfPinIsProbed(qsb::Net* net, qsb::Part* part, int32_t pinIndex) {
  // A given net settles the answer and the part and pin are ignored. With a null net, the net is
  // looked up from the part's pin, and anything missing on the way counts as not probed.
  if (net) return net->IsProbed(qsb::qviSides::qvAny) > 0;
  if (!part || !part->CircuitBoard() || !part->CircuitBoard()->Nets()) return false;
  auto own = part->CircuitBoard()->Nets()->LookUpID(part->PinNetID(pinIndex));
  return own && own->IsProbed(qsb::qviSides::qvAny) > 0;
}

// Names the probe by the net class, and by the parts on the node where the class alone is not
// enough. A fixed net is "Power" with a connector on it, otherwise "Analog"; ordinary nets are
// "Digital" with a logic part, otherwise "Analog". An unknown net gives an empty text.
std::string clsCircuitEdit::pfGetNodeProbeType(qsb::CircuitBoard* board, qsb::Circuit& circuit,
                                               qsb::CircuitNode& node) {
  if (!board || !board->Nets()) return {};
  auto net = board->Nets()->LookUpID(node.ID());
  if (!net) return {};
  auto hasPartOfType = [&](const char* type) {
    for (const auto& c : node.Connections()) {
      if (!c) continue;
      // Connections refer to elements by key, so circuit must be the one that owns the node.
      auto e = circuit.Elements().Item(std::string_view(c->ObjectRef()));
      auto p = e ? e->Part() : nullptr;
      if (p && p->PartType() == type) return true;
    }
    return false;
  };
  using NC = qsb::qviGCNetClass;
  switch (net->Class()) {
    case NC::qvNCFixed: return hasPartOfType("CONN") ? "Power" : "Analog";
    case NC::qvNCGround: return "Ground";
    case NC::qvNCTapPort: return "TAP Port";
    default: return hasPartOfType("LOGIC") ? "Digital" : "Analog";
  }
}

bool clsCircuitEdit::pfIsTestConnectBoard(qsb::CircuitBoard& board) {
  for (int32_t i = 1; i <= board.ParametersCount(); ++i)
    if (board.Parameters(i) == "TestConnect") return true;
  return false;
}

void clsCircuitEdit::psIndexConnectorPins(qsb::CircuitBoard* board) {
  mConnectorPins.clear();
  // Records which board the index belongs to. Readers compare this pointer with their own board
  // before they trust the index, so both have to change together.
  mConnectorPinsBoard = board;
  if (!board || !board->Parts()) return;
  for (const auto& part : *board->Parts()) {
    if (!part || part->PartType() != "CONN") continue;
    // try_emplace keeps the first entry for a net. Parts are walked in board order and pins
    // upward, so the index gives the same pin as the direct search in pfFindTestConnection.
    for (int32_t i = 1; i <= part->PinCount(); ++i) mConnectorPins.try_emplace(part->PinNetID(i), ConnectorPin{part, i});
  }
}

// Looks for the far end of a pin in two stages: first a connection stored for the part's pin, then
// the first connector pin on the net. Only the first stage fills boardKey. The outputs are cleared
// at the start, and a null result means no end was found or a lookup raised.
std::shared_ptr<qsb::Part> clsCircuitEdit::pfFindTestConnection(qsb::CircuitBoard* board, qsb::Part* part,
                                                                int32_t pinIndex, qsb::Net* net, std::string& boardKey,
                                                                std::string& pinName, int32_t& probeNumber) const {
  boardKey.clear();
  pinName.clear();
  probeNumber = 0;
  try {
    if (part && part->CircuitBoard() && part->CircuitBoard()->pfHasTestConnections()) {
      auto& connections = part->CircuitBoard()->TestConnections();
      // Stored under the part's name; a renamed part's under its key.
      std::shared_ptr<qsb::TestConnect> c;
      // The key is made of the part and the pin number: pin 3 of J1 is looked up as "J1-3". The
      // part's key is tried only if its name finds nothing.
      for (const std::string& id : {part->Name(), part->Key()})
        if (!c && !id.empty()) c = connections.Item(std::string_view(id + "-" + std::to_string(pinIndex)));
      if (c) {
        auto session = CurrentSession().CurrentProduct();
        // The session's current product is preferred, and the board's own container serves when
        // there is none. The target board is then looked up by the name stored in the connection.
        qsb::Product* product = session ? session.get() : part->CircuitBoard()->Container();
        auto to = product ? product->CircuitBoards().Item(std::string_view(c->ToCircuitBoard())) : nullptr;
        // A stored connection whose board or part cannot be found ends the search; there is no
        // fallback to the net's connectors.
        if (!to) return nullptr;
        boardKey = to->Key();
        auto toPart = to->Parts() ? to->Parts()->LookUp(c->ToPart()) : nullptr;
        if (!toPart) return nullptr;
        pinName = toPart->PinName(c->ToPin());
        probeNumber = ProbeAtPin(to.get(), *toPart, c->ToPin());
        return toPart;
      }
    }
    if (!net || !board) return nullptr;
    ConnectorPin found;
    // When the index is for this board, a net missing from it has no connector pin, so no search
    // follows. The slower walk over the parts is for calls made without a matching index.
    if (mConnectorPinsBoard == board) {
      if (auto it = mConnectorPins.find(net->ID()); it != mConnectorPins.end()) found = it->second;
    } else if (board->Parts()) {
      for (const auto& p : *board->Parts()) {
        if (!p || p->PartType() != "CONN") continue;
        // The test on found.part stops at the first matching pin, and the break below does the
        // same for the parts.
        for (int32_t i = 1; i <= p->PinCount() && !found.part; ++i)
          if (p->PinNetID(i) == net->ID()) found = ConnectorPin{p, i};
        if (found.part) break;
      }
    }
    if (!found.part) return nullptr;
    pinName = found.part->PinName(found.pin);
    probeNumber = ProbeAtPin(board, *found.part, found.pin);
    return found.part;
  } catch (...) {
    return nullptr;
  }
}

// Reads the net's pin list, entries of part and pin parted by commas, and returns the first whose
// part is a connector. From "R1.2, J3.14" it skips R1 and returns "J3-14" if J3 is of type CONN.
std::string clsCircuitEdit::pfGetConnectorPinOnNet(qsb::CircuitBoard* board, qsb::Net& net) {
  if (!board || !board->Parts()) return {};
  const std::string list = net.PinsList();
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(start, end - start);
    while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
    const size_t dot = entry.find('.');
    // Without a dot, find gives npos and the whole entry is taken as the part name.
    const std::string partName = entry.substr(0, dot);
    if (!partName.empty())
      if (auto p = board->Parts()->LookUp(partName); p && p->PartType() == "CONN")
        return partName + "-" + (dot == std::string::npos ? std::string() : entry.substr(dot + 1));
    // After the last entry end equals the list's length, so start goes one past it and the loop
    // ends.
    start = end + 1;
  }
  return {};
}

void clsCircuitEdit::psFillListingCell(FlexGrid& grid, int32_t row, int32_t col, const ListingRow& r,
                                       bool nodeListing) {
  // The column's kind, not its position, selects the value, so one filler serves the pin and node
  // listings whatever their column order. A kind with nothing to show leaves its cell alone.
  switch (grid.ColData(col)) {
    case kColCircuit:
      grid.SetTextMatrix(row, col, r.circuit ? r.circuit->Name() : std::string());
      break;
    case kColPart:
      if (r.element) grid.SetTextMatrix(row, col, r.element->Name());
      break;
    case kColPin:
      // The row also keeps the pin number as its data, since the text shows the pin's name.
      grid.SetRowData(row, r.pin);
      grid.SetTextMatrix(row, col, r.part ? r.part->PinName(r.pin) : std::to_string(r.pin));
      break;
    case kColNet:
      if (r.node) grid.SetTextMatrix(row, col, r.node->Name());
      break;
    case kColClass:
      if (r.net) grid.SetTextMatrix(row, col, gfGetNetClassName(static_cast<int32_t>(r.net->Class()), false));
      break;
    case kColBScan:
      if (r.net)
        grid.SetTextMatrix(row, col,
                           pfGetScanTypeName(static_cast<int32_t>(r.net->Coverage()), static_cast<int32_t>(r.net->Class()),
                                             r.part ? static_cast<int32_t>(r.part->PinBoundaryScanType(r.pin)) : 0));
      break;
    case kColProbed: {
      grid.SetRow(row);
      grid.SetCol(col);
      // With no net in the row, pfPinIsProbed falls back to the net of the part's pin, so this
      // cell can still say "Yes".
      const bool probed = pfPinIsProbed(r.net.get(), r.part, r.pin);
      grid.SetTextMatrix(row, col, probed ? "Yes" : "No");
      grid.SetCellBackColor(probed ? kProbedBlue : kUnprobedRed);
      break;
    }
    case kColProbeType:
      // The probe type belongs to a node, so it is filled only in the node listing.
      if (nodeListing && r.node && r.circuit)
        grid.SetTextMatrix(row, col, pfGetNodeProbeType(r.board, *r.circuit, *r.node));
      break;
    case kColPartType:
      if (!r.part) {
        grid.SetTextMatrix(row, col, " ");
      } else {
        grid.SetTextMatrix(row, col, pfGetPartClassName(*r.part));
        if (r.part->PartType() == "CONN") {
          grid.SetRow(row);
          grid.SetCol(col);
          grid.SetCellForeColor(kHeadingBlue);
        }
      }
      break;
    case kColConnect:
      // The two listings differ here: the node listing follows stored test connections and adds
      // the probe number, while the pin listing names only a connector on the net.
      if (nodeListing) {
        std::string boardKey, pinName;
        int32_t probe = 0;
        auto to = pfFindTestConnection(r.board, r.part, r.pin, r.net.get(), boardKey, pinName, probe);
        if (!to) break;
        // With board key B1, connector J3, pin 14 and probe 27, the text reads "B1: J3-14, Prb:
        // 27". A probe number of 0 means none, and the addition and the blue colour are left out.
        std::string text = boardKey + ": " + to->Name() + "-" + pinName;
        if (probe != 0) {
          text += ", Prb: " + std::to_string(probe);
          grid.SetRow(row);
          grid.SetCol(col);
          grid.SetCellBackColor(kProbedBlue);
        }
        grid.SetTextMatrix(row, col, text);
      } else if (r.net) {
        // Within a fill the index built for it answers (the same first connector pin).
        if (r.board && mConnectorPinsBoard == r.board) {
          // A net missing from the index leaves the cell empty; the pin list is not searched as
          // well.
          if (auto it = mConnectorPins.find(r.net->ID()); it != mConnectorPins.end())
            grid.SetTextMatrix(row, col, it->second.part->Name() + "-" + it->second.part->PinName(it->second.pin));
        } else {
          grid.SetTextMatrix(row, col, pfGetConnectorPinOnNet(r.board, *r.net));
        }
      }
      break;
    default:
      break;
  }
}

void clsCircuitEdit::psListCircuitPins(FlexGrid& grid, qsb::CircuitBoard* board, qsb::Circuit& circuit, int32_t& row) {
  // A circuit without elements still gets one row with its name, so that it shows in the list.
  if (circuit.Elements().Count() == 0) {
    AddRow(grid, row, 1);
    grid.SetTextMatrix(row, 0, circuit.Name());
    return;
  }
  for (const auto& element : circuit.Elements()) {
    if (!element) continue;
    auto part = element->Part();
    // An element with no included pins takes one row too. Its cells are written by column number,
    // and the test type goes into column 3, which holds the pin in other rows.
    if (element->IncludedPinsCount() == 0) {
      AddRow(grid, row, 1);
      grid.SetTextMatrix(row, 0, circuit.Name());
      if (part) grid.SetTextMatrix(row, 1, part->Name());
      grid.SetTextMatrix(row, 3, gfGetPartTestTypeName(static_cast<int32_t>(element->TestType())));
      continue;
    }
    if (!part) continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      if (!element->IncludePartPin(i)) continue;
      AddRow(grid, row, 1);
      ListingRow r;
      r.board = board;
      r.circuit = &circuit;
      r.element = element.get();
      r.part = part.get();
      r.pin = i;
      // The local pointer keeps the node alive while r borrows it. A pin without a node leaves
      // r.net empty, so the net, class and scan cells stay blank.
      auto node = element->PinNode(i);
      r.node = node.get();
      if (node && board && board->Nets()) r.net = board->Nets()->LookUp(node->Name());
      for (int32_t c = 0; c < grid.Cols(); ++c) psFillListingCell(grid, row, c, r, false);
    }
  }
}

// One row for each connection of each node, in the order the nodes are given. A node without
// connections adds no row; an empty node list adds a single row with the circuit's name.
void clsCircuitEdit::psListCircuitNodes(FlexGrid& fgCircuit, qsb::CircuitBoard* cb, qsb::Circuit& lCircuit,
                                        const std::vector<std::shared_ptr<qsb::CircuitNode>>& lCircuitNodes,
                                        int32_t& row) {
  if (lCircuitNodes.empty()) {
    AddRow(fgCircuit, row, 10);
    fgCircuit.SetTextMatrix(row, 0, lCircuit.Name());
    return;
  }
  for (const auto& node : lCircuitNodes) {
    if (!node) continue;
    for (const auto& connection : node->Connections()) {
      if (!connection) continue;
      ListingRow r;
      r.board = cb;
      r.circuit = &lCircuit;
      r.node = node.get();
      std::shared_ptr<qsb::CircuitElement> element;
      std::shared_ptr<qsb::Part> part;
      try {
        // If the element cannot be found, the row is still listed, with the node and pin but no
        // part.
        element = lCircuit.Elements().Item(std::string_view(connection->ObjectRef()));
        part = element ? element->Part() : nullptr;
      } catch (...) {
      }
      r.element = element.get();
      r.part = part.get();
      r.pin = PinIndexOf(connection->ItemRef());
      AddRow(fgCircuit, row, 10);
      try {
        if (cb && cb->Nets()) r.net = cb->Nets()->LookUpID(node->ID());
      } catch (...) {
      }
      for (int32_t c = 0; c < fgCircuit.Cols(); ++c) {
        // Each cell has its own try, so one failed lookup does not cost the rest of the row.
        try {
          psFillListingCell(fgCircuit, row, c, r, true);
        } catch (...) {
          // A cell whose value cannot be found stays empty.
        }
      }
    }
  }
}

namespace {

// The common frame of both fills: the first row cleared, rows sized by the included pins, the
// circuit then its sub-circuits listed, the unused rows taken off.
template <typename ListOne>
void FillListing(FlexGrid& grid, qsb::Circuit* circuit, ListOne listOne) {
  // Row 1 has to exist before its text and colours can be reset. With no circuit, this one blank
  // row is what remains.
  grid.SetRows(2);
  for (int32_t c = 0; c < grid.Cols(); ++c) {
    grid.SetTextMatrix(1, c, {});
    grid.SetRow(1);
    grid.SetCol(c);
    grid.SetCellBackColor(FlexGrid::kDefaultColor);
    grid.SetCellForeColor(FlexGrid::kDefaultColor);
  }
  grid.SetRowData(1, 0);
  if (!circuit) return;
  // Declared before trim, so it is destroyed after it: the spare rows are cut while the grid is
  // still hidden, and only then is it shown again.
  HiddenWhileFilled hidden(grid);
  const int32_t pins = ListedPinCount(*circuit);
  // A first estimate: 12 pins give 13 rows with the heading. Rows without a pin can exceed it, in
  // which case AddRow enlarges the grid.
  grid.SetRows(pins > 0 ? pins + 1 : 2);
  grid.ClearCells();
  int32_t row = 0;
  struct TrimRows {
    FlexGrid& g;
    int32_t& row;
    // Row is held by reference, so this sees the last row used, also when a fill ends in an
    // exception. With nothing listed it is 0 and only the heading stays.
    ~TrimRows() { g.SetRows(row + 1); }
  } trim{grid, row};
  // The main circuit is listed only if it has elements, so an empty one gets no name row. Empty
  // sub-circuits do get theirs.
  if (circuit->Elements().Count() > 0) listOne(*circuit, row);
  for (const auto& sub : circuit->Circuits())
    if (sub) listOne(*sub, row);
}

}  // namespace

void clsCircuitEdit::FillFlexGrid_CircuitPins(FlexGrid& fgCircuit, qsb::Circuit* lCircuit, qsb::CircuitBoard* cb) {
  // The scope object must live until the fill is over, because the connector cells are answered
  // from the index it covers.
  const ConnectorPinsScope pins(*this, cb);
  FillListing(fgCircuit, lCircuit, [&](qsb::Circuit& c, int32_t& row) { psListCircuitPins(fgCircuit, cb, c, row); });
}

// One row per element, summing up its included pins. The elements are walked here, not in a
// separate list method, and mConnectorPins is read without comparing the board, so the scope must
// be in place first.
void clsCircuitEdit::FillFlexGrid_CircuitParts(FlexGrid& fgCircuit, qsb::Circuit* lCircuit, qsb::CircuitBoard* cb) {
  const ConnectorPinsScope pins(*this, cb);
  FillListing(fgCircuit, lCircuit, [&](qsb::Circuit& c, int32_t& row) {
    if (c.Elements().Count() == 0) {
      AddRow(fgCircuit, row, 10);
      fgCircuit.SetTextMatrix(row, 0, c.Name());
      return;
    }
    for (const auto& element : c.Elements()) {
      if (!element) continue;
      AddRow(fgCircuit, row, 10);
      auto part = element->Part();
      int32_t included = 0, probed = 0;
      std::string connector;
      // An element without a part skips this loop and keeps zero counts and no connector.
      for (int32_t i = 1; part && i <= part->PinCount(); ++i) {
        if (!element->IncludePartPin(i)) continue;
        ++included;
        // The null net makes pfPinIsProbed look up the net of this very pin.
        if (pfPinIsProbed(nullptr, part.get(), i)) ++probed;
        // The first included pin that shares a net with a connector supplies the text; later ones
        // are not searched. Net IDs of 0 or less are not accepted.
        if (connector.empty())
          if (auto it = mConnectorPins.find(part->PinNetID(i)); part->PinNetID(i) > 0 && it != mConnectorPins.end())
            connector = it->second.part->Name() + "-" + it->second.part->PinName(it->second.pin);
      }
      for (int32_t col = 0; col < fgCircuit.Cols(); ++col) {
        switch (fgCircuit.ColData(col)) {
          case kColCircuit: fgCircuit.SetTextMatrix(row, col, c.Name()); break;
          case kColPart: fgCircuit.SetTextMatrix(row, col, element->Name()); break;
          case kColPartType: fgCircuit.SetTextMatrix(row, col, part ? pfGetPartClassName(*part) : " "); break;
          case kColDevice:
            fgCircuit.SetTextMatrix(row, col, part && part->Device() ? part->Device()->PartName() : std::string());
            break;
          case kColTest:
            fgCircuit.SetTextMatrix(row, col, gfGetPartTestTypeName(static_cast<int32_t>(element->TestType())));
            break;
          case kColProbed: {
            // "Yes" needs every included pin to be probed: 3 of 4 gives "No", and so does an
            // element with no included pins, although its counts are equal.
            const bool all = included > 0 && probed == included;
            fgCircuit.SetTextMatrix(row, col, all ? "Yes" : "No");
            fgCircuit.SetRow(row);
            fgCircuit.SetCol(col);
            fgCircuit.SetCellBackColor(all ? kProbedBlue : kUnprobedRed);
            break;
          }
          case kColConnect: fgCircuit.SetTextMatrix(row, col, connector); break;
          default: break;
        }
      }
    }
  });
}

// Each circuit's nodes are sorted separately, so the sub-circuits stay together in the list and
// the order applies within each one.
void clsCircuitEdit::FillFlexGrid_CircuitNodes(FlexGrid& fgCircuit, qsb::Circuit* lCircuit, qsb::CircuitBoard* cb,
                                               int16_t SortType) {
  const ConnectorPinsScope pins(*this, cb);
  FillListing(fgCircuit, lCircuit, [&](qsb::Circuit& c, int32_t& row) {
    std::vector<std::shared_ptr<qsb::CircuitNode>> nodes;
    // Only SortType 1 sorts by class here. Without a board SortNodes leaves the list empty, and
    // each circuit listed then shows only its name row.
    SortNodes(nodes, &c, cb, SortType);
    psListCircuitNodes(fgCircuit, cb, c, nodes, row);
  });
}

}  // namespace qx
