#pragma once
// Probe placement (templates and macros) in the shell: the close asks about the macro library.
#include "app/base/saved_file.h"
#include "app/base/subsystem.h"

namespace qx {

class PlacementSubsystem final : public Subsystem {
 public:
  PlacementSubsystem();
  ~PlacementSubsystem() override;
  std::string Name() const override { return "Probe placement"; }
  std::vector<SavedFile*> Files() override { return {&macros_}; }
  // The files, then the macro library's save question (gfPromptSaveMacros); Cancel keeps the
  // program running.
  bool QueryClose() override;
  SavedFile& Macros() { return macros_; }

 private:
  SavedFile macros_;
};

}  // namespace qx
