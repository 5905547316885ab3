#pragma once
// The part-body search of the bead clearance rules, which fail at their minimum.
#include <memory>

#include "boardlib/enums/sides_units.h"

namespace qsb {
class Part;
class Parts;
}  // namespace qsb

namespace qx {

// The parts collection's body search (the narrower of the first two parts whose body holds the
// point grown by the allowance; a first part without pins only when zero-pin parts are shown),
// where a body also holds a point that its grown outline leaves out though the body's edge lies no
// farther than the allowance from it: the outline's point test takes a point within 0.0001 of an
// edge as lying on the edge's line and counts it outside.
std::shared_ptr<qsb::Part> gfFindPartBodyWithin(qsb::Parts& parts, float x, float y, qsb::qviSides side,
                                                float allowance);

}  // namespace qx
