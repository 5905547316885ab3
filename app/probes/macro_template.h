#pragma once
// The placement template file (".twt", root "TarnwickTemplate"): one macro's probe series with
// their groups and steps, the placement settings and the lock. One reader for every user of the
// format (macro library, DFT and bead analyses) and one writer of its lines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/probes/placement_state.h"

namespace platform {
class TextWriter;
}

namespace qx {

// Reads one template from trimmed lines. "<ProbeSeries>" starts a new, empty collection; each
// "<Probe>" adds a series keyed "1", "2", ... and reads it; the Settings element is read only
// when bSkipSettings is false; the description and password are handed back; reading stops at
// the root end line, or at the last line of a file without it (a series cut short is read to
// the end too). `problems` is no longer filled (kept for callers that pass it). A failure (a
// value that is no number) ends the reading quietly: what was read so far stays in the collection
// and the callers go on with it. The result is false then and, when `failure` is given, it says
// which line ("line N: ...", counted from 1) and why.
bool gsParseMacroTemplate(std::shared_ptr<colProbeSeries>& series, const std::vector<std::string>& lines,
                          bool bSkipSettings, std::string& description, std::string& password,
                          std::string* failure = nullptr, std::vector<std::string>* problems = nullptr);

// The lines of a template: root, Version, Locked and Password when locked, Settings, the probe
// series list, root end. A failing write raises (the caller's safe writer keeps the old file).
void gsWriteMacroTemplateLines(platform::TextWriter& file, const colProbeSeries* series, bool locked,
                               const std::string& verifier);

// Writes the macro selection's series (never the manual step's) with the library's current
// macro's lock to the path, through a safe writer. False, with a message naming the path and
// the reason, when the file could not be written; the old file then stays as it was.
bool gsWriteMacroTemplate(const std::string& path);

}  // namespace qx
