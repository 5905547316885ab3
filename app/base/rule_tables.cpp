#include "app/base/rule_tables.h"

#include <iterator>

#include "app/base/program_state.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {
namespace {

constexpr struct {
  const char* name;
  float value;
} kPlateVariables[] = {
    {"Plate Thickness", 0.375f},
    {"Stripper Plate Thickness", 0.1f},
    {"Circuit Board Thickness", 0.062f},
    {"Press Plate Z Offset", 4},
    {"Stripper Plate Z Offset", 0},
    {"Intermediate Plate Z Offset", 2},
    {"Default End Mill Diameter", 0.125f},
    {"Minimum End Mill Diameter", 0.0625f},
    {"Part Pocket Side Clearance", 0.1f},
    {"Part Pocket Depth Clearance", 0.05f},
    {"TestJet Pocket Width", 0.48f},
    {"TestJet Pocket Height", 0.45f},
    {"TestJet Compressed Height", 0.635f},
    {"Shape Width", 0.2f},
    {"Shape Height", 0.2f},
};

constexpr struct {
  const char* name;
  float value;
} kRouteSettings[] = {
    {"Route Step Depth", 0.075f},
    {"Drill Breakthru", 30},
    {"Route Feed Rate", 4},
    {"Route Spindle RPM", 2000},
    {"Drill Spindle RPM", 5000},
    {"Route Plunge Feed", 5},
    {"Pocket Cleanout Overlap", 50},
    {"Finish Cut Overlap", 50},
    {"Z Retract", 0.5f},
    {"Route Breakthru", 0.025f},
    {"Drill Plunge Feed", 50},
    {"Peck Depth", 0.05f},
    {"Drill Retract", 0.1f},
    {"ThruHole Leg Depth", 0},
    {"ThruHole Leg Diam", 0},
    {"Max Plate Top, CB Bottom Sep", 0.07f},
    {"Countersink Depth", 0.1f},
};

constexpr struct {
  const char* name;
  float value;
} kDftSpacing[] = {
    {"Max Bead Probe Tip Diam", 0.036f},
    {"Max Thru-Hole Leg Tip Diam", 0.056f},
    {"Min Test Pad Center To Part Edge", 0.02f},
    {"Bead From Corner (% of Length)", 70},
    {"Fixture Registration Error", 0.005f},
    {"Solder Mask Registration Error", 0.003f},
    {"Min Test Pad To Test Pad", 0.05f},
    {"Min Test Pad To Board Edge", 0.05f},
    {"Min Bead Soldermask Edge To Metal Feature", 0.003f},
    {"Min Bead Soldermask Edge To Trace Intersection", 0.003f},
    {"Min Bead Solder Paste Edge To Metal Feature", 0.006f},
    {"Min Bead Solder Paste Edge To Component Body", 0.01f},
    {"Min Pad To Personality Pin Sep", 0.1f},
    {"Min Bead Center To Part Edge Spacing", 0.015f},
    {"Min Bead To Bead Spacing", 0.039f},
};

constexpr int32_t kPadAccessDefaults[8] = {0xFFFF, 0xFF, 0xFF, 0xFF00, 0xFF0000, 0, 0xFF0000, 0};
// The ICT access colours: accessible, masked accessible, no access, part separation.
constexpr int32_t kDefaultDFTPadColors[4] = {0x00FF00, 0xFF80FF, 0x0000FF, 0x4080FF};

float RuleAt(const std::vector<NamedValue>& rules, size_t index) {
  return index < rules.size() ? rules[index].value : 0.0f;
}

}  // namespace

void gsResetPlateVariables(SettingsData& data) {
  data.plateVariables.clear();
  for (const auto& v : kPlateVariables) data.plateVariables.push_back({v.name, v.value});
  gsResetRouteSettings(data);
  gsResetGuidePins(data);
}

void gsResetRouteSettings(SettingsData& data) {
  data.routeSettings.clear();
  for (const auto& v : kRouteSettings) data.routeSettings.push_back({v.name, v.value});
}

