/*
 * Moves the options between a settings store and their struct as text, through a typed reader and
 * a typed writer that share the same application and section names. Loading overwrites each field
 * from its stored text or its default, while saving writes a smaller set back. One static entry
 * list drives the pad access table: its order gives the table indexes and its keys are the
 * settings keys, so the constructor, loading, saving and lookup stay in step. The last functions
 * pick the caption, the header file path and the coordinate scale.
 */
#include "app/testers/test_programmer_options.h"

#include <algorithm>

#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

// These names form the address of each stored value. Changing one makes earlier saved settings
// unreachable, and the defaults return.
constexpr const char* kTpoApp = "Quorvex";
constexpr const char* kTpoFormat = "3070Format";
constexpr const char* kTpoSettings = "Settings";
constexpr const char* kTpoPadAccess = "PadAccess";

// Each typed read falls back to the caller's default when the text is empty or cannot be parsed,
// so loading does not stop at a damaged setting. The store is held by reference and must outlive
// the reader.
struct TpoReader {
  platform::SettingsStore& store;

  std::string Text(const char* section, const char* key) {
    return store.GetSetting(kTpoApp, section, key, "");
  }
  // A text that does not parse as a Boolean is tried as a whole number, where nonzero means true.
  bool Bool(const char* section, const char* key, bool def) {
    const std::string t = Text(section, key);
    bool v = def;
    if (t.empty() || !platform::TryParseBool(t, v)) {
      int32_t n = 0;
      // The whole && expression is the condition of ?:, so an empty text and an unreadable one
      // both give def.
      return !t.empty() && platform::TryParseInt32(t, n) ? n != 0 : def;
    }
    return v;
  }
  // The mirror of Bool: a text that is no number but a Boolean word becomes -1 for true and 0 for
  // false.
  int32_t Int(const char* section, const char* key, int32_t def) {
    const std::string t = Text(section, key);
    int32_t v = def;
    if (t.empty() || !platform::TryParseInt32(t, v)) {
      bool b = false;
      if (!t.empty() && platform::TryParseBool(t, b)) return b ? -1 : 0;
      return def;
    }
    return v;
  }
  // A Single stored with "." or "," as its decimal sign.
  float Single(const char* section, const char* key, float def) {
    std::string t = Text(section, key);
    // A comma counts as a decimal sign and not as a thousands separator: "0,05" gives 0.05 and
    // "1,000" gives 1.
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    return !t.empty() && platform::TryParseDouble(t, v) ? static_cast<float>(v) : def;
  }
};

// The typed methods turn their value into text and pass it to Text. The form they write has to
// stay readable for TpoReader, or the next load falls back to the default.
struct TpoWriter {
  platform::SettingsStore& store;
  void Text(const char* section, const char* key, const std::string& v) {
    store.SaveSetting(kTpoApp, section, key, v);
  }
  void Bool(const char* section, const char* key, bool v) { Text(section, key, platform::BoolText(v)); }
  void Int(const char* section, const char* key, int32_t v) { Text(section, key, platform::FormatInt(v)); }
  void Single(const char* section, const char* key, float v) {
    Text(section, key, platform::FormatSingle(v));
  }
};

}  // namespace

// The position of an entry is its index in PadAccessTable, so a reordering needs care wherever
// indexes are used. The numbers are codes of gfPadAccessComboWords: 4 for "ProbedPad" is
// "MANDATORY". Only "ViaNoAccess" has a profile value (2) that differs from its default (5). The
// list is built on the first call, so it is ready even for an options object constructed during
// static initialization.
const std::array<PadAccessEntry, kPadAccessEntries>& gfPadAccessEntries() {
  static const std::array<PadAccessEntry, kPadAccessEntries> entries{{
      {"ProbedPad", "Probed", 4, 4},
      {"TestPad", "Test Pads", 3, 3},
      {"Via", "Vias: ICT Access", 3, 3},
      {"THLeg", "TH Legs: ICT Access", 3, 3},
      {"SMPin", "SM Pins", 0, 0},
      {"MaskedPad", "Masked Pads", 2, 2},
      {"DrilledAlternate", "Drilled Alternates", 3, 3},
      {"BeadPads", "Bead Pads", 3, 3},
      {"TPParts", "TestPoint Parts", 3, 3},
      {"BDParts", "Bead Parts (BD)", 3, 3},
      {"ViaNoAccess", "Vias: No ICT Access", 5, 2},
      {"BScan", "Full BScan Nets", 2, 2},
      {"ProbedBScan", "Probed BScan Nets", 2, 2},
      {"THPin", "TH Pins", 2, 2},
      {"THLegNoAccess", "TH Legs: No ICT Access", 2, 2},
  }};
  return entries;
}

// Whole keys are compared, so "via" gives 2 and not the 10 of "ViaNoAccess".
int32_t gfPadAccessIndex(const std::string& key) {
  const auto& entries = gfPadAccessEntries();
  for (int32_t i = 0; i < kPadAccessEntries; ++i)
    if (platform::EqualsNoCase(entries[static_cast<size_t>(i)].key, key)) return i;
  return -1;
}

