#pragma once
// The ruler along the bottom and left edges of a printed or previewed page.
#include <cstdint>
#include <string>

#include "boardlib/rendering/grid_layout.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Draws the ruler of the layout's cells over the area: the page width in intervals chooses the
// marks per interval (10 below 7, 5 below 20, 1 below 40, every other interval below 80,
// nothing from 80); writes minorSpacing and subdivisions into the layout (a majorInterval of 0
// becomes 1). mode 2 is the plain ruler, mode 1 adds a dot lattice on screen. Labels show when
// "-22" fits 0.85 of an interval.
void gsDrawPageRuler(platform::DrawingSurface& surface, bool onScreen, int16_t mode, GridLayout& layout,
                     const std::string& fontName, float fontSize, float xMin, float yMin, float xMax,
                     float yMax);

}  // namespace qsb
