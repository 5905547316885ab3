/*
 * Prepares the data of a flying probe program from a board: test points by net, net names, power
 * and ground nets, nets with pads close together, guard rows, and why a part cannot be tested.
 * SetCB takes the board and rebuilds these tables in a fixed order; the lookups then read them. A
 * test point has a program index, counted from 1 in number order, and an index in the board's set;
 * order_ leads from the first to the second. Shorts and guard rows are kept as bar-separated text
 * in tags, which SetCB reads back.
 */
#include "app/testers/flying_probe_program.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <unordered_set>

#include "app/base/eng_values.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/model/mod_nets.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_name_lists.h"
#include "app/model/plate_lookups.h"
#include "app/testers/parallel_parts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/model/part_types.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Net IDs from this value up are never entered in the test-point table.
constexpr int32_t kFppNetIDLimit = 8388607;

// Empty pieces are kept, also at the ends: "a||b" gives three pieces and an empty text gives one.
// psLoadAutoGuard relies on this, as it tells net from guard by a piece's position.
std::vector<std::string> FppSplit(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return pieces;
}

// Ten characters at most, sign included, keep std::atoll from overflowing on what passes. The
// value can still exceed 32 bits, so callers check the range themselves.
bool FppIsWholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 10) return false;
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

bool FppStartsWithShorts(const std::string& tag) {
  return tag.size() >= 7 && platform::EqualsNoCase(std::string_view(tag).substr(0, 7), "Shorts:");
}

}  // namespace

CA8DeviceCalls& gCA8DeviceCalls() {
  static CA8DeviceCalls calls;
  return calls;
}

// Converts inches to whole micrometres, 25400 to the inch: 1.5 becomes +038100 and -0.25 becomes
// -006350. Rounding works on the absolute value, so halves go away from zero on both sides. Six
// digits are a minimum; a longer number is not cut.
std::string gfCA8FormatCoord(float inches) {
  const float micrometres = inches * 25400.0f;
  const long long whole = std::llround(std::fabs(static_cast<double>(micrometres)));
  std::string digits = std::to_string(whole);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return (inches > 0 ? "+" : "-") + digits;
}

std::string gfCA8FormatNailNumber(int32_t number) {
  // Widened to 64 bits first, because the absolute value of the lowest 32-bit integer does not fit
  // in 32 bits. 42 becomes 00042 and -7 becomes -00007.
  std::string digits = std::to_string(std::abs(static_cast<int64_t>(number)));
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return (number < 0 ? "-" : "") + digits;
}

std::string gfCA8FormatPartName(const std::string& name, bool suppressLeadingZeros) {
  std::string text;
  for (char c : name)
    if (c != ' ') text += c;
  // The cut to eight comes before zeros are dropped, so dropping them does not pull later
  // characters in: PART00012 is cut to PART0001 and then becomes PART1.
  if (text.size() > 8) text.resize(8);
  if (!suppressLeadingZeros) return text;
  std::string kept;
  bool digitSeen = false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '"' || u < 32 || u >= 128) continue;
    // Zeros are dropped until the first digit from 1 to 9, also behind letters: R0010 becomes R10,
    // while C100 stays as it is.
    if (c == '0' && !digitSeen) continue;
    if (c >= '1' && c <= '9') digitSeen = true;
    kept += c;
  }
  return std::string(platform::TrimBlanks(kept));
}

