#pragma once
// Reading the markers of the board views for commands that act about them.
#include <cstdint>
#include <string>

namespace qx {

// Marker 1 or 2 of the main window's first view that shows the current product, else of the
// second; "Marker <n> not set!" under the title when it is not set. True with its place when it
// is; False without a message when neither view shows the product.
bool gfGetProductMarker(int32_t marker, const std::string& title, float& x, float& y);
// Both markers of the current (focused) board view: "Markers not set!" or "Marker 2 not set!" under the
// title when they are not both set.
bool gfGetBothMarkers(const std::string& title, float& x1, float& y1, float& x2, float& y2);

}  // namespace qx
