#include "app/probes/probe_parameters.h"

#include <algorithm>
#include <cmath>

#include "app/probes/probe_library_state.h"
#include "app/probes/separation_matrix.h"
#include "app/base/line_xml.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

using platform::ContainsNoCase;

constexpr size_t kFamilyRows = static_cast<size_t>(kLastProbeFamily) + 1;

float FamilyDiameter(int32_t family) {
  return gfGetProbeTypeSize(static_cast<int16_t>(std::clamp<int32_t>(family, -1, 32767)));
}

float EdgeClearance(size_t index) {
  const std::vector<float>& edges = ProbeLib().params.EdgeSeparations;
  return index < edges.size() ? edges[index] : 0.0f;
}

bool SettingIsTrue(std::string_view key, bool defaultValue) {
  const std::string text = GetTarnwickSetting(key, defaultValue ? "True" : "False");
  bool value = defaultValue;
  return platform::TryParseBool(text, value) ? value : defaultValue;
}

// The file's separation of a pair code's two families, set when both lie in the matrix.
void SetPairFromText(const std::string& row, const std::string& column, const std::string& value) {
  int32_t i = 0, j = 0;
  if (!platform::TryParseInt32(row, i) || !platform::TryParseInt32(column, j)) return;
  if (i < 0 || j < 0) return;
  gsSetSeparationFromText(i, j, value);
}

std::vector<std::string> SplitAtBars(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t bar = text.find('|', from);
    parts.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return parts;
    from = bar + 1;
  }
}

bool IsOldThreeDigitCode(const std::string& code) {
  if (code.size() != 3 || code[0] < '1' || code[0] > '9' || code[1] != '1') return false;
  return code[2] == '0' || code[2] == '1' || code[2] == '2';
}

void ReadFromToSep(const std::string& value, int32_t& oldCodes) {
  const std::vector<std::string> f = SplitAtBars(value);
  if (f.size() == 3) {
    SetPairFromText(f[0], f[1], f[2]);
    return;
  }
  if (f.size() != 2) return;
  const std::string& code = f[0];
  const int32_t seen = oldCodes++;
  for (char c : code)
    if (c < '0' || c > '9') return;
  if (code.size() == 2) {
    SetPairFromText(code.substr(0, 1), code.substr(1), f[1]);
  } else if (code.size() == 3) {
    if (seen >= 108 || !IsOldThreeDigitCode(code)) return;
    SetPairFromText(code.substr(0, 1), code.substr(1), f[1]);
    SetPairFromText(code.substr(1), code.substr(0, 1), f[1]);
  } else if (code.size() == 4) {
    SetPairFromText(code.substr(0, 2), code.substr(2), f[1]);
  }
}

void SetGrowing(std::vector<float>& list, int32_t at, float value) {
  if (at < 0 || at > 4096) return;  // a counter only: never sized by the file's numbers
  if (static_cast<size_t>(at) >= list.size()) list.resize(static_cast<size_t>(at) + 1, 0.0f);
  list[static_cast<size_t>(at)] = value;
}

void ReadSpacingBlock(const std::vector<std::string>& lines, size_t& i) {
  ProbeParameters& p = ProbeLib().params;
  int32_t edge = 0, part = 1, tooling = 1, oldCodes = 0;
  for (++i; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (ContainsNoCase(line, "</PROBESPACING>")) return;
    if (ContainsNoCase(line, "<PROBETOPROBESPACING>") || ContainsNoCase(line, "SEPARATION")) continue;
    float v = 0;
    if (ContainsNoCase(line, "FromToSep")) {
      ReadFromToSep(gfXMLGetValue(line, "FromToSep"), oldCodes);
    } else if (ContainsNoCase(line, "EDGETOEDGE")) {
      const int32_t at = edge++;
      if (gfParseFileSingle(gfXMLGetValue(line, "EdgeToEdge" + std::to_string(at + 1)), v) && at < 4)
        SetGrowing(p.EdgeSeparations, at, v);
    } else if (ContainsNoCase(line, "PROBETOPART")) {
      const int32_t at = part++;
      if (gfParseFileSingle(gfXMLGetValue(line, "PROBETOPART"), v)) SetGrowing(p.ProbeToPartSeparations, at, v);
    } else if (ContainsNoCase(line, "PROBETOTOOLING")) {
      const int32_t at = tooling++;
      if (gfParseFileSingle(gfXMLGetValue(line, "PROBETOTOOLING"), v))
        SetGrowing(p.ProbeToToolingSeparations, at, v);
    }
  }
}

