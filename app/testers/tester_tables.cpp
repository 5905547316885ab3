/*
 * Turns one board into lookup tables: a pad table for each side, facts per net and per part, a pin
 * list in net order and a list of origins. SetCB runs the steps in a fixed order, because the net
 * scan marks duplicates in the finished pad tables and the test-point step needs the highest net
 * ID that scan finds. The access texts are worked out from the pad facts and the options, and can
 * be redone alone when the options change. pfGetNetPads answers from a cache that fills on demand
 * and is emptied for the next board.
 */
#include "app/testers/tester_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/model/dft_pads.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/tests.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Gives the first drill of the tooling type, or null. The pad tables and the lower-left search
// both rely on this one, so holes of a second tooling drill are not considered.
std::shared_ptr<qsb::Drill> TtToolingDrill(qsb::CircuitBoard& cb) {
  for (const auto& drill : *cb.DrillCollection())
    if (drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) return drill;
  return nullptr;
}

bool TtContains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }
bool TtContainsNoCase(const std::string& text, const char* word) {
  return platform::AsciiUpper(text).find(platform::AsciiUpper(word)) != std::string::npos;
}

// Compares the whole text without regard to case: "res" matches the key "RES", "RES2" does not.
bool TtIsOneOf(const std::string& type, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (platform::EqualsNoCase(type, k)) return true;
  return false;
}

const char* TtSideText(qsb::qviSides side) {
  switch (side) {
    case qsb::qviSides::qvTop: return "Top";
    case qsb::qviSides::qvBottom: return "Bottom";
    default: return "None";
  }
}

}  // namespace

void gsInitOrigins(TesterTables& tables) {
  // Only an empty table gets the system origin, so repeated calls add nothing and later entries
  // line up behind it.
  if (tables.OriginTable.empty()) tables.OriginTable.push_back({"System (0,0)", 0.0f, 0.0f});
}

bool TesterTables::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board,
                         const TestProgrammerOptions& options, const TesterProgress* progress) {
  // The same board object is refused too, so edits made to it after the build do not reach the
  // tables by a second call.
  if (!board || board == cb_) return false;
  cb_ = board;
  // The progress object is the caller's and is used during this call only; the pointer is cleared
  // before the return.
  progress_ = progress;
  progressValue_ = 0;
  MaxTPNumber = 0;
  TPNumberBase = 10000;
  TPNameCount = 0;
  BeadPadCount = 0;
  BeadViaCount = 0;
  // These lists hold pad numbers of the previous board, which would be taken for pads of the new
  // one. The arrays are indexed by side, 1 top and 2 bottom.
  netPadsCache_.clear();
  for (int side = 0; side < 3; ++side) {
    padsByNet_[side].clear();
    padsOnNetCount_[side].clear();
    padsByNetBuilt_[side] = false;
  }
  toolingParts_.clear();
  auto layers = cb_->Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  // Plain pointers: they stay usable only while the board keeps these layers.
  TopLayer = top.get();
  BottomLayer = bottom.get();
  Progress(10);
  psBuildPadTable(TopLayer, BottomLayer, TopPads, 1);
  Progress(20);
  psBuildPadTable(BottomLayer, TopLayer, BottomPads, 2);
  Progress(30);
  // Has to follow both pad tables, as removing duplicate pads reads and sets their Skip marks.
  psScanNets();
  Progress(40);
  psMarkTestPointNets();
  Progress(50);
  MaxPartNameLen = pfScanParts();
  Progress(60);
  Progress(70);
  psBuildPinList();
  Progress(80);
  // Both entries made below start with "Board Lower Left", so that prefix finds them again for the
  // next board; entries with other names are kept.
  gsInitOrigins(*this);
  // A new board replaces the origin entries of the board before.
  OriginTable.erase(
      std::remove_if(OriginTable.begin(), OriginTable.end(),
                     [](const OriginEntry& e) { return e.name.rfind("Board Lower Left", 0) == 0; }),
      OriginTable.end());
  OriginTable.push_back({"Board Lower Left Corner", cb_->MinX(), cb_->MinY()});
  psSetAccessTexts(options);
  Progress(90);
  float x = 0, y = 0;
  // Without an outline or a tooling hole no entry is added.
  if (pfFindLowerLeftTooling(x, y)) OriginTable.push_back({"Board Lower Left Tooling", x, y});
  progress_ = nullptr;
  return true;
}

