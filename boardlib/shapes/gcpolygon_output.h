#pragma once
// Writing a polygon as a DXF polyline and as GenCAD shape lines.
#include <string_view>

#include "boardlib/enums/layers.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class GCPolyGon;

// "POLYLINE" on the layer (vertices-follow flag 66 set), one VERTEX per StartAt or LineTo record and per
// closing line (at its contour's start), then "SEQEND". Points are absolute (the owner's offset added) and
// mirrored about the fulcrum; arcs give no vertex of their own. X and Y are not used. A line that fails is
// skipped and writing goes on.
void psWritePolyGonDXF(const GCPolyGon& polygon, platform::TextWriter& file, std::string_view layerName,
                       float X, float Y, qviMirror mirror, float fulcrumX, float fulcrumY);
// The stored (relative) vertex list as GenCAD line and arc records.
void psWriteGenCADShape(const GCPolyGon& polygon, platform::TextWriter& file);

}  // namespace qsb
