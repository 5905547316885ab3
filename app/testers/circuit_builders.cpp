// The circuit editor's rule-driven builders: bypass capacitors, testable parts, a circuit grown
// from a start part, power and ground pins, series parts and pull resistors next to a circuit,
// pull resistors with their logic pins, the circuit's highlight and the part tests they use.
#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "app/base/program_state.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

using BuildNC = qsb::qviGCNetClass;

// Light grey with three equal bytes, so it is the same colour whether the value is read in RGB or
// BGR order.
constexpr int32_t kBuildGrey = 0xDFDFDF;

// Fixed and ground nets both count as supplies here; the pull resistor, series and power pin rules
// in this namespace's callers rest on this one test.
bool BuildSupply(int32_t c) {
  return c == static_cast<int32_t>(BuildNC::qvNCFixed) || c == static_cast<int32_t>(BuildNC::qvNCGround);
}

// Signal classes a builder's pull resistor may pull.
bool BuildPulled(int32_t c) {
  return c == static_cast<int32_t>(BuildNC::qvNCNone) || c == static_cast<int32_t>(BuildNC::qvNCSignal) ||
         c == static_cast<int32_t>(BuildNC::qvNCCritical);
}

// Element pins by net ID, kept up to date as parts are added, so a part's neighbours in the
// circuit are found without walking every element.
class BuildPinIndex {
 public:
  explicit BuildPinIndex(qsb::Circuit& circuit) {
    for (const auto& e : circuit.Elements()) Add(e);
  }
  void Add(const std::shared_ptr<qsb::CircuitElement>& e) {
    auto part = e ? e->Part() : nullptr;
    // An element without a part is not recorded, and one already in seen_ is not indexed twice, so
    // Add may be called again for a known element. The order number is seen_.size() taken before
    // the insertion: the first element gets 0, the next 1.
    if (!part || !seen_.emplace(e.get(), seen_.size()).second) return;
    for (int32_t i = 1; i <= part->PinCount(); ++i) byNet_[part->PinNetID(i)].emplace_back(e.get(), i);
  }
  // For each element with a pin on one of the nets (in the circuit's order), its first such pin.
  std::vector<std::pair<qsb::CircuitElement*, int32_t>> FirstPins(std::initializer_list<int32_t> nets) const {
    // Keeps one pin per element even when it sits on several of the nets. With pin 5 on the first
    // net and pin 3 on the second, emplace stores 5 and the min below lowers it to 3.
    std::unordered_map<qsb::CircuitElement*, int32_t> first;
    for (int32_t id : nets) {
      const auto it = byNet_.find(id);
      if (it == byNet_.end()) continue;
      for (const auto& [e, pin] : it->second) {
        auto [at, added] = first.emplace(e, pin);
        if (!added) at->second = std::min(at->second, pin);
      }
    }
    std::vector<std::pair<qsb::CircuitElement*, int32_t>> out(first.begin(), first.end());
    // The hash map has no useful order, so the result is sorted by the number Add gave each
    // element. at() finds every key because Add fills seen_ before it puts the element's pins in
    // byNet_.
    std::sort(out.begin(), out.end(),
              [&](const auto& a, const auto& b) { return seen_.at(a.first) < seen_.at(b.first); });
    return out;
  }

 private:
  // Holds raw pointers that own nothing, so an index must not outlive the elements of its circuit.
  std::unordered_map<int32_t, std::vector<std::pair<qsb::CircuitElement*, int32_t>>> byNet_;
  std::unordered_map<const qsb::CircuitElement*, size_t> seen_;  // element -> its order
};

// Adds a two-pin part as an element of the circuit (or takes the one it already has), includes both
// of its pins and the pins that touch them, and indexes it; an added element is counted.
template <typename Circuit, typename PartPtr, typename Touching>
void CbIncludeTwoPinElement(Circuit& circuit, bool known, const PartPtr& part, const Touching& touching,
                            BuildPinIndex& index, int32_t& count) {
  std::shared_ptr<qsb::CircuitElement> element;
  if (!known) {
    element = circuit.AddElement(part);
    ++count;
  } else {
    // The circuit's elements are looked up by the part's key, while callers decide known by the
    // part's name; a mismatch between the two ends in the throw below when no element comes back.
    element = circuit.Elements().Item(std::string_view(part->Key()));
  }
  if (!element) throw std::logic_error("the element of " + part->Name() + " is missing");
  element->SetIncludePartPin(1, true);
  element->SetIncludePartPin(2, true);
  for (const auto& [e, pin] : touching) e->SetIncludePartPin(pin, true);
  // Indexing comes last so that parts tested later in the same run can find this one as a
  // neighbour.
  index.Add(element);
}

}  // namespace