void TesterTables::Progress(int32_t value) {
  progressValue_ = value;
  if (progress_) progress_->Value(value);
}

// Fills one side's table in pad order. The type may be changed for pads of hidden parts, and the
// changed type then decides how the node name is found. The table must be complete before net pads
// are requested, since those lists are filtered by its marks.
void TesterTables::psBuildPadTable(qsb::Layer* layer, qsb::Layer* opposite, std::vector<TesterPad>& table,
                                   int32_t side) {
  // Entry 0 is a filler so that a pad's number is its index; a missing layer leaves just this
  // entry.
  table.assign(1, TesterPad{});
  if (!layer) return;
  qsb::CircuitBoard& cb = *cb_;
  auto fixtures = cb.Fixtures();
  std::shared_ptr<qsb::Fixture> mainSet = fixtures ? gfFindMainFixture(cb) : nullptr;
  std::shared_ptr<qsb::Fixture> altSet = fixtures ? fixtures->pfFindFixture("ALTF|") : nullptr;
  auto tooling = TtToolingDrill(cb);
  const int32_t count = layer->PadsCount();
  table.resize(static_cast<size_t>(std::max(count, 0)) + 1);
  const qsb::qviSides layerSide = side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom;
  if (tooling)
    for (int32_t d = 1; d <= tooling->DrillCount(); ++d) {
      // The holes are matched to pads by position, and a hole without a pad is passed over.
      const int32_t pad = layer->FindPad(tooling->DrillX(d), tooling->DrillY(d));
      if (pad > 0 && pad <= count) table[static_cast<size_t>(pad)].ToolingHole = true;
    }
  clsDFTPads* dft = gDFTPads();
  auto nets = cb.Nets();
  auto parts = cb.Parts();
  // Every pad's part and opposite pad are looked up, and no pad or part moves meanwhile: both
  // from cells rather than a walk of a column of the board for each pad.
  std::optional<qsb::Parts::PointFinder> partAt;
  if (parts) partAt.emplace(*parts, layerSide);
  std::optional<qsb::Layer::PadLookUpBatch> oppositeBatch;
  if (opposite) oppositeBatch.emplace(*opposite);
  struct NetFacts {
    bool found = false;
    int32_t coverage = 0;
  };
  std::unordered_map<int32_t, NetFacts> netFacts;
  for (int32_t i = 1; i <= count; ++i) {
    TesterPad& p = table[static_cast<size_t>(i)];
    p.X = layer->PadX(i);
    p.Y = layer->PadY(i);
    // A pad of no width is skipped from the start, which keeps it out of the net pad lists.
    p.Skip = layer->PadWidth(i) == 0.0f;
    p.PadType = static_cast<int32_t>(layer->QVPadType(i));
    p.PadTypeDesc = layer->PadType(i);
    p.NetID = layer->PadNetID(i);
    p.Access = static_cast<int32_t>(layer->PadAccess(i));
    if (p.PadType == 2 && opposite) p.OppositePad = opposite->FindPad(p.X, p.Y);
    // A net's coverage, looked up once per net: the nets do not change here.
    auto known = netFacts.find(p.NetID);
    if (known == netFacts.end()) {
      NetFacts facts;
      if (auto net = nets->LookUpID(p.NetID)) {
        facts.found = true;
        facts.coverage = static_cast<int32_t>(net->Coverage());
      }
      known = netFacts.emplace(p.NetID, facts).first;
    }
    if (known->second.found) p.Coverage = known->second.coverage;
    // A pad counts as probed when the main fixture set has a test point at its position on this
    // side; the alternate set is asked the same way.
    p.Probed = mainSet && mainSet->FindTestPoint(p.X, p.Y, layerSide) > 0;
    p.Alternate = altSet && altSet->FindTestPoint(p.X, p.Y, layerSide) > 0;
    if (dft) {
      // The rules record a status on the pad; the board keeps the one it had.
      const int32_t status = layer->PadStatus(i);
      bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
      int32_t padStatus = 0, partID = 0;
      p.DFTAccess = dft->PadIsProbeable(*layer, i, undersized, masked, maskedPreferred, padStatus, false, false,
                                        partID, singlePinPart);
      layer->SetPadStatus(i, status);
    }
    const std::string padName = layer->PadName(i);
    // The part name is taken up to the first hyphen: "R12-1" looks up "R12". Only invisible parts
    // matter here.
    if ((p.PadType == 1 || p.PadType == 2) && padName.find('-') != std::string::npos) {
      auto part = parts->LookUp(padName.substr(0, padName.find('-')));
      if (part && !part->Visible()) {
        // A hidden part on the other surface turns the pad into type 3, which sends it to the
        // pad-name branch below instead of the part search.
        if (p.PadType == 2 && part->Side() != layer->Surface()) {
          p.PadType = 3;
          p.HiddenPartPin = true;
        } else if (p.PadType == 1) {
          p.HiddenPartPin = true;
        }
        p.NodeName = padName;
        p.HiddenPartPad = true;
      }
    }
    // A hidden part's pad goes on by its type as changed above: a pad under a one-pin part takes
    // the part's name, a TH leg keeps the pad name.
    if (p.PadType >= 3 && p.PadType <= 6) {
      p.NodeName = padName;
    } else if (p.PadType == 1 || p.PadType == 2 || (p.PadType >= 7 && p.PadType <= 10)) {
      std::shared_ptr<qsb::Part> part = partAt ? partAt->Find(p.X, p.Y) : nullptr;
      if (part && part->PinCount() == 1) {
        p.OnePinPart = true;
        p.NodeName = part->Name();
        // A one-pin part over a tooling hole is remembered as a tooling part, and its pad gets
        // fixture type 1.
        if (tooling && tooling->FindDrillPoint(p.X, p.Y) >= 1) {
          toolingParts_.insert(part.get());
          p.FixtureType = 1;
        }
      } else if (part) {
        p.NodeName = padName;
      } else if (p.PadType != 2 && p.PadType != 7) {
        // Off any part, only pads on a net with an ID from 1 to 8388606 are named. Types 2 and 7
        // do not come this far and get no name in this branch.
        if (p.NetID < 1 || p.NetID >= 8388607) continue;
        if (p.PadType == 1) {
          p.NodeName = padName;
        } else if (!padName.empty()) {
          p.NodeName = padName;
        } else {
          // Both sides draw on the same two counters, so with BD1 and BD2 on top the first unnamed
          // type 8 pad on the bottom becomes BD3. Names already on the pads are not compared.
          p.NodeName =
              p.PadType == 8 ? "BD" + std::to_string(++BeadPadCount) : "BDV" + std::to_string(++BeadViaCount);
          // The made-up name is written to the board's layer as well, so the table and the layer
          // agree and a later build finds the pad already named.
          layer->SetPadName(i, p.NodeName);
        }
      }
    }
  }
}

