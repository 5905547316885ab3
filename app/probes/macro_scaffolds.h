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

}  // namespace qx
