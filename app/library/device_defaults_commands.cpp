// The device editor's "Defaults" and "Library" menus: type defaults on devices and the merge
// from the device library folder.
#include <string>

#include "app/base/device_types.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/library/device_assignment.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/pin_lists.h"
#include "app/library/value_finder.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
// Gives the state of a key that was never saved: AutoSetTolDefaults starts ticked, any other key
// unticked.
bool DefaultTick(const std::string& key) { return key == "AutoSetTolDefaults"; }

bool AskDefaultsYesNo(const std::string& question) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}
}  // namespace

// A stored value other than "True", compared without case, counts as unticked.
bool DeviceEditorState::SettingTicked(const std::string& key) const {
  return platform::EqualsNoCase(GetTarnwickSetting(key, DefaultTick(key) ? "True" : "False"), "True");
}

// The flip starts from the effective state, defaults included: the first toggle of a never saved
// AutoSetTolDefaults stores "False" and returns false.
bool DeviceEditorState::ToggleSetting(const std::string& key) {
  const bool on = !SettingTicked(key);
  SaveTarnwickSetting(key, on ? "True" : "False");
  return on;
}

// True means go ahead. With the overwrite tick off there is no question, because the callers then
// pass onlyIfZero and keep values already set.
bool DeviceEditorState::PromptForOverwrite(const std::string& type, const std::string& what) {
  if (!SettingTicked("OverwriteDeviceValues")) return true;
  return AskDefaultsYesNo("This will overwrite existing " + what + " on all " + type +
                          " devices!  Continue?");
}

// An empty type stands for all keys of DeviceTypeKeys. The result is the count shown to the user,
// or 0 when a question is answered with no or the item is not handled; those exits change nothing
// and skip the refresh.
int32_t DeviceEditorState::RunApplyDefaults(const std::string& type, int32_t item) {
  const bool onlyIfZero = !SettingTicked("OverwriteDeviceValues");
  std::vector<std::string> types;
  if (type.empty())
    types = DeviceTypeKeys();
  else
    types.push_back(type);
  int32_t count = 0;
  std::string message;
  switch (item) {
    case 0:
      // The overwrite question comes up only after a yes to the first one, and both are settled
      // before the loop touches a device.
      if (!AskDefaultsYesNo("Set All Defaults On " + (type.empty() ? std::string("All") : type) +
                            " Devices?") ||
          !PromptForOverwrite(type, "values and tolerances"))
        return 0;
      for (const auto& t : types) {
        gfSetDefaultPinFunctionsForType(t, false);
        // Only the values pass adds to the count. If it returns 5 and the tolerance pass 3, the
        // message says 5, not 8.
        count += gfApplyDefaultsToType(t, true, false, onlyIfZero);
        // "Set All" puts the default tolerances in whatever the overwrite tick says; only the
        // values keep the tick.
        gfApplyDefaultsToType(t, false, true, false);
      }
      message = "Set defaults on ";
      break;
    case 2:
      for (const auto& t : types) count += gfSetDefaultPinFunctionsForType(t, true);
      message = "Set pins on ";
      break;
    case 3:
    case 4:
      if (!PromptForOverwrite(type, item == 3 ? "values" : "tolerances")) return 0;
      // Item 3 passes true, false (values) and item 4 passes false, true (tolerances), so one call
      // serves both menu entries.
      for (const auto& t : types) count += gfApplyDefaultsToType(t, item == 3, item == 4, onlyIfZero);
      message = item == 3 ? "Set value on " : "Set tolerance on ";
      break;
    default: return 0;
  }
  platform::MsgBox(message + platform::FormatInt(count) + " devices.");
  SetDeviceDisplay();
  RefreshCompletionColors();  // the devices changed are recoloured in every tree that shows them
  return count;
}

// Uses the item numbers of RunApplyDefaults on the edited device alone, without questions or a
// count. Here item 0 keeps the overwrite tick for tolerances as well as values.
void DeviceEditorState::RunDeviceDefaults(int32_t item) {
  if (!device_) return;
  const bool onlyIfZero = !SettingTicked("OverwriteDeviceValues");
  const auto pinDefaults = [this] { gsSetDefaultPinFunctions(*device_); };
  switch (item) {
    case 0:
      pinDefaults();
      gfApplyDeviceDefaults(device_.get(), false, true, onlyIfZero);
      gfApplyDeviceDefaults(device_.get(), true, false, onlyIfZero);
      break;
    case 2: pinDefaults(); break;
    case 3: gfApplyDeviceDefaults(device_.get(), true, false, onlyIfZero); break;
    case 4: gfApplyDeviceDefaults(device_.get(), false, true, onlyIfZero); break;
    default: return;
  }
  // The completion is worked out again before the display is redrawn, so the redraw can show the
  // new state.
  gsUpdateDeviceCompletion(device_.get());
  SetDeviceDisplay();
}

namespace {

// The merge's bar drawn by the main window's progress bar: its maximum and value follow.
class MainWindowMergeProgress final : public platform::ProgressWindow {
 public:
  // Keeps a reference only, so the bar must outlive this object.
  explicit MainWindowMergeProgress(const platform::ProgressBar& bar) : bar_(bar) {}
  void ProgressChanged() override {
    if (!bar_.Visible()) return;
    MainWindow().SetProgressMax(bar_.Max());
    MainWindow().SetProgressValue(bar_.Value());
  }

 private:
  const platform::ProgressBar& bar_;
};

}  // namespace

int32_t DeviceEditorState::MergeDevicesFromLibrary() {
  const auto product = CurrentLibraryProduct();
  int32_t count = 0;
  // The merge runs to its end (no key stops it); the main window's bar shows its progress.
  MainWindowMergeProgress shown(mergeBar_);
  mergeBar_.Show("Merging Devices From Library", true);
  MainWindow().ShowProgressBar("Merging Devices From Library", true);
  mergeBar_.SetWindow(&shown);
  // The window is attached after Show, so the first maximum and value are pushed by hand.
  shown.ProgressChanged();
  // Without a current product the count stays 0 and the closing message still appears.
  if (product)
    count = gfLoadDevicesFromLibrary(SettingTicked("SkipCompleteDevices"), product->Devices(), &mergeBar_);
  mergeBar_.Hide();
  // The bar must let go of the local object before it goes out of scope, or it would keep a
  // dangling pointer.
  mergeBar_.SetWindow(nullptr);
  MainWindow().ShowProgressBar("", false);
  RefreshCompletionColors();
  platform::MsgBox("Merged " + platform::FormatInt(count) + " devices!");
  return count;
}

}  // namespace qx
