#pragma once
// File titles and folder names taken from input paths. Paths may be written with "\" or "/".
#include <string>
#include <string_view>

namespace qdr {

// The file name after the last separator (the whole text when there is none) without its
// extension (from the name's last "."). Empty for an empty path.
std::string pfGetTitleNoExt(std::string_view path);
// As pfGetTitleNoExt, but empty when the path names no folder (a bare file name).
std::string pfGetFileTitle(std::string_view path);
// The name of the folder that holds the file: the second-to-last element of the path; empty
// when the path has no folder.
std::string pfGetParentFolderName(std::string_view path);
// The import log beside an input file: the file name up to its last "." (the whole name when it
// has none) followed by ".log", in the file's folder. An input that is itself named so gets
// ".log" appended instead, so that the log never replaces its input.
std::string pfGetLogPath(std::string_view inputPath);

}  // namespace qdr