void TesterTables::psScanNets() {
  NetSinglePads.clear();
  NetCount = cb_->Nets()->Count();
  std::vector<int32_t> pads;
  // The bar rises by 10 each time more than a fifth of the nets has been visited.
  const int32_t fifth = NetCount / 5;
  int32_t visited = 0;
  for (const auto& net : *cb_->Nets()) {
    // With 100 nets the fifth is 20, so the 21st, 42nd, 63rd and 84th net each raise the bar.
    if (++visited > fifth) {
      visited = 0;
      Progress(progressValue_ + 10);
    }
    // Net IDs may have gaps, so NetCount ends as the larger of the count and the highest ID: IDs
    // 1, 2 and 9 give 9. It serves as the upper limit for IDs.
    NetCount = std::max(NetCount, net->ID());
    if (net->ID() <= 0 || !net->NoConnect()) continue;
    const int32_t bottom = pfGetNetPads(net->ID(), 2, pads);
    const int32_t top = pfGetNetPads(net->ID(), 1, pads);
    // One pad on top and one on the bottom still counts as single; two on one side do not.
    NetSinglePads[net->ID()] = bottom <= 1 && top <= 1;
  }
}

bool TesterTables::NetSinglePadsOf(int32_t netID) const {
  const auto it = NetSinglePads.find(netID);
  // Nets that were not scanned, such as those not marked no-connect, answer false.
  return it != NetSinglePads.end() && it->second;
}

