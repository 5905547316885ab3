#include "app/shell/project_subsystem.h"

#include "app/shell/file_helpers.h"
#include "app/shell/project_files.h"
#include "app/shell/saved_file.h"
#include "app/shell/session.h"

namespace qx {

int gfPromptSaveFixture(Session& session) {
  CommonDialog dialog;
  return gfPromptSaveFixture(session.ProjectPath(), dialog);
}

bool ProjectSubsystem::QueryClose() { return !session_ || gfPromptSaveFixture(*session_) != kAnswerCancel; }

}  // namespace qx
