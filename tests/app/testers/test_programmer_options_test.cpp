// The 3070 output options in the settings store: defaults of an empty store, a save and read
// round trip, numbers in either decimal sign, the header file key of each tester.
#include <gtest/gtest.h>

#include "app/testers/test_programmer_options.h"
#include "platform/ui/settings.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

struct TpoStore {
  quorvex::test::TempFolder folder{"tpo_store"};
  platform::FileSettingsStore store{folder.Path().string()};
};

TEST(TestProgrammerOptionsTest, AnEmptyStoreGivesTheDefaults) {
  TpoStore s;
  TestProgrammerOptions o;
  o.Override = 0;
  o.PadAccessTable.fill(0);
  o.ListPadSide = 1;
  o.ListViasAsOther = false;
  gsReadTestProgrammerOptions(s.store, o);
  EXPECT_EQ(o.Override, 2);
  EXPECT_EQ(o.Access("ViaNoAccess"), 5);
  EXPECT_EQ(o.Access("ProbedPad"), 4);
  EXPECT_EQ(o.Access("SMPin"), 0);
  EXPECT_EQ(o.PartNumberSouce, 1);
  EXPECT_TRUE(o.ReplacePeriod);
  EXPECT_TRUE(o.SeparateNC);
  EXPECT_EQ(o.NetSubstituteOptions, 1);
  // Vias are listed as connectors, both by a new record and by an empty store.
  EXPECT_TRUE(o.ListViasAsOther);
  EXPECT_TRUE(TestProgrammerOptions{}.ListViasAsOther);
  EXPECT_FLOAT_EQ(o.ResistorThreshold, 5.0f);
  EXPECT_FLOAT_EQ(o.BlockedPinsNudgeVal, 0.05f);
  EXPECT_EQ(o.ListPadSide, 3);
  EXPECT_EQ(o.PartNumberFilter, 1);
  EXPECT_EQ(o.BoardXYUnits, 2);
  EXPECT_FLOAT_EQ(gfBoardXYScale(o.BoardXYUnits), 10000.0f);
  // The built-in profile differs from the store's default in one entry.
  EXPECT_EQ(gfPadAccessEntries()[10].profile1, 2);
}

TEST(TestProgrammerOptionsTest, SavedOptionsComeBackWithTheirKeysAndTypes) {
  TpoStore s;
  TestProgrammerOptions o;
  o.ListProbedNCAsNet = -1;
  o.ResistorThreshold = 2.5f;
  o.PadAccessTable[3] = 1;
  o.ReplaceComma = true;
  o.PartNumberSouce = 0;
  gsSaveTestProgrammerOptions(s.store, o);
  EXPECT_EQ(s.store.GetSetting("Quorvex", "Settings", "ListProbedNCAsNet"), "-1");
  EXPECT_EQ(s.store.GetSetting("Quorvex", "Settings", "ResistorThreshold"), "2.5");
  EXPECT_EQ(s.store.GetSetting("Quorvex", "Settings", "PartNumberSouce"), "0");
  EXPECT_EQ(s.store.GetSetting("Quorvex", "PadAccess", "THLeg"), "1");
  EXPECT_EQ(s.store.GetSetting("Quorvex", "3070Format", "ReplaceComma"), "True");
  TestProgrammerOptions back;
  gsReadTestProgrammerOptions(s.store, back);
  EXPECT_EQ(back.ListProbedNCAsNet, -1);
  EXPECT_FLOAT_EQ(back.ResistorThreshold, 2.5f);
  EXPECT_EQ(back.PadAccessTable[3], 1);
  EXPECT_TRUE(back.ReplaceComma);
  EXPECT_EQ(back.PartNumberSouce, 0);
  // A value written with a decimal comma reads the same.
  s.store.SaveSetting("Quorvex", "Settings", "ResistorThreshold", "7,5");
  gsReadTestProgrammerOptions(s.store, back);
  EXPECT_FLOAT_EQ(back.ResistorThreshold, 7.5f);
}

TEST(TestProgrammerOptionsTest, EachTesterHasItsHeaderFileAndCaption) {
  TpoStore s;
  EXPECT_EQ(gfGetProgrammerCaption(true), "Corvane I5000 Test Programmer");
  EXPECT_EQ(gfGetProgrammerCaption(false), "Corvane 3070 Test Programmer");
  EXPECT_EQ(gfGetHeaderFileName(s.store, false, "/opt/q"), "/opt/q/KZ3070BoardHeader.txt");
  EXPECT_EQ(gfGetHeaderFileName(s.store, true, "/opt/q"), "/opt/q/I5000BoardHeader.txt");
  s.store.SaveSetting("Quorvex", "Settings", gfBoardHeaderKey(true), "/h/i5000.txt");
  EXPECT_EQ(gfGetHeaderFileName(s.store, true, "/opt/q"), "/h/i5000.txt");
  EXPECT_EQ(gfGetHeaderFileName(s.store, false, "/opt/q"), "/opt/q/KZ3070BoardHeader.txt");
}

}  // namespace
}  // namespace qx::test