std::string gfCA8PartTypeCategory(const std::string& typeCode) {
  static const struct {
    const char* code;
    const char* category;
  } kCategories[] = {{"CPCK", "Capacitor"}, {"CAP", "Capacitor"},  {"FABCAP", "Capacitor"}, {"TCAP", "Capacitor"},
                     {"PCAP", "Capacitor"}, {"RPCK", "Resistor"},  {"RES", "Resistor"},     {"FABRES", "Resistor"},
                     {"VRES", "Resistor"},  {"CONN", "Connector"}, {"DIODE", "Diode"},      {"DPCK", "Diode"},
                     {"LED", "Diode"},      {"LEDPCK", "Diode"},   {"ZENER", "Diode"},      {"NPN", "Transistor"},
                     {"PNP", "Transistor"}, {"NFET", "Transistor"}, {"PFET", "Transistor"}, {"NJFET", "Transistor"},
                     {"PJFET", "Transistor"}, {"XFMR", "Inductor"}, {"IND", "Inductor"},    {"VIND", "Inductor"}};
  // The whole code must match, in any letter case. An empty result means the type has no category,
  // which is how gfCA8PartCategory tells known types from unknown ones.
  for (const auto& row : kCategories)
    if (platform::EqualsNoCase(typeCode, row.code)) return row.category;
  return {};
}

// Tries the part's own type, then its device's type, then the type derived from its name and pin
// count, and takes the first that `known` accepts. If none is accepted, the part's own type comes
// back, so a result does not prove that `known` accepts it.
std::string gfTestedPartType(qsb::Part& part, const std::function<bool(const std::string&)>& known) {
  const std::string& type = part.PartType();
  if (known(type)) return type;
  if (const auto& device = part.Device(); device && known(device->DeviceType())) return device->DeviceType();
  const std::string byName = qsb::gfGetPartTypeFromName(part.Name(), part.PinCount());
  return known(byName) ? byName : type;
}

std::string gfCA8PartCategory(qsb::Part& part) {
  return gfCA8PartTypeCategory(
      gfTestedPartType(part, [](const std::string& type) { return !gfCA8PartTypeCategory(type).empty(); }));
}

// Goes by the part's own type alone, without the fallbacks of gfCA8PartCategory, so a part may
// have a category there and none here.
std::string pfPartTypeCategory(qsb::Part& part) { return gfCA8PartTypeCategory(part.PartType()); }

std::string gfAutoGuardText(const std::vector<AutoGuardRow>& rows) {
  std::string text;
  for (const AutoGuardRow& row : rows) {
    // A row counts only when both IDs are set. Leaving out half-filled rows keeps the numbers in
    // pairs for psLoadAutoGuard: rows 5/9 and 12/3 become 5|9|12|3.
    if (row.netID == 0 || row.guardID == 0) continue;
    if (!text.empty()) text += "|";
    text += std::to_string(row.netID) + "|" + std::to_string(row.guardID);
  }
  return text;
}

FlyingProbeProgram::FlyingProbeProgram() : AutoGuardRows(1) {}
FlyingProbeProgram::~FlyingProbeProgram() = default;

// A null board changes nothing and reports no progress. Otherwise board_, my_, set_ and
// highestNetID_ are set before the build steps, which read them.
void FlyingProbeProgram::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board,
                               const std::function<void(int32_t percent)>& progress,
                               const std::function<void()>& fillTree) {
  if (!board) return;
  auto step = [&progress](int32_t percent) {
    if (progress) progress(percent);
  };
  board_ = board;
  my_ = gfGetMyCB(board.get());
  // The board's current test-point set; the program numbers it in its own number-ordered copy.
  set_ = board->Fixtures() ? board->Fixtures()->Current() : nullptr;
  highestNetID_ = my_ ? my_->MaxNetID() : 0;
  // The limit must cover every net: psFindShorts runs its tagging loop up to it, and pads or pins
  // on higher IDs are ignored.
  if (auto nets = board->Nets())
    for (const auto& net : *nets) highestNetID_ = std::max(highestNetID_, net->ID());
  tablesBuilt_ = false;
  step(10);
  psBuildTPsByNet();
  step(30);
  psBuildNetNames();
  step(40);
  psLoadAutoGuard();
  step(50);
  BuildShortsFromTags();
  step(60);
  // Test points, net names, guard rows and shorts are ready at this point; the power and ground
  // lists are rebuilt only afterwards.
  if (fillTree) fillTree();
  step(70);
  psBuildPowerNets();
  step(80);
  psBuildGroundNets();
  step(90);
  if (my_) my_->LoadParallelParts(false);
}

