#pragma once
// The ACCEL ASCII reader (P-CAD boards written as bracketed lists): reads the header, library, net
// list and board design sections into the current product and board of the import context.
#include <cstdint>

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qdr {

// Reads the open file (the shared line reader's file number) to its end, makes the collected
// layer sets and closes the file; true when it was read to its end.
bool LoadACCELFile(int16_t fileNumber);

// After the import, once for each board the run added: binds each part of that board to the value
// device its tag names; a part without a recorded value keeps its component definition's device.
void gsSetACCELDevices(qsb::CircuitBoard& board);

}  // namespace qdr
