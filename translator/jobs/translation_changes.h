#pragma once
// The change log that tells readers outside the engine which kinds of board data the
// translation steps changed and when the engine window closed last, and the translation report
// of one template's results.
#include <ctime>
#include <string>

namespace ventrix {

// The change log file: "TranslationChanges.ini" in the user's data folder ($QUORVEX_DATA_DIR,
// else $XDG_DATA_HOME/quorvex, else ~/.local/share/quorvex); the engine state's
// `changeLogFolder` when a host or a test set one. Empty when no folder is known.
std::string gfTranslationChangesPath();
// Writes every key with "No" (the window load).
void gsResetTranslationChanges();
// Writes every key from the change flags (the window unload).
void gsWriteTranslationChanges();
// The platform's general date text: short date and long time ("3/7/2026 4:05:06 PM").
std::string gfGeneralDateText(std::time_t when);
// Appends the results of the template to the file: an empty line, "Translation Report <name>,
// Record Count: <n>", an empty line, one line per record with its fields joined by ", ".
// Nothing for an empty name or a template without records; a failure is silent and keeps the
// file as it was.
void gsWriteTranslationReport(const std::string& templateName, const std::string& path);

}  // namespace ventrix
