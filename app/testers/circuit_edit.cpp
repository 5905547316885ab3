#include "app/testers/circuit_edit.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/base/program_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/tests.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using NC = qsb::qviGCNetClass;

bool CircEditPowerClass(int32_t c) {
  return c == static_cast<int32_t>(NC::qvNCFixed) || c == static_cast<int32_t>(NC::qvNCGround);
}

// Classes whose shared pins join a circuit when the editor re-derives its marks.
bool CircEditSignalClass(int32_t c) {
  return c == static_cast<int32_t>(NC::qvNCNone) || c == static_cast<int32_t>(NC::qvNCSignal) ||
         c == static_cast<int32_t>(NC::qvNCClk) || c == static_cast<int32_t>(NC::qvNCTapPort) ||
         c == static_cast<int32_t>(NC::qvNCCritical);
}

}  // namespace

std::vector<std::string> clsCircuitEdit::PinsListPartNames(qsb::Net& net) {
  std::vector<std::string> names;
  const std::string list = net.PinsList();
  size_t start = 0;
  while (start < list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string entry = list.substr(start, comma - start);
    start = comma + 1;
    const size_t b = entry.find_first_not_of(' ');
    if (b != std::string::npos) names.push_back(entry.substr(b, entry.find('.', b) - b));
  }
  return names;
}

clsCircuitEdit::clsCircuitEdit() = default;
clsCircuitEdit::~clsCircuitEdit() = default;

std::shared_ptr<clsCircuitEdit>& gCircuitEdit() {
  static std::shared_ptr<clsCircuitEdit> edit;
  return edit;
}

void clsCircuitEdit::SetCircuit(const std::shared_ptr<qsb::Circuit>& circuit) {
  mCircuit = circuit;
  mSubCircuit.reset();
  psBuildNetClassTable(circuit ? circuit->CircuitBoard() : nullptr);
  if (ChangedCircuit) ChangedCircuit(circuit);
}

void clsCircuitEdit::psBuildNetClassTable(qsb::CircuitBoard* board) {
  mNetClass.clear();
  if (!board) return;
  for (const auto& net : *board->Nets()) {
    if (!net) continue;
    mNetClass[net->ID()] = static_cast<int32_t>(net->Class());
    net->SetTag("");
  }
}

int32_t clsCircuitEdit::NetClass(int32_t netID) const {
  const auto it = mNetClass.find(netID);
  return it == mNetClass.end() ? 0 : it->second;
}

std::shared_ptr<qsb::CircuitElement> clsCircuitEdit::FindElement(qsb::Circuit& circuit, const qsb::Part& part) const {
  // Elements are stored under the part's key; a renamed part keeps its old key.
  if (auto found = circuit.Elements().Item(std::string_view(part.Key()))) return found;
  if (auto found = circuit.Elements().Item(std::string_view(part.Name()))) return found;
  for (const auto& element : circuit.Elements())
    if (element && element->Part().get() == &part) return element;
  return nullptr;
}

bool clsCircuitEdit::HasPart(const std::string& Name) const {
  if (!mCircuit) return false;
  try {
    if (mCircuit->Elements().Contains(Name)) return true;
    // A renamed part's element stays under the part's key.
    qsb::CircuitBoard* board = mCircuit->CircuitBoard();
    auto part = board ? board->Parts()->LookUp(Name) : nullptr;
    if (part)
      if (auto element = mCircuit->Elements().Item(std::string_view(part->Key())); element && element->Part() == part)
        return true;
  } catch (...) {
  }
  return false;
}

bool clsCircuitEdit::HasNode(const std::string& Name) const {
  if (!mCircuit) return false;
  try {
    return mCircuit->Nodes().Contains(Name);
  } catch (...) {
    return false;
  }
}

std::shared_ptr<qsb::CircuitElement> clsCircuitEdit::AddPart(const std::shared_ptr<qsb::Part>& NewPart,
                                                             bool IncludePwrGndNets) {
  if (!NewPart) return nullptr;
  const std::shared_ptr<qsb::Circuit>& target = mSubCircuit ? mSubCircuit : mCircuit;
  std::shared_ptr<qsb::CircuitElement> element;
  if (mCircuit && mCircuit->TestType() == qsb::qviPartTestType::qvPTTBSCANLoopback) {
    const bool add = NewPart->PartType() == "CONN" ||
                     platform::MsgBox(NewPart->Name() + " is not a Connector. Add anyway?", platform::MsgBoxStyle::YesNo) ==
                         platform::MsgBoxResult::Yes;
    if (add) {
      std::shared_ptr<qsb::CircuitElement> connector;
      int32_t count = 0;
      if (NewPart->CircuitBoard()) count = BuildBSCANLoopback(*NewPart->CircuitBoard(), NewPart, connector);
      platform::MsgBox("Added " + std::to_string(count) + " loopback connections!", platform::MsgBoxStyle::OK);
    }
  } else {
    if (!target) throw std::logic_error("no circuit is bound");
    element = target->AddElement(NewPart);
    if (element && target->CircuitBoard() == NewPart->CircuitBoard())
      SetElementConnections(*element, *target, IncludePwrGndNets);
    if (element && !mbBuilding() && AddedElement) AddedElement(element);
  }
  Program().flags.gbDataChanged = true;
  return element;
}

