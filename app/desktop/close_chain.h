#pragma once
// The save prompts of the program's close, in their fixed order: the fixture project, the
// placement macros, the settings file, the probes file, the DFT settings and the package-height
// keepouts; then the default tip assignments and the project tracking without asking. The first
// Cancel keeps the program running. Every file is written whole to a temporary file first, so
// a failed save leaves the previous file as it was (and keeps the program running).
#include <string>

#include "app/desktop/desktop_state.h"

namespace qsb {
class System;
}

namespace qx {

// Answers: 6 Yes, 7 No (also when nothing changed), 2 Cancel.
int gfPromptSaveFixture(qsb::System& system);
int gfPromptSaveSettingsFile();
// A prompt for a file of the close chain: asks question/title when the file changed, saves on
// Yes (asking for a path of the given kind when there is none).
int PromptSaveFile(SaveableFile& file, const std::string& question, const std::string& title,
                   const std::string& kind);

// True when the close is cancelled and the program keeps running.
bool RunCloseChain(qsb::System& system);

}  // namespace qx