void ReadDrillBlock(const std::vector<std::string>& lines, size_t& i) {
  std::vector<ProbeTypeInfo>& families = ProbeTypeTable();
  size_t n = 0;
  for (++i; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (ContainsNoCase(line, "</PROBEDRILL>")) return;
    if (ContainsNoCase(line, "</DRILL>")) {
      ++n;
    } else if (ContainsNoCase(line, "NAME")) {
      if (n > 1000) continue;  // a runaway block never grows the table without bound
      if (n >= families.size()) families.resize(n + 1);
      families[n].Name = gfXMLGetValue(line, "Name");
    } else if (ContainsNoCase(line, "DIAMETER")) {
      if (n < families.size())
        families[n].Size = gfLeadingFileSingle(gfXMLGetValue(line, "Diameter"));
    } else if (ContainsNoCase(line, "COLOR")) {
      int32_t color = 0;
      if (n < families.size() && platform::TryParseInt32(gfXMLGetValue(line, "Color"), color))
        families[n].Color = color;
    }
  }
}

// The settings file hands its "ProbeParameters" section to this owner.
const bool kSectionRegistered = [] {
  SettingsSectionOwners()["ProbeParameters"] = {
      [](platform::TextWriter& file) { gsWriteProbeParametersSection(file); },
      [](const std::vector<std::string>& lines, size_t& index) { gsReadProbeParameters(lines, index); }};
  return true;
}();

}  // namespace

bool gfParseFileNumber(std::string_view text, double& out) {
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  return platform::TryParseDouble(t, out);
}

double gfLeadingFileNumber(std::string_view text) {
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  return platform::LeadingNumber(t);
}

bool gfParseFileSingle(std::string_view text, float& out) {
  double value = 0;
  return gfParseFileNumber(text, value) && platform::TryNarrowToSingle(value, out);
}

float gfLeadingFileSingle(std::string_view text) {
  float out = 0.0f;
  return platform::TryNarrowToSingle(gfLeadingFileNumber(text), out) ? out : 0.0f;
}

void gsInitProbeParameters() {
  ProbeParameters& p = ProbeLib().params;
  p.ProbeToPartSeparations.assign(kFamilyRows, 0.0f);
  p.ProbeToToolingSeparations.assign(kFamilyRows, 0.0f);
  for (size_t f = 1; f <= 4; ++f) p.ProbeToPartSeparations[f] = 0.02f;
  p.ProbeToPartSeparations[5] = 0.05f;
  p.ProbeToPartSeparations[6] = 0.013f;
  for (size_t f = 1; f <= 6; ++f) p.ProbeToToolingSeparations[f] = 0.175f;
  p.EdgeSeparations = {0.0135f, 0.0135f, 0.011f, 0.1f};
  gsInitProbeSpacing();
}

void gsInitProbeSpacing() {
  ProbeParameters& p = ProbeLib().params;
  p.UseCenterSpacing = true;
  p.FamilySeparations.assign(kFamilyRows, std::vector<float>(kFamilyRows, 0.0f));
  gsSetSeparationsFromEdge(p.FamilySeparations, p.EdgeSeparations[0]);
  gsSetSeparationsStandard(p.FamilySeparations);
  gsClearFlyingProbeSeparations(p.FamilySeparations);
  gsMirrorSeparations(p.FamilySeparations);
}

void gsReadProbeSpacingSettings() {
  ProbeParameters& p = ProbeLib().params;
  p.UseCenterSpacing = SettingIsTrue("ManualModeUseProbeToProbe", p.UseCenterSpacing);
  p.IgnoreSpacing = SettingIsTrue("ManualModeIgnoreSpacing", p.IgnoreSpacing);
  float nudge = 0;
  if (gfParseFileSingle(GetTarnwickSetting("ManualModeNudge", "0.015"), nudge)) gsSetNudgeDistance(nudge);
  p.NudgeFromEdge = SettingIsTrue("ManualModeNudgeFromEdge", true);
}

