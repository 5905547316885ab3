// The main window's load puts the device library's pin maps back to their defaults before the
// settings file is read, so the file's maps are the ones in force and the rest are the defaults.
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_settings.h"
#include "app/base/settings_subsystem.h"
#include "app/base/program_state.h"
#include "app/library/device_library_state.h"
#include "app/library/pin_lists.h"
#include "app/shell/qt/main_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using PinMap = std::vector<int32_t>;

class MainWindowPinMapsTest : public ShellTest {};

TEST_F(MainWindowPinMapsTest, TheLoadSetsTheDefaultsBeforeTheSettingsFileIsRead) {
  // The file turns the diode round; it holds no other map.
  const std::string path = WriteFile("Settings/Pins.tws",
                                     "<TARNWICKSETTINGS>\r\n"
                                     "  <PinMaps>\r\n"
                                     "      <Diode>1|8</Diode>\r\n"
                                     "      <Diode>2|4</Diode>\r\n"
                                     "  </PinMaps>\r\n"
                                     "</TARNWICKSETTINGS>\r\n");
  SaveTarnwickSetting("DefaultSettingsFile", path);
  // Maps left wrong before the window comes (its subsystems are the program's, made here first).
  ProgramSubsystems();
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  settings->pinMaps[static_cast<size_t>(PinMapKind::Transistor)] = {0};
  settings->pinMaps[static_cast<size_t>(PinMapKind::Diode)] = {0};
  DeviceLib().AnalogPinMap = {0, 0, 0};

  auto window = std::make_unique<MainForm>();

  // Analog on both pins for resistors and capacitors; emitter, base, collector; the file's diode.
  EXPECT_EQ(gfGetAnalogPinMap(), (PinMap{1, 1}));
  EXPECT_EQ(gfGetDefaultPinMapForType("RES"), (PinMap{1, 1}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::Transistor), (PinMap{15, 5, 10}));
  EXPECT_EQ(gfGetPinMap(PinMapKind::Diode), (PinMap{8, 4}));
  window.reset();
}

}  // namespace
}  // namespace qx::test
