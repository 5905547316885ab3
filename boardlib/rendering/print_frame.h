#pragma once
// The margin strips and the frame of the printed area, on the view's picture or the printer.
namespace platform {
class DrawingSurface;
}

namespace qsb {

// Paints the four margin strips of the visible area white (copy pen, solid fill, width 1) and
// puts the fore and fill colours back; fill style, draw mode and width stay as set.
void gsClearPrintMargins(platform::DrawingSurface& surface, float margin);
// Frames the area within the margin: width 2, black (unless a fixed colour is in force),
// transparent fill.
void gsDrawPrintAreaFrame(platform::DrawingSurface& surface, float margin);

}  // namespace qsb
