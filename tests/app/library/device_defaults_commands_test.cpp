// The device editor's defaults commands with the overwrite tick off and on, their questions and
// counts, the ticks stored in the settings, and a merge from an empty library folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/base/device_types.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/base/program_strings.h"
#include "app/library/device_editor_state.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "platform/ui/tree_view.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class DeviceDefaultsCommandsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    settingsDir = std::make_unique<quorvex::test::TempFolder>("device_defaults");
    platform::Services().settings =
        std::make_shared<platform::FileSettingsStore>((settingsDir->Path() / "config").string());
    gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID);
    // Two resistors: one without value or tolerances, one with its own.
    bare = Resistor("RBARE", 0, 0);
    own = Resistor("ROWN", 4700, 10);
  }
  std::shared_ptr<qsb::Device> Resistor(const std::string& key, float value, float tol) {
    auto d = product->Devices().Add(key, key);
    d->SetDeviceType("RES");
    d->PinAdd("1", qsb::qviPinFunction::qvPFNone);
    d->PinAdd("2", qsb::qviPinFunction::qvPFNone);
    auto v = d->MeasuredValue(1);
    v->SetValueType(qsb::qviValueType::qvVTOhm);
    v->SetValue(value);
    v->SetpTol(tol);
    v->SetnTol(tol);
    return d;
  }
  std::unique_ptr<quorvex::test::TempFolder> settingsDir;
  DeviceEditorState editor;
  std::shared_ptr<qsb::Device> bare, own;
};

TEST_F(DeviceDefaultsCommandsTest, SetAllWithOverwriteOffFillsZeroValuesAndEveryTolerance) {
  messages->QueueAnswer(MsgBoxResult::Yes);  // "Set All Defaults On RES Devices?"
  const int32_t count = editor.RunApplyDefaults("RES", 0);
  EXPECT_EQ(messages->Shown().front().text, "Set All Defaults On RES Devices?");
  EXPECT_EQ(messages->Last().text, "Set defaults on " + std::to_string(count) + " devices.");
  EXPECT_EQ(count, 1);  // only the bare resistor's value changed
  EXPECT_GT(bare->MeasuredValue(1)->Value(), 0);
  EXPECT_GT(bare->MeasuredValue(1)->pTol(), 0);
  EXPECT_FLOAT_EQ(own->MeasuredValue(1)->Value(), 4700);
  // The default tolerances go over non-zero ones whatever the tick.
  EXPECT_FLOAT_EQ(own->MeasuredValue(1)->pTol(), bare->MeasuredValue(1)->pTol());
  EXPECT_NE(own->MeasuredValue(1)->pTol(), 10);
  EXPECT_EQ(bare->PinFunction(1), qsb::qviPinFunction::qvPFAnalog);
  EXPECT_EQ(messages->Shown().size(), 2u);  // no overwrite warning
}

TEST_F(DeviceDefaultsCommandsTest, OverwriteOnAsksWithTheTypeOrTwoBlanksForAll) {
  EXPECT_TRUE(editor.ToggleSetting("OverwriteDeviceValues"));
  EXPECT_EQ(GetTarnwickSetting("OverwriteDeviceValues", ""), "True");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(editor.RunApplyDefaults("RES", 3), 0);
  EXPECT_EQ(messages->Last().text, "This will overwrite existing values on all RES devices!  Continue?");
  EXPECT_FLOAT_EQ(own->MeasuredValue(1)->Value(), 4700);

  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_EQ(editor.RunApplyDefaults("", 4), 2);
  EXPECT_EQ(messages->Shown()[1].text, "This will overwrite existing tolerances on all  devices!  Continue?");
  EXPECT_EQ(messages->Last().text, "Set tolerance on 2 devices.");
  EXPECT_NE(own->MeasuredValue(1)->pTol(), 10);
}

TEST_F(DeviceDefaultsCommandsTest, DeviceDefaultsTicksAndAnEmptyMerge) {
  editor.SetDevice(own);
  editor.RunDeviceDefaults(0);
  EXPECT_FLOAT_EQ(own->MeasuredValue(1)->pTol(), 10);
  EXPECT_FLOAT_EQ(own->MeasuredValue(1)->Value(), 4700);
  EXPECT_TRUE(messages->Shown().empty());

  EXPECT_TRUE(editor.SettingTicked("AutoSetTolDefaults"));
  EXPECT_FALSE(editor.ToggleSetting("AutoSetTolDefaults"));
  EXPECT_EQ(GetTarnwickSetting("AutoSetTolDefaults", ""), "False");
  EXPECT_TRUE(editor.ToggleSetting("SkipCompleteDevices"));
  EXPECT_TRUE(editor.ToggleSetting("AutoMergeDevices"));
  EXPECT_EQ(GetTarnwickSetting("AutoMergeDevices", ""), "True");

  const auto empty = settingsDir->Path() / "library";
  std::filesystem::create_directories(empty);
  SaveTarnwickSetting("DefaultDeviceDir", empty.string());
  EXPECT_EQ(editor.MergeDevicesFromLibrary(), 0);
  EXPECT_EQ(messages->Last().text, "Merged 0 devices!");
}

