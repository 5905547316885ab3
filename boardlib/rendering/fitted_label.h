#pragma once
// A label centred in a box, written level when it fits that way, else turned upwards.
#include <string>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// With TH and TW the surface's text height and width of the text: level when 1.3 TW < box
// width and TH < box height; turned by 90 degrees (in a font of the face, turnedSize and the
// bold flag) when TH < box width and 1.3 TW < box height; else nothing. A box height of 0 is
// the box width; a box width of 0 draws nothing. On the printer (onScreen false) the text goes
// through the print window test. widthRatio is |TW| / box width. True when drawn.
bool gfDrawFittedLabel(platform::DrawingSurface& surface, bool onScreen, const std::string& fontName,
                       float turnedSize, bool& bold, const std::string& text, float boxWidth, float boxHeight,
                       float centerX, float centerY, float& widthRatio);

}  // namespace qsb
