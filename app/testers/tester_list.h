#pragma once
// The tester list: every tester the program prepares tests for, with its fixture kit defaults,
// probe numbers and test plans, the current tester and test plan, and the start-up load that
// overlays the built-in list with the project track file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {
class Product;
}

namespace qx {

// One test plan ("Job" in the file) and its three criteria lists.
struct JobEntry {
  std::string JobName;
  std::array<bool, 7> CBDefList{};
  std::array<bool, 4> TesterList{};
  std::array<bool, 5> ProbesList{};
  bool operator==(const JobEntry&) const = default;
};

struct TesterEntry {
  std::string TesterName;
  std::string Company;
  std::string TesterKey;
  std::string DefaultFixture;
  std::string FixtureDir;
  float ProbePermAmp = 0.0f;
  int32_t ProbesPerSignalNets = 0;
  int32_t AdditionalProbes = 0;
  bool IncludePowerReturn = false;
  std::vector<JobEntry> Jobs;
  bool operator==(const TesterEntry&) const = default;
};

using TesterList = std::vector<TesterEntry>;

// The tester list, the selection and the copies of the selected test plan's criteria; one per
// program (`Program().testerTrack`). The current tester key and the colour table live in the
// program's tables and flags, where the other areas read them.
struct TesterTrackState {
  TesterList gTesters;
  int16_t gCurrentTester = 0;
  int16_t gCurrentJob = 0;
  // The list holds changes the project track file does not have yet.
  bool gProjectTrackChanged = false;
  // The project track file last read or written.
  std::string gProjectTrackFile;
  std::string gTesterName;
  std::string gJobName;
  std::array<bool, 7> gCBDefList{};
  std::array<bool, 4> gTesterList{};
  std::array<bool, 5> gProbesList{};
};

TesterTrackState& TesterTrack();

// Fills the three lists with a preset: 0 in-circuit, 1 flying probe, 2 manufacturing defects
// analyzer, any other value all off.
void gsResetJobCriteria(int preset, std::array<bool, 4>& testerList, std::array<bool, 7>& cbDefList,
                        std::array<bool, 5>& probesList);

// The sixteen built-in testers with their test plans.
TesterList gfBuiltInTesters();
// Clears the changed flag and replaces the list by the built-in one.
void gsInitTesterList();

// Overlays `target` with the entries of `fromFile`, matched by exact `TesterName`; unmatched file
// entries are dropped. A file entry without test plans keeps the matched entry's plans. Then
// every empty `FixtureDir` gets its default folder under the install folder's "FixtureKits".
void gsMergeTesterList(TesterList& target, const TesterList& fromFile);
// The default kit folder of a tester key: "FixtureKits/Checksum", "FixtureKits/Corvane" or
// "FixtureKits" under the install folder.
std::string gfDefaultFixtureDir(const std::string& testerKey);

// The default project track file: "Settings/ProjectTrack.pts" under the user's data folder when
// that copy exists or when `forWriting`, else the installed one.
std::string gfDefaultProjectTrackPath(bool forWriting);
// The start-up load: built-in list, the file of "ProgressTrack" (else the default file) merged
// in, then the stored selection.
void gsLoadProjectTrack();

// Hands the key to the parts of every board of the product.
void gsSetProductTesterKey(qsb::Product* product, const std::string& key);

}  // namespace qx
