#pragma once
// The DFT settings, as far as the shell keeps them today: the close asks about the DFT settings
// file and the package-height keepouts.
#include "app/shell/saved_file.h"
#include "app/shell/subsystem.h"

namespace qx {

class DftSubsystem final : public Subsystem {
 public:
  DftSubsystem();
  std::string Name() const override { return "DFT settings"; }
  std::vector<SavedFile*> Files() override { return {&dftSettings_, &keepouts_}; }
  SavedFile& DftSettings() { return dftSettings_; }
  SavedFile& Keepouts() { return keepouts_; }

 private:
  SavedFile dftSettings_;
  SavedFile keepouts_;
};

}  // namespace qx
