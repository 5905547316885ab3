#pragma once
// The DXF entity records every DXF output shares: layer names, vertices, circles, closed
// rectangles and bulged polylines, written through the one pair writer (dxf_pairs.h). Each
// entity begins with its name and ends with the "  0" that introduces the next item.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

// "  8" and the layer name.
void gsWriteDXFLayer(platform::TextWriter& file, std::string_view layerName);
// "VERTEX", the layer, the point (10, 20, 30 = 0.0), the bulge of the arc to the next vertex (42)
// when there is one, and "  0".
void gsWriteDXFVertex(platform::TextWriter& file, std::string_view layerName, float x, float y,
                      double bulge = 0);
// "CIRCLE", the layer, the centre (10, 20), the radius (40) and "  0".
void gsWriteDXFCircle(platform::TextWriter& file, std::string_view layerName, float x, float y, float radius);
// A closed "POLYLINE" through (x1, y1), (x1, y2), (x2, y2), (x2, y1), (x1, y1), then "SEQEND".
void gsWriteDXFRectangle(platform::TextWriter& file, std::string_view layerName, float x1, float y1, float x2,
                         float y2);

// "  2" and the text.
void gsWriteDXFName(platform::TextWriter& file, std::string_view text);

// One point of a bulged polyline; bulge describes the arc to the next point (0 a straight segment).
struct DXFPolyPoint {
  float x = 0, y = 0;
  double bulge = 0;
};
// A "POLYLINE" with the vertices-follow flag, an elevation of 0 and the closed flag (70 = 1 or 0),
// one VERTEX per point (its bulge as group 42 when not 0), "SEQEND" on the layer and "  0".
void gsWriteDXFPolyline(platform::TextWriter& file, std::string_view layerName,
                        const std::vector<DXFPolyPoint>& points, bool closed);

}  // namespace qsb
