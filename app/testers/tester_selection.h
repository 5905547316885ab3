#pragma once
// The current tester and test plan, the copies of the plan's criteria every readiness rule reads,
// and the completion colour table, with their per-user settings (section "Completion": "Tester",
// "Job"; section "Settings": "IncompleteColor", "IncompleteDCColor", "CompleteColor").
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class ComboBox;
}

namespace qx {

// Makes the tester and plan current (an index out of range selects 0) and refreshes the copies:
// name, key, plan name, the three criteria lists and the program's tester rule values.
void gsSelectTesterAndJob(int32_t tester, int32_t job);
// Selects by key (the stored "Tester" when empty; a key of no tester keeps the current one) and
// the stored "Job" (no number or negative: 0); include-no-connect follows the plan.
void gsLoadTesterSelection(const std::string& key);
void gsSaveTesterSelection();
// Copies the current plan's criteria and the tester's probe numbers into the program's flags
// (probe options, no-connect and power flags, ground and current rules) and the tester key; the
// main window's no-connect buttons then follow (NoConnectButtonsHook).
void gsPublishTesterRules();
// The probe coverage's "NCN" choice: no-connect nets counted (true) or left out, for the
// completion counts and in the current test plan's probe criteria, so the plan keeps it.
void gsSetNoConnectNetsCounted(bool counted);
// Set by the main window: its include-no-connect toggle buttons show the flags (none headless).
std::function<void()>& NoConnectButtonsHook();

void gsFillTesterCombo(platform::ComboBox& combo);
void gsFillTesterJobCombo(int32_t tester, int32_t listIndex, platform::ComboBox& combo);

// The colour table from the settings (a stored value that is no number gives its default).
void gsLoadCompletionColors();
void gsSaveCompletionColors();

// The view tools' plot colours and plot sizes of the "Corvane 3070" and "Corvane 5DX" testers,
// set by the view tools when they join the program.
std::function<void()>& TesterPlotDefaultsHook();
// Runs the plot defaults when the current tester is the first or the fourth of the list.
void gsInitTesterPlotDefaults();

// The first status unless it is 2 (complete), else the second.
int32_t gfCombineCompletion(int32_t first, int32_t second);

}  // namespace qx
