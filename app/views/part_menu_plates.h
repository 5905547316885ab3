#pragma once
// The plate entries of the part menu ("Drill" and "Cutouts" of "Part Definition"): made ready
// for the cutout clipboard before the menu shows, and carried out on the choice it stored.
namespace qsb {
class Part;
}

namespace qx {

// Shows "Drill" and "Cutouts"; "Paste Cutout" is enabled only while cutouts are copied, and then
// names how many ("Paste Cutouts (n)" for more than one).
void gsSetPartPlateMenuEntries();
// Runs the chosen "Cutouts" entry (0 cutout, 1 TestJet pocket, 3 paste at the part) or "Drill"
// entry (0 at the centroid, 1 the TestJet pre-amp drills) for the part and clears both choices;
// false when neither was chosen.
bool gfRunPartPlateChoice(qsb::Part* part);

}  // namespace qx