// The position of a word is its code. TesterFields::pfGetPadAccessWord uses the same codes 1 to 5,
// but gives an empty text for 0.
const std::array<const char*, 6>& gfPadAccessComboWords() {
  static const std::array<const char*, 6> words{"NO CHANGE", "NO_ACCESS", "NO_PROBE",
                                                "PREFERRED", "MANDATORY", "UNRELIABLE"};
  return words;
}

// The other fields take their start values from the struct. Those repeat the defaults in
// gsReadTestProgrammerOptions, so a default changed in one place must be changed in the other.
TestProgrammerOptions::TestProgrammerOptions() {
  const auto& entries = gfPadAccessEntries();
  for (size_t i = 0; i < entries.size(); ++i) PadAccessTable[i] = entries[i].defaultValue;
}

// The 0 for an unknown key is also the code of "NO CHANGE", so the result alone does not tell the
// two apart.
int32_t TestProgrammerOptions::Access(const char* key) const {
  const int32_t i = gfPadAccessIndex(key);
  return i < 0 ? 0 : PadAccessTable[static_cast<size_t>(i)];
}

void gsReadTestProgrammerOptions(platform::SettingsStore& store, TestProgrammerOptions& o) {
  TpoReader r{store};
  o.Override = r.Int(kTpoPadAccess, "Override", 2);
  const auto& entries = gfPadAccessEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    o.PadAccessTable[i] = r.Int(kTpoPadAccess, entries[i].key, entries[i].defaultValue);
  o.SubstituteProbeName = r.Bool(kTpoFormat, "SubstituteProbeName", false);
  o.ReplacePeriod = r.Bool(kTpoFormat, "ReplacePeriod", true);
  o.ReplaceComma = r.Bool(kTpoFormat, "ReplaceComma", false);
  o.SeparateNC = r.Bool(kTpoFormat, "SeparateNC", true);
  o.NetSubstituteOptions = r.Int(kTpoFormat, "NetSubstituteOptions", 1);
  o.IncludePage = r.Bool(kTpoFormat, "IncludePage", true);
  o.UsePartNumber = r.Bool(kTpoFormat, "UsePartNumber", true);
  o.IncludePNComments = r.Bool(kTpoSettings, "IncludePNComments", true);
  o.IncludePartLocation = r.Bool(kTpoSettings, "IncludePartLocation", false);
  o.PartNumberSouce = r.Int(kTpoSettings, "PartNumberSouce", 1);
  o.IncludeDevices = r.Bool(kTpoSettings, "IncludeDevices", false);
  o.NoTestOnDefault = r.Bool(kTpoSettings, "NoTestOnDefault", true);
  // Any nonzero number is brought to -1, so a stored 1 loads as -1 and the field keeps to its two
  // values.
  o.ListProbedNCAsNet = r.Int(kTpoSettings, "ListProbedNCAsNet", 0) != 0 ? -1 : 0;
  o.ReplaceIllegals = r.Bool(kTpoSettings, "ReplaceIllegals", true);
  o.ListLoValResAsJumper = r.Bool(kTpoSettings, "ListLoValResAsJumper", false);
  o.ResistorThreshold = r.Single(kTpoSettings, "ResistorThreshold", 5.0f);
  o.ListNPResAsJumper = r.Bool(kTpoSettings, "ListNPResAsJumper", true);
  o.PinFormat = r.Int(kTpoSettings, "PinFormat", 1);
  o.ListPadsAsOther = r.Bool(kTpoSettings, "ListPadsAsOther", true);
  o.ListViasAsOther = r.Bool(kTpoSettings, "ListViasAsOther", true);
  o.ListBeadsAsOther = r.Bool(kTpoSettings, "ListBeadsAsOther", true);
  o.List1PinTPs = r.Int(kTpoSettings, "List1PinTPs", 0);
  o.ListSelectedPads = r.Int(kTpoSettings, "ListSelectedPads", 0);
  o.ListICTAccessViasOnly = r.Int(kTpoSettings, "ListICTAccessViasOnly", 0);
  o.ListTHPins = r.Bool(kTpoSettings, "ListTHPins", true);
  o.NoProbeNoConnect = r.Bool(kTpoSettings, "NoProbeNoConnect", true);
  o.BoardXYUnits = r.Int(kTpoSettings, "BoardXYUnits", 2);
  o.BlockedPinsNudgeVal = r.Single(kTpoSettings, "BlockedPinsNudgeVal", 0.05f);
  o.AutoStagger = r.Bool(kTpoSettings, "AutoStagger", false);
  o.UseDefaults = r.Bool(kTpoSettings, "UseDefaults", true);
  // These four have no settings key. They are set here so that an options object that is loaded
  // again does not keep values from its earlier use.
  o.OutlineSource = 0;
  o.ListPadSide = 3;
  o.PartNumberFilter = 1;
  o.ForceMaxMinValues = false;
}

