#include "app/library/pin_lists.h"

#include <algorithm>

#include "app/base/pin_map_dialog.h"
#include "app/base/settings_subsystem.h"
#include "app/library/device_library_state.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr char kInvalidSequence[] = "Invalid name or sequence";

std::string TrimPinBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// The prefix before the first digit and the whole number from there (its leading digits; 0 when
// there is none). Numbers are held below 10^15 so that no range overflows.
void SplitPinListName(std::string_view text, std::string& prefix, int64_t& number) {
  size_t i = 0;
  while (i < text.size() && !(text[i] >= '0' && text[i] <= '9')) ++i;
  prefix = std::string(text.substr(0, i));
  number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    number = std::min<int64_t>(number * 10 + (text[i] - '0'), 1000000000000000LL);
}

struct PinClassRow {
  const char* key;
  int32_t maxPins;  // -1 any count, 0 exactly 3
  bool twoPin;
  int32_t twoPinFunction;
  bool valued;
  bool transistor;
  bool pinMap;
  bool valueDefaults;
};

constexpr PinClassRow kPinClassRows[] = {
    {"RES", 2, true, 1, true, false, true, true},       {"FABRES", 2, true, 1, true, false, false, false},
    {"VRES", 2, false, 0, true, false, false, true},    {"CAP", 2, true, 1, true, false, true, true},
    {"PCAP", 2, true, 0, true, false, true, true},      {"TCAP", 2, true, 0, true, false, false, false},
    {"VCAP", 2, true, 0, true, false, false, false},    {"FABCAP", 2, true, 1, true, false, false, false},
    {"IND", 4, true, 1, true, false, false, true},      {"DIODE", 4, true, 0, true, false, true, true},
    {"ZENER", 4, true, 0, true, false, true, true},     {"LED", 4, true, 0, true, false, true, true},
    {"FUSE", 4, true, 1, true, false, false, true},     {"JUMPER", 4, true, 1, false, false, false, false},
    {"SWITCH", 4, false, 0, false, false, false, true}, {"XTAL", -1, true, 0, true, false, false, false},
    {"VR", -1, false, 0, false, false, false, false},   {"NPN", 0, false, 0, false, true, true, true},
    {"PNP", 0, false, 0, false, true, true, true},      {"NFET", 0, false, 0, false, true, true, true},
    {"PFET", 0, false, 0, false, true, true, true},     {"NJFET", 0, false, 0, false, true, true, true},
    {"PJFET", 0, false, 0, false, true, true, true}};

const PinClassRow* FindPinClass(std::string_view key) {
  for (const PinClassRow& row : kPinClassRows)
    if (key == row.key) return &row;
  return nullptr;
}

}  // namespace

int32_t gfParsePinList(std::string_view list, std::vector<std::string>& names) {
  names.clear();
  size_t from = 0;
  for (;;) {
    const size_t comma = list.find(',', from);
    const std::string_view item = list.substr(from, comma == std::string_view::npos ? comma : comma - from);
    const size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      names.emplace_back(item);
    } else {
      const size_t dash2 = item.find('-', dash + 1);
      const std::string first = TrimPinBlanks(item.substr(0, dash));
      const std::string last =
          TrimPinBlanks(item.substr(dash + 1, dash2 == std::string_view::npos ? dash2 : dash2 - dash - 1));
      std::string p1, p2;
      int64_t n1 = 0, n2 = 0;
      SplitPinListName(first, p1, n1);
      SplitPinListName(last, p2, n2);
      if (platform::EqualsNoCase(p1, p2) && n1 < n2) {
        if (n2 - n1 + 1 > kMaxPinListNames - static_cast<int64_t>(names.size())) {
          names.clear();
          return 0;
        }
        for (int64_t k = n1; k <= n2; ++k) names.push_back(p1 + std::to_string(k));
      }
    }
    if (static_cast<int64_t>(names.size()) > kMaxPinListNames) {
      names.clear();
      return 0;
    }
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return static_cast<int32_t>(names.size());
}

void gsAddCircuitNodesFromList(qsb::Circuit& circuit, std::string_view list, const std::string& access) {
  std::vector<std::string> names;
  if (list.empty() || gfParsePinList(list, names) == 0) {
    platform::MsgBox(kInvalidSequence, platform::MsgBoxStyle::OK);
    return;
  }
  for (const std::string& name : names)
    if (!circuit.Nodes().Contains(name)) circuit.Node(name, access, {});
}

std::shared_ptr<qsb::CircuitNode> pfGetOrAddCircuitNode(qsb::Circuit& circuit, const std::string& name,
                                                        const std::string& access, float x, float y) {
  if (auto node = circuit.Nodes().Item(name)) return node;
  auto node = std::make_shared<qsb::CircuitNode>();
  node->SetAccess(access);
  node->SetName(name);
  node->SetKey(name);
  node->SetX(x);
  node->SetY(y);
  circuit.Nodes().Add(node, name);
  return node;
}

void psAddMultiElementExtNodes(qsb::Device& device) {
  if (!gfIsMultiElementDevice(device) || device.Circuit()) return;
  auto circuit = device.CircuitRef("Circuit");
  for (int32_t i = 1; i <= device.PinCount(); ++i) {
    pfGetOrAddCircuitNode(*circuit, device.PinName(i), "EXT", 0, 0);
    device.SetPinFunction(i, qsb::qviPinFunction::qvPFIntNC);
  }
}

