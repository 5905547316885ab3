#pragma once
// The part definition pop-up's commands that other pop-ups reach as well.
#include <cstdint>
#include <string>

namespace qsb {
class Part;
}

namespace qx {

// "Selected Parts List": 0 "Add Part", 1 "Remove Part", 3 "Clear List".
void RunSelectPartMenu(int16_t choice, qsb::Part* part);
// "Set Part Population": 0 "Non-Populated", 1 "Populated", 3 "Set All Populated"; the part's
// testable and no-test flags stay.
void gsChangePartPopulation(int16_t choice, qsb::Part* part);
// "Circuit Design": 0 adds the part to the edited test circuit, 1 removes it.
void RunLogicMenu(qsb::Part* part, int16_t choice);
// The test circuit being edited: its name; empty while none is.
std::string gfEditedCircuitName();
// True while a test circuit is being edited and has a current circuit, whatever its name.
bool gfHasEditedCircuit();

}  // namespace qx
