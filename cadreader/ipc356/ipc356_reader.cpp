#include "cadreader/ipc356/ipc356_reader.h"

#include <exception>
#include <memory>
#include <unordered_map>

#include "boardlib/enums/drills.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/ipc356/ipc356_pad_stacks.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qdr {

// ---- Long net names ----

void IPCNetNames::Add(std::string shortName, std::string fullName) {
  byShort_.emplace(shortName, fullName);  // the first record of a short name holds
  order_.emplace_back(std::move(shortName), std::move(fullName));
}

std::string_view IPCNetNames::pfGetRealNetName(std::string_view name) const {
  auto it = byShort_.find(name);
  return it == byShort_.end() ? name : std::string_view(it->second);
}

void IPCNetNames::Clear() {
  order_.clear();
  byShort_.clear();
}

// ---- Columns ----

namespace {

// The text of columns from .. to (counted from 1), as far as the line reaches.
std::string_view Columns(std::string_view line, size_t from, size_t to) {
  if (line.size() < from) return {};
  return line.substr(from - 1, std::min(to, line.size()) - (from - 1));
}

std::string_view Field(std::string_view line, size_t from, size_t to) {
  return platform::TrimBlanks(Columns(line, from, to));
}

char ColumnChar(std::string_view line, size_t column) {
  return line.size() >= column ? line[column - 1] : ' ';
}

// The value of a column of digits only (no point), worked out exactly: a whole number of up to
// 15 digits is a double as it stands, which any reading of the text gives. False for a negative
// zero, whose sign the general reading keeps.
bool WholeNumberOf(std::string_view text, double& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 15) return false;
  int64_t whole = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
    whole = whole * 10 + (ch - '0');
  }
  if (negative && whole == 0) return false;
  value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  return true;
}

// A number column: blank reads 0; anything but a signed decimal number is a fault of the record.
float NumberField(std::string_view line, size_t from, size_t to, const char* what, IPCRecord& record,
                  bool required = false) {
  std::string_view text = platform::TrimBlanks(Columns(line, from, to));
  // Some writers put a "+" before a negative number ("+-28570").
  if (text.size() >= 2 && text[0] == '+' && text[1] == '-') text.remove_prefix(1);
  if (text.empty()) {
    if (required && record.Fault.empty()) record.Fault = std::string("no ") + what;
    return 0;
  }
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool digits = false, point = false, bad = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      bad = true;
      break;
    }
  }
  float value = 0;
  double read = 0;
  if (!bad && digits && !(!point && WholeNumberOf(text, read))) read = platform::LeadingNumber(text);
  if (bad || !digits || !platform::TryNarrowToSingle(read, value)) {
    if (record.Fault.empty()) record.Fault = std::string("not a number: ") + what;
    return 0;
  }
  return value;
}

}  // namespace

void ParseIPCLine(std::string_view line, const IPCUnits& units, IPCRecord& r) {
  const int16_t opCode = r.OpCode, feature = r.Feature;
  r = IPCRecord();
  r.OpCode = opCode;
  r.Feature = feature;
  // A record that does not reach its Y column has no position of its own.
  if (line.size() < 57) r.Fault = "record too short for its coordinates";
  r.NetName = Field(line, 4, 20);
  r.RefDes = Field(line, 21, 26);
  r.Pin = Field(line, 28, 31);
  r.HoleDiam = NumberField(line, 34, 37, "hole", r) * units.UnitFactor;
  const char plating = ColumnChar(line, 38);
  r.Plated = plating == 'P';
  const float access = NumberField(line, 40, 41, "access", r);
  r.Access = access == 0 ? 3 : access == 1 ? 1 : 2;
  if (access < 0) r.Access = 3;
  r.X = NumberField(line, 43, 49, "X", r, true) * units.UnitFactor;
  r.Y = NumberField(line, 51, 57, "Y", r, true) * units.UnitFactor;
  r.PadWidth = NumberField(line, 59, 62, "pad width", r) * units.UnitFactor;
  r.PadHeight = NumberField(line, 64, 67, "pad height", r) * units.UnitFactor;
  r.Rectangle = r.PadHeight > 0;
  r.GivesShape = line.size() >= 67;
  r.Rotation = NumberField(line, 69, 71, "rotation", r) * units.AngleFactor;
  // The mask field stands in columns 73-74; some writers put it one column early.
  size_t mask = 0;
  if (ColumnChar(line, 73) == 'S')
    mask = 73;
  else if (ColumnChar(line, 72) == 'S')
    mask = 72;
  if (mask != 0) {
    r.SolderMask = true;
    const char code = ColumnChar(line, mask + 1);
    if (code >= '0' && code <= '3') r.SolderMaskCode = static_cast<int16_t>(code - '0');
  }
  r.ViaRecord = r.RefDes == "VIA";
  r.PartRecord = !r.RefDes.empty() && !r.ViaRecord && !r.Pin.empty();
  r.PinWithoutPart = !r.Pin.empty() && r.RefDes.empty();
}

