#pragma once
// Probe placement (templates and macros), as far as the shell keeps it today: the close asks
// about the macro library.
#include "app/shell/saved_file.h"
#include "app/shell/subsystem.h"

namespace qx {

class PlacementSubsystem final : public Subsystem {
 public:
  PlacementSubsystem();
  std::string Name() const override { return "Probe placement"; }
  std::vector<SavedFile*> Files() override { return {&macros_}; }
  SavedFile& Macros() { return macros_; }

 private:
  SavedFile macros_;
};

}  // namespace qx
