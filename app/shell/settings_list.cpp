/*
 * Gathers the files and choices now in force into one plain record and writes that record into a
 * keyed list. Collecting and showing are separate steps, so the list can also be filled from a
 * record built by hand. The rows must be made once before they are filled, since filling only
 * addresses them by key. Parts of the program that are not present leave their fields empty and
 * unchanged, which shows as blank blue rows except where a row has its own fallback text.
 */
#include "app/shell/settings_list.h"

#include <filesystem>
#include <system_error>

#include "app/analysis/dft_subsystem.h"
#include "app/probes/placement_subsystem.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_library_subsystem.h"
#include "app/base/captions.h"
#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/plate_state.h"
#include "app/testers/readiness_subsystem.h"
#include "app/testers/tester_list.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// The key addresses the row in later calls; the text is what the user reads in the first column.
struct RowSpec {
  const char* key;
  const char* text;
};

// The order here is the order of the rows on screen. The keys are repeated as literals where the
// rows are filled, so a key changed here must be changed there too.
constexpr RowSpec kRows[] = {{"Project", "Project"},
                             {"Tester", "Tester"},
                             {"TestPlan", "TestPlan"},
                             {"Fixture", "Fixture Kit"},
                             {"FixtureSize", "Fixture Size"},
                             {"Settings", "Settings File"},
                             {"DFT", "DFT Settings File"},
                             {"ProbeTips", "Probe Tip Assignment"},
                             {"ProbeDef", "Probe Definitions"},
                             {"Macro", "Probe Macro"},
                             {"DrillDef", "Drill Definition File"}};

int32_t ColourOf(bool changed) { return changed ? kSettingsListRed : kSettingsListBlue; }

// The name after the last separator without its last extension.
std::string Title(const std::string& path) { return gfGetFileTitleNoExt(path); }

// Column 0 keeps the row's caption; the title goes to column 1 and the full path to column 2. A
// changed "jobs/panel.xml" shows as "panel" and "jobs/panel.xml" in red.
void ShowFile(platform::ListView& list, const char* key, const FileInForce& file) {
  list.SetText(key, 1, Title(file.path));
  list.SetText(key, 2, file.path);
  list.SetColor(key, ColourOf(file.changed));
}

// The error code overloads report a failure instead of throwing. file_size returns the largest
// possible value when it fails, which would pass the test for more than zero, so `ec` is tested
// last.
bool IsNonEmptyFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) &&
         std::filesystem::file_size(path, ec) > 0 && !ec;
}

}  // namespace

// Columns 1 and 2 stay blank until the rows are filled. Clearing first lets a repeated call start
// over instead of adding the rows twice.
void gsInitSettingsList(platform::ListView& list) {
  list.Clear();
  list.SetColumns({{"Type"}, {"Settings"}, {"Path"}});
  for (const RowSpec& row : kRows) {
    platform::ListItem item;
    item.key = row.key;
    item.text = row.text;
    item.color = kSettingsListBlue;
    list.Add(std::move(item));
  }
}

// The test plan and the two fixture rows have no changed flag, so only their text is set and they
// keep the blue given when the list was made.
void gsShowCurrentSettings(platform::ListView& list, const SettingsInForce& s) {
  ShowFile(list, "Project", s.project);
  list.SetText("Tester", 1, s.testerName);
  // The tester's name and its file are separate: the name comes from the tester, while path and
  // colour follow the project track file.
  list.SetText("Tester", 2,
               s.projectTrack.path.empty() ? std::string("Default Settings") : s.projectTrack.path);
  list.SetColor("Tester", ColourOf(s.projectTrack.changed));
  list.SetText("TestPlan", 1, s.testPlanName);
  ShowFile(list, "Settings", s.settings);
  ShowFile(list, "ProbeTips", s.tipAssignments);
  ShowFile(list, "DrillDef", s.drillDefinitions);
  ShowFile(list, "ProbeDef", s.probeDefinitions);
  // A template without a usable file shows as "New". The path column is emptied explicitly, or the
  // path from an earlier fill would remain; unsaved changes still turn the row red.
  if (IsNonEmptyFile(s.placementTemplate.path)) {
    ShowFile(list, "Macro", s.placementTemplate);
  } else {
    list.SetText("Macro", 1, "New");
    list.SetText("Macro", 2, "");
    list.SetColor("Macro", ColourOf(s.placementTemplate.changed));
  }
  ShowFile(list, "DFT", s.dftSettings);
  list.SetText("Fixture", 1, s.fixtureKit);
  list.SetText("FixtureSize", 1, s.fixtureSize);
}

// Takes a snapshot by value, so later changes of the program's state do not reach it. Each source
// is tested before it is read, which makes the call usable before a session or the subsystems
// exist.
SettingsInForce CurrentSettingsInForce() {
  SettingsInForce s;
  ProgramState& p = Program();
  if (p.session) {
    s.project = {p.session->ProjectPath(), p.session->ProjectChanged()};
    auto product = p.session->CurrentProduct();
    s.fixtureKit = gfGetProductFixtureKit(product.get());
    s.fixtureSize = gfGetProductFixtureSize(product.get());
  }
  // The drill definitions once they were made (reading the list makes none).
  if (p.plateModule && p.plateModule->drillDefs)
    s.drillDefinitions = {p.plateModule->drillDefs->path, p.plateModule->drillDefs->changed};
  // Without the registry, the project, fixture and drill values gathered above are still returned.
  if (!p.subsystems) return s;
  const SubsystemRegistry& r = *p.subsystems;
  if (auto* settings = r.Find<SettingsSubsystem>())
    s.settings = {settings->Data().currentPath, settings->Data().changed};
  if (auto* dft = r.Find<DftSubsystem>())
    s.dftSettings = {dft->DftSettings().currentPath, dft->DftSettings().changed};
  // The definitions come from the shared probe library state, not from the subsystem, but are read
  // only when the subsystem is registered.
  if (auto* probes = r.Find<ProbeLibrarySubsystem>()) {
    s.tipAssignments = {probes->TipAssignments().path, probes->TipAssignments().changed};
    s.probeDefinitions = {ProbeLib().ProbesFilePath, ProbeLib().ProbesChanged};
  }
  if (auto* placement = r.Find<PlacementSubsystem>())
    s.placementTemplate = {placement->Macros().path, placement->Macros().changed};
  // Here the subsystem only tells whether tester data applies; the values themselves come from the
  // shared tester track state.
  if (r.Find<ReadinessSubsystem>()) {
    const TesterTrackState& track = TesterTrack();
    s.projectTrack = {track.gProjectTrackFile, track.gProjectTrackChanged};
    s.testerName = track.gTesterName;
    s.testPlanName = track.gJobName;
  }
  return s;
}

void gsShowCurrentSettings(platform::ListView& list) {
  gsShowCurrentSettings(list, CurrentSettingsInForce());
}

}  // namespace qx
