/*
 * Writes a board's parts as semicolon-separated test records between opening and closing markers.
 * PrintATDFile fixes the block order, and the component pass sends each part by pin count to a
 * plain two-node record, the transistor records or the elements of its device circuit. The record
 * builders only return text; the callers print it to the shared line sink along with the part's
 * ID. A record's number comes from one counter per section, passed by reference through the
 * helpers. Probe texts come from an index built once at construction, so it describes the fixture
 * as it was then.
 */
#include "app/testers/i1000_atd.h"

#include <algorithm>
#include <cctype>

#include "app/model/device_circuit_nodes.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/i1000_parts.h"
#include "app/testers/inspection_export.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {
namespace {

using AtdRecord = std::array<std::string, 34>;

// Gives the defaults on which the record builders overwrite selected fields, so a field they do
// not mention keeps its value from here.
AtdRecord AtdClear() {
  AtdRecord r;
  r.fill("0");
  r[1] = "@", r[10] = "1", r[32] = "F";
  return r;
}

std::string AtdJoin(const AtdRecord& r) {
  std::string line;
  // The last field gets its semicolon too, so a record has 34 fields and 34 separators.
  for (const std::string& field : r) line += field + ";";
  return line;
}

// Only the text is raised to upper case, so the word must be given in capitals or it is never
// found.
bool AtdContainsNoCase(std::string text, const std::string& word) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text.find(word) != std::string::npos;
}

int32_t AtdFunction(const qsb::Part& part, int32_t pin) {
  return part.Device() ? static_cast<int32_t>(part.Device()->PinFunction(pin)) : 0;
}

constexpr const char* kAtdEmptySection = "@;@;@;@;@;@;@;@;@;@;@;@;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;F;0;";

}  // namespace

std::string gfATDMarker(const std::string& text, bool opening) {
  return opening ? "{>>>>" + text + ">>>>}" : "{<<<<" + text + "<<<<}";
}

std::string gfATDTestCode(const std::string& prefix) {
  if (prefix == "R") return "CC";
  if (prefix == "C" || prefix == "L") return "0";
  if (prefix == "JP") return "JP";
  if (prefix == "Q" || prefix == "D") return "LV";
  // An empty result replaces the default "0" in the record, so a section such as V has an empty
  // code field.
  return "";
}

std::string gfTransistorPolarityCode(const std::string& deviceType) {
  const std::pair<const char*, const char*> words[] = {{"NPN", "NCV"},  {"PNP", "PCV"},   {"NFET", "NCV"},
                                                       {"PFET", "PCV"}, {"NJFET", "NCV"}, {"PJFET", "PCV"}};
  // Words are tried in order and the first one contained wins, in any case: "npn switching" gives
  // "NCV". A type with none of them gives an empty code.
  for (const auto& [word, code] : words)
    if (AtdContainsNoCase(deviceType, word)) return code;
  return "";
}

void gsOrderDiodeNets(int32_t& net1, int32_t& net2, int32_t function1, int32_t function2) {
  // Either function alone is enough, since the other pin may have none recorded. The joined
  // condition also keeps a diode with both recorded from being swapped twice and ending where it
  // began.
  if (function1 == static_cast<int32_t>(qsb::qviPinFunction::qvPFCathode) ||
      function2 == static_cast<int32_t>(qsb::qviPinFunction::qvPFAnode))
    std::swap(net1, net2);
}

std::array<int32_t, 3> gfGetTransistorPinNets(qsb::Part& part) {
  // A slot stays 0 when no pin has its role. If several pins share a role, the last one decides
  // the net.
  std::array<int32_t, 3> nets{0, 0, 0};
  const auto& device = part.Device();
  if (!device) return nets;
  const std::string& type = device->DeviceType();
  for (int32_t i = 1; i <= device->PinCount(); ++i) {
    using F = qsb::qviPinFunction;
    const F f = device->PinFunction(i);
    int slot = -1;
    if (f == F::qvPFBase || f == F::qvPFGate) slot = 2;
    if (f == F::qvPFCollector) slot = type == "NPN" ? 0 : type == "PNP" ? 1 : -1;
    if (f == F::qvPFEmitter) slot = type == "NPN" ? 1 : type == "PNP" ? 0 : -1;
    if (f == F::qvPFDrain) slot = 1;
    if (f == F::qvPFSource) slot = 0;
    if (slot >= 0) nets[static_cast<size_t>(slot)] = part.PinNetID(i);
  }
  return nets;
}

