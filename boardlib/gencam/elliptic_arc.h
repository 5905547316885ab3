#pragma once
// Elliptic arcs of GenCAM shapes (ELLIPARC: start, end and the two foci) as points along them,
// for the outputs that draw lines and circular arcs only.
#include <vector>

#include "boardlib/gencam/gencam_tables.h"

namespace qsb {

// Points from the start to the end along the ellipse through the start about the two foci,
// counter-clockwise or clockwise; about a 64th of a turn apart, the last one the end itself.
// An end on the start gives the whole ellipse. Foci on one point give a circle about it; a
// start on a focus of coincident foci (no ellipse) gives the start and the end alone.
std::vector<GCPoint> gfEllipticArcPoints(GCPoint start, GCPoint end, GCPoint focus1, GCPoint focus2,
                                         bool counterClockwise);

}  // namespace qsb
