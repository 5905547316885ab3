#pragma once
// The place-on-part pop-up ("Place On Current Part"): a right click on a part while the probes
// placement panel shows. Probes go on the part's pins, on the nets of its pins or at its centre,
// for the part or every part of its type, through the current placement step; the part's probes
// are numbered and its pins' pad access set; the selected parts list, circuit and population
// items reach the part definition commands.
namespace qsb {
class Part;
}

namespace qx {

// Prepares the pop-up for the part (null: its last caption stays) and resets its choices.
void SetPlaceOnPartMenu(qsb::Part* part);
// Carries out the choice of the pop-up on the part.
void RunPlaceProbesMenu(qsb::Part* part);
// Prepares, pops up and carries out.
void gsPopupPlaceOnPartMenu(qsb::Part* part);

}  // namespace qx
