#pragma once
// The project file of the main program: open (after asking whether the changed project is to be
// saved), save, save as, a new project from the default fixture kit or an empty "Fixture"
// product, and the clearing of the main window and of every model reference that each needs.
// The project state is the session's (current path, changed flag, current product) and the
// program's (last used folder, load-cancelled and loading-products flags, fixture objects).
#include <cstdint>
#include <string>

namespace platform {
class ProgressBar;
}
namespace qsb {
class System;
}

namespace qx {

struct CommonDialog;

// Name and key of the product of a new, empty project.
inline constexpr char kFixtureProductName[] = "Fixture";
inline constexpr char kFixtureProductKey[] = "FX|";
// The share of the view a product fills when it is fitted.
inline constexpr float kProductFitPercent = 80.0f;

// Opens a project file (system or product XML). An empty path asks the save-changes question
// and then the open dialog of kind "Fixture" (the answer comes back in `path`). True when a
// load ran (also one the model reports cancelled) or the dialog was cancelled; false after a
// refusal or failure, each told in a message box unless `quiet`. A failed open leaves the empty
// "Fixture" product current.
bool gfLoadFixtureFile(std::string& path, CommonDialog& dialog, bool quiet = false);
// Asks "Save changes to the current fixture file?" while the project changed and saves on Yes
// (asking for a name when the project has none): 6 Yes, 7 No (also when nothing changed), 2
// Cancel (also a cancelled save dialog).
int gfPromptSaveFixture(const std::string& currentPath, CommonDialog& dialog);
// Asks for a project file name (kind "Fixture") and saves there.
void gsSaveFixtureAs(CommonDialog& dialog, const std::string& initialName);
// Writes the project to the path; nothing for an empty path. Failures are raised to the caller
// and leave the path, title and changed flag as they were.
void gsSaveFixture(const std::string& path);
// Closes the project (after the save-changes question) and starts a new one from the default
// kit (bUseDefaultKit) or an empty "Fixture" product with its default plates. A failure is told
// ("Error loading: " and the kit path) unless `quiet`.
void gsNewFixture(CommonDialog& dialog, bool bUseDefaultKit, bool quiet = false);
// Resets the main window and the project state; each step runs even when one before failed.
void gsClearProject();
// Drops every model reference of the program and clears the System.
void gsReleaseProjectObjects();
// The current board leaves the views and the program's references.
void gsReleaseCurrentBoard();

// The progress bar a step on, unless that passes its maximum.
void gsStepProgressBar(int32_t step, platform::ProgressBar& bar);

// After a load: the System's first note becomes the current one and the notes box shows it.
void psLoadProjectNotes(qsb::System& system);
// Removes from each board the first test-point set keyed exactly "A1" ("a1" stays).
void psRemoveFixturesA1(qsb::System& system);

}  // namespace qx
