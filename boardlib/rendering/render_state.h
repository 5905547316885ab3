#pragma once
// Drawing state shared by the drawing passes of the model and the rendering engine. Reached through
// RenderingState().
#include <array>
#include <cstdint>
#include <vector>

#include <string>

#include "boardlib/enums/sides_units.h"

namespace platform {
class PrinterSurface;
}

namespace qsb {

// An area of the model being drawn, in model units; min Y is the view's top edge.
struct ViewWindow {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// What the drawing module last asked of a surface through one pen slot.
struct PenSlot {
  int32_t foreColor = 0;
  int16_t drawMode = 0;
  int32_t fillStyle = 0;
  int32_t fillColor = 0;
  int16_t drawWidth = 0;
  float fontSize = 0;  // kept here by the part labels
};

// One entry of the highlight colour table (indexed by qviHighlightTypes, 0 .. 30). Colours are
// 24-bit values, red in the lowest byte.
struct HighlightColor {
  std::string Name;
  int32_t Screen = 0;
  int32_t Printer = 0;
  int32_t GreyScale = 0;
};

struct RenderState {
  // The highlight colour table; empty until gsInitDefaultColors runs (the System's creation runs it).
  std::vector<HighlightColor> highlightColors;
  // The view side of the drawing pass under way.
  qviSides viewSide = qviSides::qvBoth;
  // A rubber band is in use in the view being drawn; its pen is put back after each pass.
  bool rubberBandInUse = false;
  // Pen slots: 0 general, 1 imported drawings, 2 spare.
  std::array<PenSlot, 3> penSlots{};
  // qviPen of the views: not 0 draws every pen that asks for a draw mode with not-XOR (10).
  int32_t overlayPen = 0;
  // qviHiddenPartsView of the views.
  int32_t hiddenPartsView = 0;
  // Probe texts: suppressed when the view is wide (true once a view has initialised), suppressed.
  bool autoSuppressProbeText = false;
  bool suppressProbeText = false;
  // Drawing objects changed (an element added, copied or selected): the passes draw them again.
  bool drawingObjectsChanged = false;
  // The drag under way in a board view: 0 none, 1 zoom rectangle, 2 pan, 3 scroll at the edge,
  // 4 linked-view rectangle, 5 drag of the linked view. The rubber band's pen follows it.
  int32_t dragMode = 0;
  // The print window in the printer's user units (all 0 until a page is laid out) and the
  // thinnest printer pen in pixels (0 is taken as 1).
  float printXMin = 0, printXMax = 0, printYMin = 0, printYMax = 0;
  int16_t minPenWidth = 0;
  // Pass flags of the engine: the first two start out clear again when a pass is drawn with its
  // reset switch, the third is cleared at the end of every completed system pass.
  bool passFlagA = false;
  bool passFlagB = false;
  bool passFlagC = false;
  // The window the engine is drawing (set before drawing); printed drawing objects use it.
  ViewWindow currentWindow;
  // The printer the engine prints on; null when none is attached.
  platform::PrinterSurface* printer = nullptr;
  // Per-net drawing colours and shown flags by net ID (index 0 unused), copied from the board's
  // nets before its layers are drawn; the line array renderer colours and hides records by them.
  std::vector<int32_t> netDrawColors = std::vector<int32_t>(1);
  std::vector<bool> netDrawVisible = std::vector<bool>(1, true);
  // The view redraws the records of the previous net highlight in their layers' own colours.
  bool highlightRestore = false;
  // The view repaints after the composite nets changed: highlight passes run on every layer.
  bool highlightRedraw = false;
  // Only the highlights are repainted (no artwork or pads).
  bool highlightOnly = false;
  // Regions and outlines are drawn unfilled.
  bool outlineOnlyFill = false;
};

// The drawing values of this process.
RenderState& RenderingState();
// Puts them back to their start values (the library's reset calls it).
void gsResetRenderingState();

}  // namespace qsb
