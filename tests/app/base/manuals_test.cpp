// Getting-started documents: the install folder first, then its Manuals folder, else a message.
#include <filesystem>
#include <fstream>

#include "app/base/help_viewer.h"
#include "app/base/manuals.h"
#include "app/base/program_state.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

// Sets up an install folder with a Manuals folder inside the test's own folder, and a viewer that
// records what it is asked to show.
class ManualsTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base has to run first, because it provides the folder and the settings used below.
    ShellTest::SetUp();
    install = dir / "install";
    std::filesystem::create_directories(install / "Manuals");
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", install.string());
    viewer = std::make_shared<RecordingHelpViewer>();
    SetHelpViewer(viewer);
  }
  void Put(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the bytes as given, and an empty text makes a file of size zero.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::filesystem::path install;
  std::shared_ptr<RecordingHelpViewer> viewer;
};

TEST_F(ManualsTest, InstallFolderBeforeManualsFolder) {
  const std::string name = "Getting Started With BOM Wizard.rtf";
  Put(install / name, "{\\rtf1 top}");
  Put(install / "Manuals" / name, "{\\rtf1 manuals}");
  int owner = 0;
  gsShowManual(name, &owner);
  EXPECT_EQ(viewer->loaded, (install / name).string());
  EXPECT_TRUE(viewer->shown);
  // The owner is handed on as a bare pointer, so the address of any variable serves to check it.
  EXPECT_EQ(viewer->owner, &owner);
  EXPECT_TRUE(messages->Shown().empty());

  // With the upper copy gone, the same call must fall back to the one in Manuals.
  std::filesystem::remove(install / name);
  gsShowManual(name, nullptr);
  EXPECT_EQ(viewer->loaded, (install / "Manuals" / name).string());
}

TEST_F(ManualsTest, EmptyOrMissingDocumentIsReported) {
  const std::string name = "Getting Started With Panel Editor.rtf";
  Put(install / name, "");  // empty counts as missing
  gsShowManual(name, nullptr);
  EXPECT_FALSE(viewer->shown);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Could not find " + name + "!");
  // gfOpenHelpDocument answers false for a document it cannot open, so the caller decides what to
  // tell the user.
  EXPECT_FALSE(gfOpenHelpDocument("", nullptr));
  EXPECT_FALSE(gfOpenHelpDocument((install / "nothing.rtf").string(), nullptr));
}

// The program ships both tool guides in its data folder's Manuals folder, so each Help row finds
// its guide with no install path set.
TEST_F(ManualsTest, TheShippedGuidesAreFoundInTheProgramsDataFolder) {
  // An empty machine value counts as no value, which undoes the path written in SetUp.
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", "");
  // The install folder is kept after its first look-up; clearing it makes the next call look
  // again.
  Program().installFolder.clear();
  for (const std::string name : {"Getting Started With BOM Wizard.rtf", "Getting Started With Panel Editor.rtf"}) {
    // Reset for each guide, or the first one's success would hide a failure of the second.
    viewer->shown = false;
    gsShowManual(name, nullptr);
    EXPECT_TRUE(viewer->shown) << name;
    EXPECT_EQ(std::filesystem::path(viewer->loaded).filename().string(), name);
    // The name alone would also match a copy at the top of the folder, so the parent folder is
    // checked too.
    EXPECT_EQ(std::filesystem::path(viewer->loaded).parent_path().filename().string(), "Manuals");
  }
  EXPECT_TRUE(messages->Shown().empty());
}

}  // namespace
}  // namespace qx::test
