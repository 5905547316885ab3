#include "app/probes/placement_settings.h"

#include "app/probes/probe_parameters.h"
#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

void gsWriteTemplateSettings(platform::TextWriter& file, std::string_view indent) {
  const ProjectFlags& f = Program().flags;
  try {
    gsXMLWriteTag(file, "Settings", true, indent);
    gsXMLWriteElement(file, "HeavyForce", platform::FormatSingle(f.gnHeavyForce), indent);
    gsXMLWriteElement(file, "LightForce", platform::FormatSingle(f.gnLightForce), indent);
    gsXMLWriteElement(file, "DensityThreshold", platform::FormatSingle(f.gnDensityThreshold), indent);
    gsXMLWriteElement(file, "BeginLoForce", platform::FormatSingle(f.gnBeginLoForce), indent);
    gsXMLWriteElement(file, "AutoNumber", platform::BoolText(f.gbAutoNumber), indent);
    gsXMLWriteTag(file, "Settings", false, indent);
  } catch (const platform::Error&) {
  }
}

void gsReadTemplateSettings(const std::vector<std::string>& lines, size_t& index) {
  ProjectFlags& f = Program().flags;
  auto number = [](const std::string& line, const char* tag) {
    return gfLeadingFileSingle(gfXMLGetValue(line, tag));
  };
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, "</Settings>")) return;
    if (platform::ContainsNoCase(line, "<HeavyForce>")) {
      f.gnHeavyForce = number(line, "HeavyForce");
    } else if (platform::ContainsNoCase(line, "<LightForce>")) {
      f.gnLightForce = number(line, "LightForce");
    } else if (platform::ContainsNoCase(line, "<BeginLoForce>")) {
      f.gnBeginLoForce = number(line, "BeginLoForce");
    } else if (platform::ContainsNoCase(line, "<DensityThreshold>")) {
      f.gnDensityThreshold = number(line, "DensityThreshold");
    } else if (platform::ContainsNoCase(line, "<AutoNumber>")) {
      bool v = false;
      if (platform::TryParseBool(gfXMLGetValue(line, "AutoNumber"), v)) f.gbAutoNumber = v;
    }
  }
  if (index > 0 && index >= lines.size()) index = lines.size() - 1;
}

void gsLoadManualModeSettings() { gsReadProbeSpacingSettings(); }

}  // namespace qx
