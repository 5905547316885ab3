// Nets groups: rule values and their snapshot, aliases, description, boundary-scan rule, copy,
// and the keyed collection of a series' groups.
#include "app/probes/nets_group.h"

#include <cmath>

#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/probes_panel.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "boardlib/nets/net.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

// Saves the defaults at once, so RestoreParameters gives them back when nothing has been saved
// since.
clsGroups::clsGroups() {
  netScan_ = Program().flags.probeOptions[3] ? 5 : 4;
  SaveParameters();
}

// Takes the snapshot that RestoreParameters puts back. The two must copy the same members, so a
// member added to Saved needs a line in both. Steps and aliases are outside it.
void clsGroups::SaveParameters() {
  saved_.partsLike = partsLike_;
  saved_.countPerSide = countPerSide_;
  saved_.probesPerNet[0] = probesPerNet_[0];
  saved_.probesPerNet[1] = probesPerNet_[1];
  saved_.placeOnPartTypes = placeOnPartTypes_;
  saved_.netClass = netClass_;
  saved_.probesPerNetSelect = probesPerNetSelect_;
  saved_.perNets = perNets_;
  saved_.circuit = circuit_;
  ParametersChanged = false;
}

void clsGroups::RestoreParameters() {
  partsLike_ = saved_.partsLike;
  countPerSide_ = saved_.countPerSide;
  probesPerNet_[0] = saved_.probesPerNet[0];
  probesPerNet_[1] = saved_.probesPerNet[1];
  placeOnPartTypes_ = saved_.placeOnPartTypes;
  netClass_ = saved_.netClass;
  probesPerNetSelect_ = saved_.probesPerNetSelect;
  perNets_ = saved_.perNets;
  circuit_ = saved_.circuit;
  ParametersChanged = false;
}

std::string clsGroups::Alias(int32_t index) const {
  return index >= 0 && index <= AliasCount() ? aliases_[static_cast<size_t>(index)] : std::string();
}

// Deleting closes the gap: with A, B, C, empty text at index 1 leaves A, C. Empty text at an index
// outside the list removes nothing. New text outside the list is appended: X at index 5 after a
// lone A lands at index 1.
void clsGroups::SetAlias(int32_t index, const std::string& text) {
  if (text.empty()) {
    std::vector<std::string> kept;
    for (int32_t i = 0; i <= AliasCount(); ++i)
      if (i != index) kept.push_back(aliases_[static_cast<size_t>(i)]);
    // The list keeps at least one entry, blank if need be, so AliasCount never drops to -1.
    if (kept.empty()) kept.emplace_back();
    aliases_ = std::move(kept);
  } else if (index >= 0 && index <= AliasCount()) {
    aliases_[static_cast<size_t>(index)] = text;
  } else if (aliases_.size() == 1 && aliases_[0].empty()) {
    // The lone blank entry stands for an empty list, so the first alias takes its place instead of
    // following it.
    aliases_[0] = text;
  } else {
    aliases_.push_back(text);
  }
}

std::string clsGroups::ProbesPerNetDesc() const {
  switch (probesPerNetSelect_) {
    case 0: return "1 Probe Per Net";
    case 1: return platform::FormatInt(probesPerNet_[0]) + " Probes Per Net";
    case 2: return "Maximum Probes Per Net";
    default: return {};
  }
}

colPlaceProbes& clsGroups::PlaceProbes() {
  if (!steps_) steps_ = std::make_unique<colPlaceProbes>();
  return *steps_;
}

int32_t clsGroups::PlaceOnWhat() const {
  return !platform::TrimBlanks(partsLike_).empty() || (placeOnPartTypes_ != 0 && placeOnPartTypes_ != 6) ? 2
                                                                                                         : 1;
}

std::shared_ptr<clsPlaceProbes> clsGroups::GetPlaceProbesFromNode(const std::string& nodeKey) {
  std::string key = gfGetKeyPart("PT|", nodeKey, false);
  if (key.empty()) key = gfGetKeyPart("NS|", nodeKey, false);
  if (key.empty() || !steps_) return nullptr;
  return steps_->Item(key);
}

int32_t clsGroups::Side() const {
  if (!series_) platform::Raise(platform::err::kObjectNotSet, "clsGroups");
  return series_->Side();
}

// Builds the text from target, net class, part filter and probe counts in turn. A new group reads
// "Group: Connected Nets, Any Part  (1)"; with counts 1 and 3 the end is (1-3).
std::string clsGroups::Description() const {
  std::string d = "Group: ";
  switch (placeOnNets_) {
    case 0: d += "Pad"; break;
    case 1: d += "Connected Nets"; break;
    case 2: d += "Net '" + net_ + "'"; break;
    case 3: d += "No Connect Nets"; break;
    case 4: d += "Any Net"; break;
    case 5: d += "Drill"; break;
    case 6: d += "Circuit '" + circuit_ + "'"; break;
    default: break;
  }
  switch (netClass_) {
    case 1: d += ", Sig"; break;
    case 2: d += ", Clk"; break;
    case 3: d += ", Pwr"; break;
    case 4: d += ", Gnd"; break;
    default: break;
  }
  switch (placeOnPartTypes_) {
    case 1: d += ", Resistors "; break;
    case 2: d += ", Capacitors "; break;
    case 3: d += ", Diodes "; break;
    case 4: d += ", ICs "; break;
    case 5: d += ", 1 Pin"; break;
    case 6:
      if (partsLike_.empty()) d += ", Any Part ";
      break;
    case 7: d += ", Selected Parts "; break;
    case 8: d += ", Parts Like: " + partsLike_; break;
    case 9: d += ", 0 Pin"; break;
    default: break;
  }
  if (!partsLike_.empty() && placeOnPartTypes_ != 8) d += ", Parts Like: " + partsLike_;
  if (probesPerNet_[0] == probesPerNet_[1])
    d += " (" + platform::FormatInt(probesPerNet_[0]) + ")";
  else
    d += " (" + platform::FormatInt(probesPerNet_[0]) + "-" + platform::FormatInt(probesPerNet_[1]) + ")";
  return d;
}

