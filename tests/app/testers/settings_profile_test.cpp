// 3070 settings profiles: the file of the default options as a golden file and read back, the
// reading rules (case, indents, single elements, misspelt and unreadable elements), the built-in
// profiles and the pad access resets, and where a profile aimed at the install folder goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "app/base/install_folder.h"
#include "app/testers/settings_profile.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Binary mode keeps line endings as they are, so the comparisons are byte for byte. A file that
// does not open gives an empty string and no error.
std::string SptRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The golden file must hold exactly what a save of SptOptions() writes: three checks compare or
// load against it, so a change to one needs the same change in the other. The build has to define
// QUORVEX_TEST_DATA as a path.
std::filesystem::path SptGolden() {
  return std::filesystem::path(QUORVEX_TEST_DATA) / "app" / "testers" / "settings_profile_default.csp";
}

// The default options with two values that show their text forms.
TestProgrammerOptions SptOptions() {
  TestProgrammerOptions o;
  o.ResistorThreshold = 2.5f;
  o.ListProbedNCAsNet = -1;
  return o;
}

TEST(SettingsProfileTest, TheFileMatchesTheGoldenFileAndReadsBackEqual) {
  quorvex::test::TempFolder folder{"spt_save"};
  const std::string path = (folder.Path() / "p.csp").string();
  std::string written;
  // The save reports the path it really used through its last argument. For a folder outside the
  // install folder that is the path asked for; the last test covers the other case.
  ASSERT_TRUE(gfSaveSettingsProfile(path, SptOptions(), written));
  EXPECT_EQ(written, path);
  EXPECT_EQ(SptRead(path), SptRead(SptGolden()));

  // Every option a profile carries comes back; the others keep their own values.
  TestProgrammerOptions read;
  // The values set before the load differ from those in the file, for example Override 0 against
  // 2, the threshold 9 against 2.5 and ListTHPins false against true, so a load that left one of
  // them alone would show in the comparison of lines.
  read.Override = 0;
  read.PadAccessTable.fill(1);
  read.ResistorThreshold = 9;
  read.ListTHPins = false;
  read.ListProbedNCAsNet = 0;
  // This option and the next two are not carried by a profile. They are given marked values here
  // to prove below that a load leaves them untouched.
  read.BlockedPinsNudgeVal = 0.02f;
  read.ListPadSide = 2;
  read.AutoStagger = true;
  ASSERT_TRUE(gfLoadSettingsProfile(SptGolden().string(), read));
  // The profile lines show just the options a profile carries, so this comparison cannot see the
  // three left out; they are checked one by one afterwards.
  EXPECT_EQ(gfSettingsProfileLines(read), gfSettingsProfileLines(SptOptions()));
  EXPECT_EQ(read.ListProbedNCAsNet, -1);
  EXPECT_FLOAT_EQ(read.BlockedPinsNudgeVal, 0.02f);
  EXPECT_EQ(read.ListPadSide, 2);
  EXPECT_TRUE(read.AutoStagger);
}

