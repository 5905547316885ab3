#include "app/shell/project_subsystem.h"

#include "app/base/file_helpers.h"
#include "app/shell/main_keys.h"
#include "app/shell/project_files.h"
#include "app/base/saved_file.h"
#include "app/base/session.h"

namespace qx {

int gfPromptSaveFixture(Session& session) {
  CommonDialog dialog;
  return gfPromptSaveFixture(session.ProjectPath(), dialog);
}

void ProjectSubsystem::Attach(Session& session) {
  session_ = &session;
  gsInstallPlatesEditorKeys();
}

bool ProjectSubsystem::QueryClose() { return !session_ || gfPromptSaveFixture(*session_) != kAnswerCancel; }

}  // namespace qx
