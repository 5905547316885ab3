#include "app/testers/teradyne_ipl.h"

#include <cmath>
#include <vector>

#include "app/model/device_circuit_nodes.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// A tolerance rounded to two decimals, "." and "%".
std::string TiplTolerance(double value) {
  return platform::FormatSingle(static_cast<float>(std::round(value * 100.0) / 100.0)) + "%";
}

bool TiplIs(const std::string& type, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (type == w) return true;
  return false;
}

}  // namespace

TeradyneLibraryHooks& gTeradyneLibraryHooks() {
  static TeradyneLibraryHooks hooks;
  return hooks;
}

std::string gfGetIPLTypeCode(const std::string& t, int32_t pins) {
  if (TiplIs(t, {"CAP", "PCAP", "FABCAP"})) return "C";
  if (TiplIs(t, {"DIODE", "LED"})) return "D";
  if (TiplIs(t, {"RES", "FABRES"})) return "R";
  if (t == "VRES") return pins == 2 ? "REO" : pins == 3 ? "POT" : "";
  if (t == "JUMPER") return "E";
  if (t == "IND") return "L";
  if (TiplIs(t, {"NPN", "PNP"})) return "Q";
  if (TiplIs(t, {"SWITCH", "NFET", "PFET", "NJFET", "PJFET"})) return "";
  if (t == "ZENER") return "Z";
  if (t == "XFMR") return "T";
  if (TiplIs(t, {"RPCK", "CPCK", "DPCK"})) return t;
  return "U";
}

TeradyneIPLWriter::TeradyneIPLWriter(qsb::CircuitBoard& board, qsb::Fixture* reportSet, qsb::Fixture* partSet,
                                     TeradyneLines& out)
    : board_(board), reportSet_(reportSet), set_(partSet), out_(out) {}

void TeradyneIPLWriter::PrintHeader() {
  out_.Print("IPL,\"" + board_.Name() + "\"");
  out_.Print("SH" + gfGetIPLShortsList(reportSet_));
}

std::string TeradyneIPLWriter::NodeText(int32_t netID, bool firstOnly) const {
  if (netID == 0 || !set_ || set_->NetIsProbed(netID, qsb::qviSides::qvAny) == 0) return "9999";
  std::vector<int32_t> indices;
  set_->NetProbes(netID, qsb::qviSides::qvAny, indices);
  std::string text;
  int32_t written = 0;
  for (int32_t index : indices) {
    if (index < 1) continue;
    if (written > 0) text += "&";
    text += std::to_string(set_->TPNumber(index));
    if (++written == (firstOnly ? 1 : 5)) break;
  }
  return text.empty() ? "9999" : text;
}

void TeradyneIPLWriter::PrintNodes(qsb::Part& part, const std::string& start, bool firstOnly) {
  std::string line = start;
  const int32_t pins = part.PinCount();
  for (int32_t i = 1; i <= pins; ++i) {
    line += "," + NodeText(part.PinNetID(i), firstOnly);
    if (line.size() > 76 && i < pins) {
      out_.Print(line + "\\", part.ID());
      line = std::string(6, ' ');
    }
  }
  out_.Print(line, part.ID());
}

void TeradyneIPLWriter::PrintComment(qsb::Part& part, const std::string& text) {
  out_.Print("/*" + text + "*/", part.ID());
}

int32_t TeradyneIPLWriter::DevicePinNet(qsb::Part& part, const qsb::Device& device, int32_t devicePin) const {
  int32_t pin = part.LookUpPin(device.PinName(devicePin));
  if (pin < 1) pin = devicePin;
  return pin >= 1 && pin <= part.PinCount() ? part.PinNetID(pin) : 0;
}

std::string TeradyneIPLWriter::DiodeNodes(qsb::Part& part) const {
  const auto device = part.Device();
  const auto& find = gTeradyneLibraryHooks().findPinByFunction;
  if (!device || !find) return {};
  const int32_t anode = find(*device, static_cast<int32_t>(qsb::qviPinFunction::qvPFAnode));
  const int32_t cathode = find(*device, static_cast<int32_t>(qsb::qviPinFunction::qvPFCathode));
  if (anode < 1 || cathode < 1) return {};
  return NodeText(DevicePinNet(part, *device, anode), true) + "," +
         NodeText(DevicePinNet(part, *device, cathode), true);
}

std::string TeradyneIPLWriter::PotNodes(qsb::Part& part) const {
  const auto device = part.Device();
  const auto& find = gTeradyneLibraryHooks().findPinByFunction;
  if (!device || !find) return {};
  const int32_t wiper = find(*device, static_cast<int32_t>(qsb::qviPinFunction::qvPFWiper));
  if (wiper < 1) return {};
  int32_t first = 0, last = 0;
  for (int32_t i = 1; i <= device->PinCount(); ++i) {
    if (i == wiper) continue;
    if (first == 0) first = i;
    last = i;
  }
  if (first == 0) return {};
  return NodeText(DevicePinNet(part, *device, first), true) + "," +
         NodeText(DevicePinNet(part, *device, wiper), true) + "," +
         NodeText(DevicePinNet(part, *device, last), true);
}