void TesterTables::psMarkTestPointNets() {
  NetHasTestPoint.clear();
  auto fixtures = cb_->Fixtures();
  auto set = fixtures ? fixtures->Current() : nullptr;
  // Only the current set is read; without one, no net is marked.
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    const int32_t id = set->TPNetID(i);
    // The limit is the NetCount that psScanNets raised to the highest ID, so test points with an
    // ID outside it are ignored.
    if (id >= 0 && id <= NetCount) NetHasTestPoint.insert(id);
  }
}

// Types from the lists keep their section word up to a pin limit and become "Pin Library" beyond
// it: "NPN" at 4 pins, "RES" at 3, "LED" at 3. Other types with a section word keep it at any pin
// count. Without a word, only a type containing "FET" gets a class.
std::string TesterTables::pfGetDeviceClass(const std::string& partType, int32_t pinCount) {
  const std::string word = qsb::pfSectionWord(partType, 1);
  if (!word.empty()) {
    if (TtIsOneOf(partType, {"NPN", "PNP", "PJFET", "NJFET", "PFET", "NFET"}))
      return pinCount > 3 ? "Pin Library" : word;
    if (TtIsOneOf(partType, {"CAP", "VCAP", "RES", "VRES", "IND", "FUSE", "JUMPER", "PCAP", "TCAP", "FABRES",
                             "FABCAP"}))
      return pinCount > 2 ? "Pin Library" : word;
    if (TtIsOneOf(partType, {"DIODE", "LED"})) return pinCount >= 3 ? "Pin Library" : word;
    return word;
  }
  if (TtContainsNoCase(partType, "FET")) return pinCount < 4 ? "FET" : "Pin Library";
  return "Undefined";
}

int32_t TesterTables::pfScanParts() {
  PartDeviceClass.clear();
  PartDone.clear();
  MaxTPNumber = 0;
  size_t longest = 0;
  for (const auto& part : *cb_->Parts()) {
    longest = std::max(longest, part->Name().size());
    const std::string type = part->PartType();
    std::string cls = pfGetDeviceClass(type, part->PinCount());
    const auto& device = part->Device();
    // Replaces the "Pin Library" that a three-pin diode or LED has just been given, when its
    // device has no circuit.
    if (TtIsOneOf(type, {"LED", "DIODE"}) && part->PinCount() == 3 && device && !device->Circuit())
      cls = "Diode";
    // Comes last because a library test overrules every class found from the type.
    for (const auto& test : part->Tests())
      if (test && test->TestType() == qsb::qviPartTestType::qvPTTLibrary) cls = "Pin Library";
    PartDeviceClass[part->ID()] = cls;
    const std::string& name = part->Name();
    // Looks for the highest number in use among names such as TP12, so that generated names can
    // start above it. A digit must follow the first TP.
    if (name.size() >= 3 && platform::StartsWithNoCase(name, "TP") && name[2] >= '0' && name[2] <= '9') {
      std::string rest;
      for (size_t i = 0; i < name.size(); ++i) {
        // Every TP in the name is dropped, not just the first: "TP1TP2" leaves "12", while "TP5A"
        // leaves "5A" and is no number.
        if (i + 1 < name.size() && platform::EqualsNoCase(name.substr(i, 2), "TP")) {
          ++i;
          continue;
        }
        rest += name[i];
      }
      // At most nine digits are accepted, which keeps the conversion in range.
      const bool digits = !rest.empty() && rest.size() <= 9 &&
                          std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (digits) MaxTPNumber = std::max<int64_t>(MaxTPNumber, std::stoll(rest));
    }
  }
  TPNumberBase = 10000;
  // The base grows in whole thousands: a highest number of 12345 is 2345 above 10000, which rounds
  // up to 3 thousands and gives 13000. Up to 10000 the base stays.
  if (MaxTPNumber > TPNumberBase) TPNumberBase += ((MaxTPNumber - TPNumberBase + 999) / 1000) * 1000;
  // Generated names stay within 32 bits.
  TPNumberBase = std::min<int64_t>(TPNumberBase, std::numeric_limits<int32_t>::max() / 2);
  // The name counter never moves back, so numbers it has passed are not handed out again.
  TPNameCount = std::max(TPNameCount, TPNumberBase);
  return static_cast<int32_t>(longest);
}

std::string TesterTables::DeviceClassOf(int32_t partID) const {
  const auto it = PartDeviceClass.find(partID);
  // An unknown part ID gives the same text as a type that fits no class.
  return it == PartDeviceClass.end() ? std::string("Undefined") : it->second;
}