// Section, key and type of each line must match the line for the same field in
// gsReadTestProgrammerOptions, or the value is not found again.
void gsSaveTestProgrammerOptions(platform::SettingsStore& store, const TestProgrammerOptions& o) {
  TpoWriter w{store};
  w.Int(kTpoPadAccess, "Override", o.Override);
  const auto& entries = gfPadAccessEntries();
  for (size_t i = 0; i < entries.size(); ++i) w.Int(kTpoPadAccess, entries[i].key, o.PadAccessTable[i]);
  w.Bool(kTpoFormat, "SubstituteProbeName", o.SubstituteProbeName);
  w.Bool(kTpoFormat, "ReplacePeriod", o.ReplacePeriod);
  w.Bool(kTpoFormat, "ReplaceComma", o.ReplaceComma);
  w.Bool(kTpoFormat, "SeparateNC", o.SeparateNC);
  w.Int(kTpoFormat, "NetSubstituteOptions", o.NetSubstituteOptions);
  w.Bool(kTpoFormat, "IncludePage", o.IncludePage);
  w.Bool(kTpoFormat, "UsePartNumber", o.UsePartNumber);
  w.Bool(kTpoSettings, "IncludePNComments", o.IncludePNComments);
  w.Bool(kTpoSettings, "IncludePartLocation", o.IncludePartLocation);
  w.Int(kTpoSettings, "PartNumberSouce", o.PartNumberSouce);
  w.Bool(kTpoSettings, "IncludeDevices", o.IncludeDevices);
  w.Bool(kTpoSettings, "NoTestOnDefault", o.NoTestOnDefault);
  // Normalized here too, because a caller may have put another nonzero number in the field since
  // loading.
  w.Int(kTpoSettings, "ListProbedNCAsNet", o.ListProbedNCAsNet != 0 ? -1 : 0);
  w.Bool(kTpoSettings, "ReplaceIllegals", o.ReplaceIllegals);
  w.Bool(kTpoSettings, "ListLoValResAsJumper", o.ListLoValResAsJumper);
  w.Single(kTpoSettings, "ResistorThreshold", o.ResistorThreshold);
  w.Bool(kTpoSettings, "ListNPResAsJumper", o.ListNPResAsJumper);
  w.Int(kTpoSettings, "PinFormat", o.PinFormat);
  w.Bool(kTpoSettings, "ListPadsAsOther", o.ListPadsAsOther);
  w.Bool(kTpoSettings, "ListViasAsOther", o.ListViasAsOther);
  w.Bool(kTpoSettings, "ListBeadsAsOther", o.ListBeadsAsOther);
  w.Int(kTpoSettings, "List1PinTPs", o.List1PinTPs);
  w.Int(kTpoSettings, "ListSelectedPads", o.ListSelectedPads);
  w.Int(kTpoSettings, "ListICTAccessViasOnly", o.ListICTAccessViasOnly);
  w.Bool(kTpoSettings, "ListTHPins", o.ListTHPins);
  w.Bool(kTpoSettings, "NoProbeNoConnect", o.NoProbeNoConnect);
  w.Int(kTpoSettings, "BoardXYUnits", o.BoardXYUnits);
}

// Writes one key and leaves the other settings alone. The key is not checked, so it must be
// spelled as gsReadTestProgrammerOptions spells it.
void gsSaveTestProgrammerFlag(platform::SettingsStore& store, const char* key, bool value) {
  TpoWriter{store}.Bool(kTpoSettings, key, value);
}

std::string gfGetProgrammerCaption(bool isI5000) {
  return isI5000 ? "Corvane I5000 Test Programmer" : "Corvane 3070 Test Programmer";
}

const char* gfBoardHeaderKey(bool isI5000) { return isI5000 ? "I5000BoardHeader" : "BoardHeader"; }

std::string gfGetHeaderFileName(platform::SettingsStore& store, bool isI5000,
                                const std::string& installFolder) {
  const std::string stored = store.GetSetting(kTpoApp, kTpoSettings, gfBoardHeaderKey(isI5000), "");
  // A stored path is returned as it stands, without a look at whether the file exists.
  if (!stored.empty()) return stored;
  // The slash is added here, so the folder is expected without one at its end: "/opt/app" gives
  // "/opt/app/I5000BoardHeader.txt" for the I5000.
  return installFolder + (isI5000 ? "/I5000BoardHeader.txt" : "/KZ3070BoardHeader.txt");
}

// The codes do not run in order of size. Half an inch becomes 5000 for code 2, 1.27 for code 1 and
// 12.7 for code 3. An unknown code turns a product into 0, so a caller that divides by the scale
// must test it first.
float gfBoardXYScale(int32_t units) {
  switch (units) {
    case 2: return 10000.0f;
    case 0: return 1.0f;
    case 1: return 2.54f;
    case 3: return 25.4f;
    default: return 0.0f;
  }
}

}  // namespace qx
