#pragma once
// The rendering engine's pens, palette, printer primitives, rotated text and symbols as the
// drawing objects call them. Stand-ins in a namespace of their own until the engine provides
// them: each does the least the drawing objects need, with the arguments the objects pass.
// Printer routines take the printer surface explicitly.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class DrawingSurface;
}

namespace qsb::drawing_engine {

// Entry of the view colour table that outlines dragged drawing elements.
inline constexpr int32_t kHLDraggingObject = 25;

// The surface's length of one five-hundredth of its width in its scale units: |ScaleWidth| / 500;
// 0 for a surface without width or scale.
float gfGetViewScaleFactor(const platform::DrawingSurface& surface);
// The screen colour of an entry of the view colour table; 0 when the table has no such entry.
int32_t gfViewColor(int32_t index);

// Sets pen colour (not while the fixed colour is in force), fill style, fill colour (likewise),
// draw mode (only 1 to 16) and width (at least 1).
void gsSetDrawPen(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle, int32_t fillColor,
                  int16_t drawMode, int32_t drawWidth, int16_t slot);
// The same, setting only what differs from the surface's own state.
void gsSetDrawPenIfChanged(platform::DrawingSurface& surface, int32_t foreColor, int32_t fillStyle,
                           int32_t fillColor, int16_t drawMode, int32_t drawWidth, int16_t slot);

// True when the point lies no further than the radius from the centre (distance as a float).
bool gfPointInCircle(float X, float Y, float centerX, float centerY, float radius);

// Printer primitives, in the given colours.
void gsPrintLine(platform::DrawingSurface& printer, float x1, float y1, float x2, float y2, int32_t color,
                 int32_t width);
void gsPrintRectangle(platform::DrawingSurface& printer, float x1, float y1, float x2, float y2, bool filled,
                      float rotation, int32_t color, int32_t fillColor, bool thinPen);
void gsPrintCircle(platform::DrawingSurface& printer, float x, float y, float radius, int32_t fillStyle,
                   int32_t color, int32_t fillColor, int32_t width);
void gsPrintArc(platform::DrawingSurface& printer, float x, float y, float radius, float startAngle,
                float endAngle, int32_t color);

// Text turned by the angle (degrees, counter-clockwise) at (x, y) in a font of that face and size;
// the surface's font is put back afterwards.
void gsDrawRotatedText(platform::DrawingSurface& surface, const std::string& faceName, float size, bool bold,
                       std::string_view text, float angle, float x, float y);
void gsPrintRotatedText(platform::DrawingSurface& printer, double originX, double originY,
                        std::string_view text, float angle, float size, float x, float y);

// Symbols.
void gsDrawRoundedRectangle(platform::DrawingSurface& surface, bool toScreen, bool xFlipped, bool yFlipped,
                            float x1, float y1, float x2, float y2, float radius, float winMinX,
                            float winMinY, float winMaxX, float winMaxY, bool filled, int32_t fillColor);
void gsDrawHexagon(platform::DrawingSurface& surface, bool toScreen, float size, float x, float y);
void gsDrawOctagon(platform::DrawingSurface& surface, bool toScreen, float size, float x, float y);
void gsDrawDiamond(platform::DrawingSurface& surface, bool toScreen, float width, float height, float x,
                   float y);
void gsPrintTipSymbol(platform::DrawingSurface& printer, int32_t tipType, float x, float y, float size,
                      int32_t ySign, int32_t color);

}  // namespace qsb::drawing_engine
