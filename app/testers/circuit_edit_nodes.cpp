// The circuit editor below whole builders: sub-circuits, the testable-part rule, loopback pin
// pairs, a net's pins, connected parts, the node order by class, removing a net's node and
// clearing the circuit's highlight.
#include <stdexcept>
#include <unordered_map>

#include "app/base/program_state.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/tests.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

using NodeNC = qsb::qviGCNetClass;

// Whether a pin of scan type `other` completes a loopback with one of type `first`.
bool CircNodesSuits(int32_t first, int32_t other) {
  // Types outside 1 to 4 never suit, whatever the first pin is. For the rest, type 1 takes 2, 3 or
  // 4, type 2 takes 1, 3 or 4, and types 3 and 4 take all four, their own included. So 1 with 1
  // and 2 with 2 are refused, while 3 with 3 passes.
  if (other < 1 || other > 4) return false;
  if (first == 1) return other >= 2;
  if (first == 2) return other != 2;
  return first == 3 || first == 4;
}

}  // namespace

// Finds the sub-circuit of this name under the bound circuit, or creates it there, so repeated
// calls with one name share a sub-circuit. The result is null when no circuit is bound, or when
// the lookup raises. Errors are swallowed here, so callers must test the pointer.
std::shared_ptr<qsb::Circuit> clsCircuitEdit::AddSubCircuit(const std::string& Name) {
  std::shared_ptr<qsb::Circuit> result;
  if (mCircuit) {
    try {
      result = mCircuit->Circuits().Item(std::string_view(Name));
      if (!result) {
        result = std::make_shared<qsb::Circuit>();
        result->SetName(Name);
        // The name also serves as the key, and it is what the lookup above searches by on the next
        // call.
        result->SetKey(Name);
        result->SetCircuitBoard(mCircuit->CircuitBoard());
        mCircuit->Circuits().Add(result, Name);
      }
    } catch (...) {
    }
  }
  Program().flags.gbDataChanged = true;
  return result;
}

// Judges a two-terminal part by the nets of pins 1 and 2; further pins are not looked at. With one
// pin on ground, the other net may have at most two pins, for example this part's own pin and one
// neighbour; a third pin there makes the answer false. With no ground pin, both nets must be
// marked as no-connect. A missing board or net raises instead of returning false.
bool clsCircuitEdit::pfIsTestablePart(qsb::Part& part) {
  qsb::CircuitBoard* board = part.CircuitBoard();
  if (!board) throw std::logic_error("the part has no board");
  auto n1 = board->Nets()->LookUpID(part.PinNetID(1));
  auto n2 = board->Nets()->LookUpID(part.PinNetID(2));
  if (!n1 || !n2) throw std::logic_error("pin 1 or 2 of " + part.Name() + " has no net");
  if (n1->Class() == NodeNC::qvNCGround) return n2->PinCount() <= 2;
  if (n2->Class() == NodeNC::qvNCGround) return n1->PinCount() <= 2;
  return n1->NoConnect() && n2->NoConnect();
}

void clsCircuitEdit::pfAddTestablePart(const std::shared_ptr<qsb::Part>& lPart) {
  if (!lPart) return;
  const std::string type = lPart->PartType();
  const auto& device = lPart->Device();
  if (!device) return;
  // The sub-circuit is named after the device, not the part, so testable parts of one device
  // gather in the same sub-circuit.
  auto sub = AddSubCircuit(device->PartName());
  if (!sub) throw std::logic_error("no circuit is bound");
  sub->SetTestType(qsb::qviPartTestType::qvPTTInCircuit);
  auto element = sub->AddElement(lPart);
  for (int32_t pin : {1, 2}) {
    element->SetIncludePartPin(pin, true);
    element->SetPinTest(pin, qsb::qviPartTestType::qvPTTInCircuit);
  }
  qsb::CircuitBoard* board = lPart->CircuitBoard();
  if (!board) return;
  for (const auto& q : *board->Parts()) {
    // Only other parts with the same part type and the same device name go on. The device is
    // tested for null before its name is read, so the order of these conditions matters.
    if (!q || q == lPart || q->PartType() != type || !q->Device() || q->Device()->PartName() != device->PartName())
      continue;
    const int32_t a = NetClass(q->PinNetID(1)), b = NetClass(q->PinNetID(2));
    // Pins 1 and 2 must lie across a fixed net and a ground net, in either direction. Such a part
    // joins as an element only; unlike lPart, it gets no included pins and no pin test here.
    const bool between = (a == static_cast<int32_t>(NodeNC::qvNCFixed) && b == static_cast<int32_t>(NodeNC::qvNCGround)) ||
                         (a == static_cast<int32_t>(NodeNC::qvNCGround) && b == static_cast<int32_t>(NodeNC::qvNCFixed));
    if (between) sub->AddElement(q);
  }
}

