#include "app/shell/device_types.h"

#include "app/shell/program_state.h"
#include "app/shell/program_strings.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

constexpr int32_t kResourceNotFound = 326;
constexpr int32_t kKeyCount = 46;

}  // namespace

void gsLoadDeviceTypeKeys(int32_t firstID) {
  std::vector<std::string> keys(kKeyCount);
  for (int32_t i = 0; i < kKeyCount; ++i) {
    if (!ProgramStrings().Has(firstID + i))
      platform::Raise(kResourceNotFound, "gsLoadDeviceTypeKeys", "Resource with identifier '" + std::to_string(firstID + i) + "' not found");
    keys[static_cast<size_t>(i)] = ProgramStrings().Get(firstID + i);
  }
  Program().tables.DeviceTypeKeys = std::move(keys);
}

const std::vector<std::string>& DeviceTypeKeys() { return Program().tables.DeviceTypeKeys; }

std::string gfGetDeviceTypeFromDesc(std::string_view description, int32_t pinCount) {
  if (description.empty()) return {};
  const std::string d = platform::AsciiUpper(description);
  auto has = [&d](std::string_view word) { return platform::ContainsNoCase(d, word); };
  auto starts = [&d](std::string_view word) { return platform::StartsWithNoCase(d, word); };
  auto is = [&d](std::initializer_list<std::string_view> words) {
    for (auto w : words)
      if (d == w) return true;
    return false;
  };

  for (const std::string& key : DeviceTypeKeys())
    if (!key.empty() && d == platform::AsciiUpper(key)) return key;

  if (has("CAP")) {
    if (pinCount > 2) return "CPCK";
    if (has("FAB")) return "FABCAP";
    if (has("TANT")) return "TCAP";
    if (has("Pol") || has("PCAP")) return "PCAP";
    if (has("Pack")) return "CPCK";
    if (has("Var")) return "VCAP";
    return "CAP";
  }
  if (has("GENRES") || starts("RES") || has("FABRICATED RES")) {
    if (pinCount > 2) return is({"GENRES", "RES", "RESISTOR", "FABRES", "RESISTOR PACKAGE"}) ? "RPCK" : "";
    if (has("FAB")) return "FABRES";
    if (has("GENRES")) return "RES";
    if (has("Pack")) return "RPCK";
    if (is({"RES", "RESISTOR"})) return "RES";
    return {};
  }
  if (starts("POT")) return "VRES";
  if (has("Crystal")) return "XTAL";
  if (starts("DIO") || has("DIODE")) return (pinCount > 3 || has("Pack")) ? "DPCK" : "DIODE";
  if (has("LED")) return (has("Pack") || pinCount > 3) ? "LEDPCK" : "LED";
  if (starts("IND")) return "IND";
  if (starts("Variable Ind")) return "VIND";
  if (starts("Transformer")) return "XFMR";
  if (has("Trans")) return has("Transceiver") ? "ANALOG" : "NPN";
  if (has("Fet")) return "NJFET";
  if (starts("IC")) return "LOGIC";
  if (starts("Con")) return "CONN";
  if (starts("Integrated")) return "LOGIC";
  if (has("Ferrite")) return "IND";
  if (has("I.C.")) return "LOGIC";
  if (has("Oscillator")) return "XTAL";
  if (has("Tantalum")) return "TCAP";
  if (has("Switch")) return d.size() == 6 ? "SWITCH" : "";
  if (has("Header")) return "SOCKET";
  if (has("Volt")) return has("Reg") ? "VR" : "";
  if (has("Microcircuit")) return "LOGIC";

  // The longest key the description starts with ("VRES 10K" is VRES, not VR).
  const std::string* best = nullptr;
  for (const std::string& key : DeviceTypeKeys())
    if (!key.empty() && starts(key) && (!best || key.size() > best->size())) best = &key;
  return best ? *best : "OTHER";
}

}  // namespace qx
