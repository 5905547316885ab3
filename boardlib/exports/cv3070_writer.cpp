// The 3070 board file writer: the entry, the preparation pass, the order of the sections, the
// header, the global options, the fixed node options and the pin map.
#include "boardlib/exports/cv3070_writer.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_version.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/power.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/layers.h"
#include "boardlib/exports/cv3070_writer_state.h"
#include "boardlib/exports/export_texts.h"
#include "boardlib/exports/exports_state.h"
#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {
namespace cv3070 {

namespace {

// The number after the prefix when the name is the prefix and digits only (case ignored); -1
// otherwise.
int32_t NumberAfter(const std::string& name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 9) return -1;
  if (!platform::StartsWithNoCase(name, prefix)) return -1;
  int32_t n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

bool IsBead(qviPadType type) { return type == qviPadType::qvPTBead; }
bool IsBeadViaOrPad(qviPadType type) {
  return type == qviPadType::qvPTBeadVia || type == qviPadType::qvPTBeadPad;
}
bool IsWalkedType(qviPadType type) {
  return type == qviPadType::qvPTPad || type == qviPadType::qvPTVia || type == qviPadType::qvPTBlindVia ||
         IsBead(type) || IsBeadViaOrPad(type);
}

}  // namespace

void Writer::psPrintLine(const std::string& text) {
  try {
    out.WriteLine(text);
  } catch (...) {
    outputFailed = true;
    throw;
  }
}

void Writer::Progress(float value) { board.psSetSaveProgress(value); }

void Writer::gsPrepare3070Board() {
  psSet3070Defaults();
  auto layers = board.Layers();
  if (auto t = layers->pfGetTopTraceLayer()) top = t.get();
  if (auto b = layers->pfGetBottomTraceLayer()) bottom = b.get();
  NameBeadPads();
  FindToolingParts();
  Progress(10);
  psFlagUnconnectedNets();
  longestName = pfBuildPartTable();
  Progress(20);
  BuildPinRecords();
  Progress(30);
  prepared = true;
}

// Unnamed bead pads on a net get a name: "BD" for beads, "BDV" for bead vias and bead pads,
// numbered above every such name the board's trace layers hold, so that a name is never given
// twice (also not after the project was saved and opened again). The "BDV" numbers go on
// counting from save to save.
void Writer::NameBeadPads() {
  Layer* sides[2] = {top, bottom};
  int32_t bd = 0;
  int32_t& bdv = ExportsState().beadViaCounter3070;
  bool any = false;
  for (Layer* layer : sides) {
    if (!layer) continue;
    const PadList& pads = layer->Pads();
    for (int32_t i = 1; i <= layer->PadCount() && static_cast<size_t>(i) < pads.size(); ++i) {
      const std::string& name = pads[static_cast<size_t>(i)].Name;
      if (name.empty()) {
        any = true;
        continue;
      }
      bd = std::max(bd, NumberAfter(name, "BD"));
      bdv = std::max(bdv, NumberAfter(name, "BDV"));
    }
  }
  if (!any) return;
  for (int32_t s = 0; s < 2; ++s) {
    Layer* layer = sides[s];
    if (!layer) continue;
    const qviSides side = s == 0 ? qviSides::qvTop : qviSides::qvBottom;
    for (int32_t i = 1; i <= layer->PadCount(); ++i) {
      if (!gencad::LivePad(*layer, i)) continue;
      const qviPadType type = layer->QVPadType(i);
      if (!IsBead(type) && !IsBeadViaOrPad(type)) continue;
      const int32_t net = layer->PadNetID(i);
      if (net < 1 || net >= kLargestNetID) continue;
      if (!layer->Pads()[static_cast<size_t>(i)].Name.empty()) continue;
      if (board.Parts()->Find(layer->PadX(i), layer->PadY(i), side, 0.0f)) continue;
      if (IsBead(type))
        layer->SetPadName(i, "BD" + platform::FormatInt(++bd));
      else
        layer->SetPadName(i, "BDV" + platform::FormatInt(++bdv));
    }
  }
}

// One-pin parts whose pad on its side's trace layer stands on a point of the board's tooling
// drill table are tooling parts for this file (the part itself is left as it is).
void Writer::FindToolingParts() {
  std::shared_ptr<Drill> tooling;
  for (const auto& drill : *board.DrillCollection())
    if (drill->HoleType() == qviGCHoleType::qvHTTooling) {
      tooling = drill;
      break;
    }
  if (!tooling) return;
  Layer* sides[2] = {top, bottom};
  for (int32_t s = 0; s < 2; ++s) {
    Layer* layer = sides[s];
    if (!layer) continue;
    const qviSides side = s == 0 ? qviSides::qvTop : qviSides::qvBottom;
    for (int32_t i = 1; i <= layer->PadCount(); ++i) {
      if (!gencad::LivePad(*layer, i) || !IsWalkedType(layer->QVPadType(i))) continue;
      const float x = layer->PadX(i), y = layer->PadY(i);
      auto part = board.Parts()->Find(x, y, side, 0.0f);
      if (!part || part->PinCount() != 1) continue;
      if (tooling->FindDrillPoint(x, y) >= 1) toolingParts.insert(part.get());
    }
  }
}

// The pins of every net, read from the parts once: by net in the order of the nets, then by part
// in the order of the parts and by pin index.
void Writer::BuildPinRecords() {
  pins.clear();
  auto nets = board.Nets();
  std::unordered_map<int32_t, std::vector<PinRecord>> byNet;
  for (const auto& net : *nets) byNet.try_emplace(net->ID());
  for (const auto& part : *board.Parts()) {
    const auto& device = part->Device();
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const auto found = byNet.find(part->PinNetID(i));
      if (found == byNet.end()) continue;
      PinRecord record;
      record.netID = found->first;
      record.part = part.get();
      record.pinName = part->PinName(i);
      if (device && device->PinCount() > 0) {
        int32_t d = 0;
        if (i <= device->PinCount() && platform::EqualsNoCase(device->PinName(i), record.pinName))
          d = i;
        else
          d = device->LookUpPin(record.pinName);
        if (d > 0) record.pinCircuit = device->PinCircuit(d);
      }
      found->second.push_back(std::move(record));
    }
  }
  for (const auto& net : *nets) {
    auto found = byNet.find(net->ID());
    if (found == byNet.end()) continue;
    for (PinRecord& record : found->second) {
      record.netName = net->Name();
      pins.push_back(std::move(record));
    }
    byNet.erase(found);  // two nets of one ID list their pins once
  }
}

