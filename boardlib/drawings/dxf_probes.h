#pragma once
// The DXF drawing of a board's probes: the board outline and one circle per exported probe, on
// one layer per test-point set and probe family.
#include <cstdint>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/test_points.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class Fixtures;

// Probe families of the export: name and drill diameter, families 0 to 12.
const char* gfProbeFamilyDXFName(int32_t family);
float gfProbeFamilyDXFDiameter(int32_t family);

void gsWriteDXFProbes(platform::TextWriter& file, const Fixtures& fixtures, qviSides side,
                      qviIncludeSelections selections, qviMirror mirror, float fulcrumX, float fulcrumY);

}  // namespace qsb
