#pragma once
// The program's settings file ("tws"): loaded at the main window's load from the file named by
// "DefaultSettingsFile" (the installed standard settings by default), asked about in the close
// chain, and never written over the shipped standard settings.
#include <functional>
#include <string>

#include "app/base/file_helpers.h"
#include "app/base/settings_file.h"
#include "app/base/subsystem.h"

namespace qx {

// The path a settings file is saved to: "StandardSettings.tws" (any letter case) becomes
// "MySettings.tws".
std::string AvoidStandardSettings(std::string path);

class SettingsSubsystem final : public Subsystem {
 public:
  // The settings start with the default pin maps (and the analog map is set), before any file is read.
  SettingsSubsystem();
  std::string Name() const override { return "Settings"; }
  // Loads the file named by "DefaultSettingsFile" (default: the install folder's
  // "Settings/StandardSettings.tws") when it exists and is not empty and makes it current
  // (InitProbeSettings); otherwise no settings file is current.
  void LoadSettings() override;
  // gfPromptSaveSettings: Cancel, a cancelled dialog or a failed save keep the program running.
  bool QueryClose() override;
  SettingsData& Data() { return data_; }
  CommonDialog& Dialog() { return dialog_; }

 private:
  SettingsData data_;
  CommonDialog dialog_;
};

// The main window's InitProbeSettings: the settings file of that path is now in force. When no
// settings file is current yet, the path is stored as "DefaultSettingsFile"; then the probe size
// list and the current-settings list are refreshed (through the hook, when a window set one).
void InitProbeSettings(SettingsData& data, const std::string& path);
// Set by the main window: refills its probe size list and shows the current settings.
std::function<void()>& SettingsShownHook();

// Called after a settings file is read; the probe model sets it when the library loads (the
// file's net-name lists become the ones in force).
std::function<void(const SettingsData&)>& SettingsReadHook();

// The program's settings data (of the settings subsystem); nullptr before the subsystems exist.
SettingsData* ProgramSettingsData();
// Marks the settings changed since they were read or saved: the settings save question asks.
void gsMarkSettingsChanged();

}  // namespace qx