void gsSetNudgeDistance(float inches) {
  ProbeLib().params.NudgeDistance = inches;
  Program().window.nudgeStep = inches;
}

void gsSetSeparationOption(int32_t option) {
  ProbeParameters& p = ProbeLib().params;
  if (option == 0) {
    p.IgnoreSpacing = true;
  } else if (option == 1) {
    p.UseCenterSpacing = true;
    p.IgnoreSpacing = false;
  } else if (option == 2) {
    p.UseCenterSpacing = false;
    p.IgnoreSpacing = false;
  } else {
    return;
  }
  SaveTarnwickSetting("ManualModeUseProbeToProbe", platform::BoolText(p.UseCenterSpacing));
  SaveTarnwickSetting("ManualModeIgnoreSpacing", platform::BoolText(p.IgnoreSpacing));
}

void gsInitProbeFamiliesAndParameters() {
  ProbeParameters& p = ProbeLib().params;
  p.MinPadSize = 0.024f;
  p.MinPadShift = 0.003f;
  p.SetPadAccess = 3;
  gsFillProbeTypeTable(ProbeTypeTable());
  // The defaults first, then the user's spacing mode and nudge, so the mode the user last chose
  // (edge to edge among them) comes back at the next start.
  gsInitProbeParameters();
  gsReadProbeSpacingSettings();
}

int32_t gfSeparationFamily(int32_t family) {
  const auto& m = ProbeLib().params.FamilySeparations;
  return family >= 0 && static_cast<size_t>(family) < m.size() ? family : 1;
}

float gfGetSpacingMatrixValue(int32_t a, int32_t b) {
  const auto& m = ProbeLib().params.FamilySeparations;
  const size_t i = static_cast<size_t>(gfSeparationFamily(a));
  const size_t j = static_cast<size_t>(gfSeparationFamily(b));
  if (i >= m.size() || j >= m[i].size()) return 0.0f;
  return m[i][j];
}

float gfGetEdgePairSeparation(int32_t a, int32_t b) {
  const float clearance = a == 3 && b == 3 ? EdgeClearance(2) : EdgeClearance(0);
  return FamilyDiameter(a) / 2 + FamilyDiameter(b) / 2 + clearance;
}

float gfGetFamilyPairSeparation(int32_t a, int32_t b) {
  return ProbeLib().params.UseCenterSpacing ? gfGetSpacingMatrixValue(a, b) : gfGetEdgePairSeparation(a, b);
}

float gfGetProbeToRadiusSeparation(int32_t family, float radius) {
  float clearance = EdgeClearance(0);
  if (family == 3 && std::fabs(radius - FamilyDiameter(3) / 2) <= 0.005f) clearance = EdgeClearance(2);
  return FamilyDiameter(family) / 2 + clearance + radius;
}

float gfGetProbePartSeparation(int32_t family) {
  const ProbeParameters& p = ProbeLib().params;
  if (p.UseCenterSpacing) {
    const std::vector<float>& list = p.ProbeToPartSeparations;
    // A family outside the table counts as family 1.
    const size_t at =
        family >= 0 && static_cast<size_t>(family) < list.size() ? static_cast<size_t>(family) : 1;
    return at < list.size() ? list[at] : 0.0f;
  }
  return FamilyDiameter(family) / 2 + EdgeClearance(1);
}

float gfGetCenterSeparation(float diameter1, float diameter2, float clearance) {
  return diameter1 / 2 + diameter2 / 2 + clearance;
}

std::string gfGetTipTypeName(int32_t tipType) {
  static const char* const kNames[] = {"None",   "Spear",  "Chisel", "Crown", "Tulip4",
                                       "Tulip3", "Castle", "Radius", "Other"};
  return tipType >= 0 && tipType <= 8 ? kNames[tipType] : std::string();
}

void gsFillProbeFamilyCombo(platform::ComboBox& box) {
  box.Clear();
  const std::vector<ProbeTypeInfo>& families = ProbeTypeTable();
  for (size_t f = 1; f < families.size(); ++f) box.AddItem(families[f].Name);
}

