#pragma once
// The machining drawing of a fixture plate as a DXF file: the placed outline, the cutout shapes
// and the drill holes of the plate's drawing objects, each hole on the layer its diameter maps to.
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/drawings/dxf_writer.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/enums/test_points.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class GCClosedShape;
class Plate;
struct DrillLayerEntry;

// A shape of depth 0, or at least as deep as the plate is thick, is cut through.
bool pfIsThroughCut(const Plate& plate, const GCClosedShape& shape);
// The first map entry within 0.00005 of the diameter ends the search; when its name is not empty
// it replaces the layer and gives its colour.
void psFindDrillLayer(const std::vector<DrillLayerEntry>& map, float diameter, std::string& layer,
                      int32_t& color);

// Writes the drawing: header, the layer table (every layer an entity uses), the outline, and,
// unless side is qvNone, the cutout shapes of that side (and the through cuts of every cutout for
// qvAny) and the holes; every point mirrored about the fulcrum as asked.
void gsWritePlateDXF(platform::TextWriter& file, Plate& plate, qviSides side, qviIncludeSelections selections,
                     qviMirror mirror, float fulcrumX, float fulcrumY,
                     const std::vector<DrillLayerEntry>& drillLayers);

}  // namespace qsb
