#pragma once
// The program's settings mark, the one the settings save question reads: the subsystems are made
// first, so the settings data exists.
#include <stdexcept>

#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"

namespace qx::test {

inline bool& SettingsMarked() {
  ProgramSubsystems();
  SettingsData* data = ProgramSettingsData();
  if (!data) throw std::logic_error("the program has no settings subsystem");
  return data->changed;
}

}  // namespace qx::test