// The devices a type command changed are recoloured in the project trees.
TEST_F(DeviceDefaultsCommandsTest, ApplyingDefaultsToATypeRecoloursItsDevices) {
  constexpr int32_t kUntouched = 7;
  auto project = std::make_shared<platform::TreeView>();
  Program().window.tvProject[2] = project;
  project->Add("", platform::TreeRelation::Child,
               {.key = "DV|RBARE|", .text = "RBARE", .tag = "DV|", .color = kUntouched});
  for (const int32_t item : {3, 4}) {
    SCOPED_TRACE(item);
    project->SetColor("DV|RBARE|", kUntouched);
    EXPECT_EQ(editor.RunApplyDefaults("RES", item), 1);
    EXPECT_EQ(project->Find("DV|RBARE|")->Color(),
              Program().flags.completionColors[static_cast<size_t>(gfGetDeviceCompletion(bare.get()))]);
  }
  Program().window.tvProject[2].reset();
}

// The editor's "Set Pin Functions" on the device it shows gives a zener the Zener map (as edited
// in the pin map window) and leaves an LED alone; the type-wide command gives both the diode map.
TEST_F(DeviceDefaultsCommandsTest, TheShownDeviceTakesTheZenerMapAndAnLedNone) {
  ProgramSubsystems();
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  settings->pinMaps[static_cast<size_t>(PinMapKind::Zener)] = {8, 4};
  settings->pinMaps[static_cast<size_t>(PinMapKind::Diode)] = {4, 8};
  const auto twoPin = [this](const std::string& key, const std::string& type) {
    auto d = product->Devices().Add(key, key);
    d->SetDeviceType(type);
    d->PinAdd("1", qsb::qviPinFunction::qvPFNone);
    d->PinAdd("2", qsb::qviPinFunction::qvPFNone);
    return d;
  };
  auto zener = twoPin("DZ", "ZENER");
  auto led = twoPin("LD", "LED");
  editor.SetDevice(zener);
  editor.RunDeviceDefaults(2);
  EXPECT_EQ(zener->PinFunction(1), qsb::qviPinFunction::qvPFCathode);
  EXPECT_EQ(zener->PinFunction(2), qsb::qviPinFunction::qvPFAnode);
  editor.SetDevice(led);
  editor.RunDeviceDefaults(0);
  EXPECT_EQ(led->PinFunction(1), qsb::qviPinFunction::qvPFNone);
  EXPECT_EQ(led->PinFunction(2), qsb::qviPinFunction::qvPFNone);

  messages->QueueAnswer(MsgBoxResult::Yes);  // "Set default ZENER pin functions?"
  EXPECT_EQ(editor.RunApplyDefaults("ZENER", 2), 1);
  EXPECT_EQ(zener->PinFunction(1), qsb::qviPinFunction::qvPFAnode);
}

// The main window's progress bar as the merge drives it.
class MergeProgressWindow : public MainWindowServices {
 public:
  void ShowProgressBar(const std::string& text, bool show) override {
    log.push_back((show ? "show " : "hide ") + text);
  }
  void SetProgressValue(int32_t value) override { values.push_back(value); }
  std::vector<std::string> log;
  std::vector<int32_t> values;
};

// With no library folder stored, the merge reads the folder the editor's Library tab shows: the
// user's "Devices" folder. Its progress moves the main window's bar.
TEST_F(DeviceDefaultsCommandsTest, TheMergeReadsTheFolderTheLibraryTabShows) {
  auto shown = std::make_shared<MergeProgressWindow>();
  Program().mainWindow = shown;
  const auto data = settingsDir->Path() / "userdata";
  setenv("QUORVEX_DATA_DIR", data.string().c_str(), 1);
  ASSERT_EQ(GetTarnwickSetting("DefaultDeviceDir", ""), "");
  EXPECT_EQ(editor.DeviceFolder(), (data / "Devices").string());
  qsb::Device stored(own->PartName());
  stored.SetKey(own->PartName());
  stored.SetDeviceType("RES");
  stored.SetDescription("from the library");
  std::filesystem::create_directories(data / "Devices");
  stored.Save((data / "Devices" / "own.qxd").string());
  EXPECT_EQ(editor.MergeDevicesFromLibrary(), 1);
  EXPECT_EQ(messages->Last().text, "Merged 1 devices!");
  EXPECT_EQ(own->Description(), "from the library");
  EXPECT_EQ(shown->log, (std::vector<std::string>{"show Merging Devices From Library", "hide "}));
  ASSERT_FALSE(shown->values.empty());
  EXPECT_EQ(shown->values.front(), 0);
  EXPECT_EQ(shown->values.back(), 80);
  Program().mainWindow.reset();
  unsetenv("QUORVEX_DATA_DIR");
}

}  // namespace
}  // namespace qx::test
