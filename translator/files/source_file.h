#pragma once
// The job's source file and its work copy.
#include <string>

namespace ventrix {

// True when the path ends with ".nrvltmp" (any case).
bool gfIsSourceWorkCopy(const std::string& path);
// Deletes the file when it is a work copy and exists; otherwise nothing.
void gsDeleteSourceWorkCopy(const std::string& path);

}  // namespace ventrix
