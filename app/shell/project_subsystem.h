#pragma once
// The open project as a subsystem of the shell: the close first asks about the fixture project.
#include "app/base/subsystem.h"

namespace qx {

// Asks "Save changes to the current fixture file?" when the model changed and saves the project
// on Yes (asking for a path when it has none). 6 Yes, 7 No (also when nothing changed), 2 Cancel
// (also for a cancelled save dialog or a failed save, which is reported and keeps the previous
// file).
int gfPromptSaveFixture(Session& session);

class ProjectSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Project"; }
  // Also installs the shell's key handling of the plates editor's keys.
  void Attach(Session& session) override;
  bool QueryClose() override;

 private:
  Session* session_ = nullptr;
};

}  // namespace qx