// Program settings win when they exist, and 0.1 stands in for a setting of zero or less. The
// object's own value counts only without settings.
float FlyingProbeProgram::MaxShortSep() const {
  const SettingsData* settings = ProgramSettingsData();
  if (!settings) return ownShortSep_;
  return settings->maxShortSep > 0 ? settings->maxShortSep : 0.1f;
}

void FlyingProbeProgram::SetMaxShortSep(float inches) {
  // Kept here as well, so that MaxShortSep has it when there are no settings.
  ownShortSep_ = inches;
  if (SettingsData* settings = ProgramSettingsData()) {
    settings->maxShortSep = inches;
    settings->changed = true;
  }
}

// Folds the number, ID, position, side and net of each test point, and the count, into one value
// that also depends on their order. psBuildTPsByNet stores it as the state its tables were built
// from. Without a set it is 0.
size_t FlyingProbeProgram::TestPointSignature() const {
  size_t seed = 1469598103934665603ull;
  auto mix = [&seed](size_t value) { seed = (seed ^ value) * 1099511628211ull; };
  if (!set_) return 0;
  for (int32_t i = 1; i <= set_->TPCount(); ++i) {
    mix(static_cast<size_t>(set_->TPNumber(i)));
    mix(static_cast<size_t>(set_->TPID(i)));
    mix(std::hash<float>()(set_->TPX(i)));
    mix(std::hash<float>()(set_->TPY(i)));
    mix(static_cast<size_t>(set_->TPSide(i)));
    mix(static_cast<size_t>(set_->TPNetID(i)));
  }
  mix(static_cast<size_t>(set_->TPCount()));
  return seed;
}

void FlyingProbeProgram::psBuildTPsByNet() {
  tpsByNet_.clear();
  order_.clear();
  // Slot 0 is a filler, because program indexes start at 1.
  padTypeByTP_.assign(1, 0);
  tapCount_.assign(1, 0);
  // Recorded before the early return, so the tables count as built even when there is no board or
  // set.
  lastSignature_ = TestPointSignature();
  tablesBuilt_ = true;
  if (!board_ || !set_) return;
  const int32_t count = set_->TPCount();
  order_.reserve(static_cast<size_t>(count));
  for (int32_t i = 1; i <= count; ++i) order_.push_back(i);
  // The program numbers test points in test point number order; the set itself keeps its order.
  std::stable_sort(order_.begin(), order_.end(),
                   [this](int32_t a, int32_t b) { return set_->TPNumber(a) < set_->TPNumber(b); });
  padTypeByTP_.assign(static_cast<size_t>(count) + 1, 0);
  tapCount_.assign(static_cast<size_t>(count) + 1, 0);
  std::shared_ptr<qsb::Layer> layers[3] = {nullptr, gfGetTopLayer(board_.get()), gfGetBottomLayer(board_.get())};
  for (int32_t i = 1; i <= count; ++i) {
    // i is the program index and s the set index of the same test point. With set numbers 30, 10,
    // 20 the order is 2, 3, 1, so program index 1 reads the set's point 2. Tables made here are
    // indexed by i, calls on the set by s.
    const int32_t s = order_[static_cast<size_t>(i - 1)];
    const int32_t net = set_->TPNetID(s);
    const int32_t side = static_cast<int32_t>(set_->TPSide(s));
    // The pad type stays 0 when the side is neither 1 nor 2, the layer is missing, or no pad lies
    // at the test point's position.
    if ((side == 1 || side == 2) && layers[side]) {
      const int32_t pad = layers[side]->FindPad(set_->TPX(s), set_->TPY(s));
      if (pad >= 1) padTypeByTP_[static_cast<size_t>(i)] = static_cast<int32_t>(layers[side]->QVPadType(pad));
    }
    // A point on a net at or above the limit is left out of the net table but keeps its program
    // index and pad type.
    if (net < kFppNetIDLimit)
      tpsByNet_[net].tps.push_back({i, padTypeByTP_[static_cast<size_t>(i)], side});
  }
  for (auto& [net, nails] : tpsByNet_) {
    bool top = false, bottom = false;
    for (const CA8NailEntry& e : nails.tps) top |= e.side == 1, bottom |= e.side == 2;
    // 1 means top only, 2 bottom only, 3 both sides and 0 neither; pfHasMissingOrOppositeProbes
    // works from these values.
    nails.sideType = top && bottom ? 3 : top ? 1 : bottom ? 2 : 0;
  }
}

