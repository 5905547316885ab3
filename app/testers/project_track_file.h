#pragma once
// The project track file: the tester list in the program's line XML (one element per line, CR LF,
// nothing escaped, no root element), one "Tester" block per entry with its "Job" blocks.
#include <string>

#include "app/testers/tester_list.h"

namespace qx {

// Writes the list to a path (empty: the default file), through a new file that replaces the old
// one only when complete; a path in the install folder is written under the user's data folder.
// On success `gProjectTrackFile` becomes the path and `gProjectTrackChanged` is cleared; on a
// failure the user is told, the old file stays and the flag stays as it was. False on failure.
bool gsWriteProjectTrackFile(const TesterList& list, const std::string& path);
// The file's text for a list.
std::string gfProjectTrackText(const TesterList& list);

// Reads a file into the list, position by position (a missing or empty file changes nothing);
// `gProjectTrackFile` becomes the path. Values that do not convert and elements out of place are
// skipped.
void gsReadProjectTrackFile(TesterList& list, const std::string& path);
// Reads a file's text into the list the same way.
void gsReadProjectTrackText(TesterList& list, const std::string& text);

}  // namespace qx
