// The settings file at start-up and in the close chain, through the settings subsystem.
#include <filesystem>

#include "app/base/device_types.h"
#include "app/base/install_folder.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/shell/qt/main_window.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Runs the program's own settings subsystem through start-up, the close question and the main
// window's load, using real files in the fixture's folder. The stored DefaultSettingsFile value
// tells a load which file to take, and the outcome is read back from the shared settings data
// through Settings(). Scripted message answers stand in for the user when a close asks about
// changes.
class SettingsSubsystemTest : public ShellTest {
 protected:
  SettingsSubsystem& Settings() { return *ProgramSubsystems().Find<SettingsSubsystem>(); }
  void TearDown() override {
    // The hook may hold a lambda that captures a test's local counter by reference, so it is
    // cleared before the base teardown can run anything that calls it.
    SettingsShownHook() = nullptr;
    ShellTest::TearDown();
  }
  static constexpr char kFile[] =
      "<TarnwickSettings>\r\n<MaxShortSep>0.5</MaxShortSep>\r\n</TarnwickSettings>\r\n";
};

TEST_F(SettingsSubsystemTest, StartUpLoadsTheInstalledStandardSettingsByDefault) {
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "install").string());
  const std::string standard = WriteFile("install/Settings/StandardSettings.tws", kFile);
  int shown = 0;
  SettingsShownHook() = [&] { ++shown; };
  ProgramSubsystems().LoadSettings();
  EXPECT_FLOAT_EQ(Settings().Data().maxShortSep, 0.5f);
  EXPECT_EQ(Settings().Data().currentPath, standard);
  EXPECT_EQ(GetTarnwickSetting("DefaultSettingsFile", ""), standard);  // none was current
  EXPECT_EQ(shown, 1);
}

TEST_F(SettingsSubsystemTest, StartUpWithAMissingOrEmptyFileHasNoCurrentSettings) {
  // The empty text makes a zero-length file, the null one no file. The remove keeps the first
  // round's file out of the second.
  for (const char* text : std::initializer_list<const char*>{"", nullptr}) {
    const std::string path = (dir / "mine.tws").string();
    std::filesystem::remove(path);
    if (text) WriteFile("mine.tws", text);
    SaveTarnwickSetting("DefaultSettingsFile", path);
    // A stale path is planted so that the empty result proves the load cleared it.
    Settings().Data().currentPath = "old";
    Settings().LoadSettings();
    EXPECT_EQ(Settings().Data().currentPath, "");
    EXPECT_FLOAT_EQ(Settings().Data().maxShortSep, 0);
  }
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(SettingsSubsystemTest, CloseAsksAboutChangedSettingsAndSavesThem) {
  const std::string path = WriteFile("mine.tws", kFile);
  SaveTarnwickSetting("DefaultSettingsFile", path);
  Settings().LoadSettings();
  EXPECT_TRUE(Settings().QueryClose());  // unchanged: no question
  EXPECT_TRUE(messages->Shown().empty());
  Settings().Data().maxShortSep = 0.75f;
  Settings().Data().changed = true;
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(Settings().QueryClose());
  EXPECT_EQ(ReadFile(path), kFile);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(Settings().QueryClose());
  EXPECT_FALSE(Settings().Data().changed);
  // Reading into a separate object shows that 0.75 came from the file, not from memory.
  SettingsData back;
  gsLoadXMLSettingsFile(path, back);
  EXPECT_FLOAT_EQ(back.maxShortSep, 0.75f);
}

TEST_F(SettingsSubsystemTest, TheMainWindowsLoadFillsTheSharedTablesAndLoadsTheSettings) {
  SaveTarnwickSetting("ProbeListView", "1");
  const std::string path = WriteFile("mine.tws", kFile);
  SaveTarnwickSetting("DefaultSettingsFile", path);
  // Constructing the form runs the load, so both stored values must be in place before it.
  MainForm w;
  EXPECT_EQ(ProbeTypeTable().size(), 13u);
  EXPECT_EQ(gfGetProbeTypeName(12), "X39");
  EXPECT_EQ(DeviceTypeKeys().size(), 46u);
  EXPECT_EQ(Program().tables.gnProbeListView, 1);
  EXPECT_EQ(Settings().Data().currentPath, path);
}

}  // namespace
}  // namespace qx::test
