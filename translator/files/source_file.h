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

namespace ventrix {

// Makes the job's source a work copy, once per run: the file is copied to a new file of a unique
// name in the user's data folder (the temporary folder when none is known), ending ".nrvltmp",
// and the copy becomes the job's source file; the file first chosen is remembered and never
// changed. A source that is a work copy already stays.
// Raises the platform's error when the copy cannot be made.
void gsMakeSourceWorkCopy(const std::string& path);

}  // namespace ventrix
