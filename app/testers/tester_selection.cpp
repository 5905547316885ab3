/*
 * Keeps the chosen tester and test plan, the copies of the plan's criteria and the program flags
 * derived from them in step. gsSelectTesterAndJob copies the plan into the shared tester state and
 * then calls gsPublishTesterRules, which carries the copies on to the flags and tells the main
 * window. Loading and saving move the selection and the completion colours between this state and
 * the settings store. Code that alters the copies directly has to publish again, or the flags keep
 * the old rules.
 */
#include "app/testers/tester_selection.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/testers/tester_list.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/settings.h"
#include "platform/core/reached_defaults.h"

namespace qx {
namespace {

// Keys, defaults and the program's colour array are matched by index, and the loops run over the
// program's array, so both tables need an entry for each of its colours.
constexpr std::array<const char*, 3> kCompletionColorKeys = {"IncompleteColor", "IncompleteDCColor",
                                                             "CompleteColor"};
constexpr std::array<int32_t, 3> kCompletionColorDefaults = {255, 16744448, 16711680};

std::string CompletionSetting(std::string_view key, std::string_view def) {
  return platform::Services().settings->GetSetting(Program().settingsApp, "Completion", key, def);
}

// A whole number stored as text; `fallback` when it is none or out of range.
int64_t StoredWholeNumber(const std::string& text, int64_t fallback) {
  double v = 0;
  // The range spans signed and unsigned 32-bit numbers, and the check comes before the conversion
  // to an integer. A fraction is rounded to the nearest whole, halves to the even one: "2.5" gives
  // 2, "3.5" gives 4.
  if (!platform::TryParseDouble(text, v) || v < -2147483648.0 || v > 4294967295.0) return fallback;
  return static_cast<int64_t>(platform::RoundHalfEven(v));
}

}  // namespace

void gsPublishTesterRules() {
  TesterTrackState& s = TesterTrack();
  ProjectFlags& f = Program().flags;
  for (size_t i = 0; i < s.gProbesList.size(); ++i) f.probeOptions[i] = s.gProbesList[i];
  // gsSetNoConnectNetsCounted writes this same pair, so the plan's first probe flag and the
  // completion option agree.
  f.completionOptions[0] = s.gProbesList[0];
  f.completionOptions[1] = s.gTesterList[1];
  // With no valid current tester the numbers below become 0 and the power return flag false, while
  // the criteria copies are still published.
  const TesterEntry* t = s.gCurrentTester >= 0 && static_cast<size_t>(s.gCurrentTester) < s.gTesters.size()
                             ? &s.gTesters[static_cast<size_t>(s.gCurrentTester)]
                             : nullptr;
  // A tester number counts only while the plan switches its criterion on; a negative one becomes
  // 0. The built-in "Corvane 3070" publishes 100 and 500 under "All", but 0 and 0 under "Shorts".
  f.netsPerGroundProbe = t && s.gTesterList[2] ? std::max(t->ProbesPerSignalNets, 0) : 0;
  f.currentPerProbe = t && s.gTesterList[1] ? std::max(t->ProbePermAmp, 0.0f) : 0.0f;
  f.deviceCriteria = s.gCBDefList;
  f.setupCriteria = s.gTesterList;
  f.includePowerReturn = t && t->IncludePowerReturn;
  // The hook runs last so that the buttons show the flags just set.
  if (NoConnectButtonsHook()) NoConnectButtonsHook()();
}

std::function<void()>& NoConnectButtonsHook() {
  // Made on the first call, so the hook can be set at any time during start-up; an empty one is
  // skipped by its caller.
  static std::function<void()> hook;
  return hook;
}

void gsSetNoConnectNetsCounted(bool counted) {
  // The flag and the copy change even when no valid plan is current; the checks below guard only
  // the write into the plan.
  Program().flags.completionOptions[0] = counted;
  TesterTrackState& s = TesterTrack();
  s.gProbesList[0] = counted;
  if (s.gCurrentTester < 0 || static_cast<size_t>(s.gCurrentTester) >= s.gTesters.size()) return;
  std::vector<JobEntry>& jobs = s.gTesters[static_cast<size_t>(s.gCurrentTester)].Jobs;
  if (s.gCurrentJob < 0 || static_cast<size_t>(s.gCurrentJob) >= jobs.size()) return;
  bool& stored = jobs[static_cast<size_t>(s.gCurrentJob)].ProbesList[0];
  // An unchanged plan must not mark the project track as changed.
  if (stored == counted) return;
  stored = counted;
  s.gProjectTrackChanged = true;
}

void gsSelectTesterAndJob(int32_t tester, int32_t job) {
  TesterTrackState& s = TesterTrack();
  if (s.gTesters.empty()) return;
  // The tester is settled before the plan, because the valid plan numbers depend on it: with 16
  // testers, 20 becomes 0, and the job is then checked against tester 0.
  if (tester < 0 || static_cast<size_t>(tester) >= s.gTesters.size()) tester = 0;
  const TesterEntry& t = s.gTesters[static_cast<size_t>(tester)];
  s.gCurrentTester = static_cast<int16_t>(tester);
  Program().tables.currentTesterKey = t.TesterKey;
  s.gTesterName = t.TesterName;
  if (job < 0 || static_cast<size_t>(job) >= t.Jobs.size()) job = 0;
  s.gCurrentJob = static_cast<int16_t>(job);
  // A tester without plans leaves the previous plan's criteria and name in place.
  if (!t.Jobs.empty()) {
    const JobEntry& plan = t.Jobs[static_cast<size_t>(job)];
    s.gCBDefList = plan.CBDefList;
    s.gProbesList = plan.ProbesList;
    s.gTesterList = plan.TesterList;
    s.gJobName = plan.JobName;
  }
  gsPublishTesterRules();
}

void gsLoadTesterSelection(const std::string& key) {
  TesterTrackState& s = TesterTrack();
  const std::string wanted = key.empty() ? CompletionSetting("Tester", "0") : key;
  // The first tester with the key wins; without a match the current index stays.
  for (size_t i = 0; i < s.gTesters.size(); ++i) {
    if (s.gTesters[i].TesterKey != wanted) continue;
    s.gCurrentTester = static_cast<int16_t>(i);
    break;
  }
  const int64_t job = StoredWholeNumber(CompletionSetting("Job", "0"), 0);
  // A job beyond 32767 would not fit the 16-bit index, so it becomes 0 here; one beyond the
  // tester's plans is set to 0 by the call.
  gsSelectTesterAndJob(s.gCurrentTester, job < 0 || job > 32767 ? 0 : static_cast<int32_t>(job));
  // Covers the empty list too, for which gsSelectTesterAndJob returns before it publishes.
  gsPublishTesterRules();
}

void gsSaveTesterSelection() {
  TesterTrackState& s = TesterTrack();
  auto& store = *platform::Services().settings;
  // The tester is stored by key and so survives a reordered list; the plan is stored by its
  // position.
  if (s.gCurrentTester >= 0 && static_cast<size_t>(s.gCurrentTester) < s.gTesters.size())
    store.SaveSetting(Program().settingsApp, "Completion", "Tester",
                      s.gTesters[static_cast<size_t>(s.gCurrentTester)].TesterKey);
  store.SaveSetting(Program().settingsApp, "Completion", "Job", platform::FormatInt(s.gCurrentJob));
}

void gsFillTesterCombo(platform::ComboBox& combo) {
  combo.Clear();
  // Items follow the list order, so an item's index is the tester number the selection functions
  // take.
  for (const TesterEntry& t : TesterTrack().gTesters) combo.AddItem(t.TesterName);
}

void gsFillTesterJobCombo(int32_t tester, int32_t listIndex, platform::ComboBox& combo) {
  combo.Clear();
  const TesterList& list = TesterTrack().gTesters;
  if (tester < 0 || static_cast<size_t>(tester) >= list.size()) return;
  for (const JobEntry& job : list[static_cast<size_t>(tester)].Jobs) combo.AddItem(job.JobName);
  // The index is set after the items are in, since it refers to one of them.
  combo.SetListIndex(listIndex);
}

void gsLoadCompletionColors() {
  auto& colors = Program().flags.completionColors;
  for (size_t i = 0; i < colors.size(); ++i) {
    const std::string text =
        GetTarnwickSetting(kCompletionColorKeys[i], platform::FormatInt(kCompletionColorDefaults[i]));
    // A stored number above 2147483647 wraps to a negative colour: 4294967295 becomes -1.
    colors[i] = static_cast<int32_t>(StoredWholeNumber(text, kCompletionColorDefaults[i]));
  }
}

void gsSaveCompletionColors() {
  const auto& colors = Program().flags.completionColors;
  for (size_t i = 0; i < colors.size(); ++i)
    SaveTarnwickSetting(kCompletionColorKeys[i], platform::FormatInt(colors[i]));
}

std::function<void()>& TesterPlotDefaultsHook() {
  static std::function<void()> hook;
  return hook;
}

void gsInitTesterPlotDefaults() {
  const int16_t tester = TesterTrack().gCurrentTester;
  // These are positions in the list gfBuiltInTesters makes, not keys.
  if (tester != 0 && tester != 3) return;
  if (TesterPlotDefaultsHook())
    TesterPlotDefaultsHook()();
  else
    platform::NoteReachedDefault("TesterPlotDefaultsHook");
}

// The result is 2 only when both are 2: (2, 1) gives 1 and (0, 2) gives 0.
int32_t gfCombineCompletion(int32_t first, int32_t second) { return first != 2 ? first : second; }

}  // namespace qx
