#pragma once
// The DXF files handed to fixture builders: the probes of a board (one circle per test point, on
// a layer per probe family and test-point set) and a fixture plate (plate_dxf.h). Each has a
// HEADER, a layer table, the ENTITIES and "EOF"; lengths in inches as the model holds them.
#include <cstdint>
#include <string>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/test_points.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class CircuitBoard;

// Probe families 0 to 12 of the export: name and diameter (inches); other families have none.
const char* gfProbeFamilyDXFName(int32_t family);
float gfProbeFamilyDXFDiameter(int32_t family);

// Whether an item of that selection state is written: never for qvISNone, always for qvISAll,
// unselected items for qvISNotSelected, selected ones otherwise.
bool gfSelectionIncludes(bool selected, qviIncludeSelections selections);

// A layer name as DXF takes it: "|" (which DXF forbids in names) becomes "_".
std::string gfDXFLayerName(const std::string& name);
// The layer of a family's probes of one test-point set: family name, "-", set key.
std::string gfProbeLayerName(int32_t family, const std::string& setKey);

// The probes file of the board's test-point sets: the outline polygon on "Outline", then (unless
// the side is qvNone) a CIRCLE of half the family's diameter for each test point of the side
// (qvBoth, qvAny and qvAll take every side) and the selection, mirrored about the fulcrum.
void gsWriteFixturesDXF(platform::TextWriter& file, CircuitBoard& board, qviSides side,
                        qviIncludeSelections selections, qviMirror mirror, float fulcrumX, float fulcrumY);

}  // namespace qsb