void Writer::gsWrite3070Board() {
  if (!prepared) return;
  psWrite3070Header();
  psWrite3070GlobalOptions();
  psWrite3070Body();
}

void Writer::psWrite3070Header() {
  const std::string hyphens = "!" + std::string(52, '-');
  const LibraryVersionInfo& v = LibraryVersion();
  psPrintLine(hyphens);
  psPrintLine("!CORVANE 3070 BOARD CONFIGURATION FORMAT       " + gfTodayDateText());
  psPrintLine("!Printed by QuorvexSB, V" + platform::FormatInt(v.Major) + "." + platform::FormatInt(v.Minor) +
              "." + platform::FormatInt(v.Revision));
  psPrintLine("!Board");
  psPrintLine(hyphens);
  psPrintLine("");
}

void Writer::psWrite3070GlobalOptions() {
  using platform::FormatSingle;
  const Options& o = options;
  psPrintLine("GLOBAL OPTIONS");
  psPrintLine(" Fixture Type    " + o.fixtureType + ";");
  psPrintLine(" Fixture Size    " + o.fixtureSize + ";");
  psPrintLine(" Top Probes Allowed  ON;");
  psPrintLine(" Heavy Probe Force      " + FormatSingle(o.heavyProbeForce) + ";");
  psPrintLine(" Light Probe Force      " + FormatSingle(o.lightProbeForce) + ";");
  psPrintLine(" Mechanical Density Threshold    " + FormatSingle(o.mechanicalDensityThreshold) + ";");
  psPrintLine(" Vacuum Density Threshold    " + FormatSingle(o.vacuumDensityThreshold) + ";");
  psPrintLine(" Test Strategy " + o.testStrategy + ";");
  psPrintLine(" WireWrapping " + o.wireWrapping + ";");
  psPrintLine(" Metric Units OFF;");
  psPrintLine(" Common Lead Resistance      " + FormatSingle(o.commonLeadResistance) + ";");
  psPrintLine(" Common Lead Inductance       " + FormatSingle(o.commonLeadInductance) + ";");
  psPrintLine(" Capacitance Compensation OFF;");
  psPrintLine(" IPG Digital Resistance Threshold       " + FormatSingle(o.ipgDigitalResistanceThreshold) +
              ";");
  psPrintLine(" Preconditioning Levels    " + platform::FormatInt(o.preconditioningLevels) + ";");
  psPrintLine(" Boundary Scan Overdrive  OFF;");
  psPrintLine("");
  psPrintLine("");
}

