// The pop-up of a device type node in the device tree: the type's defaults applied to all its
// devices.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/library/device_editor_state.h"
#include "app/library/device_type_tables.h"

namespace qx {

namespace {

// The size must equal the number of names: a larger one would leave empty entries, and an empty
// type would then match.
constexpr std::array<std::string_view, 16> kTypesWithDefaults = {
    "DIODE",  "ZENER", "LED", "RES",  "CAP",  "FUSE",  "IND",   "VRES",
    "SWITCH", "NPN",   "PNP", "NFET", "PFET", "NJFET", "PJFET", "PCAP"};
// Leaves out FUSE, IND, VRES and SWITCH, which have type defaults but no pin function defaults.
constexpr std::array<std::string_view, 12> kTypesWithPinDefaults = {
    "DIODE", "NPN", "PNP", "NFET", "PFET", "LED", "ZENER", "PJFET", "NJFET", "RES", "CAP", "PCAP"};

// Exact match: "RES" is found, "res" is not.
template <size_t N>
bool TypeDefaultsListed(const std::array<std::string_view, N>& list, std::string_view type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

bool gfHasTypeDefaults(std::string_view typeKey) { return TypeDefaultsListed(kTypesWithDefaults, typeKey); }
bool gfHasPinFunctionDefaults(std::string_view typeKey) {
  return TypeDefaultsListed(kTypesWithPinDefaults, typeKey);
}

DeviceDefMenu DeviceEditorState::TypeDefaultsMenu(const std::string& type) {
  // The position of an entry is the choice RunTypeDefaultsMenu gets back: 0 all, 1 the separator,
  // 2 pin functions, 3 values, 4 tolerances. Moving an entry changes what is applied.
  return DeviceDefMenu{"ApplyTypeDefaultsMenu",
                       "Apply Defaults To Device Type",
                       {{"Set All " + type + " Defaults"},
                        {"-"},
                        {"Set " + type + " Pin Function Defaults", true, gfHasPinFunctionDefaults(type)},
                        {"Set " + type + " Value Defaults"},
                        {"Set " + type + " Tolerance Defaults"}},
                       {}};
}

bool DeviceEditorState::RunTypeDefaultsMenu(const std::string& type) {
  if (!gfHasTypeDefaults(type) || !RunMenu) return false;
  const int32_t choice = RunMenu(TypeDefaultsMenu(type));
  // Lets 0, 2, 3 and 4 through; the separator and a negative answer change nothing.
  if (choice != 0 && (choice < 2 || choice > 4)) return false;
  RunApplyDefaults(type, choice);
  // The display and colours are renewed after the defaults are applied, so they show the new
  // state.
  SetDeviceDisplay();
  RefreshCompletionColors();
  return true;
}

}  // namespace qx
