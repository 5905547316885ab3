#pragma once
// Arc drawing of the rendering engine: arcs given by start, centre and end (multi-quadrant) and
// by start, end and the centre's unsigned offsets (single-quadrant), drawn with the surface's
// Circle member, which runs counter-clockwise in angles as seen on the device.
namespace platform {
class DrawingSurface;
}

namespace qsb {

// Direction from the centre to the middle of the arc (0 to 2 pi); sweep receives the smaller
// angle between the two end directions (the direction of travel is not considered).
float gfGetArcMidAngle(float startX, float startY, float centerX, float centerY, float endX, float endY,
                       float& sweep);

// The circular arc from the start to the end point about the centre (model coordinates), drawn
// clockwise or counter-clockwise in the surface's current pen; xMirrored and yDown are the
// surface's axis flags (gsGetSurfaceFlip), which turn model angles into device angles. `pie`
// draws the filled sector. When toScreen is false the arc goes to the engine's printer (the
// surface when none is attached). Start equal to end draws the full circle; failures of the
// surface end the call silently.
void gsDrawArc(platform::DrawingSurface& surface, bool toScreen, float startX, float startY, float centerX,
               float centerY, float endX, float endY, bool clockwise, bool xMirrored, bool yDown, bool pie);

// A single-quadrant arc: the centre lies at |offsetI|, |offsetJ| from the start, on the side
// that the direction and the end point decide.
void gsDrawQuadrantArc(platform::DrawingSurface& surface, bool toScreen, float startX, float startY,
                       float offsetI, float offsetJ, float endX, float endY, bool clockwise, bool xMirrored,
                       bool yDown);

// The surface's axis flags: xMirrored becomes true when its ScaleWidth is negative, yDown when
// its ScaleHeight is positive. A flag is only ever set, never cleared: callers start both false.
void gsGetSurfaceFlip(const platform::DrawingSurface& surface, bool& xMirrored, bool& yDown);

}  // namespace qsb