void clsCircuitEdit::RemovePart(const std::shared_ptr<qsb::Part>& NewPart) {
  if (!NewPart) return;
  const std::shared_ptr<qsb::Circuit>& target = mSubCircuit ? mSubCircuit : mCircuit;
  if (!target) return;
  std::shared_ptr<qsb::CircuitElement> element;
  try {
    element = FindElement(*target, *NewPart);
  } catch (...) {
  }
  if (!element) return;
  try {
    RemoveElementConnections(*element);
  } catch (...) {
  }
  try {
    if (!target->Elements().Remove(std::string_view(element->Key())))
      target->Elements().Remove(target->Elements().IndexOf(element.get()));
  } catch (...) {
  }
  if (RemovedElement) RemovedElement();
}

void clsCircuitEdit::RemoveElementConnections(qsb::CircuitElement& Element) {
  auto part = Element.Part();
  if (!part) return;
  for (int32_t i = 1; i <= part->PinCount(); ++i) Element.SetIncludePartPin(i, false);
}

void clsCircuitEdit::psIncludePullPins(qsb::CircuitElement& element, int32_t class1, int32_t class2) {
  auto pulled = [](int32_t c) {
    return c == static_cast<int32_t>(NC::qvNCNone) || c == static_cast<int32_t>(NC::qvNCSignal) ||
           c == static_cast<int32_t>(NC::qvNCTapPort) || c == static_cast<int32_t>(NC::qvNCCritical);
  };
  if ((CircEditPowerClass(class1) && pulled(class2)) || (CircEditPowerClass(class2) && pulled(class1))) {
    element.SetIncludePartPin(1, true);
    element.SetIncludePartPin(2, true);
  }
}

void clsCircuitEdit::ConnectPair(qsb::CircuitElement& E, qsb::Part& P, int32_t i, qsb::CircuitElement& O, qsb::Part& Q,
                                 int32_t j, qsb::CircuitBoard* board, bool IncludePwrGndNets) {
  if (O.IncludePartPin(j)) {
    E.SetIncludePartPin(i, true);
    return;
  }
  auto net = board ? board->Nets()->LookUpID(P.PinNetID(i)) : nullptr;
  if (!net || net->NoConnect()) return;
  const int32_t cls = static_cast<int32_t>(net->Class());
  if (cls == static_cast<int32_t>(NC::qvNCInternalNoConnect) || cls == static_cast<int32_t>(NC::qvNCUnused)) return;
  if (CircEditPowerClass(cls) && !IncludePwrGndNets) {
    // A pull resistor on the shared supply keeps both of its pins.
    if (P.PinCount() == 2 && i == 2 && P.PartType() == "RES")
      psIncludePullPins(E, NetClass(P.PinNetID(1)), NetClass(P.PinNetID(2)));
    if (Q.PinCount() == 2 && j == 2 && Q.PartType() == "RES")
      psIncludePullPins(O, NetClass(Q.PinNetID(1)), NetClass(Q.PinNetID(2)));
    return;
  }
  O.SetIncludePartPin(j, true);
  E.SetIncludePartPin(i, true);
}

void clsCircuitEdit::SetElementConnections(qsb::CircuitElement& Element, qsb::Circuit& lCircuit,
                                           bool IncludePwrGndNets) {
  auto P = Element.Part();
  if (!P || !lCircuit.CircuitBoard()) return;
  qsb::CircuitBoard* board = P->CircuitBoard();
  // The element's pins by net, so each other element's pins are matched in one pass.
  std::unordered_map<int32_t, std::vector<int32_t>> pinsByNet;
  for (int32_t i = 1; i <= P->PinCount(); ++i) pinsByNet[P->PinNetID(i)].push_back(i);
  for (const auto& O : lCircuit.Elements()) {
    if (!O || O.get() == &Element) continue;
    auto Q = O->Part();
    if (!Q) continue;
    for (int32_t j = 1; j <= Q->PinCount(); ++j) {
      const auto it = pinsByNet.find(Q->PinNetID(j));
      if (it == pinsByNet.end()) continue;
      for (int32_t i : it->second) ConnectPair(Element, *P, i, *O, *Q, j, board, IncludePwrGndNets);
    }
  }
}

