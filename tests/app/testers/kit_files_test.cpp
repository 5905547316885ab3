// Fixture kits: the kit folder of a tester, the choice of a kit, the default kit file, clearing.
#include <filesystem>

#include "app/base/file_helpers.h"
#include "app/base/program_settings.h"
#include "app/testers/kit_files.h"
#include "app/testers/tester_list.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using KitFilesTest = TestersTest;

TEST_F(KitFilesTest, TheKitFolderOfATester) {
  TesterEntry t;
  const std::string existing = (dir / "kits").string();
  std::filesystem::create_directories(existing);
  for (const std::string& folder : {existing, existing + "/"}) {
    t.FixtureDir = folder;
    EXPECT_EQ(gfGetFixtureKitDir(t), folder);  // as it stands, separator and all
  }
  t.FixtureDir = (dir / "missing").string();
  t.Company = "Teradyne";
  const std::string made = UserData() + "/FixtureKits/Teradyne";
  EXPECT_EQ(gfGetFixtureKitDir(t), made);
  EXPECT_TRUE(gfDirExists(made));
  EXPECT_FALSE(std::filesystem::exists(dir / "install" / "FixtureKits"));  // nothing in the install folder
  t.Company.clear();
  EXPECT_EQ(gfGetFixtureKitDir(t), "");
  t.Company = "../x";
  EXPECT_EQ(gfGetFixtureKitDir(t), "");
}

TEST_F(KitFilesTest, ChoosingResolvingAndClearingTheDefaultKit) {
  gsInitTesterList();
  TesterTrackState& s = TesterTrack();
  s.gCurrentTester = 9;
  s.gTesters[9].Company = "Teradyne";
  const std::string kit = WriteFile("chosen/kit.thk", "kit");
  messages->QueueText(kit);
  CommonDialog dialog;
  EXPECT_EQ(gfSelectFixtureKitFile(dialog, false), kit);
  EXPECT_EQ(messages->Last().title, "Select Fixture Kit");
  EXPECT_EQ(s.gTesters[9].DefaultFixture, "kit.thk");
  EXPECT_EQ(s.gTesters[9].FixtureDir, (dir / "chosen").string());
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureFile", ""), kit);
  EXPECT_FALSE(s.gProjectTrackChanged);
  EXPECT_EQ(gfGetDefaultKitFile(), kit);

  // The setting's file gone: the tester's own fields; an empty file counts as missing.
  SaveTarnwickSetting("DefaultFixtureFile", (dir / "gone.thk").string());
  EXPECT_EQ(gfGetDefaultKitFile(), (dir / "chosen" / "kit.thk").string());
  s.gTesters[9].FixtureDir += "/";
  EXPECT_EQ(gfGetDefaultKitFile(), (dir / "chosen" / "kit.thk").string());
  WriteFile("chosen/kit.thk", "");
  EXPECT_EQ(gfGetDefaultKitFile(), "");

  // A cancelled choice changes nothing.
  messages->QueueCancel();
  EXPECT_EQ(gfSelectFixtureKitFile(dialog, true), "");
  EXPECT_EQ(s.gTesters[9].DefaultFixture, "kit.thk");

  gsClearDefaultFixtureKit();
  EXPECT_EQ(s.gTesters[9].DefaultFixture, "");
  EXPECT_EQ(s.gTesters[9].FixtureDir, (dir / "chosen").string() + "/");
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureFile", "x"), "");
  EXPECT_TRUE(s.gProjectTrackChanged);
  WriteFile("chosen/kit.thk", "kit");
  EXPECT_EQ(gfGetDefaultKitFile(), "");
}

}  // namespace
}  // namespace qx::test
