#pragma once
// Running from the window: the run buttons, the two per-step check boxes, Run Step, the
// Templates menu over the hosted template control, the View menu of the result, source and
// read-me lists, and the template control's events as the window handles them. While a job, a
// step or a template runs inside pumped events, a second run is refused.
#include <cstdint>
#include <string>

namespace ventrix {

// The run button of that index (0 Cancel, 1 Previous, 2 Next, 3 Skip).
void gsRunButtonClick(int32_t index);
// "Show Step At Run" and "OK To Skip Step" clicked with the box's new value.
void gsShowAtRunClick(int32_t value);
void gsOKToSkipClick(int32_t value);
// Runs the shown step alone; false when refused.
bool gsRunStepCommand();
// True while a job, a step or a template of the window runs.
bool gfWindowRunInProgress();

// The Templates menu: "Template Results", "Translation Errors", "Fields", "Debugger",
// "Go To Start", "Go To End", "Go To Line", "Find", "Run.. Template", "Run.. Compile",
// "Print Template Results", "Insert Line", "Delete Line", "Indent Line", "Outdent Line",
// "Move Line Up", "Move Line Down". False for another caption.
bool gsTemplatesMenuCommand(const std::string& caption);
// Run.. > "Template"; false when refused or when the template did not run.
bool gsRunTemplateFromMenu();

// The View menu of the lists: "Source File", "Log File", "Read Me File", "Go To Line",
// "Copy Line", "Find", "Search And Replace", "Fixed System", "Courier New Size 8".
bool gsViewMenuCommand(const std::string& caption);
// Enables the View menu's items for the window now.
void gsEnableViewMenu();
// An option button of the view files clicked.
void gsViewFilesClick(int32_t index);
// Go To Row over the source preview: row n selected, from row 6 on with four lines above it.
void gsGoToRow(int32_t row);

// Connects the template control's events to the window.
void gsConnectTranslatorEvents();

}  // namespace ventrix