void TeradyneIPLWriter::PrintElementLines(qsb::Part& part) {
  const auto device = part.Device();
  if (!device || !device->Circuit()) return;
  qsb::Circuit& circuit = *device->Circuit();
  const auto& valueText = gTeradyneLibraryHooks().valueText;
  for (const auto& element : circuit.Elements()) {
    if (!element || element->Pins().Count() != 2) continue;
    std::string node1, node2;
    int32_t function1 = 0, function2 = 0;
    if (!gfGetElementExtNodes(circuit, *element, node1, node2, function1, function2)) continue;
    const auto value = element->Value(1);
    if (!value) continue;
    auto netOf = [&](const std::string& pinName) {
      const int32_t pin = part.LookUpPin(pinName);
      return pin >= 1 ? part.PinNetID(pin) : 0;
    };
    const int32_t net1 = netOf(node1), net2 = netOf(node2);
    const std::string e = part.Name() + "_" + element->Name() + "," + element->ElementType();
    const std::string v = valueText ? valueText(value.get()) : platform::FormatSingle(value->Value());
    const std::string plus = TiplTolerance(value->pTol()), minus = TiplTolerance(value->nTol());
    std::string line;
    switch (value->ValueType()) {
      case qsb::qviValueType::qvVTFarad:
        line = "C," + e + "," + v + "," + plus + "," + minus + "," + NodeText(net1, false) + "," +
               NodeText(net2, false);
        break;
      case qsb::qviValueType::qvVTOhm:
        line = "R," + e + "," + v + "," + plus + "," + NodeText(net1, false) + "," + NodeText(net2, false);
        break;
      case qsb::qviValueType::qvVTHenry:
        line = "L," + e + "," + v + "," + plus + "," + NodeText(net1, false) + "," + NodeText(net2, false);
        break;
      default:
        if (element->ElementType() == "DIODE") {
          // The anode first; pins without the two functions keep their order.
          const bool swapped = function2 == static_cast<int32_t>(qsb::qviPinFunction::qvPFAnode) ||
                               function1 == static_cast<int32_t>(qsb::qviPinFunction::qvPFCathode);
          line = "D," + e + "," + NodeText(swapped ? net2 : net1, true) + "," +
                 NodeText(swapped ? net1 : net2, true);
        }
        break;
    }
    if (!line.empty()) out_.Print(line, part.ID());
  }
}

void TeradyneIPLWriter::PrintPartLine(qsb::Part& part) {
  const std::string type = part.PartType();
  const std::string code = gfGetIPLTypeCode(type, part.PinCount());
  const std::string start = code + "," + part.Name() + "," + type;
  const auto& hooks = gTeradyneLibraryHooks();
  std::string value, plus, minus;
  if (code == "R" || code == "C" || (code == "L" && part.PinCount() == 2)) {
    // A value test needs a value: the one every tester output reads, in the code's unit. A part
    // without one, or whose device's pin count does not fit its type (its value fields are
    // empty), gets no test (a 0 F test fails every board) and is listed in a comment.
    qsb::CircuitValue tested;
    const auto device = part.Device();
    const bool fits = !device || !hooks.pinCountValid || hooks.pinCountValid(device->DeviceType(), device->PinCount());
    if (!fits || !gfTesterTwoPinValue(part, code[0], tested)) {
      PrintComment(part, start + ": No Value Defined");
      return;
    }
    value = hooks.valueText ? hooks.valueText(&tested) : platform::FormatSingle(tested.Value());
    plus = TiplTolerance(tested.pTol());
    minus = TiplTolerance(tested.nTol());
  } else if (const auto device = part.Device()) {
    const auto measured = device->MeasuredValue(1);
    const bool fits = !hooks.pinCountValid || hooks.pinCountValid(device->DeviceType(), device->PinCount());
    if (fits && measured) {
      value = hooks.valueText ? hooks.valueText(measured.get()) : platform::FormatSingle(measured->Value());
      plus = TiplTolerance(measured->pTol());
      minus = TiplTolerance(measured->nTol());
    }
  } else {
    value = part.Value();
    plus = minus = TiplTolerance(platform::LeadingNumber(part.Tolerance()));
  }
  if (code == "R" || (code == "L" && part.PinCount() == 2)) {
    PrintNodes(part, start + "," + value + "," + plus, false);
  } else if (code == "L" || code == "RPCK" || code == "CPCK" || code == "DPCK") {
    PrintElementLines(part);
  } else if (code == "C") {
    PrintNodes(part, start + "," + value + "," + plus + "," + minus, false);
  } else if (code == "POT") {
    const std::string nodes = PotNodes(part);
    if (nodes.empty())
      PrintComment(part, start + ": Undefined Pins");
    else
      out_.Print(start + "," + nodes, part.ID());
  } else if (code == "REO") {
    PrintNodes(part, start + "," + value + "," + plus, true);
  } else if (code == "D" || code == "Z") {
    const std::string nodes = DiodeNodes(part);
    if (nodes.empty())
      PrintComment(part, start + ": Undefined Pins");
    else if (code == "D")
      out_.Print(start + "," + nodes, part.ID());
    else
      out_.Print(start + "," + value + "," + plus + "," + nodes, part.ID());
  } else {
    PrintNodes(part, start + ",Unknown,", true);
  }
}

}  // namespace qx
