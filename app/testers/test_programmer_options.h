#pragma once
// The output options of the 3070 / I5000 test programmer: each option under its settings key,
// the pad access table with its override mode, the tester caption and the header file key.
#include <array>
#include <cstdint>
#include <string>

namespace platform {
class SettingsStore;
}  // namespace platform

namespace qx {

// One entry of the pad access table: its settings key, its label, its default value and its value
// under the built-in profile 1.
struct PadAccessEntry {
  const char* key;
  const char* label;
  int32_t defaultValue;
  int32_t profile1;
};

inline constexpr int32_t kPadAccessEntries = 15;
// The entries in table order ("ProbedPad" .. "THLegNoAccess").
const std::array<PadAccessEntry, kPadAccessEntries>& gfPadAccessEntries();
// The index of a table key (case ignored); -1 for an unknown key.
int32_t gfPadAccessIndex(const std::string& key);
// The access words of the combos: 0 "NO CHANGE", 1 "NO_ACCESS" .. 5 "UNRELIABLE".
const std::array<const char*, 6>& gfPadAccessComboWords();

struct TestProgrammerOptions {
  int32_t Override = 2;
  std::array<int32_t, kPadAccessEntries> PadAccessTable{};
  bool SubstituteProbeName = false;
  bool ReplacePeriod = true;
  bool ReplaceComma = false;
  bool SeparateNC = true;
  int32_t NetSubstituteOptions = 1;
  bool IncludePage = true;
  bool UsePartNumber = true;
  bool IncludePNComments = true;
  bool IncludePartLocation = false;
  int32_t PartNumberSouce = 1;
  bool IncludeDevices = false;
  bool NoTestOnDefault = true;
  int32_t ListProbedNCAsNet = 0;  // 0 or -1
  bool ReplaceIllegals = true;
  bool ListLoValResAsJumper = false;
  float ResistorThreshold = 5.0f;
  bool ListNPResAsJumper = true;
  int32_t PinFormat = 1;
  bool ListPadsAsOther = true;
  bool ListViasAsOther = true;  // vias are connector devices, not node alternates
  bool ListBeadsAsOther = true;
  int32_t List1PinTPs = 0;
  int32_t ListSelectedPads = 0;
  int32_t ListICTAccessViasOnly = 0;
  bool ListTHPins = true;
  bool NoProbeNoConnect = true;
  int32_t BoardXYUnits = 2;
  float BlockedPinsNudgeVal = 0.05f;
  bool AutoStagger = false;
  bool UseDefaults = true;
  // Not stored.
  int32_t OutlineSource = 0;
  int32_t ListPadSide = 3;
  int32_t PartNumberFilter = 1;
  bool ForceMaxMinValues = false;

  TestProgrammerOptions();
  // The table value of a key; 0 for an unknown key.
  int32_t Access(const char* key) const;
};

// Reads every stored option (missing keys give the defaults); the not-stored ones take their
// start values. Numbers are read with "." or ",".
void gsReadTestProgrammerOptions(platform::SettingsStore& store, TestProgrammerOptions& options);
// Saves the pad access table and the format options (not the nudge, AutoStagger, UseDefaults,
// nor the options that are not stored). Singles are written with ".".
void gsSaveTestProgrammerOptions(platform::SettingsStore& store, const TestProgrammerOptions& options);
// Saves one Boolean of section "Settings" at once ("AutoStagger", "UseDefaults").
void gsSaveTestProgrammerFlag(platform::SettingsStore& store, const char* key, bool value);

// "Corvane I5000 Test Programmer" or "Corvane 3070 Test Programmer".
std::string gfGetProgrammerCaption(bool isI5000);
// The settings key of the board header file path: "I5000BoardHeader" or "BoardHeader".
const char* gfBoardHeaderKey(bool isI5000);
// The header file: the stored path, else the install folder and the default file name.
std::string gfGetHeaderFileName(platform::SettingsStore& store, bool isI5000,
                                const std::string& installFolder);
// Units per inch of the board_xy units: 10000, 1, 2.54, 25.4; 0 for an unknown code.
float gfBoardXYScale(int32_t units);

}  // namespace qx
