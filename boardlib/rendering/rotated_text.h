#pragma once
// Text at an angle on a drawing surface.
#include <string>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Prints text at (X, Y) (the surface's current position moves there) in a font of the face,
// a cell height of size x 2 device pixels (rounded half to even), bold or normal weight, its
// base line turned by angle degrees counter-clockwise (to a tenth of a degree). The surface's
// own font is put back afterwards; a font the surface refuses leaves the text in its own font.
void gsDrawRotatedText(platform::DrawingSurface& surface, const std::string& faceName, float size, bool bold,
                       const std::string& text, float angle, float X, float Y);

}  // namespace qsb
