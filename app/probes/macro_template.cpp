// The placement template file: reader and writer.
#include "app/probes/macro_template.h"

#include "app/probes/macro_library.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_settings.h"
#include "app/probes/placement_template_xml.h"
#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

// Goes through the lines once; the block readers share the index, so the loop goes on from where
// they stopped. Results are stored as they are found, so after a false return the caller's series,
// description and password may hold part of the file.
bool gsParseMacroTemplate(std::shared_ptr<colProbeSeries>& series, const std::vector<std::string>& lines,
                          bool bSkipSettings, std::string& description, std::string& password,
                          std::string* failure, std::vector<std::string>* problems) {
  size_t i = 0;
  try {
    for (; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      // Tags are matched without regard to case, so the writer's "</TarnwickTemplate>" ends the
      // reading too.
      if (platform::ContainsNoCase(line, "</TARNWICKTEMPLATE>")) break;
      if (platform::ContainsNoCase(line, "<Settings>")) {
        // When skipped, the settings lines still pass through this loop one by one and are ignored
        // unless they match a tag.
        if (!bSkipSettings) gsReadTemplateSettings(lines, i);
      } else if (platform::ContainsNoCase(line, "<Description>")) {
        description = gfXMLGetValue(line, "Description");
      } else if (platform::ContainsNoCase(line, "<Password>")) {
        password = gfXMLGetValue(line, "Password");
      } else if (platform::ContainsNoCase(line, "<ProbeSeries>")) {
        // The opening tag replaces the caller's list with a new one; without that tag, probes are
        // added through the list the caller passed.
        series = std::make_shared<colProbeSeries>();
      } else if (platform::ContainsNoCase(line, "<Probe>")) {
        auto added = gfAddProbeSeries(series);
        // The series reader stops on the series' end line, or on the last line of a cut file,
        // which is then read to its end like a file without the root end line.
        psReadProbeSeriesXML(*added, lines, i, problems);
      }
    }
  } catch (const std::exception& e) {
    if (failure) {
      const size_t at = i < lines.size() ? i : (lines.empty() ? 0 : lines.size() - 1);
      std::string why = e.what();
      if (const auto* error = dynamic_cast<const platform::Error*>(&e)) {
        why = error->Description();
        if (!error->Source().empty()) why += " (" + error->Source() + ")";
      }
      *failure = "line " + std::to_string(at + 1) + ": " + why;
    }
    return false;
  }
  return true;
}

void gsWriteMacroTemplateLines(platform::TextWriter& file, const colProbeSeries* series, bool locked,
                               const std::string& verifier) {
  gsXMLWriteTag(file, "TarnwickTemplate", true, "");
  gsXMLWriteElement(file, "Version",
                    std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor), " ");
  if (locked) {
    gsXMLWriteElement(file, "Locked", "True", " ");
    gsXMLWriteElement(file, "Password", verifier, " ");
  }
  gsWriteTemplateSettings(file, " ");
  gsXMLWriteTag(file, "ProbeSeries", true, " ");
  // A null list still gives an empty ProbeSeries element, which reads back as an empty list.
  if (series)
    for (const auto& s : *series)
      if (s) psWriteProbeSeriesXML(*s, file, " ");
  gsXMLWriteTag(file, "ProbeSeries", false, " ");
  gsXMLWriteTag(file, "TarnwickTemplate", false, "");
}

bool gsWriteMacroTemplate(const std::string& path) {
  try {
    const auto series = gfMacroSelectionSeries();
    clsMacro* macro = Placement().macros->CurrentMacro().get();
    const bool locked = macro && macro->Locked();
    // The verifier is fetched before the file writer is created, so a failure there is reported
    // before anything is written.
    const std::string verifier = locked ? macro->VerifierForWrite() : std::string();
    platform::FileTextWriter file(path);
    gsWriteMacroTemplateLines(file, series.get(), locked, verifier);
    // Reached only after the last line was written; an exception on the way skips it and leads to
    // the message below.
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    platform::MsgBox("The macro could not be written to " + path + ": " + e.what(), platform::MsgBoxStyle::OK,
                     "Save Macro");
    return false;
  }
}

}  // namespace qx