// Null for a net without test points. The pointer leads into the table, so it must not be kept
// across a rebuild.
const CA8NetNails* FlyingProbeProgram::NetNails(int32_t netID) const {
  const auto it = tpsByNet_.find(netID);
  return it == tpsByNet_.end() ? nullptr : &it->second;
}

int32_t FlyingProbeProgram::TapCount(int32_t tpIndex) const {
  return tpIndex >= 1 && static_cast<size_t>(tpIndex) < tapCount_.size() ? tapCount_[static_cast<size_t>(tpIndex)] : 0;
}

const std::string& FlyingProbeProgram::NetName(int32_t netID) const {
  // Gives unknown nets something lasting to refer to, as the method returns a reference.
  static const std::string none;
  const auto it = netNames_.find(netID);
  return it == netNames_.end() ? none : it->second;
}

// With ListNailsBy at 1 the reference shows the set's own number, otherwise the program index. For
// numbers 10, 20, 30, index 2 reads N20 or N2. pfNailNetID turns the number back into a net and
// must run under the same ListNailsBy.
std::string FlyingProbeProgram::NailRef(int32_t tpIndex) const {
  if (ListNailsBy == 1 && set_ && tpIndex >= 1 && tpIndex <= TPCount())
    return "N" + std::to_string(set_->TPNumber(SetIndex(tpIndex)));
  return "N" + std::to_string(tpIndex);
}

int32_t FlyingProbeProgram::pfNailNetID(int32_t reference) const {
  if (!set_) return 0;
  if (ListNailsBy == 1) {
    // Set numbers need a search, and the first match in program order wins if a number occurs
    // twice. 0 means no such nail.
    for (int32_t i = 1; i <= TPCount(); ++i)
      if (set_->TPNumber(SetIndex(i)) == reference) return set_->TPNetID(SetIndex(i));
    return 0;
  }
  return reference >= 1 && reference <= TPCount() ? set_->TPNetID(SetIndex(reference)) : 0;
}

// Pad types 1 and 2 share the first speed and type 5 takes the second. Others, including 0 for no
// pad found, give 0.
int32_t FlyingProbeProgram::ProbeSpeedFromPadType(int32_t padType) const {
  if (padType == 1 || padType == 2) return ProbeSpeed[0];
  if (padType == 5) return ProbeSpeed[1];
  return 0;
}

void FlyingProbeProgram::psBuildNetNames() {
  netNames_.clear();
  if (!board_ || !board_->Nets()) return;
  for (const auto& net : *board_->Nets()) netNames_[net->ID()] = net->Name(0);
}

void FlyingProbeProgram::psBuildPowerGroundNets() {
  psBuildPowerNets();
  psBuildGroundNets();
}

namespace {

// The nets whose names match the patterns (by name, not by net class).
std::vector<CA8NetListEntry> FppNetsByName(clsMyCircuitBoard* my, const std::vector<std::string>& patterns,
                                           int32_t netClass) {
  std::vector<CA8NetListEntry> list;
  if (!my) return list;
  std::vector<NetListEntry> found;
  gsGetNetsByClassOrName(my, patterns, found, netClass, false);
  for (const NetListEntry& e : found)
    if (!e.Name.empty() || e.NetID != 0) list.push_back({e.Name, e.NetID});
  return list;
}

}  // namespace

void FlyingProbeProgram::psBuildPowerNets() { PowerNets = FppNetsByName(my_.get(), gNetNameLists().gasvPowerNets, 3); }

void FlyingProbeProgram::psBuildGroundNets() {
  GroundNets = FppNetsByName(my_.get(), gNetNameLists().gasvGroundNets, 4);
}