// Returns the net ID on the side away from the supply, or 0 when the part is no pull resistor. Pin
// 1 on a fixed net and pin 2 on a signal net gives pin 2's net. Supplies on both pins give 0,
// since BuildPulled refuses supply classes. Pins 1 and 2 are the ones read, so callers filter for
// resistors first.
int32_t clsCircuitEdit::PullSignalNet(qsb::Part& part) const {
  const int32_t c1 = NetClass(part.PinNetID(1)), c2 = NetClass(part.PinNetID(2));
  if (BuildSupply(c1)) return BuildPulled(c2) ? part.PinNetID(2) : 0;
  if (BuildSupply(c2)) return BuildPulled(c1) ? part.PinNetID(1) : 0;
  return 0;
}

// Takes capacitors with one pin on a fixed net and the other on ground, and puts each in a
// sub-circuit named after its two nets. Any other pair of classes is skipped.
void clsCircuitEdit::BuildByPassCaps(qsb::CircuitBoard& cb) {
  psBuildNetClassTable(&cb);
  Building building(*this);
  for (const auto& part : *cb.Parts()) {
    if (!part || part->PartType() != "CAP") continue;
    const int32_t n1 = part->PinNetID(1), n2 = part->PinNetID(2);
    const int32_t c1 = NetClass(n1), c2 = NetClass(n2);
    int32_t power = 0, ground = 0;
    if (c2 == static_cast<int32_t>(BuildNC::qvNCGround) && c1 == static_cast<int32_t>(BuildNC::qvNCFixed)) {
      power = n1;
      ground = n2;
    } else if (c1 == static_cast<int32_t>(BuildNC::qvNCGround) && c2 == static_cast<int32_t>(BuildNC::qvNCFixed)) {
      power = n2;
      ground = n1;
    } else {
      continue;
    }
    auto pn = cb.Nets()->LookUpID(power), gn = cb.Nets()->LookUpID(ground);
    if (!pn || !gn) throw std::logic_error("a supply net of " + part->Name() + " is missing");
    // The power net's name comes first whichever pin it is on, so capacitors fitted either way
    // round between VCC and GND both give "VCC-GND".
    auto sub = AddSubCircuit(pn->Name() + "-" + gn->Name());
    if (!sub) throw std::logic_error("no circuit is bound");
    auto element = sub->AddElement(part);
    element->SetIncludePartPin(1, true);
    element->SetIncludePartPin(2, true);
  }
}

// The part type is compared exactly and before pfIsTestablePart, so that test runs just for parts
// of the requested type.
void clsCircuitEdit::BuildTestableComponentsList(qsb::CircuitBoard& cb, const std::string& DeviceType) {
  psBuildNetClassTable(&cb);
  Building building(*this);
  for (const auto& part : *cb.Parts())
    if (part && part->PartType() == DeviceType && pfIsTestablePart(*part)) pfAddTestablePart(part);
}

void clsCircuitEdit::BuildCircuit(const std::shared_ptr<qsb::Part>& StartPart) {
  if (!StartPart) return;
  psBuildNetClassTable(StartPart->CircuitBoard());
  Building building(*this);
  if (!HasPart(StartPart->Name())) AddPart(StartPart, false);
  if (!mCircuit) throw std::logic_error("no circuit is bound");
  // A work list in the circuit's order: each element is expanded once, new parts join at the end
  // (the same order as passes restarted from the first element after every addition).
  auto& elements = mCircuit->Elements();
  // Count() is read again on each pass, so parts added by pfAddConnectedParts are expanded in
  // turn. A start part at position 1 that brings in two more raises the count to 3, and the loop
  // goes on to 2 and 3; it ends when an expansion adds nothing new. Indexing, unlike an iterator,
  // is not upset by the growing collection.
  for (int32_t k = 1; k <= elements.Count(); ++k) {
    auto element = elements.Item(k);
    if (auto part = element ? element->Part() : nullptr) pfAddConnectedParts(*part);
  }
  // Runs once the list has stopped growing, so the connections are set with every element present.
  SetAllElementConnections(*mCircuit, false);
}

// Adds no elements: it switches on the supply pins of parts already in the circuit. The class is
// read from the net itself, so the net class table need not be built first.
void clsCircuitEdit::AddPowerGround() {
  if (!mCircuit) return;
  qsb::CircuitBoard* board = mCircuit->CircuitBoard();
  if (!board) throw std::logic_error("the circuit has no board");
  for (const auto& element : mCircuit->Elements()) {
    auto part = element ? element->Part() : nullptr;
    if (!part) continue;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      auto net = board->Nets()->LookUpID(part->PinNetID(i));
      if (net && BuildSupply(static_cast<int32_t>(net->Class()))) element->SetIncludePartPin(i, true);
    }
  }
  // Set even when no pin changed, once a circuit with a board has been walked.
  Program().flags.gbDataChanged = true;
}