// Members are initialised in the order they are declared, so set_ must stay declared before
// nails_, which is built from it. The board and the line sink are held by reference and the grid
// by pointer, so they must outlive the writer.
I1000ATDWriter::I1000ATDWriter(qsb::CircuitBoard& board, const qsb::GridView* grid, I1000Lines& out)
    : board_(board), grid_(grid), out_(out), set_(clsInspectionExport::pfReportFixture(board)), nails_(set_) {}

std::string I1000ATDWriter::Nail(int32_t net) const { return nails_.Text(net, true, ","); }

std::string I1000ATDWriter::TwoNodeRecord(const std::string& name, std::string description,
                                          const std::string& prefix, const qsb::CircuitValue* value,
                                          int32_t net1, int32_t net2, int32_t number, float x,
                                          float y) const {
  AtdRecord r = AtdClear();
  r[13] = Nail(net1), r[14] = Nail(net2);
  // "0" is the text for a net without a probe. This check must follow the two lookups and precede
  // the description, which takes its " (NP)" from the flag set here.
  if (r[13] == "0" || r[14] == "0") r[1] = "P";
  if (r[1] == "P") description += " (NP)";
  r[0] = std::to_string(number), r[2] = name, r[3] = description, r[4] = gfI1000GridLocation(grid_, x, y);
  // Junctions in the Q section get fixed limits, and the value passed in is not read; other
  // sections take their texts from the value.
  if (prefix == "Q") {
    r[6] = ".1V", r[7] = "@", r[8] = "@";
  } else {
    const I1000ValueTexts texts = gfI1000ValueTexts(value);
    r[6] = texts.nominal, r[7] = texts.plus, r[8] = texts.minus;
  }
  r[9] = gfATDTestCode(prefix);
  // The voltage follows from the code, so it is set for both Q and D: "D" gives "LV" and then
  // "1.5V", while "R" gives "CC" and keeps "0".
  if (r[9] == "LV") r[17] = "1.5V";
  return AtdJoin(r);
}

std::string I1000ATDWriter::TransistorStateRecord(const std::string& name, const std::string& code,
                                                  const std::string& state,
                                                  const std::array<int32_t, 3>& nets, int32_t number, float x,
                                                  float y) const {
  AtdRecord r = AtdClear();
  for (size_t i = 0; i < 3; ++i) r[13 + i] = Nail(nets[i]);
  // All three terminals are needed for a switching test, so one net without a probe is enough to
  // mark the record.
  if (r[13] == "0" || r[14] == "0" || r[15] == "0") r[1] = "P";
  r[0] = std::to_string(number), r[2] = name, r[3] = name + "-" + state + (r[1] == "P" ? " (NP)" : "");
  r[4] = gfI1000GridLocation(grid_, x, y), r[9] = code;
  if (state == "ON") {
    // Anything other than "NCV", an empty code included, takes the second set of values: ".3V" and
    // "2.4".
    r[6] = code == "NCV" ? ".2V" : ".3V", r[7] = "30%", r[8] = "P", r[18] = code == "NCV" ? "1.5" : "2.4";
  } else {
    r[6] = "3V", r[7] = "P", r[8] = "10%", r[18] = ".1";
  }
  r[17] = "3";
  return AtdJoin(r);
}