void gsResetGuidePins(SettingsData& data) {
  data.guidePins = {{"Standard_189", {0.171f, 0.281f, 0.189f, 0.95f}},
                    {"Standard_281", {0.171f, 0.281f, 0.25f, 0.95f}}};
}

void gsResetProbeClearances(SettingsData& data) {
  const auto& types = Program().tables.probeTypes;
  data.probeClearances.assign(types.size(), NamedValue{});
  for (size_t i = 0; i < types.size(); ++i) {
    auto& entry = data.probeClearances[i];
    entry.name = types[i].Name;
    entry.value = i == 2 ? 0.093f : i == 3 ? 0.068f : (i == 4 || i == 5) ? 0.055f : 0.116f;
  }
}

void gsResetDFTSpacingTable(std::vector<NamedValue>& rules) {
  rules.clear();
  for (const auto& r : kDftSpacing) rules.push_back({r.name, r.value});
}

void gsCalcDFTSpacingLimits(std::vector<NamedValue>& rules) {
  auto& limits = Program().tables.rules.limits;
  if (rules.size() > kDftPersonalityPinSep && rules[kDftPersonalityPinSep].value == 0)
    rules[kDftPersonalityPinSep].value = 0.1f;
  limits.gMinPersonalityPinSep =
      rules.size() > kDftPersonalityPinSep ? rules[kDftPersonalityPinSep].value : 0.1f;
}

float gfBeadPadAllowance(const std::vector<NamedValue>& rules) {
  return RuleAt(rules, kDftBeadTipDiam) / 2 + RuleAt(rules, kDftFixtureRegistration);
}

float gfLegPadAllowance(const std::vector<NamedValue>& rules) {
  return RuleAt(rules, kDftLegTipDiam) / 2 + RuleAt(rules, kDftFixtureRegistration);
}

int32_t gfGetPadAccessColorSetting(int32_t accessType) {
  if (accessType < 0 || accessType > 7) return 0;
  const int32_t fallback = kPadAccessDefaults[accessType];
  const auto& store = platform::Services().settings;
  if (!store) return fallback;
  const std::string text =
      store->GetSetting("Quorvex", "Settings", "PadAccessColor" + std::to_string(accessType), "");
  int32_t value = 0;
  if (text.empty() || !platform::TryParseInt32(text, value))
    return fallback;  // a damaged value keeps the default
  return value;
}

void gsLoadPadAccessColors() {
  auto& colors = Program().tables.rules.gPadAccessColors;
  for (int32_t i = 0; i < 8; ++i) colors[static_cast<size_t>(i)] = gfGetPadAccessColorSetting(i);
}

void gsResetDFTPadColors() {
  Program().tables.rules.gDFTPadColors.assign(std::begin(kDefaultDFTPadColors), std::end(kDefaultDFTPadColors));
}

void gsLoadDFTPadColors() {
  gsResetDFTPadColors();
  const auto& store = platform::Services().settings;
  if (!store) return;
  auto& colors = Program().tables.rules.gDFTPadColors;
  for (size_t n = 0; n < colors.size(); ++n) {
    const std::string text = store->GetSetting("Quorvex", "Settings", "ICTAccessColor" + std::to_string(n), "");
    int32_t value = 0;
    if (!text.empty() && platform::TryParseInt32(text, value)) colors[n] = value;
  }
}

int32_t gfGetDFTPadColor(size_t entry) {
  const std::vector<int32_t>& table = Program().tables.rules.gDFTPadColors;
  if (entry < table.size()) return table[entry];
  return entry < std::size(kDefaultDFTPadColors) ? kDefaultDFTPadColors[entry] : 0;
}

void gsResetCharacterSubstitutions() {
  auto& subs = Program().tables.rules.gCharacterSubstitutions;
  subs.assign(1, CharSub{});
  for (char c = 34; c <= 42; ++c) subs.push_back({std::string(1, c), "_"});
  subs.push_back({" ", "_"});
  subs.push_back({"+", "Plus_"});
  for (char c : {',', '-', '.', '/', ':', ';', '<', '>', '@', '[', '\\', ']', '^', '`', '|', '~'})
    subs.push_back({std::string(1, c), "_"});
}

}  // namespace qx
