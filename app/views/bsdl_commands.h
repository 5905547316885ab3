#pragma once
// The BSDL commands of the current-part toolbar and the part pop-up menu ("LBSF", "LBSFTAPN",
// "DBS", "DBSACPN") on the main window's current board.
#include <string>

namespace qsb {
class Part;
}

namespace qx {

// Runs the command on the part; after a change recomputes the board's boundary-scan net coverage.
// True when scan settings were changed.
bool gfRunBSDLCommand(const std::string& key, qsb::Part* part);
// The command key of an item of the part pop-up's "Boundary Scan" menu; empty for none.
std::string gfBSDLMenuKey(int32_t choice);

}  // namespace qx