void Parse390OpCodeLine(std::string_view line, const IPCUnits& units, IPCRecord& r) {
  const int16_t opCode = r.OpCode, feature = r.Feature;
  r = IPCRecord();
  r.OpCode = opCode;
  r.Feature = feature;
  if (line.size() < 38) r.Fault = "record too short for its coordinates";
  r.NetName = Field(line, 4, 18);
  r.LayerField = Field(line, 19, 21);
  r.X = NumberField(line, 25, 30, "X", r, true) * units.UnitFactor;
  r.Y = NumberField(line, 33, 38, "Y", r, true) * units.UnitFactor;
  r.PadWidth = NumberField(line, 41, 44, "pad width", r) * units.UnitFactor;
  r.PadHeight = NumberField(line, 46, 49, "pad height", r) * units.UnitFactor;
  r.Rectangle = r.PadHeight > 0;
  r.GivesShape = line.size() >= 49;
  r.Access = 3;
}

void psReadIPCUnits(std::string_view line, IPCUnits& units) {
  // "CUST" decides wherever it stands, also joined to another word ("UNITS=CUST 1"); its digit is
  // the one after it, not any digit of the line.
  const size_t cust = line.find("CUST");
  if (cust != std::string_view::npos) {
    const size_t at = line.find_first_not_of(' ', cust + 4);
    const char digit = at == std::string_view::npos ? ' ' : line[at];
    if (digit == '1') units.UnitFactor = 0.00003937008f;
    if (digit == '2') units.AngleFactor = qsb::kRadToDegS;
    return;
  }
  // Without "CUST", "SI" anywhere on the line gives micrometres.
  if (line.find("SI") != std::string_view::npos) units.UnitFactor = 0.00003937008f;
}

// ---- The load ----