void I1000ATDWriter::TransistorRecords(qsb::Part& part, const std::string& prefix, int32_t& counter) {
  const auto& device = part.Device();
  int32_t emitter = 0, base = 0, collector = 0;
  const auto& find = gCA8DeviceCalls().deviceTransistorPins;
  // The lookup is a replaceable call that may be unset, so it is tested before use. `found` also
  // implies a device, which the code below relies on when it dereferences it without another
  // check.
  const bool found = device && find && find(device.get(), emitter, base, collector);
  std::string bLabel, cLabel, eLabel;
  if (found) {
    const bool fet = AtdContainsNoCase(device->DeviceType(), "FET");
    bLabel = part.PinName(base) + (fet ? "(G)" : "(B)");
    cLabel = part.PinName(collector) + (fet ? "(D)" : "(C)");
    eLabel = part.PinName(emitter) + (fet ? "(S)" : "(E)");
  } else {
    // Without role pins the records name the pins whose nets they carry: emitter 1, base 2,
    // collector 3.
    emitter = 1, base = 2, collector = 3;
    eLabel = part.PinName(1), bLabel = part.PinName(2), cLabel = part.PinName(3);
  }
  const qsb::CircuitValue* value = device ? device->MeasuredValue(1).get() : nullptr;
  const float x = part.XCenter(), y = part.YCenter();
  // The pin pairs and the labels below are two lists in the same order. Change them together, or a
  // record will name other pins than those whose nets it carries.
  const std::pair<int32_t, int32_t> pairs[] = {{base, emitter}, {collector, emitter}, {collector, base}};
  const std::string labels[3][2] = {{bLabel, eLabel}, {cLabel, eLabel}, {cLabel, bLabel}};
  for (int i = 0; i < 3; ++i) {
    // Each junction takes its own number: coming in at 4, the three records are 5, 6 and 7, and
    // the caller continues from 7.
    ++counter;
    out_.Print(
        TwoNodeRecord(part.Name(), part.Name() + "-" + labels[i][0] + "-" + labels[i][1], prefix, value,
                      part.PinNetID(pairs[i].first), part.PinNetID(pairs[i].second), counter, x, y),
        part.ID());
  }
  // The switching records need real terminal roles, so a part on the fallback pin order gets only
  // its junction records.
  if (!found) return;
  const auto nets = gfGetTransistorPinNets(part);
  const std::string code = gfTransistorPolarityCode(device->DeviceType());
  // The counter is not advanced here, so both state records carry the number of the last junction
  // record.
  for (const char* state : {"ON", "OFF"})
    out_.Print(TransistorStateRecord(part.Name(), code, state, nets, counter, x, y), part.ID());
}

void I1000ATDWriter::CircuitElements(qsb::Part& part, const std::string& prefix, int32_t& counter) {
  const auto& device = part.Device();
  if (!device || !device->Circuit()) return;
  qsb::Circuit& circuit = *device->Circuit();
  for (const auto& element : circuit.Elements()) {
    // Only two-pin elements fit a two-node record. Those skipped here or for lack of an outer node
    // name do not raise the counter, so the numbering has no gaps.
    if (!element || element->Pins().Count() != 2) continue;
    const std::string node1 = gfGetExtNodeName(element->Name(), element->Pins().Item(1)->Name(), circuit);
    const std::string node2 = gfGetExtNodeName(element->Name(), element->Pins().Item(2)->Name(), circuit);
    if (node1.empty() || node2.empty()) continue;
    ++counter;
    const int32_t pin1 = part.LookUpPin(node1), pin2 = part.LookUpPin(node2);
    // A node that matches no pin of the part gives net 0, and the record is still printed.
    int32_t net1 = pin1 > 0 ? part.PinNetID(pin1) : 0, net2 = pin2 > 0 ? part.PinNetID(pin2) : 0;
    // Only the nets are swapped; the description below keeps the node names in circuit order.
    if (element->ElementType() == "DIODE")
      gsOrderDiodeNets(net1, net2, pin1 > 0 ? AtdFunction(part, pin1) : 0,
                       pin2 > 0 ? AtdFunction(part, pin2) : 0);
    out_.Print(TwoNodeRecord(part.Name(), part.Name() + "-" + node1 + "-" + node2, prefix,
                             gfElementValueIfAny(*element).get(), net1, net2, counter, part.XCenter(), part.YCenter()),
               part.ID());
  }
}

