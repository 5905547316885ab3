#include "app/probes/placement_settings.h"

#include "app/probes/probe_parameters.h"
#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "app/model/tester_options.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

void gsWriteTemplateSettings(platform::TextWriter& file, std::string_view indent) {
  const ProjectFlags& f = Program().flags;
  const TesterOptionValues& o = TesterOptions();
  try {
    gsXMLWriteTag(file, "Settings", true, indent);
    gsXMLWriteElement(file, "HeavyForce", platform::FormatSingle(o.HeavyProbeForce), indent);
    gsXMLWriteElement(file, "LightForce", platform::FormatSingle(o.LightProbeForce), indent);
    gsXMLWriteElement(file, "DensityThreshold", platform::FormatSingle(o.MechanicalDensityThreshold), indent);
    gsXMLWriteElement(file, "BeginLoForce", platform::FormatSingle(o.BeginLoForce), indent);
    gsXMLWriteElement(file, "AutoNumber", platform::BoolText(f.gbAutoNumber), indent);
    gsXMLWriteTag(file, "Settings", false, indent);
  } catch (const platform::Error&) {
  }
}

void gsReadTemplateSettings(const std::vector<std::string>& lines, size_t& index) {
  ProjectFlags& f = Program().flags;
  TesterOptionValues& o = TesterOptions();
  auto number = [](const std::string& line, const char* tag) {
    return gfLeadingFileSingle(gfXMLGetValue(line, tag));
  };
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, "</Settings>")) return;
    if (platform::ContainsNoCase(line, "<HeavyForce>")) {
      o.HeavyProbeForce = number(line, "HeavyForce");
    } else if (platform::ContainsNoCase(line, "<LightForce>")) {
      o.LightProbeForce = number(line, "LightForce");
    } else if (platform::ContainsNoCase(line, "<BeginLoForce>")) {
      o.BeginLoForce = number(line, "BeginLoForce");
    } else if (platform::ContainsNoCase(line, "<DensityThreshold>")) {
      o.MechanicalDensityThreshold = number(line, "DensityThreshold");
    } else if (platform::ContainsNoCase(line, "<AutoNumber>")) {
      bool v = false;
      if (platform::TryParseBool(gfXMLGetValue(line, "AutoNumber"), v)) f.gbAutoNumber = v;
    }
  }
  if (index > 0 && index >= lines.size()) index = lines.size() - 1;
}

void gsLoadManualModeSettings() { gsReadProbeSpacingSettings(); }

}  // namespace qx
