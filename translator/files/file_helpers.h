#pragma once
// The engine's file helpers: line ends and the line estimate, search and replace in a file,
// path tests, folder listings and the progress percentage.
#include <cstdint>
#include <string>
#include <vector>

namespace ventrix {

// Looks at the first 1001 characters of an existing file for LF and CR (both cleared first).
void gsDetectLineEnds(const std::string& path, bool& lfSeen, bool& crSeen);
// The engine's form: the source file's line-end flags of the engine state.
void gsScanLineEnds(const std::string& path);
// The file's length over the mean length of up to 29 units (blocks in a file without line ends,
// else records of at most 128 characters); 0 for no file or no unit, 1 when all are empty.
int32_t gfEstimateLineCount(const std::string& path);
// done / total as a percentage, rounded half to even; at most 100, below 5 shown as 5.
int32_t gfProgressPercent(int32_t done, int32_t total);
struct WindowControl;
// Sets a progress bar of the window to that percentage.
void gsSetProgressPercent(WindowControl& bar, int32_t done, int32_t total);

// Search and replace over the lines (or, without line ends, the blocks) of a file; returns the
// number of changes. Actions: 1 delete string, 2 delete line containing string, 3 replace
// string, 4 replace line containing string, 5 delete blank lines. Lines of any length stay
// whole; an empty search text changes nothing under actions 1 to 4. The file is rewritten
// through the safe writer (not in a test run); a missing file gives 0.
int32_t gfSearchReplaceInFile(const std::string& path, const std::string& searchFor,
                              const std::string& replaceWith, int16_t action, int16_t startColumn,
                              int16_t endColumn);

// The engine's own folder: the engine state's `engineFolder` when set, else the folder of the
// engine's library; "" when neither is known.
std::string gfEngineFolder();

bool gfFileExistsByDir(const std::string& path);
bool gfPathExistsByDir(const std::string& path);
// The outermost parent folder (at "\" or "/") whose path still holds the word (any case).
std::string gfFindTopFolderContaining(const std::string& path, const std::string& word);
// The files of a folder whose names end with `ending` (any case: its first place in the name is
// the name's end), as folder + name, in the order the file system lists them; the list is left as
// it was when none is found. Returns the number found.
int32_t gfGetFilesInDirByEnding(const std::string& folder, std::vector<std::string>& list,
                                const std::string& ending);

}  // namespace ventrix