void clsCircuitEdit::SetAllElementConnections(qsb::Circuit& lCircuit, bool IncludePwrGndNets) {
  if (!lCircuit.CircuitBoard()) return;
  struct PinRef {
    qsb::CircuitElement* element;
    qsb::Part* part;
    int32_t pin;
  };
  // Every element pin by net, built once: each element then meets only the pins on its own nets.
  std::unordered_map<int32_t, std::vector<PinRef>> byNet;
  for (const auto& e : lCircuit.Elements()) {
    auto part = e ? e->Part() : nullptr;
    if (!part) continue;
    for (int32_t j = 1; j <= part->PinCount(); ++j) byNet[part->PinNetID(j)].push_back({e.get(), part.get(), j});
  }
  for (const auto& E : lCircuit.Elements()) {
    auto P = E ? E->Part() : nullptr;
    if (!P) continue;
    for (int32_t i = 1; i <= P->PinCount(); ++i) {
      const auto it = byNet.find(P->PinNetID(i));
      if (it == byNet.end()) continue;
      for (const PinRef& o : it->second)
        if (o.element != E.get()) ConnectPair(*E, *P, i, *o.element, *o.part, o.pin, P->CircuitBoard(), IncludePwrGndNets);
    }
  }
}

void clsCircuitEdit::RefreshConnections() {
  if (!mCircuit) return;
  qsb::CircuitBoard* board = mCircuit->CircuitBoard();
  if (!board) throw std::logic_error("the circuit has no board");
  for (const auto& e : mCircuit->Elements())
    if (e) e->ClearIncludePins();
  // Every element pin by net; a net shared by two elements marks all its element pins.
  std::unordered_map<int32_t, std::vector<std::pair<qsb::CircuitElement*, int32_t>>> byNet;
  for (const auto& e : mCircuit->Elements()) {
    auto part = e ? e->Part() : nullptr;
    if (!part) continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i) byNet[part->PinNetID(i)].emplace_back(e.get(), i);
  }
  for (const auto& [id, pins] : byNet) {
    const bool shared = std::any_of(pins.begin(), pins.end(), [&](const auto& p) { return p.first != pins.front().first; });
    if (!shared) continue;
    auto net = board->Nets()->LookUpID(id);
    if (!net || !CircEditSignalClass(static_cast<int32_t>(net->Class()))) continue;
    for (const auto& [element, pin] : pins) element->SetIncludePartPin(pin, true);
  }
}

void clsCircuitEdit::AddPartsToCircuit(const std::vector<std::string>& Parts) {
  if (!mCircuit || !mCircuit->CircuitBoard()) return;
  Building building(*this);
  for (const std::string& name : Parts)
    if (auto part = mCircuit->CircuitBoard()->Parts()->LookUp(name)) AddPart(part, false);
}

int32_t clsCircuitEdit::pfGetNetPartNames(qsb::Net& net, std::vector<std::string>& PartNames) {
  PartNames.assign(1, std::string());
  const auto cls = net.Class();
  if (cls == NC::qvNCGround || cls == NC::qvNCFixed || cls == NC::qvNCUnused) return 0;
  int32_t count = 0;
  for (const std::string& name : PinsListPartNames(net)) {
    if (std::find(PartNames.begin(), PartNames.end(), name) != PartNames.end()) continue;
    if (count == 0)
      PartNames[0] = name;
    else
      PartNames.push_back(name);
    ++count;
  }
  return count;
}

int32_t clsCircuitEdit::pfGetConnectedPartNames(qsb::Part& part, std::vector<std::string>& PartNames) const {
  PartNames.assign(1, std::string());
  int32_t count = 0;
  qsb::CircuitBoard* board = part.CircuitBoard();
  if (!board) return 0;
  for (int32_t j = 1; j <= part.PinCount(); ++j) {
    auto net = board->Nets()->LookUpID(part.PinNetID(j));
    if (!net || net->NoConnect()) continue;
    const auto cls = net->Class();
    if (cls == NC::qvNCGround || cls == NC::qvNCFixed || cls == NC::qvNCUnused) continue;
    for (const std::string& name : PinsListPartNames(*net)) {
      if (name == part.Name() || HasPart(name)) continue;
      if (std::find(PartNames.begin(), PartNames.end(), name) != PartNames.end()) continue;
      if (count == 0)
        PartNames[0] = name;
      else
        PartNames.push_back(name);
      ++count;
    }
  }
  return count;
}

}  // namespace qx
