#pragma once
// The part definition pop-up ("Part Definition"): a right click on a part outside the probes
// placement panel. It sets the part's device, package height, boundary-scan description,
// population, testable and no-test flags and part tests, its place in the selected parts list
// and the edited test circuit, and plate holes and cutouts for it.
#include <cstdint>

namespace qsb {
class Part;
}

namespace qx {

// The place-on-part pop-up on the probes placement page, else the part definition pop-up:
// prepared, popped up and carried out.
void RunPartMenu(qsb::Part* part);
// Prepares the pop-up for the part (null: the items that need a part are hidden).
void SetPartDefMenu(qsb::Part* part);
// The handlers of its rows that act at once ("Testable", "No Test", "Find Part" ...).
void gsInstallPartDefHandlers();
// Carries out the choice on the part; the testable and no-test marks are written back whatever
// was chosen. Nothing without a part.
void RunPartDefMenu(qsb::Part* part);
// "Package": 1 asks for the height (0 to 5 inches, in the display units); 0 does nothing.
void RunPackageMenu(qsb::Part* part, int16_t choice);

}  // namespace qx