// The flag tells a datum at 0, 0 from a missing plate, since the coordinates are zero in both
// cases.
void FlyingProbeProgram::ReadPlateDatum() {
  HasPlateDatum = false;
  PlateDatumX = PlateDatumY = 0;
  if (!board_) return;
  auto plate = gfGetProbePlate(board_->Container());
  if (!plate) return;
  HasPlateDatum = true;
  gfGetPlateDatum(plate.get(), PlateDatumX, PlateDatumY, false);
}

// ---- Shorts find ----

bool FlyingProbeProgram::psFindShorts() {
  if (!board_) return false;
  if (clearKeyPressed) clearKeyPressed();
  shortsTotal_ = 0;
  const int32_t maximum = static_cast<int32_t>(board_->Nets()->Count()) + 1;
  if (showProgress) showProgress(true, "Running Shorts Find (Press any key to cancel)", maximum);
  int32_t shown = 0;
  auto setProgress = [&](int32_t value) {
    shown = std::min(value, maximum);
    if (progressValue) progressValue(shown);
  };
  // Places the stages on the bar: with 199 nets the maximum is 200, so 5, 10 and 20 percent stand
  // at 10, 20 and 40.
  auto percent = [&](int32_t p) {
    return static_cast<int32_t>(platform::RoundHalfEven(static_cast<double>(maximum) * p / 100.0));
  };
  shortsByNet_.clear();
  cancelRun_ = false;
  // Shared by both layers, so two nets that come close on both sides are listed and counted once.
  std::set<std::pair<int32_t, int32_t>> seen;
  setProgress(percent(5));
  if (auto top = gfGetTopLayer(board_.get())) psFindLayerShorts(*top, seen);
  if (!cancelRun_) {
    setProgress(percent(10));
    if (auto bottom = gfGetBottomLayer(board_.get())) psFindLayerShorts(*bottom, seen);
  }
  if (!cancelRun_) {
    // Tags for the nets with candidates, by net ID; the tags of other nets are not touched.
    setProgress(percent(20));
    const std::string sepText = platform::FormatSingle(MaxShortSep());
    auto& nets = *board_->Nets();
    for (int32_t id = 1; id <= highestNetID_; ++id) {
      const auto it = shortsByNet_.find(id);
      if (it != shortsByNet_.end() && !it->second.empty())
        if (auto net = nets.LookUpID(id)) {
          // For candidates 7 and 9 the tag is "Shorts:", the separation, then "||7|9". The double
          // bar leaves an empty piece, which BuildShortsFromTags skips.
          std::string tag = "Shorts:" + sepText + "|";
          for (int32_t b : it->second) tag += "|" + std::to_string(b);
          net->SetTag(tag);
        }
      if (continueShortsFind && !continueShortsFind()) {
        cancelRun_ = true;
        break;
      }
      // Keeps the bar from going back: IDs move it only once they pass the 20 percent mark.
      // setProgress caps it, as IDs can be higher than the net count.
      if (id > shown) setProgress(id);
    }
  }
  const bool complete = !cancelRun_;
  // Set only after a full run; a cancelled one leaves the flag as it was.
  if (complete) ShortsFound = true;
  if (clearKeyPressed) clearKeyPressed();
  if (showProgress) showProgress(false, std::string(), 0);
  return complete;
}

