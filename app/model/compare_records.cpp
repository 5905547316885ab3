// The compare's test point record, the name match filters and the report text helpers.
#include "app/model/compare_records.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/model/change_order.h"
#include "app/model/probe_net.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/nets/net.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {
std::string Upper(std::string text) {
  for (char& c : text) c = platform::AsciiToUpper(c);
  return text;
}
bool SameUpper(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }
}  // namespace

// ---- clsProbe ----

const clsProbe::PadSide& clsProbe::At(int32_t position) const {
  // Positions count from 1 and the array from 0, so position 2 is sides_[1]; 0 or 3 throws before
  // the array is touched.
  if (position < 1 || position > 2) throw std::out_of_range("compare record position");
  return sides_[static_cast<size_t>(position - 1)];
}
clsProbe::PadSide& clsProbe::At(int32_t position) {
  // The bounds check lives in the const overload alone. Dropping const again is valid because this
  // overload runs only on a non-const record.
  return const_cast<PadSide&>(static_cast<const clsProbe&>(*this).At(position));
}

// The net, pad size, description and status of a position other than 1 or 2 read as none and
// take no writes; only the pad's place and mask insist on a board.
const clsProbe::PadSide* clsProbe::Find(int32_t position) const {
  return position == 1 || position == 2 ? &sides_[static_cast<size_t>(position - 1)] : nullptr;
}
clsProbe::PadSide* clsProbe::Find(int32_t position) {
  return const_cast<PadSide*>(static_cast<const clsProbe&>(*this).Find(position));
}

void clsProbe::SetNet(int32_t position, const std::shared_ptr<clsNet>& net) {
  if (PadSide* side = Find(position)) side->net = net;
}
// Null for a position other than 1 or 2, for a side whose net was not set, and once the weakly
// held net has been destroyed.
std::shared_ptr<clsNet> clsProbe::Net(int32_t position) const {
  const PadSide* side = Find(position);
  return side ? side->net.lock() : nullptr;
}
void clsProbe::SetPadX(int32_t position, float value) { At(position).x = value; }
void clsProbe::SetPadY(int32_t position, float value) { At(position).y = value; }
void clsProbe::SetPadSize(int32_t position, float value) {
  if (PadSide* side = Find(position)) side->size = value;
}
void clsProbe::SetPadDesc(int32_t position, const std::string& value) {
  if (PadSide* side = Find(position)) side->desc = value;
}
void clsProbe::SetPadStatus(int32_t position, int32_t value) {
  if (PadSide* side = Find(position)) side->status = value;
}
float clsProbe::PadX(int32_t position) const { return At(position).x; }
float clsProbe::PadY(int32_t position) const { return At(position).y; }
float clsProbe::PadSize(int32_t position) const {
  const PadSide* side = Find(position);
  return side ? side->size : 0;
}
const std::string& clsProbe::PadDesc(int32_t position) const {
  // The function returns a reference, so the empty text has to outlive the call.
  static const std::string kNone;
  const PadSide* side = Find(position);
  return side ? side->desc : kNone;
}
int32_t clsProbe::PadStatus(int32_t position) const {
  const PadSide* side = Find(position);
  return side ? side->status : 0;
}

bool clsProbe::PadShifted() const {
  // A side without a pad has no meaningful coordinates, so no shift is measured against it.
  if (sides_[0].size == 0 || sides_[1].size == 0) return false;
  return gfPadShifted(sides_[0].x, sides_[0].y, sides_[1].x, sides_[1].y);
}

bool clsProbe::Masked(int32_t position) const {
  return platform::ContainsNoCase(At(position).desc, "Masked");
}

// The order ranks the findings: a pad that is both masked and shifted gives 6, and size is looked
// at only for an unmasked pad that has not shifted.
int32_t clsProbe::PadMatchType() const {
  if (sides_[1].size == 0) return 3;
  if (Masked(2)) return 6;
  if (PadShifted()) return 7;
  // The tolerance is added, so a pad exactly at the minimum counts as undersized: a minimum of
  // 0.024 gives a limit of 0.02401, which is >= 0.024. gfIsPadTooSmall subtracts the tolerance and
  // does not report such a pad.
  if (static_cast<float>(static_cast<double>(gMinPadSize()) + 0.00001) >= sides_[1].size) return 5;
  return 1;
}