int32_t clsCircuitEdit::pfPairLoopbackPins(const std::shared_ptr<qsb::Part>& scanPart,
                                           const std::shared_ptr<qsb::Part>& connector,
                                           std::vector<LoopbackPinRecord>& records,
                                           std::shared_ptr<qsb::CircuitElement>& ConnectorElement) {
  int32_t count = 0;
  // The index into records is the pin number on the scan part, so entry 0 is not used. With an
  // empty vector last is -1 and neither loop runs.
  const auto last = static_cast<int32_t>(records.size()) - 1;
  for (int32_t d = 1; d <= last; ++d) {
    const LoopbackPinRecord& rd = records[static_cast<size_t>(d)];
    if (rd.Paired || rd.ConnectorPin <= 0 || rd.ScanType < 1 || rd.ScanType > 4) continue;
    // The search starts after d, so a pin is not matched with itself and no pair is tried twice.
    // Since the lower pin is the first argument of CircNodesSuits, its type picks the rule.
    for (int32_t i = d + 1; i <= last; ++i) {
      const LoopbackPinRecord& ri = records[static_cast<size_t>(i)];
      if (ri.Paired || ri.ConnectorPin <= 0 || !CircNodesSuits(rd.ScanType, ri.ScanType)) continue;
      // pfAddLoopbackPair sets Paired in the same vector these references point into, which keeps
      // pin i from being taken again by a later d. ConnectorElement ends up as the result for the
      // last pair, which may be null, and is untouched when there is no pair.
      ConnectorElement = pfAddLoopbackPair(scanPart, connector, d, i, records);
      ++count;
    }
  }
  return count;
}

std::shared_ptr<qsb::CircuitElement> clsCircuitEdit::pfAddLoopbackPair(const std::shared_ptr<qsb::Part>& scanPart,
                                                                       const std::shared_ptr<qsb::Part>& connector,
                                                                       int32_t a, int32_t b,
                                                                       std::vector<LoopbackPinRecord>& records) {
  std::shared_ptr<qsb::CircuitElement> result;
  std::shared_ptr<qsb::Circuit> sub;
  try {
    // The name joins both parts, so all pairs between the same scan part and connector land in one
    // sub-circuit.
    sub = AddSubCircuit(scanPart->Name() + "<<->>" + connector->Name());
  } catch (...) {
  }
  const auto pa = static_cast<size_t>(a), pb = static_cast<size_t>(b);
  try {
    if (sub) {
      auto element = sub->AddElement(scanPart);
      element->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
      // On the scan part, a and b are used directly as pin numbers; on the connector, the pins
      // come from the two records.
      for (int32_t pin : {a, b}) {
        element->SetIncludePartPin(pin, true);
        element->SetPinTest(pin, qsb::qviPartTestType::qvPTTBoundaryScan);
      }
    }
  } catch (...) {
  }
  try {
    if (sub) {
      result = sub->AddElement(connector);
      // Here at() raises on an index outside the records, and the catch below then returns
      // whatever result already holds.
      for (int32_t pin : {records.at(pa).ConnectorPin, records.at(pb).ConnectorPin}) {
        result->SetIncludePartPin(pin, true);
        result->SetPinTest(pin, qsb::qviPartTestType::qvPTTBSCANLoopback);
      }
    }
  } catch (...) {
  }
  // Both pins are marked whether or not the elements could be built, so the pairing loop does not
  // come back to a pair that failed.
  if (pa < records.size()) records[pa].Paired = true;
  if (pb < records.size()) records[pb].Paired = true;
  return result;
}

// Counts each pin found on the net, also one that was already included, so a second call gives the
// same number again. Pins are numbered from 1.
int32_t clsCircuitEdit::pfIncludeNetPins(qsb::Circuit& circuit, int32_t netID) {
  int32_t count = 0;
  for (const auto& element : circuit.Elements()) {
    auto part = element ? element->Part() : nullptr;
    if (!part) continue;
    for (int32_t j = 1; j <= part->PinCount(); ++j) {
      if (part->PinNetID(j) != netID) continue;
      element->SetIncludePartPin(j, true);
      ++count;
    }
  }
  return count;
}

int32_t clsCircuitEdit::AddPinsOnNet(const std::shared_ptr<qsb::Net>& FromNet) {
  if (!FromNet) return 0;
  if (!mCircuit) throw std::logic_error("no circuit is bound");
  std::vector<std::string> names;
  const int32_t n = pfGetNetPartNames(*FromNet, names);
  qsb::CircuitBoard* board = mCircuit->CircuitBoard();
  // Parts on the net that the circuit lacks are added first, because pfIncludeNetPins only walks
  // elements that already exist.
  for (int32_t k = 0; k < n; ++k) {
    const std::string& name = names[static_cast<size_t>(k)];
    if (HasPart(name) || !board) continue;
    if (auto part = board->Parts()->LookUp(name)) mCircuit->AddElement(part);
  }
  // The total covers the circuit and its direct sub-circuits. A part that is an element in both
  // has its pins counted in each.
  int32_t result = pfIncludeNetPins(*mCircuit, FromNet->ID());
  for (const auto& sub : mCircuit->Circuits())
    if (sub) result += pfIncludeNetPins(*sub, FromNet->ID());
  Program().flags.gbDataChanged = true;
  return result;
}