// Compares pads within one layer and adds to the shared lists. The work grows with the square of
// the pad count, which is why the coordinates are copied out once and the square root comes after
// the cheaper tests.
void FlyingProbeProgram::psFindLayerShorts(qsb::Layer& layer, std::set<std::pair<int32_t, int32_t>>& seen) {
  const int32_t count = layer.PadCount();
  const float sep = MaxShortSep();
  if (count < 1) return;
  std::vector<float> xs(static_cast<size_t>(count) + 1), ys(static_cast<size_t>(count) + 1);
  for (int32_t i = 1; i <= count; ++i) xs[static_cast<size_t>(i)] = layer.PadX(i), ys[static_cast<size_t>(i)] = layer.PadY(i);
  // Every pad with every later pad; the cheap tests first (X, then Y, then the distance), the
  // nets read only for pairs within the separation.
  for (int32_t i = 1; i <= count; ++i) {
    const float xi = xs[static_cast<size_t>(i)], yi = ys[static_cast<size_t>(i)];
    for (int32_t j = i + 1; j <= count; ++j) {
      const float ddx = xi - xs[static_cast<size_t>(j)];
      if (std::fabs(ddx) > sep) continue;
      const float ddy = yi - ys[static_cast<size_t>(j)];
      if (std::fabs(ddy) > sep) continue;
      const float distance = std::sqrt(ddy * ddy + ddx * ddx);
      if (distance > sep) continue;
      int32_t a = layer.PadNetID(i), b = layer.PadNetID(j);
      // Pads of one net cannot short to each other, and nets above the highest known ID are
      // ignored.
      if (a == b || a > highestNetID_ || b > highestNetID_) continue;
      // The lower ID goes first, so 7/4 and 4/7 are one pair in `seen`. The candidate is then
      // listed under net 4 only, and a lookup for net 7 does not show it.
      if (a > b) std::swap(a, b);
      if (!seen.insert({a, b}).second) continue;
      shortsByNet_[a].push_back(b);
      ++shortsTotal_;
    }
    // Asked once for each outer pad, so a stop takes effect after that pad's comparisons are done.
    if (continueShortsFind && !continueShortsFind()) {
      cancelRun_ = true;
      return;
    }
  }
}

// Rebuilds the lists from tags an earlier search left on the nets, so the shorts are there without
// a new search. The total is counted afresh.
void FlyingProbeProgram::BuildShortsFromTags() {
  shortsTotal_ = 0;
  shortsByNet_.clear();
  if (!board_ || !board_->Nets()) return;
  for (const auto& net : *board_->Nets()) {
    const std::string& tag = net->Tag();
    if (!platform::ContainsNoCase(tag, "Shorts")) continue;
    const std::vector<std::string> pieces = FppSplit(tag, '|');
    // Makes the entry even if no valid ID follows, so ShortsOf gives an empty list, not null, for
    // such a net.
    auto& list = shortsByNet_[net->ID()];
    // Piece 0 holds the word and the separation, so the IDs start after it. Pieces that are no
    // positive 32-bit number are skipped, and a repeated ID counts once.
    for (size_t i = 1; i < pieces.size(); ++i) {
      if (!FppIsWholeNumber(pieces[i])) continue;
      const long long id = std::atoll(pieces[i].c_str());
      if (id <= 0 || id > INT32_MAX) continue;
      if (std::find(list.begin(), list.end(), static_cast<int32_t>(id)) != list.end()) continue;
      list.push_back(static_cast<int32_t>(id));
      ++shortsTotal_;
    }
    ShortsFound = true;
  }
}

// Empties only tags that begin with "Shorts:", in any letter case; nets tagged with other text
// keep it.
void FlyingProbeProgram::psClearShorts() {
  if (board_ && board_->Nets())
    for (const auto& net : *board_->Nets())
      if (FppStartsWithShorts(net->Tag())) net->SetTag(std::string());
  ShortsFound = false;
}

const std::vector<int32_t>* FlyingProbeProgram::ShortsOf(int32_t netID) const {
  const auto it = shortsByNet_.find(netID);
  return it == shortsByNet_.end() ? nullptr : &it->second;
}

// ---- Auto guard rows ----

