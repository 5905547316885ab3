#pragma once
// Printer text: texts print only when their whole box fits the print window.
#include <cstdint>
#include <string>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// qviAlignment of caption cells.
enum class qviAlignment : int32_t { qvAlignLeft = 0, qvAlignRight = 1, qvAlignCenter = 2 };

// True when the text placed at (x, y) on the printer, in its current font, lies wholly inside
// the print window; it runs towards larger X unless the page is mirrored, and down the page.
// An empty text never fits.
bool gfTextFitsPrintWindow(float x, float y, const std::string& text);
// Prints the text at (x, y) when it fits.
void gsPrintText(float x, float y, const std::string& text);
// Prints the text with its top-left corner at (x, y) turned by angle degrees (counter-
// clockwise) in a font of size points, when the turned text fits the print window. originX and
// originY are the user coordinates of the printer's device pixel (0, 0). The printer's font
// and current position are left as they were.
void gsPrintRotatedText(float originX, float originY, const std::string& text, float angle, float size,
                        float x, float y);
// The text in the cell, vertically centred, aligned left (one "A" in from x1), right (ending at
// x2) or centred; on the surface itself when onScreen, else on the printer when it fits.
void gsPrintCellText(platform::DrawingSurface& surface, bool onScreen, float x1, float y1, float x2, float y2,
                     const std::string& text, qviAlignment alignment);
// Lowers the printer's font size by 0.1 point at a time until "A" is at most targetHeight high;
// false when it goes below 3 points or 200 steps do not reach it.
bool gfFitPrinterFontHeight(float targetHeight);

}  // namespace qsb
