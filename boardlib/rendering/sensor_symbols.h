#pragma once
// Rectangles with interior marks, turned about their centre: the sensor plates of TestJet sites
// (the plain box, the cover-extend and the VTEP forms) and the rectangle-with-cross drawing
// element. Lines take the target's current pen; onScreen false draws on the engine's printer
// (not clipped to the print window).
namespace platform {
class DrawingSurface;
}

namespace qsb {

// Turned (any rotation other than exactly 0, radians): the outline through the turned corners
// and the turned centre cross, for all three forms. Unturned: the box between the corners as
// given and the form's own marks.
void gsDrawRotatedBox(platform::DrawingSurface& surface, bool onScreen, float X1, float Y1, float X2,
                      float Y2, float rotation);
void gsDrawCoverExtendBox(platform::DrawingSurface& surface, bool onScreen, float X1, float Y1, float X2,
                          float Y2, float rotation);
void gsDrawVtepBox(platform::DrawingSurface& surface, bool onScreen, float X1, float Y1, float X2, float Y2,
                   float rotation);

}  // namespace qsb
