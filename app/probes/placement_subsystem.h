#pragma once
// Probe placement (templates and macros) in the shell: the close asks about the macro library,
// whose file is the current macro's; the main window's paste keys reach the probes editor.
#include "app/base/saved_file.h"
#include "app/base/subsystem.h"

namespace qx {

class PlacementSubsystem final : public Subsystem {
 public:
  PlacementSubsystem();
  ~PlacementSubsystem() override;
  std::string Name() const override { return "Probe placement"; }
  void Attach(Session& session) override;
  std::vector<SavedFile*> Files() override { return {&Macros()}; }
  // The macro library as a file of the close: the current macro's file, changed while any macro
  // of the library is; a Yes saves the library (gfPromptSaveMacros's question and save).
  SavedFile& Macros();

 private:
  SavedFile macros_;
};

}  // namespace qx