// Every option of a profile at its limits (whole numbers at both ends of their range, the
// threshold at the largest and smallest floats, every switch both ways): saved, loaded, saved
// again, the same file, loaded again, the same options.
TEST(SettingsProfileTest, OptionsAtTheirLimitsReadBackAsTheyWereWritten) {
  // min() of a float is the smallest positive normal number, not the most negative one, so the low
  // end of the range is written as -kMax and kTiny tests values next to zero.
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  // The lowest whole number is spelt -2147483647 - 1 because 2147483648 does not fit a 32-bit int
  // and the minus sign is applied only after the literal is read.
  struct Case {
    int32_t whole;
    float threshold;
    bool on;
  } cases[] = {{2147483647, kMax, true}, {-2147483647 - 1, -kMax, false}, {0, kTiny, true}, {-1, -kTiny, false}};
  quorvex::test::TempFolder folder{"spt_limits"};
  // The same two file names serve every round, so from the second round on both saves write over
  // an existing file.
  for (const Case& c : cases) {
    TestProgrammerOptions o;
    o.Override = c.whole;
    o.PadAccessTable.fill(c.whole);
    // Member pointers let one loop set every whole-number option. An option added to the profile
    // must be added here or to the switches below, or its limits go untested.
    for (int32_t TestProgrammerOptions::*m :
         {&TestProgrammerOptions::NetSubstituteOptions, &TestProgrammerOptions::ListICTAccessViasOnly,
          &TestProgrammerOptions::ListSelectedPads, &TestProgrammerOptions::List1PinTPs,
          &TestProgrammerOptions::BoardXYUnits, &TestProgrammerOptions::PartNumberSouce,
          &TestProgrammerOptions::PinFormat})
      o.*m = c.whole;
    for (bool TestProgrammerOptions::*m :
         {&TestProgrammerOptions::SubstituteProbeName, &TestProgrammerOptions::IncludePage,
          &TestProgrammerOptions::UsePartNumber, &TestProgrammerOptions::ReplacePeriod,
          &TestProgrammerOptions::ReplaceComma, &TestProgrammerOptions::SeparateNC,
          &TestProgrammerOptions::ListBeadsAsOther, &TestProgrammerOptions::ListPadsAsOther,
          &TestProgrammerOptions::IncludePNComments, &TestProgrammerOptions::IncludePartLocation,
          &TestProgrammerOptions::NoProbeNoConnect, &TestProgrammerOptions::ReplaceIllegals,
          &TestProgrammerOptions::ListLoValResAsJumper, &TestProgrammerOptions::ListNPResAsJumper,
          &TestProgrammerOptions::IncludeDevices, &TestProgrammerOptions::NoTestOnDefault,
          &TestProgrammerOptions::ListTHPins, &TestProgrammerOptions::ListViasAsOther})
      o.*m = c.on;
    // This option is an integer used as a switch, with -1 for on and 0 for off, so it stays out of
    // both lists and does not take the whole-number limits.
    o.ListProbedNCAsNet = c.on ? -1 : 0;
    o.ResistorThreshold = c.threshold;
    const std::string path = (folder.Path() / "limits.csp").string();
    std::string written;
    ASSERT_TRUE(gfSaveSettingsProfile(path, o, written));
    const std::string text = SptRead(path);
    TestProgrammerOptions back;
    ASSERT_TRUE(gfLoadSettingsProfile(path, back));
    EXPECT_EQ(gfSettingsProfileLines(back), gfSettingsProfileLines(o)) << c.whole;
    // Compared as a number as well, since two equal sets of lines show only that the texts agree.
    EXPECT_EQ(back.PinFormat, c.whole);
    const std::string again = (folder.Path() / "again.csp").string();
    ASSERT_TRUE(gfSaveSettingsProfile(again, back, written));
    EXPECT_EQ(SptRead(again), text) << c.whole;
    TestProgrammerOptions third;
    ASSERT_TRUE(gfLoadSettingsProfile(again, third));
    // Exact equality is asked between the second and third reading, not with the value first set:
    // the text may drop digits once, but a value that came from the text must then stay the same.
    EXPECT_EQ(third.ResistorThreshold, back.ResistorThreshold);
    EXPECT_EQ(gfSettingsProfileLines(third), gfSettingsProfileLines(back));
  }
}

