#pragma once
// The square mark on selected polygon vertices and the distance of a point from a rectangle.
#include <cstdint>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// A filled square about (X, Y), half as wide as one five-hundredth of the screen in the
// surface's units, drawn with the not-XOR pen so that drawing it again removes it; the
// surface's draw mode is put back.
void gsDrawVertexMark(platform::DrawingSurface& surface, float X, float Y, int32_t colour);

// -1 for a point strictly inside the rectangle, else its distance from the rectangle (0 on an
// edge).
float gfGetEdgeSeparation(float X, float Y, float MinX, float MinY, float MaxX, float MaxY);

}  // namespace qsb
