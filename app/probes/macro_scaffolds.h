#pragma once
// Scaffolds of a new macro: a nets group with ready steps for a probe series, the steps derived
// from the DFT access-pad definitions, and the eight-series macro built from them.
#include <memory>

namespace qx {

class clsDFTPads;
class clsGroups;
class clsProbeSeries;

// One place-probes step per pad kind 1 to 9 (not 7, blind vias) that the definitions include, in
// kind order: that kind only, sizes from the kind's smallest size on the group's side to 0.1 inch
// more, its relief, preferred pads only when the kind's access is 1, else accessible pads.
// Nothing without definitions.
void gsAddDFTPadSteps(const clsDFTPads* definitions, const std::shared_ptr<clsGroups>& group);
// A new nets group at the end of the series, current, with its steps: from the program's DFT
// access-pad definitions when there are any (the first step current, none when it got none),
// else one place-probes step for pads and vias of 0.024 to 0.09 inch on accessible pads.
void gsAddDefaultGroupSteps(clsProbeSeries& series);
// Fills the active selection's series with the eight-series scaffold: bottom then top, probe
// types 1 to 4 on each side, tear-up and move on the bottom, resizing from type 2 on; AutoNumber
// off and centre-to-centre spacing on for this run of the program. The last series, its group
// and first step end current.
void gsBuildDefaultDFTMacro();

}  // namespace qx
