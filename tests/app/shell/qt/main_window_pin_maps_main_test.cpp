// The default pin maps are set once, with the analog map, when the program's settings subsystem
// is made; the main window's load then reads the settings file, which replaces only the maps it
// holds.
#include <memory>
#include <string>
#include <vector>

#include "app/base/pin_map_dialog.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/library/pin_lists.h"
#include "app/shell/qt/main_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using PinMap = std::vector<int32_t>;

class MainWindowPinMapsTest : public ShellTest {
 protected:
  // The file turns the diode round; it holds no other map.
  void UseDiodeFile() {
    const std::string path = WriteFile("Settings/Pins.tws",
                                       "<TARNWICKSETTINGS>\r\n"
                                       "  <PinMaps>\r\n"
                                       "      <Diode>1|8</Diode>\r\n"
                                       "      <Diode>2|4</Diode>\r\n"
                                       "  </PinMaps>\r\n"
                                       "</TARNWICKSETTINGS>\r\n");
    SaveTarnwickSetting("DefaultSettingsFile", path);
  }
};

TEST_F(MainWindowPinMapsTest, TheStartSetsTheSixMapsBeforeTheSettingsFileIsRead) {
  UseDiodeFile();
  AnalogPinMap() = {0, 0, 0};  // left wrong before the program's subsystems are made

  auto window = std::make_unique<MainForm>();

  // Analog on both pins for resistors and capacitors; the file's diode; the other named maps at
  // their defaults.
  EXPECT_EQ(gfGetAnalogPinMap(), (PinMap{1, 1}));
  EXPECT_EQ(gfGetDefaultPinMapForType("RES"), (PinMap{1, 1}));
  EXPECT_EQ(gfGetDefaultPinMapForType("CAP"), (PinMap{1, 1}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::Diode), (PinMap{8, 4}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::Zener), (PinMap{4, 8}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::Transistor), (PinMap{15, 5, 10}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::FET), (PinMap{25, 17, 13}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::PCAP), (PinMap{8, 4}));
  window.reset();
}

TEST_F(MainWindowPinMapsTest, TheWindowsLoadReadsTheFileWithoutSettingTheMapsAgain) {
  UseDiodeFile();
  // The program's subsystems are made first; a map that changes before the window's load (here
  // the transistor's and the diode's) is not put back to its default by the load.
  ProgramSubsystems();
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->pinMaps[static_cast<size_t>(PinMapKind::Transistor)], (PinMap{15, 5, 10}));
  settings->pinMaps[static_cast<size_t>(PinMapKind::Transistor)] = {10, 5, 15};
  settings->pinMaps[static_cast<size_t>(PinMapKind::Diode)] = {0};

  auto window = std::make_unique<MainForm>();

  EXPECT_EQ(gfGetPinMap(PinMapKind::Transistor), (PinMap{10, 5, 15}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::Diode), (PinMap{8, 4}));  // the file's
  EXPECT_EQ(gfGetPinMap(PinMapKind::FET), (PinMap{25, 17, 13}));
  window.reset();
}

}  // namespace
}  // namespace qx::test
