#include "app/testers/teradyne_ckt.h"

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/today.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/teradyne_types.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/tests.h"
#include "boardlib/exports/export_texts.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The text starting at the 1-based column (the line padded with blanks up to it); when the line
// already reaches the column, the text follows after one blank.
std::string TcktAtColumn(const std::string& line, const std::string& text, int32_t column) {
  if (text.empty()) return line;
  const size_t at = static_cast<size_t>(column > 0 ? column - 1 : 0);
  if (line.size() <= at) return line + std::string(at - line.size(), ' ') + text;
  return line + " " + text;
}

}  // namespace

std::string gfTeradyneTesterTypeText(const std::string& key) {
  if (key == "T2286|") return "2286";
  if (key == "T2287|") return "2287";
  if (key == "T128LX|") return "128LX";
  return "None";
}

void TeradyneCKTWriter::PrintHeader(const std::string& date) {
  out_.Print("/***");
  out_.Print("Quorvex CKT Report, Version " + std::to_string(kProgramVersionMajor) + "." +
             std::to_string(kProgramVersionMinor) + "." + std::to_string(kProgramVersionRevision) +
             " Beta (build date " + (date.empty() ? gfTodayIsoDate() : date) + ")");
  out_.Print("Tester Type: " + gfTeradyneTesterTypeText(testerKey_));
  out_.Print("***/");
}

bool TeradyneCKTWriter::NetProbed(int32_t netID) const {
  return set_ && netID > 0 && set_->NetIsProbed(netID, qsb::qviSides::qvAny) > 0;
}

std::string TeradyneCKTWriter::PartType(qsb::Part& part) const {
  const std::string unknown = "UK" + std::to_string(part.PinCount());
  const auto device = part.Device();
  const std::string t = device ? gfTeradyneComponentTypeFromDevice(device.get()) : unknown;
  if (!part.Visible()) return t == "C" || t == "R" ? t + "NI" : "NI";
  // Probed in the file's own set: every pin's net has a nail.
  bool probed = part.PinCount() > 0;
  for (int32_t i = 1; i <= part.PinCount() && probed; ++i) probed = NetProbed(part.PinNetID(i));
  return probed ? t : unknown;
}

std::string TeradyneCKTWriter::PinNode(qsb::Part& part, int32_t pin) const {
  const int32_t net = part.PinNetID(pin);
  if (!NetProbed(net)) return {};
  std::vector<int32_t> indices;
  set_->NetProbes(net, qsb::qviSides::qvAny, indices);
  if (indices.empty() || indices.front() < 1) return {};
  std::string label;
  if (const auto device = part.Device())
    label = pin <= device->PinCount() ? gfGetDevicePinLabel(*device, pin) : part.PinName(pin);
  else
    label = part.PinName(pin);
  return label + "=N" + std::to_string(set_->TPNumber(indices.front()));
}

bool TeradyneCKTWriter::PrintCircuit(int32_t typeColumn, int32_t nodeColumn) {
  out_.Print("");
  out_.Print("%CIRCUIT;");
  for (const auto& net : *board_.Nets())
    if (net && net->Power()) out_.Print(net->Power()->Name() + " EXT, N" + std::to_string(net->ID()) + ";");
  out_.Print("");
  const int32_t total = board_.Parts()->Count();
  if (showProgress) showProgress(total);
  int32_t done = 0;
  for (const auto& part : *board_.Parts()) {
    // Every part is a step, written or not.
    ++done;
    if (part && part->PinCount() > 1) PrintCircuitLine(*part, typeColumn, nodeColumn);
    if (step && !step(done, total)) return false;
  }
  return true;
}

void TeradyneCKTWriter::PrintCircuitLine(qsb::Part& part, int32_t typeColumn, int32_t nodeColumn) {
  std::string line = TcktAtColumn(part.Name(), PartType(part), typeColumn);
  bool first = true;
  const int32_t pins = part.PinCount();
  for (int32_t i = 1; i <= pins; ++i) {
    const std::string node = PinNode(part, i);
    if (node.empty()) continue;
    if (first || line.empty())
      line = TcktAtColumn(line, node, nodeColumn);
    else
      line += ", " + node;
    first = false;
    if (line.size() > 76 && i < pins) {
      out_.Print(line + ",", part.ID());
      line.clear();
    }
  }
  out_.Print(line + ";", part.ID());
}

void TeradyneCKTWriter::PrintValueGroups(const std::vector<const clsParallelParts*>& groups) {
  out_.Print("");
  out_.Print("%VALUE;");
  for (const clsParallelParts* group : groups) {
    if (!group || group->PartsCount() <= 1) continue;
    const std::string pair = NodeName(group->NetID(1)) + " to " + NodeName(group->NetID(2));
    std::string rText, lText, cText, names, rNames, cNames, lNames;
    gfDescribeParallelParts(Bound(), *group, rText, lText, cText, names, rNames, cNames, lNames, false);
    const std::pair<const char*, std::string*> kinds[] = {{"/*** Parallel Resistor Group: ", &rNames},
                                                          {"/*** Parallel Capacitor Group: ", &cNames},
                                                          {"/*** Parallel Inductor Group: ", &lNames}};
    for (const auto& [heading, names] : kinds) {
      std::vector<std::string> list;
      size_t start = 0;
      while (start <= names->size() && !names->empty()) {
        const size_t bar = names->find('|', start);
        const std::string name =
            names->substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!name.empty()) list.push_back(name);
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
      if (list.size() < 2) continue;
      out_.Print(heading + pair);
      for (const std::string& line : gfParallelGroupLines(Bound(), list, pair, marks_)) out_.Print(line);
    }
  }
}

void TeradyneCKTWriter::PrintMessageLines() {
  for (const auto& part : *Bound().Parts()) {
    if (!part || part->PinCount() <= 1) continue;
    const auto device = part->Device();
    std::string line = part->Name() + " = ";
    const std::string message = device ? "MSG='PN: " + device->PartName() : "MSG='PN:";
    std::string value, tolerance;
    if (gfPartIsTeradyneAnalog(device.get(), value, tolerance)) {
      if (!value.empty()) {
        line += value + ", ";
        if (!tolerance.empty()) line += tolerance + ", ";
      }
      const auto mark = marks_.find(part->Name());
      line += mark != marks_.end() ? message + " " + mark->second : message;
    } else {
      line += message;
    }
    line += part->Visible() ? "';" : " NI (should NOT be installed)';";
    out_.Print(line, part->ID());
  }
}

void TeradyneCKTWriter::PrintAdaptor() {
  out_.Print("");
  const std::string type = gfTeradyneTesterTypeText(testerKey_);
  out_.Print("%ADAPTOR : " + (type == "None" ? std::string("2286") : type) + " TEMP;");
  int32_t drivers = 0, syncs = 0;
  for (const auto& net : *board_.Nets()) {
    if (!net || net->Class() != qsb::qviGCNetClass::qvNCClk) continue;
    auto test = gfGetNetTest(net.get(), testerKey_);
    if (!test) continue;
    if (test->ClockType() == qsb::qviClockType::qvCTDriver)
      out_.Print("CD" + std::to_string(++drivers) + " = " + NodeName(net->ID()) + ";");
    else if (test->ClockType() == qsb::qviClockType::qvCTSync)
      out_.Print("CS" + std::to_string(++syncs) + " = " + NodeName(net->ID()) + ";");
  }
  if (!set_) return;
  for (int32_t k = 1; k <= set_->TPCount(); ++k)
    out_.Print("F" + std::to_string(k) + " = " + NodeName(set_->TPNetID(k)) + ";");
}

}  // namespace qx
