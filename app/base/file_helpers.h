#pragma once
// The program's file and folder helpers: taking paths apart, testing and creating folders,
// listing a folder, the common file dialog, reading a text file into trimmed lines, looking for a
// marker text in a file, asking before a file is replaced, log and report file names, and waiting
// for a started program.
//
// Paths may carry "\" (files written on Windows) or "/"; the last of either separates the folder
// from the name. Lines end at CR, CR LF or LF; trimming removes spaces only (tabs stay).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileTextReader;
class FileTextWriter;
}  // namespace platform

namespace qx {

// Path texts (no file-system access; they never fail).
// The folder part including its last separator; the whole text when it has none.
std::string gfGetDirFromPath(std::string_view path);
std::string gfGetPathOnly(std::string_view path);
// The text before the last separator; empty when it has none ("C:\" gives "C:").
std::string gfGetDirNoBackslash(std::string_view path);
// The name part; the whole text without a separator; empty when the path ends in one.
std::string gfGetTitleFromPath(std::string_view path);
// The text before its last "." anywhere; the whole text when it has none.
std::string gfRemoveExtension(std::string_view text);
// The name part without its last extension; empty for an empty path.
std::string gfGetFileTitleNoExt(std::string_view path);
// The name part cut before its first ".".
std::string gfGetFileTitleBeforeDot(std::string_view path);
// The path with "." and the extension added when its name part has no "." (a name typed in a save
// dialog without one); unchanged when it has one, when the name is empty or the extension is.
std::string gfAddDefaultExtension(std::string_view path, std::string_view extension);
// The log of a run over an input file: the path without its extension followed by ".log"; an
// existing file of that name is deleted. An input that is itself so named gets ".log" appended
// instead, so that preparing its log never deletes the input.
std::string gfPrepareLogFile(std::string_view path, std::string_view suffix = ".log");

// True when the path is not empty and names a file longer than 0 bytes; any error gives false.
bool gfFileExistsNotEmpty(const std::string& path);
// True when the path is not empty and names a folder; any error gives false.
bool gfDirExists(const std::string& path);
// Creates that one folder (its parent must exist). On failure shows "Unable to create directory "
// + path + "! " + the reason and returns false.
bool gfCreateDir(const std::string& path);

// Adds the names of the folder's files (hidden ones, those beginning with ".", left out) whose
// names end with `ending` exactly (case counts, no dot implied; empty: all), and returns how many
// it added. The list is extended, not cleared. A missing folder adds nothing.
int gfGetFilesInDir(const std::string& folder, std::vector<std::string>& names, std::string_view ending);
// The same for the folder's sub-folders.
int gfGetSubDirs(const std::string& folder, std::vector<std::string>& names);

// The filter of the file dialog for extensions separated by "|": "(*.e)|*.e" per extension,
// joined by "|", then "|All (*.*)|*.*|" unless noAllFiles; "All(*.*)" for an empty list.
std::string gfDialogFilter(std::string_view extensions, bool noAllFiles);

// A window's common file dialog: it keeps its folder between uses.
struct CommonDialog {
  std::string initialDir;
  int32_t flags = 0;  // the last prompt's flags (the font prompt: 257 screen fonts, 258 printer fonts)
};

// Shows the open (or save) dialog; the chosen path, or empty when the user cancels. fileTitle
// receives the chosen name without its folder (unchanged on cancel). The initial folder is used
// when it exists; the chosen file's folder, when it exists, becomes the dialog's folder.
// The dialog checks neither that an opened file exists nor whether a saved one is replaced: the
// caller asks gfConfirmOverwrite before writing. The flag after `noAllFiles` has no effect.
// A failure of the dialog also gives an empty path, without a message; a caller that reports it
// passes `failure`, which then receives the failure's message text.
std::string gfShowFileDialog(CommonDialog& dialog, std::string_view title, std::string_view extensions,
                             std::string& fileTitle, std::string_view initialName,
                             const std::string& initialDir, bool save, bool noAllFiles,
                             bool unused = false, std::string* failure = nullptr);

// Opens the file for reading; on failure shows "Error opening file: " and the reason, leaves
// `file` empty and returns false.
bool gfOpenFileForInput(const std::string& path, std::unique_ptr<platform::FileTextReader>& file);
// Reads the whole file into trimmed lines; returns 0, or the error's number when opening or
// reading failed (the list keeps the lines stored and its length then). An empty file, or one that cannot be opened,
// leaves 1001 empty entries.
int gfReadFileLines(const std::string& path, std::vector<std::string>& lines);
// True when a trimmed line holds "DrillDefs" in any letter case.
bool gfIsDrillDefsFile(const std::string& path);
// True when one of the first lineLimit + 1 trimmed lines (every line when lineLimit <= 0) holds
// the text in any letter case; false otherwise and on any error.
bool gfFileContainsText(const std::string& path, std::string_view text, int lineLimit);
// True when no non-empty file is at the path; otherwise asks whether to replace it (Yes/No,
// title "Write File") and gives true for Yes.
bool gfConfirmOverwrite(const std::string& path);

// The bitmap file a view port picture goes to ("Print ViewPort To File", "bmp"): the save form
// of the dialog, so that a new name can be typed, and an existing file replaced only when
// gfConfirmOverwrite agrees; empty when the user cancels or declines.
std::string gfAskViewPortPicturePath(CommonDialog& dialog, const std::string& initialDir);

// The path with its extension (in the file name only) replaced by ".log"; an old non-empty file
// of that name is deleted (unless it is the input itself). The caller creates the log later.
std::string gfGetLogFilePath(std::string_view inputPath);
// "c:\Program Files\adobe\Acrobat 5.0\Reader" when that folder exists, else the same for
// Acrobat 4.0, else "".
std::string gfGetAcrobatReaderDir();
// Makes a new temporary report file of a unique name, opens it for writing and returns its path
// (the file stays empty and `file` empty when it cannot be opened; empty path when none could be
// made). Either failure shows "Error opening file: " and the error text.
std::string gfOpenTempReportFile(std::unique_ptr<platform::FileTextWriter>& file);
// Blocks until the process has ended, without a time-out and without handling window events;
// returns at once when the process has ended already or cannot be reached (no right to it).
void gsWaitForProcess(int64_t processId);

}  // namespace qx
