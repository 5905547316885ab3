#pragma once
// Probe families and the probe parameters: the separations two probe families, a probe and a
// circle, a part or a guide pin must keep, the per-user spacing mode, the tip type names, the
// family list, and the "ProbeParameters" section of the settings file. Lengths are inches.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ComboBox;
class TextWriter;
}  // namespace platform

namespace qx {

// The defaults of the per-family part and tooling separations and the edge clearances, then
// gsInitProbeSpacing.
void gsInitProbeParameters();
// Centre spacing on; the separation matrix 0..12 by 0..12 refilled: from the drill-to-drill
// clearance, the standard tester table, Flying Probe cleared, mirrored.
void gsInitProbeSpacing();
// Reads "ManualModeUseProbeToProbe", "ManualModeIgnoreSpacing", "ManualModeNudge" and
// "ManualModeNudgeFromEdge" into the parameters (before gsInitProbeParameters at start-up, which
// turns centre spacing on again).
void gsReadProbeSpacingSettings();
// The nudge step (inches) of the probe nudges and of the window's nudge box: the parameters'
// distance and the main window's step are one value, set here.
void gsSetNudgeDistance(float inches);
// The placement panel's separation options: 0 "None", 1 "Center To Center", 2 "Edge To Edge";
// both mode flags are stored under their keys.
void gsSetSeparationOption(int32_t option);
// The start-up order: family table defaults, parameters, then the user's mode and nudge.
void gsInitProbeFamiliesAndParameters();

// A family outside the separation matrix counts as family 1.
int32_t gfSeparationFamily(int32_t family);
// The required centre distance between probes of two families in the current mode.
float gfGetFamilyPairSeparation(int32_t a, int32_t b);
// Half of each diameter plus the drill-to-drill (50 Mil pair: 50 Mil) clearance, whatever the mode.
float gfGetEdgePairSeparation(int32_t a, int32_t b);
float gfGetSpacingMatrixValue(int32_t a, int32_t b);
// A probe of the family and a circle of radius r.
float gfGetProbeToRadiusSeparation(int32_t family, float radius);
// The distance a probe of the family keeps from a part.
float gfGetProbePartSeparation(int32_t family);
float gfGetCenterSeparation(float diameter1, float diameter2, float clearance);
// "None", "Spear", ... "Other" for 0 to 8; empty otherwise.
std::string gfGetTipTypeName(int32_t tipType);
// The names of families 1 to the last (list index k is family k + 1).
void gsFillProbeFamilyCombo(platform::ComboBox& box);

// The section's parameter lines and ProbeSpacing block, then the ProbeDrill block (indent: that
// of the section's tag).
void gsWriteProbeParameters(platform::TextWriter& file, std::string_view indent);
void gsWriteProbeDrills(platform::TextWriter& file, std::string_view indent);
// Reads from the section's start line; the index ends on its end line (or the last line).
void gsReadProbeParameters(const std::vector<std::string>& lines, size_t& index);
// The whole section (tags at two spaces), as the settings file writes it.
void gsWriteProbeParametersSection(platform::TextWriter& file);

// A number written with "." or "," as its decimal point; false when it is none.
bool gfParseFileNumber(std::string_view text, double& out);
// The leading number of a text, "." or "," as the decimal point; 0 when it has none.
double gfLeadingFileNumber(std::string_view text);
// The same two for a float field: a number beyond the float range counts as no number (false;
// 0 for the leading number).
bool gfParseFileSingle(std::string_view text, float& out);
float gfLeadingFileSingle(std::string_view text);

}  // namespace qx