void FlyingProbeProgram::psLoadAutoGuard() {
  AutoGuardRows.assign(1, AutoGuardRow());
  if (!board_ || !board_->Nets() || board_->Nets()->Tag().empty()) return;
  auto& nets = *board_->Nets();
  const std::vector<std::string> pieces = FppSplit(nets.Tag(), '|');
  size_t r = 0;
  for (size_t j = 0; j < pieces.size(); ++j) {
    std::shared_ptr<qsb::Net> net;
    const std::string& piece = pieces[j];
    // A whole number from 1 to the 32-bit limit is looked up as a net ID, anything else as a net
    // name. psSaveAutoGuard writes IDs.
    if (FppIsWholeNumber(piece) && std::atoll(piece.c_str()) >= 1 && std::atoll(piece.c_str()) <= INT32_MAX)
      net = nets.LookUpID(static_cast<int32_t>(std::atoll(piece.c_str())));
    else
      net = nets.LookUp(piece);
    // Grows only when a piece arrives for the row, so no blank row is left after the last pair.
    if (AutoGuardRows.size() <= r) AutoGuardRows.resize(r + 1);
    // Even pieces are nets and odd ones their guards, so 5|9|12|3 fills rows 5/9 and 12/3. A net
    // that is not found leaves its half blank but still takes its place, or the later pairs would
    // shift.
    if (j % 2 == 0) {
      if (net) AutoGuardRows[r].netName = net->Name(0), AutoGuardRows[r].netID = net->ID();
    } else {
      if (net) AutoGuardRows[r].guardName = net->Name(0), AutoGuardRows[r].guardID = net->ID();
      ++r;
    }
  }
}

void FlyingProbeProgram::psSaveAutoGuard() {
  if (board_ && board_->Nets()) board_->Nets()->SetTag(gfAutoGuardText(AutoGuardRows));
}

void FlyingProbeProgram::DeleteAutoGuardRow(int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= AutoGuardRows.size()) return;
  AutoGuardRows.erase(AutoGuardRows.begin() + row);
  // Keeps one blank row after the last one is deleted.
  if (AutoGuardRows.empty()) AutoGuardRows.resize(1);
}

std::vector<CA8NetListEntry> FlyingProbeProgram::psFillNetList(bool powerAndGroundOnly) const {
  std::vector<CA8NetListEntry> list;
  if (powerAndGroundOnly) {
    for (const auto* source : {&PowerNets, &GroundNets})
      for (const CA8NetListEntry& e : *source)
        if (e.netID > 0) list.push_back(e);
  }
  // All nets are listed when they are asked for, and also when the power and ground lists hold no
  // entry with a positive ID, so the choice is not empty on such a board.
  if ((!powerAndGroundOnly || list.empty()) && board_ && board_->Nets())
    for (const auto& net : *board_->Nets()) list.push_back({net->Name(0), net->ID()});
  return list;
}

void FlyingProbeProgram::psTakeNetPick(int32_t row, int32_t column, const std::string& name,
                                       const CA8NetListEntry* picked) {
  if (row < 0) return;
  // Picking in a row past the end adds blank rows up to it.
  if (AutoGuardRows.size() <= static_cast<size_t>(row)) AutoGuardRows.resize(static_cast<size_t>(row) + 1);
  AutoGuardRow& r = AutoGuardRows[static_cast<size_t>(row)];
  if (column == 0) {
    r.netName = name;
    if (picked) r.netID = picked->netID;
  } else {
    r.guardName = name;
    if (picked) r.guardID = picked->netID;
  }
}

