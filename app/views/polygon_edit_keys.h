#pragma once
// The keys that extend the polygon being drawn or edited (a cutout or keep-out outline) from the
// main window: Shift+F8 adds a line by a typed step, Shift+F9 a line to marker 1.
#include <cstdint>

namespace qx {

// Only with Shift alone (1): F8 (119) adds a line by a typed X, Y step after the last vertex of
// the polygon being edited (True; False when none is); F9 (120) adds a line to marker 1 of the
// main view (False with "Marker not set!" when it is not set). Any other key or shift: False.
bool gfPolygonEditKey(int32_t keyCode, int32_t shift);

}  // namespace qx