int32_t pfCountInternalNodes(qsb::Circuit& circuit) {
  int32_t count = 0;
  for (const auto& node : circuit.Nodes())
    if (node->Access() == "INT") ++count;
  return count;
}

std::vector<int32_t> gfGetPinMap(PinMapKind kind) {
  if (SettingsData* data = ProgramSettingsData()) return data->pinMaps[static_cast<size_t>(kind)];
  std::array<std::vector<int32_t>, 5> maps;
  gsSetDefaultPinMaps(maps);
  return maps[static_cast<size_t>(kind)];
}

const std::vector<int32_t>& gfGetAnalogPinMap() { return AnalogPinMap(); }

bool gfApplyPinMap(qsb::Device& device, const std::vector<int32_t>& map) {
  for (size_t k = 0; k < map.size(); ++k) {
    const int32_t n = static_cast<int32_t>(k) + 1;
    const auto function = static_cast<qsb::qviPinFunction>(map[k]);
    const int32_t pin = device.LookUpPin(std::to_string(n));
    if (pin > 0) {
      device.SetPinFunction(pin, function);
      continue;
    }
    // Pins named for their role take it only where the map speaks of anode or cathode.
    if (map[k] != 4 && map[k] != 8) continue;
    const std::string name = device.PinName(n);
    if (name == "A")
      device.SetPinFunction(n, qsb::qviPinFunction::qvPFAnode);
    else if (name == "C")
      device.SetPinFunction(n, qsb::qviPinFunction::qvPFCathode);
  }
  gsUpdateDeviceCompletion(&device);
  return true;
}

int32_t pfApplyPinMapToType(std::string_view typeKey, const std::vector<int32_t>& map) {
  qsb::Devices* devices = CurrentDevices();
  if (!devices) return 0;
  int32_t count = 0;
  for (const auto& device : *devices) {
    if (device->DeviceType() != typeKey) continue;
    gfApplyPinMap(*device, map);
    ++count;
  }
  return count;
}

int32_t gfSetDefaultPinFunctionsForType(std::string_view typeKey, bool bAsk) {
  if (bAsk && platform::MsgBox("Set default " + std::string(typeKey) + " pin functions?",
                               platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return 0;
  const std::vector<int32_t> map = gfGetDefaultPinMapForType(typeKey);
  if (map.empty()) return 0;
  return pfApplyPinMapToType(typeKey, map);
}

std::vector<int32_t> gfGetDefaultPinMapForType(std::string_view typeKey) {
  if (typeKey == "DIODE" || typeKey == "ZENER" || typeKey == "LED") return gfGetPinMap(PinMapKind::Diode);
  if (typeKey == "NPN" || typeKey == "PNP") return gfGetPinMap(PinMapKind::Transistor);
  if (typeKey == "NFET" || typeKey == "PFET" || typeKey == "NJFET" || typeKey == "PJFET")
    return gfGetPinMap(PinMapKind::FET);
  if (typeKey == "PCAP") return gfGetPinMap(PinMapKind::PCAP);
  if (typeKey == "CAP" || typeKey == "RES") return gfGetAnalogPinMap();
  return {};
}

void gsSetDefaultPinFunctions(qsb::Device& device) {
  // The editor's command for the one device it shows: a zener takes its own map, an LED none
  // (the type-wide commands give both the diode map).
  const std::string& type = device.DeviceType();
  if (type == "LED") return;
  const std::vector<int32_t> map =
      type == "ZENER" ? gfGetPinMap(PinMapKind::Zener) : gfGetDefaultPinMapForType(type);
  if (!map.empty()) gfApplyPinMap(device, map);
}

bool gfHasDefaultPinMap(std::string_view typeKey) {
  const PinClassRow* row = FindPinClass(typeKey);
  return row && row->pinMap;
}

bool gfHasValueDefaults(std::string_view typeKey) {
  const PinClassRow* row = FindPinClass(typeKey);
  return row && row->valueDefaults;
}

bool gfIsTwoPinDeviceType(std::string_view typeKey) {
  const PinClassRow* row = FindPinClass(typeKey);
  return row && row->twoPin;
}

int32_t gfGetTwoPinFunction(std::string_view typeKey) {
  const PinClassRow* row = FindPinClass(typeKey);
  return row ? row->twoPinFunction : 0;
}

bool gfIsPinCountValidForType(std::string_view typeKey, int32_t pinCount) {
  const PinClassRow* row = FindPinClass(typeKey);
  if (!row) return false;
  if (row->maxPins < 0) return true;
  if (row->maxPins == 0) return pinCount == 3;
  return pinCount <= row->maxPins;
}

bool gfIsDeviceTypeOfKind(std::string_view typeKey, int32_t kind) {
  const PinClassRow* row = FindPinClass(typeKey);
  if (!row) return false;
  if (kind == 2) return row->valued;
  if (kind == 3) return row->transistor;
  return false;
}

bool gfIsMultiElementDevice(const qsb::Device& device) {
  const std::string& t = device.DeviceType();
  if (t == "CPCK" || t == "RPCK" || t == "DPCK" || t == "LEDPCK" || t == "XFMR") return true;
  if (t == "IND") return device.PinCount() > 2;
  if (t == "NPN" || t == "PNP" || t == "NFET" || t == "JFET" || t == "NJFET" || t == "PJFET")
    return device.PinCount() >= 4;
  return false;
}

}  // namespace qx