// Adds each series part that shares a net with the circuit and returns how many elements are new.
// The board's parts are walked once, so order matters: if the circuit touches N1, R1 joins N1 to
// N2 and R2 joins N2 to N3, both are added when R1 comes first, but R2 is passed over when it
// comes before R1.
int32_t clsCircuitEdit::AddSeriesParts() {
  if (!mCircuit || !mCircuit->CircuitBoard()) return 0;
  qsb::CircuitBoard& cb = *mCircuit->CircuitBoard();
  psBuildNetClassTable(&cb);
  Building building(*this);
  BuildPinIndex index(*mCircuit);
  int32_t count = 0;
  for (const auto& s : *cb.Parts()) {
    std::shared_ptr<qsb::Net> net;
    if (!s || !PartIsSeries(s.get(), net)) continue;
    // Taken before the part is included, as a separate vector, so indexing the new element later
    // does not disturb it. An empty result means the circuit has no pin on either net.
    const auto touching = index.FirstPins({s->PinNetID(2), s->PinNetID(1)});
    if (touching.empty()) continue;
    CbIncludeTwoPinElement(*mCircuit, HasPart(s->Name()), s, touching, index, count);
  }
  return count;
}

// Works like AddSeriesParts but looks for neighbours on the signal net alone. Sharing a supply is
// not enough, or a circuit with one ground pin would draw in pull resistors from the whole board.
int32_t clsCircuitEdit::AddPullUpDownParts() {
  if (!mCircuit || !mCircuit->CircuitBoard()) return 0;
  qsb::CircuitBoard& cb = *mCircuit->CircuitBoard();
  psBuildNetClassTable(&cb);
  Building building(*this);
  BuildPinIndex index(*mCircuit);
  int32_t count = 0;
  for (const auto& r : *cb.Parts()) {
    if (!r || r->PartType() != "RES") continue;
    const int32_t signal = PullSignalNet(*r);
    if (signal <= 0) continue;
    const auto touching = index.FirstPins({signal});
    if (touching.empty()) continue;
    CbIncludeTwoPinElement(*mCircuit, HasPart(r->Name()), r, touching, index, count);
  }
  return count;
}

// For each pull resistor, walks the pins on its signal net and adds the logic parts found there,
// each with just the pin on that net.
void clsCircuitEdit::BuildPullUpPins(qsb::CircuitBoard& cb) {
  psBuildNetClassTable(&cb);
  Building building(*this);
  for (const auto& r : *cb.Parts()) {
    if (!r || r->PartType() != "RES") continue;
    const int32_t signal = PullSignalNet(*r);
    auto net = signal > 0 ? cb.Nets()->LookUpID(signal) : nullptr;
    if (!net) continue;
    bool first = true;
    const std::string list = net->PinsList();
    size_t start = 0;
    while (start < list.size()) {
      // The last entry has no comma after it, so it ends at the list's end; start then becomes
      // size + 1 and the loop stops.
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      std::string entry = list.substr(start, comma - start);
      start = comma + 1;
      const size_t b = entry.find_first_not_of(' ');
      if (b == std::string::npos) continue;
      entry = entry.substr(b);
      const size_t dot = entry.find('.');
      const std::string partName = entry.substr(0, dot);
      // Skips the resistor's own pin and entries without a dot. An entry such as "U3.14.A1" gives
      // part U3 and pin 14; whatever follows a second dot is dropped.
      if (partName == r->Name() || dot == std::string::npos) continue;
      const size_t dot2 = entry.find('.', dot + 1);
      const std::string pinName = entry.substr(dot + 1, dot2 == std::string::npos ? std::string::npos : dot2 - dot - 1);
      auto p = cb.Parts()->LookUp(partName);
      if (!p || p->PartType() != "LOGIC" || p->PinCount() <= 2) continue;
      if (!mCircuit) throw std::logic_error("no circuit is bound");
      // The resistor joins on the first logic pin found, so a pull resistor whose net reaches no
      // logic part leaves nothing in the circuit.
      if (first) {
        auto re = mCircuit->AddElement(r);
        re->SetIncludePartPin(1, true);
        re->SetIncludePartPin(2, true);
        first = false;
      }
      const int32_t pin = p->LookUpPin(pinName);
      mCircuit->AddElement(p)->SetIncludePartPin(pin, true);
    }
  }
}