void gsWriteProbeParameters(platform::TextWriter& file, std::string_view indent) {
  const ProbeParameters& p = ProbeLib().params;
  const std::string j = std::string(indent) + "  ";
  gsXMLWriteElement(file, "SETPADACCESS", platform::FormatInt(p.SetPadAccess), j);
  gsXMLWriteElement(file, "MinPadSize", platform::FormatSingle(p.MinPadSize), j);
  gsXMLWriteElement(file, "MinPadShift", platform::FormatSingle(p.MinPadShift), j);
  gsXMLWriteTag(file, "ProbeSpacing", true, j);
  gsXMLWriteElement(file, "ProbeToProbeSpacing", platform::BoolText(p.UseCenterSpacing), j);
  const auto& m = p.FamilySeparations;
  for (size_t a = 1; a < m.size(); ++a) {
    for (size_t b = 1; b < m[a].size(); ++b) {
      gsXMLWriteElement(file, "FromToSep",
                        platform::FormatInt(static_cast<int64_t>(a)) + "|" +
                            platform::FormatInt(static_cast<int64_t>(b)) + "|" +
                            platform::FormatSingle(m[a][b]),
                        j);
    }
  }
  for (size_t k = 1; k < p.ProbeToPartSeparations.size(); ++k)
    gsXMLWriteElement(file, "PROBETOPART", platform::FormatSingle(p.ProbeToPartSeparations[k]), j);
  for (size_t k = 1; k < p.ProbeToToolingSeparations.size(); ++k)
    gsXMLWriteElement(file, "PROBETOTOOLING", platform::FormatSingle(p.ProbeToToolingSeparations[k]), j);
  for (size_t k = 0; k < p.EdgeSeparations.size(); ++k)
    gsXMLWriteElement(file, "EdgeToEdge" + std::to_string(k + 1),
                      platform::FormatSingle(p.EdgeSeparations[k]), j);
  gsXMLWriteTag(file, "ProbeSpacing", false, j);
}

void gsWriteProbeDrills(platform::TextWriter& file, std::string_view indent) {
  const std::string k = std::string(indent) + "  ";
  const std::string drill = k + "  ";
  gsXMLWriteTag(file, "ProbeDrill", true, k);
  for (const ProbeTypeInfo& family : ProbeTypeTable()) {
    gsXMLWriteTag(file, "Drill", true, drill);
    gsXMLWriteElement(file, "Name", family.Name, drill);
    gsXMLWriteElement(file, "Diameter", platform::FormatSingle(family.Size), drill);
    gsXMLWriteElement(file, "Color", platform::FormatInt(family.Color), drill);
    gsXMLWriteTag(file, "Drill", false, drill);
  }
  gsXMLWriteTag(file, "ProbeDrill", false, k);
}

void gsWriteProbeParametersSection(platform::TextWriter& file) {
  gsXMLWriteTag(file, "ProbeParameters", true, "  ");
  gsWriteProbeParameters(file, "  ");
  gsWriteProbeDrills(file, "  ");
  gsXMLWriteTag(file, "ProbeParameters", false, "  ");
}

void gsReadProbeParameters(const std::vector<std::string>& lines, size_t& index) {
  ProbeParameters& p = ProbeLib().params;
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</PROBEPARAMETERS>")) return;
    if (ContainsNoCase(line, "NUDGE")) continue;
    float v = 0;
    if (ContainsNoCase(line, "SETPADACCESS")) {
      int32_t access = 0;
      if (platform::TryParseInt32(gfXMLGetValue(line, "SETPADACCESS"), access) && access >= -32768 &&
          access <= 32767)
        p.SetPadAccess = static_cast<int16_t>(access);
    } else if (ContainsNoCase(line, "MinPadSize")) {
      if (gfParseFileSingle(gfXMLGetValue(line, "MinPadSize"), v)) p.MinPadSize = v;
    } else if (ContainsNoCase(line, "MinPadShift")) {
      if (gfParseFileSingle(gfXMLGetValue(line, "MinPadShift"), v)) p.MinPadShift = v;
    } else if (ContainsNoCase(line, "<PROBEDRILL>")) {
      ReadDrillBlock(lines, index);
    } else if (ContainsNoCase(line, "<PROBESPACING>")) {
      ReadSpacingBlock(lines, index);
    }
  }
  if (!lines.empty()) index = lines.size() - 1;
}

}  // namespace qx
