#pragma once
// The PADS ASCII reader (PowerPCB and Perform exports): reads one file from the shared line reader
// into the import's current board and product libraries.
#include <cstdint>
#include <string>

namespace qdr {

// Reads the open file to its end, closes it and returns 0. `formatWord` is the word of the
// header line ("PADS-POWERPCB" or "PADS-PERFORM").
int16_t LoadPadsFile(int16_t fileNumber, const std::string& formatWord);

}  // namespace qdr
