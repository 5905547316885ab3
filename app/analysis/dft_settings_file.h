#pragma once
// The DFT settings file ("dft"): the design-for-test rule values ("QuorvexDFTSettings", an
// "Item" per rule) followed by the ICT access pad rules ("ICTAccessPads"), with no enclosing
// root. One file is current at a time; its path is the per-user setting "DFTSettings".
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/dft_pads.h"
#include "app/base/char_subs_file.h"  // gsReadCharSubs, gsWriteCharSubs
#include "app/base/file_helpers.h"
#include "app/base/rule_tables.h"
#include "app/base/settings_file.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qx {

struct DftSettingsData {
  std::string currentPath;
  bool changed = false;
  std::vector<NamedValue> rules;
  clsDFTPads pads;
};

// Asks first when ask is set (nothing changed: 0 at once; Cancel 2, No 0), then saves to the
// path chosen in the save dialog (which starts at the current file, else the installed
// "StandardDFTSettings.dft"). 2 when the dialog is cancelled or the save failed (the old file
// kept, the flag still set); 0 when saved. A path inside the install folder is written under the
// user's data folder.
int gfSaveDFTSettings(CommonDialog& dialog, bool ask, DftSettingsData& data);
// Picks a file in the open dialog and loads it when it holds "DFTSettings"; true when loaded.
bool gfOpenDFTSettings(CommonDialog& dialog, DftSettingsData& data);
// Reads the rule values by position and the access pad rules from the file (an unreadable file
// changes nothing) and stores the path as "DFTSettings". Always 0.
int gfLoadDFTSettingsFile(const std::string& path, DftSettingsData& data);
// Writes the file's layout.
void gsWriteDFTSettings(platform::TextWriter& file, const DftSettingsData& data);

}  // namespace qx
