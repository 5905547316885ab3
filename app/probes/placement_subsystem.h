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
  // The close asks gfPromptSaveMacros; its Cancel stops the close, and so does a macro that
  // fails to save (told by the save, the changes kept).
  bool QueryClose() override;
  // The macro library as the settings list shows it: the current macro's file, changed while
  // any macro of the library is.
  SavedFile& Macros();

 private:
  SavedFile macros_;
};

}  // namespace qx
