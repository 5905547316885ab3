#pragma once
// Opening the part test editor ("frmPartTests") on a part and a test kind, for the part pop-up,
// the project tree and the add-on-click mouse mode.
#include <cstdint>

namespace qsb {
class Part;
}

namespace qx {

// Shows the editor (loaded when it is not) and sets it to the part and kind (0 shows the part's
// tests; 1 to 7 makes that test when missing).
void gsShowPartTestForm(int32_t kind, qsb::Part* part);

}  // namespace qx