// Walks the filter comma by comma and stops at the first entry that fits board 2's description.
// Entries are not trimmed, so a blank after a comma is part of the text sought.
bool clsProbe::pfPadTypeMatches(const std::string& padTypeFilter) const {
  if (padTypeFilter.empty()) return true;
  const std::string& desc = sides_[1].desc;
  size_t from = 0;
  while (true) {
    const size_t comma = padTypeFilter.find(',', from);
    const std::string entry =
        padTypeFilter.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    // An empty entry accepts a pad that has some description. With the filter "Via," and the
    // description "SMD", "Via" fails, the entry after the comma is empty, and the result is true.
    if (entry.empty() ? !desc.empty() : platform::ContainsNoCase(desc, entry)) return true;
    if (comma == std::string::npos) return false;
    from = comma + 1;
  }
}

// Each check stands alone, unlike the single rating of PadMatchType: a pad that is shifted and
// undersized can pass both 5 and 7. The comma expressions set the text and then return true. Check
// 0 leaves description as the caller passed it.
bool clsProbe::IncludeProbePad(int32_t padMatch, float minPadSize, std::string& description,
                               const std::string& padTypeFilter) const {
  const float pad2 = sides_[1].size;
  switch (padMatch) {
    case 0: return pfPadTypeMatches(padTypeFilter);
    case 1:
      if (pad2 > 0 && !Unreliable() && pfPadTypeMatches(padTypeFilter)) return description = "Match", true;
      return false;
    case 2:
      if (pad2 == 0) return description = "Missing", true;
      if (PadShifted()) return description = "Shifted", true;
      return false;
    case 3:
      if (pad2 == 0) return description = "Missing Probe", true;
      return false;
    case 4:
      if (Unreliable()) return description = "Unreliable", true;
      return false;
    case 5:
      // Judges by the caller's minimum, not gMinPadSize(), with the same added tolerance as
      // PadMatchType. The test for pad2 > 0 keeps a missing pad from counting as a small one.
      if (pad2 > 0 && static_cast<float>(static_cast<double>(minPadSize) + 0.00001) >= pad2 &&
          pfPadTypeMatches(padTypeFilter))
        return description = "Pad Too Small", true;
      return false;
    case 6:
      if (!Masked(2)) return false;
      description = "Pad Masked";
      return pfPadTypeMatches(padTypeFilter);
    case 7:
      if (PadShifted() && pfPadTypeMatches(padTypeFilter)) return description = "Pad Shifted", true;
      return false;
    case 8:
      if (!Net(2)) return description = "Unprobed", true;
      return false;
    default: return false;
  }
}

// Calling this creates the order, after which HasChangeOrder() is true. Members that only look,
// such as ActionComplete, test changeOrder_ directly so that they do not create one.
clsChangeOrder& clsProbe::ChangeOrder() {
  if (!changeOrder_) changeOrder_ = std::make_shared<clsChangeOrder>();
  return *changeOrder_;
}

std::string clsProbe::ChangeOrderDesc() const {
  // The pad rating comes first, so a matching pad gives "NA" even when a change order is held.
  if (PadMatchType() == 1) return "NA";
  return changeOrder_ ? changeOrder_->Description() : "None";
}

bool clsProbe::ActionComplete() const { return changeOrder_ && changeOrder_->ActionComplete(); }

bool clsProbe::HasDrilledAlternates() const {
  auto net = Net(1);
  return net && net->HasMatchingDrilledAlternates();
}

bool clsProbe::HasICTAccessPads() const {
  auto net = Net(2);
  // The net matched to board 2's net is held weakly, so a match that is unset or already destroyed
  // counts as having no access pads.
  auto matching = net ? net->MatchingNet.lock() : nullptr;
  return matching && matching->HasICTAccessPads(Side, nullptr, 0) != 0;
}

bool clsProbe::IncludeInList(int32_t listFilter) const {
  switch (listFilter) {
    case 0: return true;
    // A probe without a change order is not complete, so this filter lists it too, whatever its
    // pad rating.
    case 1: return !ActionComplete();
    case 2: return ActionComplete();
    default: return false;
  }
}

void clsProbe::AddAction(int32_t actionType) {
  if (actionType == 0)
    changeOrder_.reset();
  else
    ChangeOrder().AddAction(actionType);
  // Runs after both branches: after type 0 the order is gone and an empty text replaces the stored
  // one, which GetTPChangeOrderDef reads back as no order.
  SetTPChangeOrderDef();
}

void clsProbe::SetTPChangeOrderDef() {
  if (!Fixture) return;
  Fixture->SetTPChangeOrder(Index, changeOrder_ ? changeOrder_->ChangeOrderDef() : std::string());
}