// Collects the pins of all parts by net ID first and then writes them out in the order of the
// nets, which takes one pass over the parts instead of one for each net.
void TesterTables::psBuildPinList() {
  PinList.clear();
  std::unordered_map<int32_t, std::vector<TesterPin>> byNet;
  auto nets = cb_->Nets();
  for (const auto& net : *nets)
    if (net->ID() > 0) byNet.try_emplace(net->ID());
  for (const auto& part : *cb_->Parts()) {
    const auto& device = part->Device();
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const auto found = byNet.find(part->PinNetID(i));
      // Pins without a net, or with a net ID the board does not list, are left out.
      if (found == byNet.end()) continue;
      TesterPin pin;
      pin.NetID = found->first;
      pin.PartName = part->Name();
      pin.PinName = part->PinName(i);
      pin.X = part->PinX(i);
      pin.Y = part->PinY(i);
      pin.PartID = part->ID();
      pin.PinSide = TtSideText(part->PinSide(i));
      if (device && device->PinCount() > 0) {
        // The device pin at the same position is tried first and the search by name is used only
        // when the names differ. With no match, the circuit and function keep their defaults.
        int32_t d = 0;
        if (i <= device->PinCount() && platform::EqualsNoCase(device->PinName(i), pin.PinName))
          d = i;
        else
          d = device->LookUpPin(pin.PinName);
        if (d > 0) {
          pin.PinCircuit = device->PinCircuit(d);
          pin.PinFunction = static_cast<int32_t>(device->PinFunction(d));
        }
      }
      found->second.push_back(std::move(pin));
    }
  }
  for (const auto& net : *nets) {
    auto found = byNet.find(net->ID());
    if (found == byNet.end()) continue;
    for (TesterPin& pin : found->second) {
      pin.NetName = net->Name();
      PinList.push_back(std::move(pin));
    }
    byNet.erase(found);  // two nets of one ID list their pins once
  }
}

int32_t TesterTables::pfGetPadAccess(const TesterPad& pad, const TestProgrammerOptions& o) {
  const int32_t own = pad.Access;
  // Override 1 replaces only an access of 0, override 2 replaces any, and other values leave the
  // pad's own: own access 3 stays 3 under override 1.
  if (o.Override == 0 || (o.Override == 1 && own != 0) || (o.Override != 1 && o.Override != 2)) return own;
  auto entry = [&](const char* key) {
    // A table value of 0 means no change, so the pad's own access comes back.
    const int32_t v = o.Access(key);
    return v == 0 ? own : v;
  };
  const std::string& d = pad.PadTypeDesc;
  const bool via = TtContains(d, "Via"), bead = TtContains(d, "Bead");
  // The first matching test decides, so the order is part of the rule: a probed one-pin part takes
  // "ProbedPad", not "TPParts".
  if (pad.Probed) return entry("ProbedPad");
  if (pad.Alternate) return entry("DrilledAlternate");
  if (pad.OnePinPart) return entry("TPParts");
  // Stands before the "Under" test, so a via that passed the probe rules is not refused because of
  // its description.
  if (via && pad.DFTAccess) return entry(bead ? "BeadPads" : "Via");
  // Fixed at 1, which reads NO_ACCESS, whatever the options table holds.
  if (TtContainsNoCase(d, "Under")) return 1;
  if (pad.PadType == 3) return entry(pad.DFTAccess ? "THLeg" : "THLegNoAccess");
  if (pad.PadType == 5) return entry("SMPin");
  if (TtContainsNoCase(d, "Masked")) return entry("MaskedPad");
  if (!via) {
    if (pad.PadType == 6) return entry("THPin");
    if (pad.PadType == 1) return entry(bead ? "BeadPads" : "TestPad");
    return bead ? entry("BeadPads") : own;
  }
  if (bead) return entry("BeadPads");
  return entry(pad.DFTAccess ? "Via" : "ViaNoAccess");
}

std::string TesterTables::pfGetPadAccessText(const TesterPad& pad, const TestProgrammerOptions& o) {
  int32_t code = pfGetPadAccess(pad, o);
  // A net coverage of 2 takes its code straight from the options, even with override 0; a 0 there
  // gives an empty text instead of the pad's own access.
  if (pad.Coverage == 2) code = o.Access(pad.Probed ? "ProbedBScan" : "BScan");
  static const char* const kWords[] = {"",          "NO_ACCESS",  "NO_PROBE", "PREFERRED",
                                       "MANDATORY", "UNRELIABLE", "CRITICAL", "EXTRA"};
  return code >= 1 && code <= 7 ? kWords[code] : "";
}

