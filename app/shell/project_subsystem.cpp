#include "app/shell/project_subsystem.h"

#include "app/shell/install_folder.h"
#include "app/shell/saved_file.h"
#include "app/shell/session.h"

namespace qx {

int gfPromptSaveFixture(Session& session) {
  if (!session.ProjectChanged()) return kAnswerNo;
  const int answer = AskSaveQuestion("Save changes to the current fixture file?", "New File");
  if (answer != kAnswerYes) return answer;
  std::string path = session.ProjectPath().empty() ? AskSavePath("Fixture", "") : session.ProjectPath();
  if (path.empty()) return kAnswerCancel;
  path = gfWritablePath(path);
  try {
    MakeFolderFor(path);
    session.SaveProject(path);
  } catch (const std::exception& e) {
    ReportSaveFailure(path, e);
    return kAnswerCancel;
  }
  return kAnswerYes;
}

bool ProjectSubsystem::QueryClose() { return !session_ || gfPromptSaveFixture(*session_) != kAnswerCancel; }

}  // namespace qx