void clsProbe::GetTPChangeOrderDef() {
  if (!Fixture) return;
  const std::string text = Fixture->TPChangeOrder(Index);
  if (text.empty())
    changeOrder_.reset();
  else
    ChangeOrder().SetChangeOrderDef(text);
}

// A probe without a finding passes 1 and 4, and 5 when PPinSep is above 0. One inside a part
// passes only 3, and one with another finding passes 2 and 4. Check 0 passes them all.
bool gfProbePassesPartSepFilter(const clsProbe& probe, int32_t clearanceTest) {
  if (clearanceTest == 0) return true;
  if (probe.PartSep.empty())
    return clearanceTest == 1 || clearanceTest == 4 || (clearanceTest == 5 && probe.PPinSep > 0);
  if (platform::ContainsNoCase(probe.PartSepDesc, "Inside")) return clearanceTest == 3;
  return clearanceTest == 2 || clearanceTest == 4;
}

bool gfIsNearDrawingObjectStart(const qsb::DrawingObject* object, float X, float Y, float& distance) {
  if (!object) return false;
  float limit = Program().tables.rules.limits.gMinPersonalityPinSep;
  // With a limit of 0 the strict comparison in the loop could never succeed.
  if (limit == 0) limit = 0.1f;
  for (int32_t i = 1; i <= object->ElementCount(); ++i) {
    const double dx = static_cast<double>(object->XStart(i)) - X,
                 dy = static_cast<double>(object->YStart(i)) - Y;
    // Overwritten for each element, so on success it belongs to the element that was near enough.
    // A null object or one without elements leaves the caller's value untouched.
    distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    if (distance < limit) return true;
  }
  return false;
}

std::string gfNetProbeCountText(const clsNet* net) {
  if (!net) return "";
  // A net without an mhrNet gives "0", which keeps it distinct from the empty text for no net.
  return std::to_string(net->mhrNet ? net->mhrNet->IsProbed(qsb::qviSides::qvAny) : 0);
}

std::string gfNetProbeList(const clsNet* net, int32_t list) {
  std::string text;
  if (!net) return text;
  const int32_t count = net->CompareProbeCount(list);
  for (int32_t i = 0; i < count; ++i) {
    auto probe = net->CompareProbe(i, list);
    if (!probe) continue;
    const std::string label =
        Program().tables.gnProbeListView == 1 && !probe->Name.empty() ? probe->Name : std::to_string(probe->Number);
    text += (text.empty() ? "" : ", ") + label;
  }
  return text;
}

std::string gfProbeLabel(const clsProbe* probe, int32_t listMode) {
  if (!probe) return "";
  std::string label;
  if (listMode == 1)
    label = probe->Name;
  else if (listMode == 3)
    label = std::to_string(probe->Index);
  if (label.empty()) label = std::to_string(probe->Number);
  return label;
}

int32_t gfProbeActionFromMenuKey(const std::string& itemKey) {
  static const char* const kItems[] = {"None", "Ignore", "Move", "Remove"};
  for (int32_t i = 0; i < 4; ++i)
    if (SameUpper(itemKey, kItems[i])) return i;
  // The words are tried first, then the rest is read as a number: "A2" becomes "2" and gives 2,
  // the same type as "Move". The number is not held to 0..3, so "A7" gives 7.
  std::string digits;
  for (char c : itemKey)
    if (c != 'A' && c != 'a') digits += c;
  int32_t type = 0;
  return platform::TryParseInt32(digits, type) ? type : -1;
}

void gsColorCompareProbes(const std::vector<std::shared_ptr<clsProbe>>& probes, int32_t color) {
  try {
    std::vector<qsb::Fixture*> cleared;
    for (const auto& probe : probes) {
      if (!probe || !probe->Fixture) continue;
      qsb::Fixture* set = probe->Fixture.get();
      // Probes often share a set; remembering the sets already cleared means each is swept once.
      // Test points count from 1.
      if (std::find(cleared.begin(), cleared.end(), set) == cleared.end()) {
        for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPColor(i, 0);
        cleared.push_back(set);
      }
    }
    for (const auto& probe : probes)
      if (probe && probe->Fixture) probe->Fixture->SetTPColor(probe->Index, color == 0 ? 255 : color);
  } catch (...) {
  }
}

bool clsProbe::PadTooSmall(float MinPadSize) const {
  // The height is passed as 0, which gfIsPadTooSmall ignores, so the one stored size decides.
  return sides_[1].size > 0 && gfIsPadTooSmall(sides_[1].size, 0, MinPadSize);
}

