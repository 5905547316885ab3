// The install folder: the machine value, the cache, the fallbacks; writes go to the user's folder.
#include <filesystem>

#include "app/base/install_folder.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using InstallFolderTest = ShellTest;

// The separator at the end is cut so that callers can add "/" and a sub-folder themselves.
TEST_F(InstallFolderTest, MachineValueWithoutItsTrailingSeparatorAndCached) {
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", "/opt/qx/");
  EXPECT_EQ(gfGetInstallFolder(), "/opt/qx");
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", "/elsewhere");
  EXPECT_EQ(gfGetInstallFolder(), "/opt/qx");  // read once per process
}

TEST_F(InstallFolderTest, WithoutMachineValueTheDataFolderOfTheSourceTree) {
  std::string value = "left over";
  // A failed query also empties the output, so a caller never goes on with the text left from
  // before.
  EXPECT_FALSE(gfRegQueryString("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", value));
  EXPECT_EQ(value, "");
  const std::string folder = gfGetInstallFolder();
  // README.md serves as the mark of the source tree's data folder.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "README.md")) << folder;
  // At 1025 characters the value is refused as a whole and not cut to a shorter path.
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "Long", std::string(1025, 'x'));
  EXPECT_FALSE(gfRegQueryString("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "Long", value));
}

TEST_F(InstallFolderTest, ACopiedInstallationReadsTheFilesBesideTheProgram) {
  const std::filesystem::path copied = dir / "copied";
  // A Templates folder beside the program is enough to make it count as an installation.
  std::filesystem::create_directories(copied / "Templates");
  EXPECT_EQ(gfInstallFolderBeside(copied.string()), copied.string());
  // A bare folder is no installation: the source tree's data, as for the test program itself.
  const std::filesystem::path bare = dir / "bare";
  std::filesystem::create_directories(bare);
  EXPECT_EQ(gfInstallFolderBeside(bare.string()), gfInstallFolderBeside(gfProgramFolder()));
  EXPECT_NE(gfInstallFolderBeside(bare.string()), bare.string());
}

TEST_F(InstallFolderTest, WritesIntoTheInstallFolderGoToTheUserDataFolder) {
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", "/opt/qx");
  EXPECT_EQ(gfGetUserDataFolder(), (dir / "userdata").string());
  // The part below the install folder is kept: Probes/DefaultTipAssignments.dta moves to the same
  // place under the user's folder.
  EXPECT_EQ(gfWritablePath("/opt/qx/Probes/DefaultTipAssignments.dta"),
            (dir / "userdata" / "Probes" / "DefaultTipAssignments.dta").string());
  // The path begins with the install folder, but ".." leads out of it, so comparing the beginning
  // alone would redirect it wrongly.
  EXPECT_EQ(gfWritablePath("/opt/qx/../other/a.txt"), "/opt/qx/../other/a.txt");
  EXPECT_EQ(gfWritablePath("/home/me/a.qxs"), "/home/me/a.qxs");
}

}  // namespace
}  // namespace qx::test
