#pragma once
// Probe tip symbols (qviTipType) of test points and drawing objects, the circle-with-angled-
// cross marker, and view colours mapped to printed colours by the printer palette.
//
// The test-point label is printed where a symbol leaves the current position: (X, Y + ySign r),
// the lower rim as seen, for most types; ySign is the sign of the surface's ScaleHeight.
#include <cstdint>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// The symbol in the surface's current pen; no pen member is changed. Types outside 0 to 14 draw
// nothing and leave the current position alone.
void gsDrawTipSymbol(platform::DrawingSurface& surface, int32_t tipType, float X, float Y, float radius,
                     int16_t ySign);
// The same symbol on the engine's printer (nothing without one): a 1-pixel pen in colour, a
// transparent fill so that circles print as outlines, as on the screen.
void gsPrintTipSymbol(int32_t tipType, float X, float Y, float radius, int16_t ySign, int32_t colour);
// A circle of radius |size| and its two diagonals in colour; the current position becomes
// (X, Y + ySign r).
void gsDrawCircleAngledCross(platform::DrawingSurface& surface, int32_t colour, float X, float Y, float size,
                             int16_t ySign);
// viewColour on the screen outside print preview; otherwise by the printer palette: grey scale
// greyColour, colour colourPrintColour, black and white 0.
int32_t gfGetPaletteColor(int32_t viewColour, int32_t colourPrintColour, int32_t greyColour, bool onScreen);

}  // namespace qsb