void clsGroups::MoveUp(const std::string& stepKey) {
  PlaceProbes().MoveUp(stepKey);
  gsSetMacroChanged();
}

void clsGroups::MoveDown(const std::string& stepKey) {
  PlaceProbes().MoveDown(stepKey);
  gsSetMacroChanged();
}

// Goes through the target's setters and adds the steps to those it already has. The scan rule,
// circuit, aliases and probes-per-net selection are not copied, so the target keeps its own.
void clsGroups::Copy(clsGroups& target) const {
  target.SetPartsLike(partsLike_);
  target.SetNet(net_);
  target.SetCountPerSide(countPerSide_);
  target.SetProbesPerNet(0, probesPerNet_[0]);
  target.SetProbesPerNet(1, probesPerNet_[1]);
  target.SetPlaceOnPartTypes(placeOnPartTypes_);
  target.SetNetClass(netClass_);
  target.SetPlaceOnNets(placeOnNets_);
  target.SetPerNets(perNets_ != 0);
  if (steps_) {
    // Needs the target to be owned by a shared_ptr; otherwise shared_from_this throws.
    auto self = target.shared_from_this();
    for (const auto& step : *steps_) {
      auto copy = target.PlaceProbes().Add(self, {});
      step->Copy(*copy);
    }
  }
  target.ParametersChanged = false;
}

// Group and steps hold each other, so each step is cleared before the list goes; a step still held
// elsewhere then no longer keeps this group.
void clsGroups::Clear() {
  series_ = nullptr;
  if (steps_)
    for (const auto& step : *steps_) step->Clear();
  steps_.reset();
}

int32_t clsGroups::NetScanCompletion(const qsb::Net* net) const {
  if (!net) return 0;
  // An uncovered net is always eligible; the bits of netScan_ admit the rest. With 4 both masks
  // give 0 and only uncovered nets pass. With 5, 5 & 3 is 1, so partial, bidirectional and
  // output-only nets pass too, while 5 & 2 is 0 and complete ones do not.
  switch (net->Coverage()) {
    case qsb::qviCoverage::qvCNone: return 2;
    case qsb::qviCoverage::qvCComplete: return (netScan_ & 2) != 0 ? 2 : 0;
    case qsb::qviCoverage::qvCPartial:
    case qsb::qviCoverage::qvCBiDir:
    case qsb::qviCoverage::qvCOutOnly: return (netScan_ & 3) != 0 ? 2 : 0;
    default: return 0;
  }
}

int32_t clsGroups::ProbesForNets(int32_t index, int32_t netCount) const {
  const int32_t value = ProbesPerNet(index);
  if (!PerNets()) return value;
  // Worked out in double, so the product cannot overflow int32_t. With 5 per 100, 250 nets give
  // 12.5 and so 12, and 350 give 17.5 and so 18.
  return static_cast<int32_t>(platform::RoundHalfEven(static_cast<double>(netCount) * value / 100.0));
}

colGroups::~colGroups() {
  for (const auto& group : items_) group->Clear();
}

int32_t colGroups::MaxKey() const {
  int32_t largest = 0;
  for (int32_t i = 1; i <= items_.Count(); ++i) {
    double n = 0;
    // Keys that are not numbers or exceed INT32_MAX are passed over; without a numeric key the
    // result is 0, so the first group gets key 1.
    if (platform::TryParseDouble(items_.KeyAt(i), n) && n > largest && n <= INT32_MAX)
      largest = static_cast<int32_t>(n);
  }
  return largest;
}

std::shared_ptr<clsGroups> colGroups::Add(const std::string& beforeKey, const std::string&) {
  auto group = std::make_shared<clsGroups>();
  // Widened first, so that a largest key of INT32_MAX does not overflow. A removed highest key is
  // used again: 1, 2, 3 without 3 gives 3.
  group->Key = platform::FormatInt(static_cast<int64_t>(MaxKey()) + 1);
  int32_t before = 0;
  if (!beforeKey.empty()) {
    before = items_.IndexOf(beforeKey);
    // An index of 0 means append below, so an unknown key must raise here or the group would land
    // at the end unnoticed.
    if (before < 1) platform::Raise(platform::err::kSubscriptOutOfRange, "colGroups");
  }
  items_.Add(group, group->Key, before);
  return group;
}

void colGroups::Remove(int32_t position) {
  if (auto g = items_.Item(position)) g->Clear();
  if (items_.Remove(position)) gsSetMacroChanged();
}

void colGroups::Remove(const std::string& key) {
  if (auto g = items_.Item(key)) g->Clear();
  if (items_.Remove(key)) gsSetMacroChanged();
}

std::shared_ptr<clsGroups> colGroups::GetGroupFromNode(const std::string& nodeKey) const {
  const std::string key = gfGetKeyPart("NG|", nodeKey, false);
  if (key.empty()) return nullptr;
  return items_.Item(key);
}

void colGroups::ClearAllGroups() {
  // The placement panel shows the current group's rules once more before the groups go.
  gProbesPanel().SetGroupDisplay();
  while (items_.Count() > 0) {
    // Position 1 each time, as the rest move up after a removal.
    if (auto g = items_.Item(1)) g->Clear();
    items_.Remove(1);
  }
}

}  // namespace qx