TEST(SettingsProfileTest, ReadingRules) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::function<bool(const TestProgrammerOptions&)> check;
    // The expected return value. It is true once the root element is found, even if single
    // elements are skipped, and false when the root is missing.
    bool read;
  };
  // One case captures this object by reference, so it has to be declared before the table and
  // outlive it.
  const TestProgrammerOptions defaults;
  const Case cases[] = {
      {"other case, no indents, comma",
       {"<3070 SETTINGS PROFILE>", "<padaccessdefaults>", "<VIA>1</via>", "</PADACCESSDEFAULTS>",
        "<formatdefaults>", "<resistorthreshold>7,5</RESISTORTHRESHOLD>", "</formatdefaults>"},
       [](const TestProgrammerOptions& o) { return o.Access("Via") == 1 && o.ResistorThreshold == 7.5f; },
       true},
      {"a lone format element changes that option only",
       {"<3070 Settings Profile>", "<FormatDefaults>", "  <BoardXYUnits>3</BoardXYUnits>",
        "</FormatDefaults>"},
       [&](const TestProgrammerOptions& o) {
         // Comparing all lines with the defaults plus this one change proves that no other carried
         // option moved.
         TestProgrammerOptions expected = defaults;
         expected.BoardXYUnits = 3;
         return gfSettingsProfileLines(o) == gfSettingsProfileLines(expected);
       },
       true},
      {"the same lines without the root in the first 100 lines are not read",
       {"<FormatDefaults>", "  <BoardXYUnits>3</BoardXYUnits>", "</FormatDefaults>"},
       [](const TestProgrammerOptions& o) { return o.BoardXYUnits == 2; },
       false},
      {"PartNumberSource is read, the settings key's spelling is skipped",
       {"<3070 Settings Profile>", "<FormatDefaults>", "<PartNumberSource>0</PartNumberSource>",
        "<PartNumberSouce>2</PartNumberSouce>", "</FormatDefaults>"},
       [](const TestProgrammerOptions& o) { return o.PartNumberSouce == 0; },
       true},
      {"ListSelectedPads is not taken for ListICTAccessViasOnly",
       {"<3070 Settings Profile>", "<FormatDefaults>", "<ListSelectedPads>3</ListSelectedPads>",
        "<ListICTAccessViasOnly>4</ListICTAccessViasOnly>", "</FormatDefaults>"},
       [](const TestProgrammerOptions& o) { return o.ListSelectedPads == 3 && o.ListICTAccessViasOnly == 4; },
       true},
      {"a value that does not read skips its element only",
       {"<3070 Settings Profile>", "<PadAccessDefaults>", "<Override>many</Override>", "<Via>1</Via>",
        "</PadAccessDefaults>", "<FormatDefaults>", "<ListTHPins>perhaps</ListTHPins>",
        "<ResistorThreshold>1e99</ResistorThreshold>", "<PinFormat>0</PinFormat>", "</FormatDefaults>"},
       [](const TestProgrammerOptions& o) {
         // "many", "perhaps" and 1e99, which is beyond the float range of about 3.4e38, leave the
         // defaults 2, true and 5. Via and PinFormat, which stand after unreadable elements, are
         // still read.
         return o.Override == 2 && o.Access("Via") == 1 && o.ListTHPins && o.ResistorThreshold == 5.0f &&
                o.PinFormat == 0;
       },
       true},
      {"a pad access block left open hides the format block",
       {"<3070 Settings Profile>", "<PadAccessDefaults>", "<Via>1</Via>", "<FormatDefaults>",
        "<PinFormat>0</PinFormat>", "</FormatDefaults>"},
       [](const TestProgrammerOptions& o) { return o.Access("Via") == 1 && o.PinFormat == 1; },
       true},
  };
  for (const Case& k : cases) {
    // Fresh options for each case, because reading changes only the options it finds and values
    // would otherwise carry over.
    TestProgrammerOptions o;
    EXPECT_EQ(gfApplySettingsProfile(k.lines, o), k.read) << k.name;
    EXPECT_TRUE(k.check(o)) << k.name;
  }
}

