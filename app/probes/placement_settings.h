#pragma once
// The placement settings: the template's Settings element (heavy and light force, density
// threshold, low-force start, automatic numbering; values in Program().flags), the per-user
// spacing and nudge settings (in ProbeLib().params) and the pad access choice of new steps.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}

namespace qx {

// "Settings" start line, the five value elements, the end line, at the indent. A failing write
// ends the element quietly.
void gsWriteTemplateSettings(platform::TextWriter& file, std::string_view indent);
// Reads the element from the line at index on; the index ends on "</Settings>" (or the last
// line). Numbers are the leading number of the value ("." or ","), 0 without one.
void gsReadTemplateSettings(const std::vector<std::string>& lines, size_t& index);
// "ManualModeUseProbeToProbe", "ManualModeIgnoreSpacing", "ManualModeNudge",
// "ManualModeNudgeFromEdge" from the per-user settings, with their defaults.
void gsLoadManualModeSettings();

}  // namespace qx