// Runs one step of the body; a failure reading the model ends that step only, a failure of the
// output ends the save.
template <typename Step>
void Writer::Tolerant(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    if (outputFailed) throw;
  }
}

void Writer::psWrite3070Body() {
  Tolerant([&] { longestName = pfBuildPartTable(); });
  Tolerant([&] { psWriteFixedNodeOptions(); });
  psPrintLine("");
  Tolerant([&] { psWritePinMap(); });
  Progress(40);
  ComputeColumns();
  WriteDeviceSections();
  Progress(70);
  psPrintLine("");
  psPrintLine("UNCONNECTED PIN NC;");
  psPrintLine("");
  psPrintLine(" CONNECTIONS");
  Tolerant([&] { psWriteConnections(); });
  Progress(80);
  Tolerant([&] { WriteUnconnectedNodes(); });
  Progress(90);
  Tolerant([&] { psWriteDevicesSection(); });
  psPrintLine("");
  psPrintLine("END");
  Progress(100);
}

void Writer::psWriteFixedNodeOptions() {
  psPrintLine("FIXED NODE OPTIONS");
  bool groundWritten = false;
  for (const auto& net : *board.Nets()) {
    if (net->Class() == qviGCNetClass::qvNCGround && !groundWritten) {
      groundWritten = true;
      psPrintLine("  " + pfQuoteIfSpecial(net->Name()) + " Ground;");
    } else if (net->Class() == qviGCNetClass::qvNCFixed && !net->FamilyRef().empty()) {
      const std::string level = net->Level().empty() ? std::string("X") : net->Level();
      psPrintLine("  " + platform::AsciiUpper(pfQuoteIfSpecial(net->Name())) + " Family  " +
                  net->FamilyRef() + " is " + level + ";");
    }
    if (const auto& power = net->Power()) {
      // A supply without a number is written as supply 1 (the model keeps its own number).
      const int32_t id = power->ID() == 0 ? 1 : power->ID();
      psPrintLine("  " + pfQuoteIfSpecial(power->Name()) + " Supply " + platform::FormatInt(id) + " At " +
                  platform::FormatSingle(power->Voltage()) + " Volts, " +
                  platform::FormatSingle(power->CurrentLimit()) + " Amps;");
    }
  }
}

void Writer::psWritePinMap() {
  static const char* const kLines[] = {" PIN_MAP", "  DIODE", "   1 A;", "   2 C;", "  TRANSISTOR",
                                       "   1 E;",  "   2 B;", "   3 C;", "  FET",   "   1 S;",
                                       "   2 G;",  "   3 D;", " END"};
  for (const char* line : kLines) psPrintLine(line);
}

}  // namespace cv3070

void gsWrite3070BoardText(CircuitBoard& board, platform::TextWriter& out) {
  cv3070::Writer writer(board, out);
  writer.gsPrepare3070Board();
  writer.gsWrite3070Board();
}

bool gsWrite3070Board(CircuitBoard& board, const std::string& filePath) {
  std::unique_ptr<platform::FileTextWriter> file;
  if (!gfOpenOutputFile(filePath, file)) return false;
  try {
    gsWrite3070BoardText(board, *file);
    file->Commit();
  } catch (const platform::Error&) {
    return false;
  }
  return true;
}

}  // namespace qsb