bool gfPadShifted(float X1, float Y1, float X2, float Y2) {
  float& limit = gMinPadShift();
  // limit is a reference to the shared setting, so a 0 is replaced there by the default and later
  // readers see 0.003 as well.
  if (limit == 0) limit = 0.003f;
  const double dx = static_cast<double>(X2) - X1, dy = static_cast<double>(Y2) - Y1;
  const auto distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  // With a limit of 0.003, offsets of 0.002 in both axes give about 0.0028 and no shift; 0.003 and
  // 0.002 give about 0.0036 and a shift.
  return distance > limit;
}

bool gfIsPadTooSmall(float width, float height, float minimum) {
  // For a minimum of 0.024 the limit is 0.02399, so a width of 0.024 is accepted and 0.0239 is too
  // small.
  const auto limit = static_cast<float>(static_cast<double>(minimum) - 0.00001);
  return (width > 0 && limit >= width) || (height > 0 && limit >= height);
}

// ---- Match filters ----

std::vector<MatchFilter>& MatchFilters() {
  // The settings subsystem holds the program's one table (the settings file's); the compare keeps
  // no copy of it. Asked before the subsystems exist, the program's subsystems are made first.
  SettingsData* data = ProgramSettingsData();
  if (!data) {
    ProgramSubsystems();
    data = ProgramSettingsData();
  }
  if (!data) throw std::logic_error("The program has no settings, so no match filters to compare names with.");
  // Runs on every call and works on the settings' own table. The reference returned is that same
  // table, so a caller's edits change the settings data directly.
  gsCompleteMatchFilters(data->matchFilters);
  return data->matchFilters;
}

void gsResetMatchFilter3070(std::vector<MatchDef>& rules) {
  rules.clear();
  for (const char* find : {"<Period>", "<Space>", "*", "\\", "/", "~", "-", "#", "$"})
    rules.push_back(MatchDef{find, "_", "", ""});
}

// Rules run in list order, each on the result of the one before, so reordering them can change the
// outcome. The 3070 preset turns "R1.2-A" into "R1_2_A".
std::string gfApplyMatchSubstitutions(std::string text, const std::vector<MatchDef>& rules) {
  for (const MatchDef& rule : rules) {
    std::string find = rule.find == "<Period>" ? "." : rule.find == "<Space>" ? " " : rule.find;
    // An empty search text would be found at the same place forever, as from would not advance.
    if (find.empty()) continue;
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
      out.append(text, from, at - from).append(rule.replacement);
      // The search goes on in the unchanged source text behind the match, so a replacement that
      // contains its own search text is not replaced again by the same rule.
      from = at + find.size();
    }
    text = out.append(text, from, std::string::npos);
  }
  return text;
}

bool gfMatchFilterEqual(const std::string& t1, const std::string& t2, const MatchFilter& filter) {
  if (filter.enabled) {
    // Only one name is substituted at a time and compared with the other as it stands. Under the
    // 3070 preset "A.1" equals "A_1", but "A.1" and "A-1" stay different because neither is "A_1".
    if (SameUpper(gfApplyMatchSubstitutions(t1, filter.defs), t2)) return true;
    if (SameUpper(gfApplyMatchSubstitutions(t2, filter.defs), t1)) return true;
    for (const MatchDef& rule : filter.defs) {
      // Prefixes and suffixes are tried on the names without substitutions, one rule at a time:
      // the prefix "N_" makes "CLK" equal to "N_CLK".
      if (!rule.prefix.empty() && (SameUpper(rule.prefix + t1, t2) || SameUpper(rule.prefix + t2, t1)))
        return true;
      if (!rule.suffix.empty() && (SameUpper(t1 + rule.suffix, t2) || SameUpper(t2 + rule.suffix, t1)))
        return true;
    }
  }
  return SameUpper(t1, t2);
}

// ---- Report helpers ----

std::string gfGetScanPinTypeName(int32_t type) {
  static const char* const kNames[] = {"None", "In",  "Out", "InOut", "Buffer", "TCK",
                                       "TMS",  "TDI", "TDO", "TRST",  "Linkage"};
  // The type is the index into kNames, so the upper bound 10 must follow any change to the table's
  // length.
  return type >= 0 && type <= 10 ? kNames[type] : "";
}

void gfAppendLine(std::string& text, const std::string& line) {
  // An empty line added to an empty text leaves it empty, so blank lines cannot open a report.
  if (text.empty())
    text = line;
  else
    text.append("\r\n").append(line);
}

}  // namespace qx
