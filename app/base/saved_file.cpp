#include "app/base/saved_file.h"

#include <filesystem>

#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

void MakeFolderFor(const std::string& path) {
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
}

std::string AskSavePath(const std::string& kind, const std::string& proposed) {
  platform::FilePrompt prompt;
  prompt.title = kind;
  prompt.fileName = proposed;
  prompt.filter = kind + " files (*.*)|*.*";
  const platform::FileAnswer answer = platform::Messages().SaveFile(prompt);
  return answer.cancelled ? std::string() : answer.fileName;
}

void ReportSaveFailure(const std::string& path, const std::exception& e) {
  platform::MsgBox("Could not save " + path + ": " + e.what() + ". The previous file is kept.",
                   platform::MsgBoxStyle::Exclamation, kProgramTitle);
}

int AskSaveQuestion(const std::string& question, const std::string& title) {
  using platform::MsgBoxResult;
  using platform::MsgBoxStyle;
  const MsgBoxResult r = platform::MsgBox(question, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question, title);
  return r == MsgBoxResult::Yes ? kAnswerYes : r == MsgBoxResult::No ? kAnswerNo : kAnswerCancel;
}

bool WriteSavedFile(SavedFile& file, const std::string& path) {
  const std::string target = gfWritablePath(path);
  try {
    MakeFolderFor(target);
    platform::WriteWholeFile(target, file.text);
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return false;
  }
  file.path = target;
  file.changed = false;
  return true;
}

int PromptSaveFile(SavedFile& file) {
  if (!file.changed) return kAnswerNo;
  const int answer = AskSaveQuestion(file.question, file.title);
  if (answer != kAnswerYes) return answer;
  if (file.save) return file.save();
  std::string path = file.path.empty() ? AskSavePath(file.kind, "") : file.path;
  if (path.empty()) return kAnswerCancel;
  return WriteSavedFile(file, path) ? kAnswerYes : kAnswerCancel;
}

}  // namespace qx
