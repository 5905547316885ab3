#pragma once
// The program's settings file ("tws"), as far as the shell keeps it today: the close asks about
// it and never overwrites the shipped standard settings.
#include "app/shell/saved_file.h"
#include "app/shell/subsystem.h"

namespace qx {

// The path a settings file is saved to: "StandardSettings.tws" (any letter case) becomes
// "MySettings.tws".
std::string AvoidStandardSettings(std::string path);

class SettingsSubsystem final : public Subsystem {
 public:
  SettingsSubsystem();
  std::string Name() const override { return "Settings"; }
  std::vector<SavedFile*> Files() override { return {&settingsFile_}; }
  SavedFile& SettingsFile() { return settingsFile_; }

 private:
  SavedFile settingsFile_;
};

}  // namespace qx