// Greys the whole board first and then restores the circuit's share; the reverse order would wipe
// out the highlight. A part in the circuit gets its own colours back, but of its nets just those
// on included pins are recoloured. A null circuit, or one without a board, changes nothing.
void clsCircuitEdit::HighlightCircuit(qsb::Circuit* ViewCircuit) {
  if (!ViewCircuit || !ViewCircuit->CircuitBoard()) return;
  qsb::CircuitBoard& cb = *ViewCircuit->CircuitBoard();
  for (const auto& part : *cb.Parts())
    if (part) part->SetFillColor(qsb::qviSetColor::qvSCScreen, kBuildGrey);
  for (const auto& net : *cb.Nets())
    if (net) net->SetColor(kBuildGrey);
  for (const auto& element : ViewCircuit->Elements()) {
    auto part = element ? element->Part() : nullptr;
    if (!part) continue;
    part->ResetColors();
    for (int32_t i = 1; i <= part->PinCount(); ++i)
      if (element->IncludePartPin(i))
        if (auto net = cb.Nets()->LookUpID(part->PinNetID(i))) net->SetColor(0);
  }
}

// Accepts other signal classes than PullSignalNet: clock and tap port nets pass here, while nets
// of class none do not. A resistor from a fixed net to a clock net is a pull-up here, yet
// PullSignalNet returns 0 for it. The answer rests on the classes; lNet receives whatever the net
// lookup gives.
bool clsCircuitEdit::PartIsPullUp(qsb::Part& lPart, std::shared_ptr<qsb::Net>& lNet) const {
  if (lPart.PartType() != "RES") return false;
  auto accepted = [](int32_t c) {
    return c == static_cast<int32_t>(BuildNC::qvNCSignal) || c == static_cast<int32_t>(BuildNC::qvNCClk) ||
           c == static_cast<int32_t>(BuildNC::qvNCTapPort) || c == static_cast<int32_t>(BuildNC::qvNCCritical);
  };
  // Stays 0 when neither pin is on a supply. With supplies on both, pin 2 is chosen and accepted
  // then rejects its class.
  int32_t signalPin = 0;
  if (BuildSupply(NetClass(lPart.PinNetID(1))))
    signalPin = 2;
  else if (BuildSupply(NetClass(lPart.PinNetID(2))))
    signalPin = 1;
  if (signalPin == 0 || !accepted(NetClass(lPart.PinNetID(signalPin)))) return false;
  if (!lPart.CircuitBoard()) throw std::logic_error("the part has no board");
  lNet = lPart.CircuitBoard()->Nets()->LookUpID(lPart.PinNetID(signalPin));
  return true;
}

// A part is in series when the classes of both pins fit and at least one of its nets has exactly
// two pins, so that net leads to a single other pin. An exception on the way counts as no. lNet
// may be left set when the result is false, so read it only after true.
bool clsCircuitEdit::SeriesTest(qsb::Part* part, std::shared_ptr<qsb::Net>& lNet, bool tapOnly) const {
  try {
    if (!part) return false;
    const std::string type = part->PartType();
    if (type != "RES" && type != "CAP" && type != "JUMPER") return false;
    const int32_t c1 = NetClass(part->PinNetID(1)), c2 = NetClass(part->PinNetID(2));
    if (tapOnly) {
      if (c1 != static_cast<int32_t>(BuildNC::qvNCTapPort) || c2 != static_cast<int32_t>(BuildNC::qvNCTapPort))
        return false;
    } else {
      // The last comparison relies on the numeric order of the net classes: a value above
      // qvNCCritical is refused, so a class added to the enum is judged by where it is placed.
      for (int32_t c : {c1, c2})
        if (BuildSupply(c) || c == static_cast<int32_t>(BuildNC::qvNCUnused) ||
            c > static_cast<int32_t>(BuildNC::qvNCCritical))
          return false;
    }
    qsb::CircuitBoard* board = part->CircuitBoard();
    if (!board) return false;
    lNet = board->Nets()->LookUpID(part->PinNetID(1));
    // Pin 1's net is tried first and wins when both nets have two pins. With 7 pins on pin 1's net
    // and 2 on pin 2's, lNet ends as the net of pin 2.
    if (lNet && lNet->PinCount() == 2) return true;
    lNet = board->Nets()->LookUpID(part->PinNetID(2));
    return lNet && lNet->PinCount() == 2;
  } catch (...) {
    return false;
  }
}

bool clsCircuitEdit::PartIsSeries(qsb::Part* lPart, std::shared_ptr<qsb::Net>& lNet) const {
  return SeriesTest(lPart, lNet, false);
}

bool clsCircuitEdit::PartIsTapPortSeries(qsb::Part* lPart, std::shared_ptr<qsb::Net>& lNet) const {
  return SeriesTest(lPart, lNet, true);
}

}  // namespace qx
