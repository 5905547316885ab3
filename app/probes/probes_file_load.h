#pragma once
// Keeping track of the current probes file: loading a chosen file, the prompt that offers to
// save library changes, the dispatch of a "TarnwickProbes" root to the section readers, the
// default probes file of the start-up and the main window's probes-file command.
#include <cstdint>
#include <string>
#include <vector>

#include "app/probes/probe_library_state.h"
#include "app/base/file_helpers.h"

namespace qx {

// Reads one root from its start line into the tables; the index ends on the root's end line (or
// the last line). The post-pass runs when the root was read to its end. Errors of a section
// reader go to the caller, the tables then hold what was read before them.
void gsReadProbesRoot(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& tables);
// Reads every probes root of a file into a copy of the library, which replaces the library only
// when the whole file was read. False with the reason when the file cannot be read, holds no
// probes root or holds a bad value; the library is then unchanged.
bool gfReadProbesFileInto(const std::string& path, std::string& reason);
// The start-up read of a default file (the probes file, the tip assignment file) through the same
// loader: its settings roots and probes roots are read, and a file with no probes root loads its
// settings alone. A file that cannot be read or holds a bad value is told ("Error loading XML
// file <path>!", title "Load XML") and gives false; the library is then unchanged.
bool gfLoadDefaultXMLFile(const std::string& path);
// Offers to save a changed library: 6 saved, 7 No or nothing to save, 2 Cancel, a cancelled
// dialog or a failed save (reported; the previous file and ProbesChanged stay).
int gfPromptSaveProbes(CommonDialog& dialog);
// After the save prompt, lets the user choose a probes file and loads it. A file of another
// family or one that fails to load is reported and changes nothing. True when one was loaded.
bool gsLoadProbesFile(CommonDialog& dialog);
// The start-up: the file of "DefaultProbesFile" (default the installed standard probes file)
// when it exists and is not empty (gfLoadDefaultXMLFile); ProbesFilePath is then its path, else
// empty. A missing or empty file is passed over without a message.
void gsLoadDefaultProbesFile();
// The main window's probes-file menu: 0 load, 1 save as (stored as "DefaultProbesFile").
void gsProbesFileMenuClick(int32_t entry, CommonDialog& dialog);
// The installed standard probes file.
std::string gfStandardProbesFile();

}  // namespace qx
