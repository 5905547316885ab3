#pragma once
// Sizes that keep their size on the screen at every zoom.
namespace platform {
class DrawingSurface;
}

namespace qsb {

// The length in the surface's scale units of one five-hundredth of the screen's width:
// (screen width / surface width, both in twips) x |ScaleWidth / 500|; 0 without a surface or
// with a surface of no width.
float gfGetViewScaleFactor(const platform::DrawingSurface* surface);

}  // namespace qsb
