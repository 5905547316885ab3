#pragma once
// The DXF entity records the board's outputs share: layer names, vertices, circles and closed
// rectangles, written through the one pair writer (dxf_pairs.h).
#include <string>
#include <string_view>

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

// "  8" and the layer name.
void gsWriteDXFLayer(platform::TextWriter& file, std::string_view layerName);
// "VERTEX", the layer, the point (10, 20, 30 = 0.0) and "  0".
void gsWriteDXFVertex(platform::TextWriter& file, std::string_view layerName, float x, float y);
// "CIRCLE", the layer, the centre (10, 20), the radius (40) and "  0".
void gsWriteDXFCircle(platform::TextWriter& file, std::string_view layerName, float x, float y, float radius);
// A closed "POLYLINE" through (x1, y1), (x1, y2), (x2, y2), (x2, y1), (x1, y1), then "SEQEND".
void gsWriteDXFRectangle(platform::TextWriter& file, std::string_view layerName, float x1, float y1, float x2,
                         float y2);

}  // namespace qsb
