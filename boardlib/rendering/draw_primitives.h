#pragma once
// Drawing primitives of the rendering engine that the shape code uses.
namespace platform {
class DrawingSurface;
}

namespace qsb {

// The circular arc from the start to the end point about the centre (model coordinates), drawn
// clockwise or counter-clockwise; the flips say how the surface's scale turns the model's axes.
// `filled` draws the sector from the centre in the surface's fill.
void gsDrawArc(platform::DrawingSurface& surface, bool toScreen, float startX, float startY, float centerX,
               float centerY, float endX, float endY, bool clockwise, bool xFlipped, bool yFlipped, bool filled);

// Whether the surface's scale mirrors the model: X when the scale width is negative, Y when the
// scale height is positive (Y running down the surface).
void gsGetSurfaceFlip(const platform::DrawingSurface& surface, bool& xFlipped, bool& yFlipped);

}  // namespace qsb