void TesterTables::psSetAccessTexts(std::vector<TesterPad>& table, const TestProgrammerOptions& o) const {
  // Starts at 1, as entry 0 stands for no pad.
  for (size_t i = 1; i < table.size(); ++i) table[i].AccessText = pfGetPadAccessText(table[i], o);
}

void TesterTables::psSetAccessTexts(const TestProgrammerOptions& o) {
  psSetAccessTexts(TopPads, o);
  psSetAccessTexts(BottomPads, o);
}

// Hands out a net's live pads on one side, less the skipped ones. The caller's list is emptied
// first, so a missing layer or a wrong side leaves it empty.
int32_t TesterTables::pfGetNetPads(int32_t netID, int32_t side, std::vector<int32_t>& pads) {
  pads.clear();
  qsb::Layer* layer = LayerOf(side);
  if (!layer || side < 1 || side > 2) return 0;
  // Leaves room for the side in the low two bits: net 7 on side 2 has key 30, which no other net
  // and side share.
  const int64_t key = static_cast<int64_t>(netID) * 4 + side;
  auto it = netPadsCache_.find(key);
  int32_t count = -1;
  if (it == netPadsCache_.end()) {
    // The whole side is indexed on the first request, so later nets need no walk over all pads.
    // Pads added to the layer afterwards are not seen until another board is set.
    if (!padsByNetBuilt_[side]) {
      for (int32_t i = 1; i <= layer->PadsCount(); ++i)
        if (qsb::gencad::LivePad(*layer, i)) padsByNet_[side][layer->PadNetID(i)].push_back(i);
      for (const auto& [id, list] : layer->PadsByNet()) padsOnNetCount_[side][id] = static_cast<int32_t>(list.size());
      padsByNetBuilt_[side] = true;
    }
    const auto found = padsByNet_[side].find(netID);
    // A copy, so that the filtering leaves the side's index as it was.
    std::vector<int32_t> list = found == padsByNet_[side].end() ? std::vector<int32_t>() : found->second;
    const auto counted = padsOnNetCount_[side].find(netID);
    count = counted == padsOnNetCount_[side].end() ? 0 : counted->second;
    psRemoveDuplicatePads(*layer, list, Pads(side));
    it = netPadsCache_.emplace(key, std::move(list)).first;
  }
  pads = it->second;
  return count >= 0 ? count : static_cast<int32_t>(pads.size());
}

