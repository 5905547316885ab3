#pragma once
// A file of unsaved work that the close asks about: where it is, whether it changed, its close
// prompt, and how it is written. Until the subsystem that owns a file reads it, the file's text
// is kept as read and written back whole.
#include <functional>
#include <string>

namespace qx {

struct SavedFile {
  std::string path;
  bool changed = false;
  std::string text;

  // The close prompt: the question and title of the Yes/No/Cancel box and the kind of file of
  // the save dialog when the file has no path yet.
  std::string question;
  std::string title;
  std::string kind;
  // The owner's own writer, run after a Yes in place of the path and the text (it asks for a
  // path itself when it needs one): its answer, 2 when the close must stop.
  std::function<int()> save;
};

// Answers of the close prompts: 6 Yes, 7 No (also when nothing changed), 2 Cancel.
inline constexpr int kAnswerYes = 6, kAnswerNo = 7, kAnswerCancel = 2;

// Asks the file's question when it changed and saves on Yes (asking for a path of its kind when
// it has none). Cancel, a cancelled save dialog and a failed save (reported, previous file kept)
// give 2.
int PromptSaveFile(SavedFile& file);

// Writes the file's text whole to a path (under the user's data folder when the path lies in the
// install folder); false, after telling the user, when it fails. The previous file stays until
// the new one is complete.
bool WriteSavedFile(SavedFile& file, const std::string& path);

// Asks the question of a close prompt with Yes, No and Cancel.
int AskSaveQuestion(const std::string& question, const std::string& title);
// The save dialog for a file of a kind; "" when the user cancels.
std::string AskSavePath(const std::string& kind, const std::string& proposed);
// Creates the folder of a path when it is missing (failures raised).
void MakeFolderFor(const std::string& path);
// Tells the user that a save failed and the previous file is kept.
void ReportSaveFailure(const std::string& path, const std::exception& e);

}  // namespace qx
