#pragma once
// Drawing state shared by the drawing passes of the model and the rendering engine. One instance
// lives in qsb::LibraryState (State().render).
#include <cstdint>

#include "boardlib/enums/sides_units.h"

namespace platform {
class PrinterSurface;
}

namespace qsb {

// An area of the model being drawn, in model units; min Y is the view's top edge.
struct ViewWindow {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct RenderState {
  // The view side of the drawing pass under way.
  qviSides viewSide = qviSides::qvBoth;
  // A rubber band is in use in the view being drawn; its pen is put back after each pass.
  bool rubberBandInUse = false;
  // Mask (not 0) or XOR (0) drawing of the rubber band, and its pen.
  int16_t rubberBandMask = 0;
  int32_t rubberBandColor = 0;
  int32_t rubberBandWidth = 1;
  // Pass flags of the engine: the first two start out clear again when a pass is drawn with its
  // reset switch, the third is cleared at the end of every completed system pass.
  bool passFlagA = false;
  bool passFlagB = false;
  bool passFlagC = false;
  // The window the engine is drawing (set before drawing); printed drawing objects use it.
  ViewWindow currentWindow;
  // The printer the engine prints on; null when none is attached.
  platform::PrinterSurface* printer = nullptr;
};

}  // namespace qsb