// Leaves one pad where several of a net lie within 0.001 of each other in both axes. Losers are
// marked Skip in the side's table, and the marks outlast the call, so other users of the table see
// them.
void TesterTables::psRemoveDuplicatePads(qsb::Layer& layer, std::vector<int32_t>& pads,
                                         std::vector<TesterPad>& table) {
  auto rec = [&](int32_t i) -> TesterPad& { return table[static_cast<size_t>(i)]; };
  // Numbers outside the table go first, because the lookup does not check its index.
  pads.erase(std::remove_if(pads.begin(), pads.end(),
                            [&](int32_t i) { return i < 1 || static_cast<size_t>(i) >= table.size(); }),
             pads.end());
  // Each pad is compared only with the pads of its own 0.001 grid cell and the eight around it.
  // A net's few pads are compared with each other directly; many go into a table of the cells.
  const size_t n = pads.size();
  std::vector<float> px(n), py(n);
  std::vector<int64_t> cellX(n), cellY(n);
  for (size_t k = 0; k < n; ++k) {
    px[k] = layer.PadX(pads[k]);
    py[k] = layer.PadY(pads[k]);
    // Pads at 0.0125 and 0.0132 fall into cells 12 and 13 though only 0.0007 apart, which is why
    // neighbouring cells are searched too.
    cellX[k] = static_cast<int64_t>(std::floor(px[k] / 0.001f));
    cellY[k] = static_cast<int64_t>(std::floor(py[k] / 0.001f));
  }
  constexpr size_t kDirectPads = 48;
  std::unordered_map<int64_t, std::vector<size_t>> cells;
  if (n > kDirectPads)
    for (size_t k = 0; k < n; ++k) cells[(cellX[k] << 32) ^ cellY[k]].push_back(k);
  std::vector<size_t> near;
  std::vector<int32_t> group;
  for (size_t k = 0; k < n; ++k) {
    const int32_t pad = pads[k];
    // Also passes over pads marked earlier in this loop, so a settled group is not opened again by
    // its losers.
    if (rec(pad).Skip) continue;
    const float x = px[k], y = py[k];
    const int64_t cx = cellX[k], cy = cellY[k];
    auto close = [&](size_t m) { return std::fabs(px[m] - x) <= 0.001f && std::fabs(py[m] - y) <= 0.001f; };
    near.clear();
    if (n <= kDirectPads) {
      // The cell test is repeated here although every pad is visited, so that short and long lists
      // find the same pairs.
      for (size_t m = 0; m < n; ++m)
        if (cellX[m] >= cx - 1 && cellX[m] <= cx + 1 && cellY[m] >= cy - 1 && cellY[m] <= cy + 1 && close(m))
          near.push_back(m);
    } else {
      for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
          auto c = cells.find(((cx + dx) << 32) ^ (cy + dy));
          if (c == cells.end()) continue;
          for (size_t m : c->second)
            if (close(m)) near.push_back(m);
        }
    }
    // The pad always finds itself, so fewer than two means it has no duplicate.
    if (near.size() < 2) continue;
    // The cells yield pads in grid order; sorting restores the list order, on which the choice of
    // the kept pad depends.
    std::sort(near.begin(), near.end());
    group.clear();
    for (size_t m : near) group.push_back(pads[m]);
    int32_t marked = 0;
    int32_t keeper = 0;
    // A pad under a one-pin part wins over all others, wherever it stands in the list.
    for (int32_t g : group)
      if (!rec(g).Skip && rec(g).OnePinPart) {
        keeper = g;
        break;
      }
    if (keeper) {
      for (int32_t g : group)
        if (g != keeper && !rec(g).Skip) {
          rec(g).Skip = true;
          ++marked;
        }
    } else {
      // Otherwise the first pad of type 1 or 3 to 6 is kept and the rest are marked, those ahead
      // of it included.
      for (int32_t g : group) {
        if (rec(g).Skip) continue;
        const int32_t t = rec(g).PadType;
        if (!keeper && (t == 1 || (t >= 3 && t <= 6))) {
          keeper = g;
          continue;
        }
        rec(g).Skip = true;
        ++marked;
      }
    }
    // When this pass marked the whole group, its first pad returns: two type 2 pads on one spot
    // are both marked, then one is restored.
    if (marked == static_cast<int32_t>(group.size())) rec(group.front()).Skip = false;
  }
  pads.erase(std::remove_if(pads.begin(), pads.end(), [&](int32_t i) { return rec(i).Skip; }), pads.end());
}

// Finds the tooling hole nearest to the outline's lower-left corner; x and y are left untouched
// when it returns false.
bool TesterTables::pfFindLowerLeftTooling(float& x, float& y) const {
  // The corner of the outline polygon as the board holds it (none is made here).
  const auto& shape = cb_->pfOutlineShape();
  const auto outline = shape ? shape->pfPolyGonIfAny() : nullptr;
  if (!outline || outline->VertexCount() < 1) return false;
  auto tooling = TtToolingDrill(*cb_);
  if (!tooling || tooling->DrillCount() < 1) return false;
  // The corner joins the smallest X and the smallest Y, so it need not lie on the outline itself.
  const float cx = outline->Min(qsb::qviAxes::qvXAxis), cy = outline->Min(qsb::qviAxes::qvYAxis);
  double best = 1000000.0;
  bool found = false;
  for (int32_t d = 1; d <= tooling->DrillCount(); ++d) {
    const double dist = std::hypot(tooling->DrillX(d) - cx, tooling->DrillY(d) - cy);
    // The first of equally near holes wins, and holes 1000000 or more away are not taken. From
    // corner (0, 0), a hole at (1, 1) beats one at (3, 4), whose distance is 5.
    if (dist < best) {
      best = dist;
      x = tooling->DrillX(d);
      y = tooling->DrillY(d);
      found = true;
    }
  }
  return found;
}

}  // namespace qx
