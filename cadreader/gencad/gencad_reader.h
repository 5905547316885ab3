#pragma once
// The GenCAD reader (also used for GenRad 228X files): reads one GenCAD file section by section
// into the current product and board of the import context.
#include <cstdint>
#include <string>

namespace qdr {

// Reads the open file (the shared line reader's file number) to its end and completes the
// board's layers; true once the whole file was read. Closes the file on every path; a failure
// outside a section's lines is raised to the caller.
bool LoadGenCADFile(int16_t fileNumber, const std::string& fileTitle);

}  // namespace qdr
