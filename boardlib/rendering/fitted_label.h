#pragma once
// A label centred in a box, written level when it fits that way, else turned upwards.
#include <string>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// With TH and TW the surface's text height and width of the text: when 1.3 TW < box width,
// level if TH < box height, else nothing; otherwise turned by 90 degrees (in a font of the
// face, turnedSize and the bold flag, never bold in a box at least as wide as high) when
// TH < box width and 1.3 TW < box height; else nothing. A box height of 0 is the box width; a
// box width of 0 draws nothing. On the printer (onScreen false) the text goes through the
// print window test. When drawn, widthRatio is |TW| over the box width (the height for a
// taller box), times 1.3 for turned text; True when drawn.
bool gfDrawFittedLabel(platform::DrawingSurface& surface, bool onScreen, const std::string& fontName,
                       float turnedSize, bool& bold, const std::string& text, float boxWidth, float boxHeight,
                       float centerX, float centerY, float& widthRatio);

}  // namespace qsb
