/*
 * Holds the tester list with its built-in entries and brings it up to date at start-up. The
 * built-in list is made first, entries of the project track file replace those of the same name,
 * and the stored selection is applied last because it copies criteria out of the merged list. The
 * state all of this works on is created on first use and kept in the program object, so every
 * caller of TesterTrack changes the same list.
 */
#include "app/testers/tester_list.h"

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/testers/project_track_file.h"
#include "app/testers/tester_selection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/parts.h"

namespace qx {
namespace {

// The test plans of a built-in tester: the presets that fill their lists and the overrides.
enum class BuiltInPlans { AllOff, InCircuitWithShorts, Mda, FlyingProbe, TeradyneWithShorts };

// The preset number decides all three criteria lists; gsResetJobCriteria clears them before it
// sets the preset's flags.
JobEntry PresetJob(const char* name, int preset) {
  JobEntry job;
  job.JobName = name;
  gsResetJobCriteria(preset, job.TesterList, job.CBDefList, job.ProbesList);
  return job;
}

// The in-circuit and Teradyne testers get two plans, the others a single "All". For Teradyne the
// tester flags of "All" become {false, true, true, false}.
std::vector<JobEntry> BuiltInJobs(BuiltInPlans plans) {
  switch (plans) {
    case BuiltInPlans::AllOff: return {PresetJob("All", 3)};
    case BuiltInPlans::Mda: return {PresetJob("All", 2)};
    case BuiltInPlans::FlyingProbe: return {PresetJob("All", 1)};
    case BuiltInPlans::InCircuitWithShorts:
    case BuiltInPlans::TeradyneWithShorts: {
      JobEntry all = PresetJob("All", 0);
      if (plans == BuiltInPlans::TeradyneWithShorts) all.TesterList[0] = all.TesterList[3] = false;
      JobEntry shorts = PresetJob("Shorts", 2);
      // Of preset 2 only the probe flags {false, false, true, false, false} are left once both
      // other lists are off.
      shorts.CBDefList.fill(false);
      shorts.TesterList.fill(false);
      return {all, shorts};
    }
  }
  return {};
}

// Without probe rules the three probe numbers stay 0.
TesterEntry BuiltInTester(const char* name, const char* key, bool probeRules, bool powerReturn,
                          BuiltInPlans plans) {
  TesterEntry t;
  t.TesterName = name;
  t.TesterKey = key;
  if (probeRules) {
    t.ProbePermAmp = 500.0f;
    t.ProbesPerSignalNets = 100;
    t.AdditionalProbes = 2;
  }
  t.IncludePowerReturn = powerReturn;
  t.Jobs = BuiltInJobs(plans);
  return t;
}

}  // namespace

TesterTrackState& TesterTrack() {
  ProgramState& p = Program();
  // Creating the state fills only the list: both selection indexes are 0 and the criteria copies
  // all off until a selection is made.
  if (!p.testerTrack) {
    p.testerTrack = std::make_shared<TesterTrackState>();
    p.testerTrack->gTesters = gfBuiltInTesters();
  }
  return *p.testerTrack;
}

void gsResetJobCriteria(int preset, std::array<bool, 4>& testerList, std::array<bool, 7>& cbDefList,
                        std::array<bool, 5>& probesList) {
  // Clearing first lets a preset name only the lists it switches on: preset 2 never sets
  // testerList, so it ends all off whatever the caller passed in.
  testerList.fill(false);
  cbDefList.fill(false);
  probesList.fill(false);
  switch (preset) {
    case 0:
      cbDefList = {false, true, true, true, true, true, true};
      testerList = {true, true, true, true};
      probesList = {true, false, true, false, false};
      break;
    case 1:
      cbDefList = {false, true, true, true, true, false, true};
      testerList = {true, false, true, false};
      probesList = {false, true, false, false, false};
      break;
    case 2:
      cbDefList = {false, true, false, true, true, false, false};
      probesList = {false, false, true, false, false};
      break;
    default: break;
  }
}

// The order counts: gsInitTesterPlotDefaults goes by position, 0 for "Corvane 3070" and 3 for
// "Corvane 5DX", so a new entry belongs behind these. The names must match those in the project
// track file, or the merge drops the file's entry.
TesterList gfBuiltInTesters() {
  using P = BuiltInPlans;
  return {
      BuiltInTester("Corvane 3070", "KZ3070|", true, true, P::InCircuitWithShorts),
      BuiltInTester("Corvane I5000", "I5000|", true, true, P::InCircuitWithShorts),
      BuiltInTester("Corvane I1000", "I1000|", false, false, P::Mda),
      BuiltInTester("Corvane 5DX", "C5DX|", false, false, P::AllOff),
      BuiltInTester("Corvane AOI", "CAOI|", false, false, P::AllOff),
      BuiltInTester("CheckSum ICT", "CSMDA|", false, false, P::Mda),
      BuiltInTester("CR Technology RTI 6500", "CRT6500|", false, false, P::AllOff),
      BuiltInTester("Takaya Flying Probe", "TKYA|", false, false, P::FlyingProbe),
      BuiltInTester("Teradyne Z1800", "TZ1800|", false, false, P::Mda),
      BuiltInTester("Teradyne 2286", "T2286|", true, false, P::TeradyneWithShorts),
      BuiltInTester("Teradyne 128LX", "T128LX|", true, false, P::TeradyneWithShorts),
      BuiltInTester("Teradyne 2287", "T2287|", true, false, P::TeradyneWithShorts),
      BuiltInTester("TRI TR8000, TRI518, TRI5001", "TRI|", false, false, P::Mda),
      BuiltInTester("Vitrox AXI", "VAXI|", false, false, P::AllOff),
      BuiltInTester("Vitrox AOI", "VAOI|", false, false, P::AllOff),
      BuiltInTester("YESTech YTV Series AOI", "YTAOI|", false, false, P::AllOff),
  };
}

// Edits not yet written are lost here. The selection indexes and criteria copies still stem from
// the old list, so a selection has to follow.
void gsInitTesterList() {
  TesterTrackState& s = TesterTrack();
  s.gProjectTrackChanged = false;
  s.gTesters = gfBuiltInTesters();
}

// The key is compared whole, with its closing bar: "I5000|" gives the Corvane folder, "I5000" the
// plain kits folder.
std::string gfDefaultFixtureDir(const std::string& testerKey) {
  const std::string kits = gfGetInstallFolder() + "/FixtureKits";
  if (testerKey == "CSMDA|") return kits + "/Checksum";
  if (testerKey == "KZ3070|" || testerKey == "I5000|") return kits + "/Corvane";
  return kits;
}

void gsMergeTesterList(TesterList& target, const TesterList& fromFile) {
  for (const TesterEntry& entry : fromFile) {
    for (TesterEntry& t : target) {
      if (t.TesterName != entry.TesterName) continue;
      // The plans are moved aside first, since the assignment below overwrites every field of the
      // entry, its key included.
      std::vector<JobEntry> jobs = std::move(t.Jobs);
      t = entry;
      // The selection and the criteria rules need at least one test plan per tester.
      if (t.Jobs.empty()) t.Jobs = std::move(jobs);
      // Only the first tester of that name is replaced. Of two file entries with one name the
      // later wins, as it is applied over the earlier.
      break;
    }
  }
  for (TesterEntry& t : target)
    if (t.FixtureDir.empty()) t.FixtureDir = gfDefaultFixtureDir(t.TesterKey);
}

std::string gfDefaultProjectTrackPath(bool forWriting) {
  const std::string installed = gfGetInstallFolder() + "/Settings/ProjectTrack.pts";
  const std::string own = gfWritablePath(installed);
  // An empty own file counts as absent when reading, so the installed one is used then.
  if (forWriting || gfFileExistsNotEmpty(own)) return own;
  return installed;
}

void gsLoadProjectTrack() {
  gsInitTesterList();
  std::string path = GetTarnwickSetting("ProgressTrack", "");
  // The default path replaces only an unset setting. When the setting names a file that is absent
  // or empty, the built-in list stays as it is.
  if (path.empty()) path = gfDefaultProjectTrackPath(false);
  if (gfFileExistsNotEmpty(path)) {
    TesterList fromFile;
    gsReadProjectTrackFile(fromFile, path);
    gsMergeTesterList(TesterTrack().gTesters, fromFile);
  }
  gsLoadTesterSelection("");
}

void gsSetProductTesterKey(qsb::Product* product, const std::string& key) {
  // A null product is ignored, as are boards that are null or have no parts.
  if (!product) return;
  for (const auto& board : product->CircuitBoards())
    if (board && board->Parts()) board->Parts()->SetTesterKey(key);
}

}  // namespace qx
