#pragma once
// The prompts for file names: by the kind of the program's own files (title, extensions, start
// folder and the setting that remembers the chosen folder), for CAD input files (a folder per CAD
// type), and for a name to save under; the filter text and the names of the model's formats.
#include <string>
#include <string_view>
#include <vector>

#include "app/base/file_helpers.h"
#include "boardlib/enums/files.h"

namespace qsb {
class FileOptions;
}

namespace qx {

// One kind of the program's own files.
struct FilePromptKind {
  const char* kind;
  const char* title;
  const char* extension1;
  const char* extension2;
  const char* folderKey;    // the setting that gives the start folder
  const char* subFolder;    // under the install folder, when that setting is missing; "" for none
  const char* storedUnder;  // the setting that receives the chosen file's folder
};

// Every kind, in the order the program lists them.
const std::vector<FilePromptKind>& FilePromptKinds();
// The kind named exactly (case counts); null when there is none.
const FilePromptKind* FindFilePromptKind(std::string_view kind);

// "(*.e1)|*.e1", then "|(*.e2)|*.e2" when e2 is given, then "|All (*.*)|*.*||" when all is set;
// empty when e1 is empty.
std::string gfBuildFileFilter(std::string_view extension1, std::string_view extension2, bool all);

// The name of a model file format in messages; empty for formats the prompts do not check.
std::string gfFileKindName(qsb::qviFileFormat format);

// Asks for a file of a kind in the open (bOpen) or save dialog, starting in the kind's remembered
// folder (when it exists). With file options, an opened non-empty file of another format than
// `expected` is refused with a message and gives empty text. The chosen folder is remembered
// under the kind's setting (for saves too). Cancel: empty text, nothing stored. The save dialog
// never asks about replacing a file: an existing file chosen to save over is asked about with the
// program's "already exists" question (gfConfirmOverwrite), and No counts as Cancel.
std::string gfGetFileNameByKind(CommonDialog& dialog, std::string_view kind, bool bOpen,
                                std::string_view initialName, qsb::FileOptions* options = nullptr,
                                qsb::qviFileFormat expected = qsb::qviFileFormat::qvFFNone);

// Asks for a CAD file, starting in the last used folder, else in the folder remembered for the
// CAD type ("CBDir:" + type). A cancel gives the initial name back. An opened non-empty file's
// folder becomes the last used folder and is remembered for the CAD type when it exists.
std::string gfPromptForCADFile(CommonDialog& dialog, std::string_view title, std::string_view cadType,
                               std::string_view extension1, bool bOpen, std::string& initialName,
                               std::string_view extension2, std::string_view filter);

// Asks for a name to save under; "/" and "\" in the default name become "_". A name the dialog
// refuses as invalid is asked once more with an empty name. Cancel: empty text. Stores nothing.
// The dialog never asks about replacing a file; with askBeforeReplacing the prompt asks the
// program's "already exists" question (gfConfirmOverwrite) and No returns empty text; without it
// (the default) the caller asks gfConfirmOverwrite before writing. A failure of the dialog shows
// its text and returns empty text.
std::string gfPromptSaveFileName(CommonDialog& dialog, std::string_view title, std::string_view extension,
                                 const std::string& startFolder, std::string_view defaultName,
                                 bool askBeforeReplacing = false);

// The dialog's refusal of a file name.
inline constexpr int kInvalidFileNameError = 20477;

}  // namespace qx
