#pragma once
// Small helpers the shape renderers share: the surface a drawing goes to and whether colours may
// change.
#include "boardlib/core/library_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/surface.h"

namespace qsb {

// The surface a routine draws on: the given one on the screen; the engine's printer otherwise
// (the given surface when no printer is attached).
inline platform::DrawingSurface& gfDrawTarget(platform::DrawingSurface& surface, bool onScreen) {
  if (!onScreen && RenderingState().printer) return *RenderingState().printer;
  return surface;
}

// Colours of a picture box may change only while no fixed drawing colour is in force; the
// printer's always may.
inline bool gfMayChangeColour(bool onScreen) { return !onScreen || !State().fixedColorDraw; }

// A pen width from a pixel count: rounded half to even and held within the widths a surface
// takes (0 .. 32767; callers make 0 a 1-pixel pen).
int16_t gfSaturatedPenWidth(double pixels);

}  // namespace qsb