void I1000ATDWriter::PrintATDComponentData(const std::string& prefix) {
  out_.Print(gfATDMarker(prefix, true));
  // Numbering starts again at 1 in each section. The value is also the test for an empty section
  // at the end.
  int32_t counter = 0;
  for (const auto& part : *board_.Parts()) {
    if (gfI1000PartType(*part) != prefix) continue;
    const int32_t pins = part->PinCount();
    if (pins >= 2) out_.StepProgress();
    if (pins == 2) {
      ++counter;
      int32_t net1 = part->PinNetID(1), net2 = part->PinNetID(2);
      if (prefix == "D") gsOrderDiodeNets(net1, net2, AtdFunction(*part, 1), AtdFunction(*part, 2));
      const qsb::CircuitValue* value = part->Device() ? part->Device()->MeasuredValue(1).get() : nullptr;
      out_.Print(TwoNodeRecord(part->Name(), part->Name(), prefix, value, net1, net2, counter,
                               part->XCenter(), part->YCenter()),
                 part->ID());
    } else if (pins == 3 || (pins == 4 && prefix == "Q")) {
      TransistorRecords(*part, prefix, counter);
    } else if (pins > 3) {
      CircuitElements(*part, prefix, counter);
    }
  }
  // Reached also when parts were found but none gave a record, for example networks without a
  // circuit.
  if (counter == 0) out_.Print(kAtdEmptySection);
  out_.Print(gfATDMarker(prefix, false));
}

// Each part gets its own block, with the pin list nested inside. Unlike the component sections, a
// prefix without parts prints nothing.
void I1000ATDWriter::PrintATDICData(const std::string& prefix) {
  for (const auto& part : *board_.Parts()) {
    if (gfI1000PartType(*part) != prefix || part->PinCount() < 1) continue;
    const std::string header = "1:" + part->Name();
    out_.Print(gfATDMarker(header, true), part->ID());
    out_.Print("0;F;F;" + gfI1000GridLocation(grid_, part->XCenter(), part->YCenter()) + ";" +
               (part->Device() ? part->Device()->PartName() : std::string("@")) + ";");
    out_.Print(gfATDMarker("Pin", true));
    std::string line;
    int fields = 0;
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin) {
      const int32_t net = part->PinNetID(pin);
      // Every pin gets a field, unconnected ones "0", so a field's position gives the pin number.
      line += (net == 0 ? std::string("0") : Nail(net)) + ";";
      // Lines break after 20 pins: 48 pins give lines of 20, 20 and 8. With exactly 40 the text is
      // empty after the second line, and the check below prints no blank third.
      if (++fields == 20) {
        out_.Print(line, part->ID());
        line.clear(), fields = 0;
      }
    }
    if (!line.empty()) out_.Print(line, part->ID());
    out_.Print(gfATDMarker("Pin", false), part->ID());
    out_.Print(gfATDMarker(header, false), part->ID());
    out_.StepProgress();
  }
}

void I1000ATDWriter::PrintATDFile() {
  // The total is the full part count, though parts with fewer than two pins in the component
  // sections do not advance it.
  out_.StartProgress(board_.Parts()->Count());
  out_.Print(gfATDMarker("Version", true));
  out_.Print("BOMtoATD Version:1.20");
  out_.Print(gfATDMarker("Version", false));
  out_.Print(gfATDMarker("Component Data", true));
  // U is left out because its parts go to the IC block below. The std::string makes this a
  // comparison of text; two plain char pointers would be compared by address.
  for (const char* prefix : kI1000Sections)
    if (std::string(prefix) != "U") PrintATDComponentData(prefix);
  out_.Print(gfATDMarker("Component Data", false));
  out_.Print(gfATDMarker("IC", true));
  PrintATDICData("U");
  out_.Print(gfATDMarker("IC", false));
}

}  // namespace qx