// Adds the connected parts that are not yet present and returns true only if at least one was
// added. A name the board does not know is passed over, and the added elements get no pins
// included here.
bool clsCircuitEdit::pfAddConnectedParts(qsb::Part& part) {
  std::vector<std::string> names;
  const int32_t n = pfGetConnectedPartNames(part, names);
  bool added = false;
  qsb::CircuitBoard* board = part.CircuitBoard();
  for (int32_t k = 0; k < n && board; ++k) {
    const std::string& name = names[static_cast<size_t>(k)];
    if (HasPart(name)) continue;
    if (auto found = board->Parts()->LookUp(name)) {
      if (!mCircuit) throw std::logic_error("no circuit is bound");
      mCircuit->AddElement(found);
      added = true;
    }
  }
  return added;
}

int32_t clsCircuitEdit::ConnectedParts(qsb::Part& StartPart, std::vector<std::string>& Parts) const {
  return pfGetConnectedPartNames(StartPart, Parts);
}

// Only ByWhat 1 sorts by class; other values copy the nodes in circuit order. Without a circuit or
// board the function leaves before the clear, so the caller's vector stays as it was.
void clsCircuitEdit::SortNodes(std::vector<std::shared_ptr<qsb::CircuitNode>>& SortedNodes, qsb::Circuit* lCircuit,
                               qsb::CircuitBoard* cb, int16_t ByWhat) {
  if (!lCircuit || !cb) return;
  SortedNodes.clear();
  if (ByWhat != 1) {
    for (const auto& node : lCircuit->Nodes()) SortedNodes.push_back(node);
    return;
  }
  // The classes by net ID; a node whose net is gone counts as class none.
  std::unordered_map<int32_t, int32_t> classes;
  for (const auto& net : *cb->Nets())
    if (net) classes[net->ID()] = static_cast<int32_t>(net->Class());
  // The rank of the class numbers, first to last. Each class makes one pass over the nodes, so
  // nodes of one class keep their circuit order: classes 1, 6, 1 come out as 6, 1, 1. A class
  // absent from this list would drop its nodes from the result.
  static const int32_t kOrder[] = {6, 7, 3, 4, 1, 2, 8, 5, 0};
  for (int32_t cls : kOrder)
    for (const auto& node : lCircuit->Nodes()) {
      if (!node) continue;
      const auto it = classes.find(node->ID());
      if ((it == classes.end() ? 0 : it->second) == cls) SortedNodes.push_back(node);
    }
}

// Excludes the pins that sit on the node's net, matching the part's net ID against the node's ID.
// The elements themselves stay in the circuit.
void clsCircuitEdit::RemoveNetConnections(qsb::Circuit& lCircuit, const qsb::CircuitNode* node) {
  if (!node) return;
  for (const auto& element : lCircuit.Elements()) {
    auto part = element ? element->Part() : nullptr;
    if (!part) continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i)
      if (part->PinNetID(i) == node->ID()) element->SetIncludePartPin(i, false);
  }
}

void clsCircuitEdit::RemoveNet(const std::shared_ptr<qsb::Net>& lNet) {
  if (!lNet) return;
  // A selected sub-circuit takes precedence, and the net is then removed from that one alone.
  const std::shared_ptr<qsb::Circuit>& circuit = mSubCircuit ? mSubCircuit : mCircuit;
  if (!circuit) return;
  std::shared_ptr<qsb::CircuitNode> node;
  try {
    node = circuit->Nodes().Item(std::string_view(lNet->Name()));
  } catch (...) {
  }
  if (!node) return;
  try {
    // The pins go before the node, since they are found through the node's ID. The local shared
    // pointer keeps the node alive during both steps.
    RemoveNetConnections(*circuit, node.get());
  } catch (...) {
  }
  try {
    circuit->Nodes().Remove(std::string_view(lNet->Name()));
  } catch (...) {
  }
  if (RemovedNode) RemovedNode();
}

void clsCircuitEdit::ClearHighlightCircuit() {
  if (!mCircuit || !mCircuit->CircuitBoard()) return;
  qsb::CircuitBoard* board = mCircuit->CircuitBoard();
  // The reset covers the parts and nets of the whole board, not just those in the circuit.
  for (const auto& part : *board->Parts())
    if (part) part->ResetColors();
  board->Nets()->ResetNetColors();
}

}  // namespace qx
