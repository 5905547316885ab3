#pragma once
// The program's command line: one project or board file and the switches "NoSplash" and
// "OpenMaximized", in any order and any letter case.
#include <string>
#include <string_view>
#include <vector>

#include "app/base/file_helpers.h"

namespace qx {

// Splits the command-line text (without the program's own path) into maxIndex + 1 entries: one
// per switch found, then the path when the rest names an existing non-empty file. Quotes and
// apostrophes are removed first. Leaves the same entries in Program().arguments.
std::vector<std::string> gsSplitCommandLine(std::string_view commandLine, int maxIndex = 3);

// The message for a command line that names a file that cannot be opened (missing or empty);
// empty when it names none or one that can, and for text without a folder separator that names
// nothing on disk (a misspelt switch).
std::string gfCommandLineFileProblem(std::string_view commandLine);

// The arguments after the program's path, joined by blanks.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace qx