namespace {

struct IPCLoad {
  std::shared_ptr<qsb::CircuitBoard> board;
  IPCUnits units;
  IPCNetNames names;
  IPCPadState pads;
  bool shapesGiven = false;
  std::shared_ptr<qsb::Net> net;
  std::shared_ptr<qsb::Part> part;
  int64_t testPointNumber = 0;
  int64_t noConnectNumber = 1;
  std::shared_ptr<qsb::Drill> mainDrill;
  std::shared_ptr<qsb::Drill> toolingDrill;
  std::shared_ptr<qsb::Fixture> mainSet;
  // Parts and nets by name (upper case; nets also by alias), so that a file of many parts and
  // nets is not read in quadratic time by the collections' look-ups of missing names.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::shared_ptr<qsb::Part>, KeyHash, std::equal_to<>> partsByName;
  std::unordered_map<std::string, std::shared_ptr<qsb::Net>, KeyHash, std::equal_to<>> netsByName;
  std::string key;  // the look-up key being built, its room kept from record to record
};

std::string NameKey(std::string_view name) { return platform::AsciiUpper(platform::TrimBlanks(name)); }

// The look-up key of a name (upper case, no blanks around it) in the load's reused buffer.
const std::string& KeyOf(IPCLoad& load, std::string_view name) {
  name = platform::TrimBlanks(name);
  load.key.assign(name);
  for (char& ch : load.key)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return load.key;
}

void IndexBoard(IPCLoad& load) {
  for (const auto& part : *load.board->Parts()) load.partsByName.emplace(NameKey(part->Name()), part);
  for (const auto& net : *load.board->Nets()) load.netsByName.emplace(NameKey(net->Name()), net);
  for (const auto& net : *load.board->Nets())
    for (int32_t i = 1; i <= net->NetAliasesCount(); ++i)
      load.netsByName.emplace(NameKey(net->NetAlias(i)), net);
}

// The object indexed under the name's key, made by `make` when missing: one hash operation for
// a name met before and for a new one alike. A make that fails or throws leaves no entry.
template <typename Index, typename Make>
typename Index::mapped_type FindOrMake(IPCLoad& load, Index& index, std::string_view name, Make make) {
  auto [it, added] = index.try_emplace(KeyOf(load, name));
  if (!added) return it->second;
  try {
    it->second = make();
  } catch (...) {
    index.erase(it);
    throw;
  }
  if (it->second) return it->second;
  index.erase(it);
  return nullptr;
}

// The part of that name, added on the side when missing.
std::shared_ptr<qsb::Part> GetOrAddPart(IPCLoad& load, std::string_view name, qsb::qviSides side) {
  return FindOrMake(load, load.partsByName, name,
                    [&] { return load.board->Parts()->Add(std::string(name), side); });
}

// The net of that name, added (class "SIGNAL" when `route`) when missing.
std::shared_ptr<qsb::Net> GetOrAddNet(IPCLoad& load, std::string_view name, bool route) {
  return FindOrMake(load, load.netsByName, name, [&] {
    qsb::Nets& nets = *load.board->Nets();
    const std::string text(name);
    return route ? nets.Route(text, "SIGNAL") : nets.Add(text, 0);
  });
}

[[noreturn]] void Fail(const std::string& what) {
  throw platform::Error(platform::err::kInvalidArgument, "IPC356A", what);
}

// The board's layer set of that name, filled with its layers while it is empty.
void AddLayerSet(qsb::CircuitBoard& board, const std::string& name, const std::string& list) {
  gfDRAddLayerSet(name, list, board.Layers());
}

void StartLoad(IPCLoad& load) {
  qsb::CircuitBoard& board = *load.board;
  auto layers = board.Layers();
  gfLayerSingle(*layers, "TOP", "TOP", "CONDUCTOR");
  gfLayerSingle(*layers, "BOTTOM", "BOTTOM", "CONDUCTOR");
  gfLayerSingle(*layers, "TOPSOLDERMASK", "TOP", "SOLDERMASK");
  gfLayerSingle(*layers, "BOTTOMSOLDERMASK", "BOTTOM", "SOLDERMASK");
  AddLayerSet(board, "AT", "TOP|BOTTOM");
  AddLayerSet(board, "ATM", "TOP|TOPSOLDERMASK|BOTTOM|BOTTOMSOLDERMASK");
  AddLayerSet(board, "TTM", "TOP|TOPSOLDERMASK");
  AddLayerSet(board, "BTM", "BOTTOM|BOTTOMSOLDERMASK");
  AddLayerSet(board, "ATTM", "TOP|BOTTOM|TOPSOLDERMASK");
  AddLayerSet(board, "ATBM", "TOP|BOTTOM|BOTTOMSOLDERMASK");
  load.mainDrill = board.DrillCollection()->Add("1", "");
  load.mainSet = gfDRGetFixture(board, "MFK|");
  if (load.mainDrill) {
    load.mainDrill->SetName("Main");
    load.mainDrill->SetFromLayer("Top");
    load.mainDrill->SetToLayer("Bottom");
    load.mainDrill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
    load.mainDrill->SetView(qsb::qviDrillView::qvDrillViewAll);
  }
}

qsb::qviSides SideOfAccess(int32_t access) {
  return access == 1 ? qsb::qviSides::qvTop : access == 2 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
}

void NetAndPartSteps(IPCLoad& load, const IPCRecord& r) {
  std::string_view netName = r.NetName;
  std::string_view alias;
  if (platform::ContainsNoCase(netName, "NNAME")) {
    alias = netName;
    netName = load.names.pfGetRealNetName(netName);
  }
  if (netName != "N/C" && !netName.empty()) {
    if (!load.net || load.net->Name() != netName) {
      load.net = GetOrAddNet(load, netName, load.net != nullptr);
      if (!load.net) Fail("net " + std::string(netName) + " cannot be added");
      if (!alias.empty()) {
        load.net->NetAliasAdd(std::string(alias));
        load.netsByName.emplace(KeyOf(load, alias), load.net);
      }
    }
  } else if (r.RefDes.empty() || r.ViaRecord) {
    load.net.reset();
    load.part.reset();
  } else if (r.Plated) {
    // Each plated pad of no net gets a net of its own.
    load.net = GetOrAddNet(load, "N/C" + platform::FormatInt(load.noConnectNumber++), false);
  } else {
    load.net.reset();
  }
  if (!r.PartRecord || r.RefDes == "TP") return;
  if (!load.part) {
    load.part = GetOrAddPart(load, r.RefDes, SideOfAccess(r.Access));
  } else if (load.part->Name() != r.RefDes) {
    load.part = GetOrAddPart(load, r.RefDes, qsb::qviSides::qvNone);
    if (load.part && r.Access != 0) {
      const auto side = static_cast<qsb::qviSides>(r.Access == 3 ? 1 : r.Access);
      if (r.Access == 3)
        load.part->SetSide(qsb::qviSides::qvTop);
      else if (load.part->Side() == qsb::qviSides::qvNone)
        load.part->SetSide(side);
      else if (load.part->Side() != side)
        load.part->SetSide(qsb::qviSides::qvBoth);
    }
  }
  if (!load.part) Fail("part " + std::string(r.RefDes) + " cannot be added");
  if (load.net) load.net->CompPin(std::string(r.RefDes), std::string(r.Pin), "0", "");
}

// A record that names a part but no pin is a hole of the board on no net: a drill point of the
// main table, plated with its copper pads when the record says so.
void BoardHole(IPCLoad& load, const IPCRecord& r) {
  if (r.HoleDiam > 0 && load.mainDrill) load.mainDrill->DrillAdd(r.X, r.Y, r.HoleDiam, r.Plated);
  if (!r.Plated || r.PadWidth <= r.HoleDiam) return;
  auto layers = load.board->Layers();
  const auto shape = r.Rectangle ? qsb::qviShapesTypes::qvSTRectangle : qsb::qviShapesTypes::qvSTCircle;
  const float height = r.Rectangle ? r.PadHeight : r.PadWidth;
  for (const char* name : {"TOP", "BOTTOM"}) {
    if ((r.Access == 1 && std::string(name) == "BOTTOM") || (r.Access == 2 && std::string(name) == "TOP"))
      continue;
    if (auto layer = layers->Item(name))
      layer->AddPad1(shape, r.X, r.Y, r.PadWidth, height, 0, r.Rotation, 0,
                     qsb::qviAccessType::qvATAccessible, "");
  }
}

void TestPointRecord(IPCLoad& load, const IPCRecord& r, std::string_view line) {
  if (!load.net || load.net->Name() != r.NetName) {
    std::string_view name = r.NetName;
    if (platform::ContainsNoCase(name, "NNAME")) name = load.names.pfGetRealNetName(name);
    load.net = GetOrAddNet(load, name, true);
    if (!load.net) Fail("net " + std::string(name) + " cannot be added");
  }
  if (ColumnChar(line, 22) != 'P' || !load.mainSet) return;
  auto add = [&](qsb::qviSides side) {
    ++load.testPointNumber;
    const int32_t index =
        load.mainSet->TPAdd(static_cast<int32_t>(load.testPointNumber), "", r.X, r.Y, side, 0.068f);
    if (index < 1) return;
    load.mainSet->SetTPFamily(index, 1);
    load.mainSet->SetTPPNetID(index, load.net->ID());
  };
  if (r.Access == 3) {
    add(qsb::qviSides::qvBottom);
    add(qsb::qviSides::qvTop);
  } else {
    add(r.Access == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom);
  }
}

void ToolingRecord(IPCLoad& load, const IPCRecord& r) {
  if (!load.toolingDrill) {
    load.toolingDrill = load.board->DrillCollection()->Add("2", "");
    if (!load.toolingDrill) Fail("no tooling table");
    load.toolingDrill->SetName("Tooling");
    load.toolingDrill->SetFromLayer("Top");
    load.toolingDrill->SetToLayer("Bottom");
    load.toolingDrill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
    load.toolingDrill->SetView(qsb::qviDrillView::qvDrillViewAll);
  }
  load.toolingDrill->DrillAdd(r.X, r.Y, r.HoleDiam, false);
}

void NonNetPad(IPCLoad& load, const IPCRecord& r) {
  if (r.NetName != "NON_NET_PAD") return;
  auto layer = load.board->Layers()->Item(r.LayerField == "L01" ? "TOP" : "BOTTOM");
  if (!layer) return;
  const auto shape = r.Rectangle ? qsb::qviShapesTypes::qvSTRectangle : qsb::qviShapesTypes::qvSTCircle;
  layer->AddPad1(shape, r.X, r.Y, r.PadWidth, r.PadHeight, 0, 0, 0, qsb::qviAccessType::qvATAccessible, "");
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A record the reader acts on, its operation code read.
void ReadRecord(IPCLoad& load, const std::string& line, int64_t lineNumber, IPCRecord& r) {
  const int16_t code = r.OpCode;
  const bool pad = code == 17 || code == 27 || code == 317 || code == 327;
  if (code == 390)
    Parse390OpCodeLine(line, load.units, r);
  else
    ParseIPCLine(line, load.units, r);
  if (!r.Fault.empty()) Fail(r.Fault);
  if (r.GivesShape) load.shapesGiven = true;
  if (r.PadWidth == 0) r.PadWidth = r.HoleDiam * 1.25f;
  if (r.PadWidth == 0) r.PadWidth = 0.02f;
  const bool boardHole = pad && !r.RefDes.empty() && !r.ViaRecord && r.Pin.empty();
  IPCPadGroupEntry entry;
  if (pad) psDefineIPCPad(r, load.pads, entry);
  if ((r.Feature == 1 || r.Feature == 2) && (r.PartRecord || r.ViaRecord || r.PinWithoutPart))
    NetAndPartSteps(load, r);
  if (pad) {
    entry.OpCode = code;
    entry.Line = lineNumber;
    // A "TP" record names a test point, not a part: like a pin without part, its group becomes a
    // test pad or via of its net rather than a pin of the part before it.
    entry.PartFlag = r.PartRecord && r.RefDes != "TP";
    entry.Pin = r.Pin;
    gfDRAppendPosition(entry.Position, r.X, r.Y, r.Rotation);
    if (!boardHole) {
      entry.Part = load.part;
      entry.Net = load.net;
    }
    psIncPadStack(load.pads, std::move(entry));
    if (boardHole) BoardHole(load, r);
  } else if (code == 99) {
    TestPointRecord(load, r, line);
  } else if (code == 367) {
    ToolingRecord(load, r);
  } else if (code == 390) {
    NonNetPad(load, r);
  }
}

// One line of the file; false at the end record.
bool ReadLine(IPCLoad& load, const std::string& line, int64_t lineNumber) {
  if (line.empty()) return true;
  if (line.compare(0, 3, "P  ") == 0) {
    if (platform::ContainsNoCase(line, "NNAME")) {
      load.names.Add(std::string(Field(line, 4, 13)),
                     std::string(Field(line, 15, line.size() > 72 ? 71 : line.size())));
    } else if (platform::ContainsNoCase(line, "UNITS")) {
      psReadIPCUnits(line, load.units);
    }
    return true;
  }
  if (line.compare(0, 3, "999") == 0) return false;
  if (line[0] != '3' && line[0] != '0') return true;
  if (line.size() < 3 || !IsDigit(line[1]) || !IsDigit(line[2])) Fail("no operation code");
  IPCRecord r;
  r.OpCode = static_cast<int16_t>(platform::LeadingNumber(line.substr(0, 3)));
  r.Feature = static_cast<int16_t>(line[1] - '0');
  const int16_t code = r.OpCode;
  const bool pad = code == 17 || code == 27 || code == 317 || code == 327;
  // Records of other codes on through-hole or surface pads (second digit 1 or 2) still join
  // their net and part; 379, 79 and the rest are left out.
  const bool netOnly = !pad && code != 99 && code != 367 && code != 390 && (r.Feature == 1 || r.Feature == 2);
  if (!pad && !netOnly && code != 99 && code != 367 && code != 390) return true;
  try {
    ReadRecord(load, line, lineNumber, r);
  } catch (const platform::Cancelled&) {
    throw;
  } catch (...) {
    // A 317 or 327 record begins a feature even when it cannot be read: the continuation records
    // after it must not add their pads to the feature before it.
    const auto& group = load.pads.Group;
    if ((code == 317 || code == 327) && (group.empty() || group.front().Line != lineNumber)) {
      psRunPadStack(load.pads);
      load.pads.Group.clear();
    }
    throw;
  }
  return true;
}

void RenameNets(const IPCNetNames& names, qsb::Nets& nets) {
  for (const auto& [shortName, fullName] : names.Entries()) {
    if (platform::ContainsNoCase(shortName, "NNAME")) continue;
    if (auto net = nets.LookUp(shortName)) net->SetName(fullName);
  }
}

// A load that cannot go on: the message the user sees.
void LoadFailed(int32_t number) {
  platform::MsgBox("Error loading file " + platform::FormatInt(number), platform::MsgBoxStyle::OK,
                   "Load IPC");
}

std::string LoggedLine(const std::string& line) { return line.size() > 256 ? line.substr(0, 256) : line; }

}  // namespace

bool LoadIPC356(int16_t /*fileNumber*/) {
  DRImportContext& c = ImportContext();
  auto reader = c.gFileReader;
  IPCLoad load;
  load.board = c.gCircuitBoard;
  int64_t lineNumber = 0;
  try {
    if (!load.board || !reader) Fail("no board to read into");
    StartLoad(load);
    IndexBoard(load);
    std::vector<std::string> lines;
    bool atEnd = false;
    while (!atEnd && reader->GetLines(lines)) {
      for (const std::string& line : lines) {
        ++lineNumber;
        try {
          if (!ReadLine(load, line, lineNumber)) {
            atEnd = true;
            break;
          }
        } catch (const platform::Cancelled&) {
          throw;
        } catch (const std::exception&) {
          // The record is skipped; the next one is read.
          gsDRLogErrorText("Syntax Error", "IPC356A Line " + platform::FormatInt(lineNumber),
                           LoggedLine(line));
        }
      }
    }
    reader->CloseFile();
    // Every IPC-D-356 file ends with its 999 record: without it the file was cut short, and the
    // add-board step refuses the board on this warning's words.
    if (!atEnd)
      gsDRLogErrorText("WARNING: The file ends inside its test records (no 999 line): the board holds what was "
                       "read up to there",
                       "IPC356A", "");
    psRunPadStack(load.pads);
    RenameNets(load.names, *load.board->Nets());
    if (!load.shapesGiven)
      gsDRLogWarning("IPC356A", "Pad Shapes", "No Pad Shapes Defined In File! Defaults Shapes Were Used.");
    return true;
  } catch (const platform::Cancelled&) {
    if (reader) reader->CloseFile();
    throw;
  } catch (const platform::Error& e) {
    if (reader) reader->CloseFile();
    LoadFailed(e.Number());
  } catch (const std::exception&) {
    if (reader) reader->CloseFile();
    LoadFailed(platform::err::kInvalidArgument);
  }
  return false;
}

}  // namespace qdr
