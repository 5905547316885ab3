#include "boardlib/devices/part_links.h"

#include <map>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qsb::part_links {

namespace {

// What the part class does not hold yet.
struct PartExtras {
  std::string partType, value, tolerance;
  bool deviceApplied = false;
  std::vector<std::string> pinNames = std::vector<std::string>(1);  // index 0 unused
  std::vector<int32_t> pinNets = std::vector<int32_t>(1);
};

std::map<const void*, PartExtras>& Extras() {
  static std::map<const void*, PartExtras> extras;
  return extras;
}

const PartExtras* Find(const Part& part) {
  auto it = Extras().find(&part);
  return it == Extras().end() ? nullptr : &it->second;
}

}  // namespace

std::string Key(const Part& part) { return part.Name(); }
std::string Name(const Part& part) { return part.Name(); }
std::string PartType(const Part& part) { return const_cast<Part&>(part).PartType(); }
void SetPartType(Part& part, const std::string& type) { part.SetPartType(type); }
std::string Value(const Part& part) {
  const PartExtras* e = Find(part);
  return e ? e->value : std::string();
}
void SetValue(Part& part, const std::string& value) { Extras()[&part].value = value; }
std::string Tolerance(const Part& part) {
  const PartExtras* e = Find(part);
  return e ? e->tolerance : std::string();
}
void SetTolerance(Part& part, const std::string& tolerance) { Extras()[&part].tolerance = tolerance; }
bool pfIsDeviceApplied(const Part& part) { return part.pfGetDeviceApplied(); }
void psSetDeviceApplied(Part& part, bool applied) { part.psSetDeviceApplied(applied); }

int32_t PinCount(const Part& part) { return part.PinCount(); }

std::string PinName(const Part& part, int32_t index) {
  const PartExtras* e = Find(part);
  if (!e || index < 1 || index >= static_cast<int32_t>(e->pinNames.size())) return {};
  return e->pinNames[static_cast<size_t>(index)];
}

int32_t LookUpPin(const Part& part, std::string_view pinName) {
  const PartExtras* e = Find(part);
  if (!e || pinName.empty()) return 0;
  for (size_t i = 1; i < e->pinNames.size(); ++i)
    if (e->pinNames[i] == pinName) return static_cast<int32_t>(i);
  return 0;
}

void psSetPartPinName(Part& part, int32_t index, const std::string& name) {
  auto it = Extras().find(&part);
  if (it == Extras().end() || index < 1 || index >= static_cast<int32_t>(it->second.pinNames.size())) return;
  it->second.pinNames[static_cast<size_t>(index)] = name;
}

int32_t PinNetID(const Part& part, int32_t index) {
  const PartExtras* e = Find(part);
  if (!e || index < 1 || index > part.PinCount() || index >= static_cast<int32_t>(e->pinNets.size()))
    return 0;
  return e->pinNets[static_cast<size_t>(index)];
}

CircuitBoard* Board(const Part& part) { return part.pfOwner() ? part.pfOwner()->pfOwner() : nullptr; }

std::shared_ptr<Part> LookUp(const Parts& parts, std::string_view name) {
  const std::string_view trimmed = platform::TrimBlanks(name);
  if (auto keyed = parts.Item(trimmed); keyed && platform::EqualsNoCase(keyed->Name(), trimmed)) return keyed;
  for (const auto& part : parts)
    if (platform::EqualsNoCase(part->Name(), trimmed)) return part;
  return nullptr;
}

std::shared_ptr<Net> LookUpNetID(CircuitBoard& board, int32_t id) { return board.Nets()->LookUpID(id); }

void psSetPlaceholderPin(Part& part, int32_t index, const std::string& name, int32_t netID) {
  if (index < 1) return;
  PartExtras& e = Extras()[&part];
  if (static_cast<int32_t>(e.pinNames.size()) <= index) {
    e.pinNames.resize(static_cast<size_t>(index) + 1);
    e.pinNets.resize(static_cast<size_t>(index) + 1);
  }
  e.pinNames[static_cast<size_t>(index)] = name;
  e.pinNets[static_cast<size_t>(index)] = netID;
  if (part.PinCount() < index) part.psSetPinCount(index);
}

void psResetPartLinks() {
  Extras().clear();
}

}  // namespace qsb::part_links
