#pragma once
// The job's source file and its work copy.
#include <string>

namespace ventrix {

// True when the path ends with ".nrvltmp" (any case).
bool gfIsSourceWorkCopy(const std::string& path);
// Deletes the file when it is a work copy and exists; otherwise nothing.
void gsDeleteSourceWorkCopy(const std::string& path);

// Makes an existing file the job's source file (a work copy in use is deleted first), hands it
// to the template control and reads its line ends; an empty title gets the file's title.
// False when the file does not exist.
bool gfSetSourceFile(const std::string& path, std::string& title);

}  // namespace ventrix