// Returns the first entry in list order that begins with the text, in any letter case. Empty text
// gives -1, as it would otherwise match the first entry.
int32_t gfNetListTypeAhead(const std::vector<CA8NetListEntry>& entries, const std::string& text) {
  if (text.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (platform::StartsWithNoCase(entries[i].name, text)) return static_cast<int32_t>(i);
  return -1;
}

// ---- Untested parts ----

bool FlyingProbeProgram::pfHasMissingOrOppositeProbes(qsb::Part& part) const {
  bool topOnly = false, bottomOnly = false;
  for (int32_t pin = 1; pin <= part.PinCount(); ++pin) {
    const int32_t net = part.PinNetID(pin);
    // Pins without a net, or on a net above the highest known ID, do not count as missing a probe.
    if (net == 0 || net > highestNetID_) continue;
    const CA8NetNails* nails = NetNails(net);
    const int32_t type = nails ? nails->sideType : 0;
    if (type == 0) return true;
    if (type == 1) topOnly = true;
    if (type == 2) bottomOnly = true;
    // A net reached from both sides (3) fits either side, so only a top-only net together with a
    // bottom-only one is a conflict. Side types 1, 3, 1 give false and 1, 3, 2 give true.
    if (topOnly && bottomOnly) return true;
  }
  return false;
}

// An empty text means no reason was found. The category comes from the part's own type, so a type
// outside the table ends at the last line.
std::string FlyingProbeProgram::pfUntestableReason(qsb::Part& part) const {
  const std::string category = pfPartTypeCategory(part);
  const auto& device = part.Device();
  // Holds only for a part that has a device whose circuit is missing or empty; a part without a
  // device is not caught by it.
  const bool noCircuit = device && (!device->Circuit() || device->Circuit()->Elements().Count() == 0);
  if (category == "Diode") {
    // Two pins of the same function (two anodes) are no anode/cathode pair either.
    int32_t start = 1, anode = 0, cathode = 0;
    // The lookup is a hook and may be unset; the diode is then reported like one without a pin
    // pair.
    const auto& find = gCA8DeviceCalls().nextDiodePins;
    if (!device || !find || !find(*device, start, anode, cathode) || anode == 0 || cathode == 0)
      return "No Anode/Cathode Pins Defined";
    return {};
  }
  if (category == "Resistor" || category == "Inductor" || category == "Capacitor") {
    // Two-pin parts are judged by their value and parts with three or more pins by their circuit:
    // an eight-pin resistor pack with an empty circuit gets "No Internal Circuit Defined".
    if (part.PinCount() == 2 && gfCA8PartValue(part) == 0) return "No Value Defined";
    return part.PinCount() >= 3 && noCircuit ? "No Internal Circuit Defined" : std::string();
  }
  // Up to three pins a transistor needs no circuit.
  if (category == "Transistor") return part.PinCount() > 3 && noCircuit ? "No Internal Circuit Defined" : std::string();
  return "Part type " + part.PartType() + " is not testable";
}

// ---- Parallel parts report ----

void FlyingProbeProgram::psListParallelPartsReport(std::vector<std::string>& lines) const {
  if (!my_ || !board_) return;
  bool any = false;
  for (const auto& group : my_->ParallelPartsCollection()) {
    // A group needs two parts to be parallel; smaller ones neither appear nor count for the
    // placeholder.
    if (!group || group->PartsCount() < 2) continue;
    any = true;
    std::string first;
    if (auto part = group->Part(1)) first = part->Name();
    auto net1 = group->Net(1), net2 = group->Net(2);
    std::string rlc;
    // If RLC throws, the group is still listed, with its impedance left empty.
    try {
      rlc = group->RLC();
    } catch (...) {
    }
    lines.push_back(first + "*" + " (" + std::to_string(group->PartsCount()) + ") Impedance: " + rlc +
                    ", Nets: " + (net1 ? net1->Name(0) : std::string()) + ", " +
                    (net2 ? net2->Name(0) : std::string()));
    // The first entry starts the line; the length is looked at as each further entry is added.
    std::string text;
    for (int32_t i = 1; i <= group->PartsCount(); ++i) {
      auto part = group->Part(i);
      if (!part) continue;
      const std::string entry = part->Name() + " (" + part->Value() + ")";
      if (i == 1) {
        text = entry;
        continue;
      }
      text += text.empty() ? entry : ", " + entry;
      // The line is closed after the entry that brings it to 81 characters or more, so lines can
      // run longer but no entry is split. The next entry then finds the text empty and starts
      // without a comma.
      if (text.size() >= 81) lines.push_back("  " + text), text.clear();
    }
    if (!text.empty()) lines.push_back("  " + text);
    // A blank line parts this group from the next.
    lines.emplace_back();
  }
  // As with the tree's listing, a listed group takes the placeholder from the tree's "Parallel
  // Parts Tests" node (also when a key skipped that listing at the board's set-up).
  if (any && removeParallelPartsPlaceholder) removeParallelPartsPlaceholder();
}

}  // namespace qx
