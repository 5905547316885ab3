#pragma once
// Writing a polygon as a DXF polyline and as GenCAD shape lines.
#include <string_view>

#include "boardlib/enums/layers.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class GCPolyGon;

// Per contour a "POLYLINE" on the layer (vertices-follow flag 66 set), one VERTEX per point, then "SEQEND".
// A contour's points are its start and the end of each line and arc; an arc is the bulge (42) of the
// vertex it starts from, and a contour that comes back to its start repeats its first vertex. Points are
// absolute (the owner's offset added) and mirrored about the fulcrum. X and Y are not used. A write that
// fails raises to the caller.
void psWritePolyGonDXF(const GCPolyGon& polygon, platform::TextWriter& file, std::string_view layerName,
                       float X, float Y, qviMirror mirror, float fulcrumX, float fulcrumY);
// The stored (relative) vertex list as GenCAD line and arc records.
void psWriteGenCADShape(const GCPolyGon& polygon, platform::TextWriter& file);

}  // namespace qsb
