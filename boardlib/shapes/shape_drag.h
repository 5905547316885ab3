#pragma once
// One mouse step of the armed drag of a polygon or outline (PolyGonDrag()), shared by both.
#include <cstdint>
#include <functional>

namespace platform {
class DrawingSurface;
}  // namespace platform

namespace qsb {

struct ShapeDragPoints;

// Sets the XOR pen (in penColor unless colours are fixed) and steps the dead zone with the
// object's press and last points; once the drag has started, takes the previous image away with drawImage, moves the whole object by the step
// from the last point (moveWhole) or its dragged vertex to (X, Y) (moveVertex), and draws the
// image again. `started` is set on the step that leaves the dead zone.
void gsDragShapeStep(platform::DrawingSurface& surface, ShapeDragPoints& points, float X, float Y,
                     int32_t penColor, bool& started,
                     const std::function<void(bool flipX, bool flipY)>& drawImage,
                     const std::function<void(float dx, float dy)>& moveWhole,
                     const std::function<void(int32_t vertex, float X, float Y)>& moveVertex);

}  // namespace qsb