TEST(SettingsProfileTest, BuiltInProfilesAndResets) {
  // Per entry: the values of profiles 0, 1, 2, "Set All No Change" and "Set To Profile 1".
  struct Row {
    const char* key;
    int32_t values[5];
  };
  // "Set To Profile 1" does not give the same table as profile 1: ProbedPad is 4 against 3, SMPin
  // 0 against 2 and Via 3 against 0.
  const Row rows[] = {
      {"ProbedPad", {3, 3, 0, 0, 4}},     {"TestPad", {3, 3, 0, 0, 3}},
      {"THLeg", {3, 3, 0, 0, 3}},         {"DrilledAlternate", {3, 3, 0, 0, 3}},
      {"BeadPads", {3, 3, 0, 0, 3}},      {"TPParts", {3, 3, 0, 0, 3}},
      {"BDParts", {3, 3, 0, 0, 3}},       {"SMPin", {2, 2, 0, 0, 0}},
      {"MaskedPad", {2, 2, 0, 0, 2}},     {"ViaNoAccess", {2, 2, 0, 0, 2}},
      {"Via", {0, 0, 0, 0, 3}},           {"BScan", {2, 2, 2, 0, 2}},
      {"ProbedBScan", {2, 2, 2, 0, 2}},   {"THPin", {2, 2, 2, 0, 2}},
      {"THLegNoAccess", {2, 2, 2, 0, 2}},
  };
  for (int32_t c = 0; c < 5; ++c) {
    TestProgrammerOptions o;
    // Override starts at 1, which is neither default nor result, so a 2 afterwards must have been
    // written and a 1 must have been left alone. The threshold of 8 has to survive all five
    // columns.
    o.Override = 1;
    o.ResistorThreshold = 8;
    if (c < 3)
      gsApplyBuiltInProfile(c, o);
    else
      gsResetPadAccess(c - 3, o);
    for (const Row& r : rows) EXPECT_EQ(o.Access(r.key), r.values[c]) << r.key << " column " << c;
    EXPECT_EQ(o.Override, c == 3 ? 1 : 2) << c;  // "Set All No Change" keeps the override
    EXPECT_FLOAT_EQ(o.ResistorThreshold, 8.0f);
  }
  // The listing options of the three profiles.
  struct Listing {
    bool beads, pads, vias;
    int32_t selected, viasListed;
  };
  const Listing listings[] = {
      {false, false, false, 1, 3}, {true, true, false, 1, 3}, {true, true, true, 3, 4}};
  for (int32_t p = 0; p < 3; ++p) {
    TestProgrammerOptions o;
    // These three start at values other than the expected 3, 0 and false, so the checks fail if a
    // profile does not write them.
    o.ListPadSide = 1;
    o.List1PinTPs = 1;
    o.ListTHPins = true;
    gsApplyBuiltInProfile(p, o);
    EXPECT_EQ(o.ListBeadsAsOther, listings[p].beads) << p;
    EXPECT_EQ(o.ListPadsAsOther, listings[p].pads) << p;
    EXPECT_EQ(o.ListViasAsOther, listings[p].vias) << p;
    EXPECT_EQ(o.ListSelectedPads, listings[p].selected) << p;
    EXPECT_EQ(o.ListICTAccessViasOnly, listings[p].viasListed) << p;
    EXPECT_EQ(o.ListPadSide, 3);
    EXPECT_EQ(o.List1PinTPs, 0);
    EXPECT_FALSE(o.ListTHPins);
  }
}

TEST(SettingsProfileTest, AProfileAimedAtTheInstallFolderGoesToTheUserDataFolder) {
  quorvex::test::TempFolder folder{"spt_install"};
  const auto userData = folder.Path() / "userdata";
  const char* before = std::getenv("QUORVEX_DATA_DIR");
  // Copied before setenv, which may invalidate the text that getenv points to. Afterwards the
  // pointer serves only to tell a variable that was unset from one that was set, perhaps to an
  // empty text.
  const std::string previous = before ? before : "";
  setenv("QUORVEX_DATA_DIR", userData.string().c_str(), 1);
  const std::string installed = gfGetInstallFolder();
  const std::string target = installed + "/Settings/p.csp";
  std::string written;
  ASSERT_TRUE(gfSaveSettingsProfile(target, SptOptions(), written));
  if (before)
    setenv("QUORVEX_DATA_DIR", previous.c_str(), 1);
  else
    unsetenv("QUORVEX_DATA_DIR");
  EXPECT_NE(written, target);
  // rfind with position 0 can match only at the start, so this is a prefix test: the file must lie
  // under the user data folder.
  EXPECT_EQ(written.rfind(userData.string(), 0), 0u) << written;
  EXPECT_EQ(SptRead(written), SptRead(SptGolden()));
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace qx::test
