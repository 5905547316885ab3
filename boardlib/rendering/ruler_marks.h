#pragma once
// The marks of a ruler along the bottom and left edges of an area, shared by the page ruler and
// the grid overlay's ruler grid.
#include <cstdint>
#include <functional>
#include <string>

#include "boardlib/rendering/grid_layout.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

struct RulerMarks {
  int32_t subdivisions = 1;  // marks per interval
  float step = 1;            // distance between marks
  bool skipOdd = false;      // cells with odd non-zero labels are left out
  bool labelsOn = true;
  float tick = 0;         // long mark length (its sign is set here)
  float labelWidth = 0;   // |width of "-22"|
  float labelHeight = 0;  // |height of "A"|
  bool onScreen = true;   // labels on the surface, else through the printer's text
  // A label the printer fails to write ends the drawing (the page ruler, which fails the page)
  // instead of being left out (the grid overlay).
  bool labelFaultsStop = false;
  // Called after each mark drawn along X with its position (the dot lattice).
  std::function<void(float x)> afterXMark;
};

// How a ruler divides its major interval when `intervals` of them span the area.
struct RulerDivision {
  int32_t subdivisions = 10;  // marks per interval
  bool doubled = false;       // one cell per two intervals; odd cell labels left out
};
// 10 marks per interval below 7 intervals, 5 below 20, 1 below 40, and below 80 one mark per two
// intervals; with fineSteps, 100 below 0.3 intervals and 50 below 1. False from 80 intervals on:
// too dense to read.
bool gfChooseRulerDivision(float intervals, bool fineSteps, RulerDivision& division);

// Draws both scales over the layout's cells within [xMin + |t|, xMax - |t|] x [yMin + |t|, yMax - |t|].
void gsDrawRulerMarks(platform::DrawingSurface& surface, const GridLayout& layout, const RulerMarks& marks,
                      float xMin, float yMin, float xMax, float yMax);

// Writes a label at (x, y): on the surface itself, or on the printer when it fits the print
// window. A printer failure leaves the label out, or with faultsStop reaches the caller.
void gsWriteGridLabel(platform::DrawingSurface& surface, bool onScreen, float x, float y,
                      const std::string& label, bool faultsStop = false);

// True for a label that reads as a non-zero odd whole number.
bool gfIsOddCellLabel(const std::string& label);

// Sets the font size when the surface takes it; false when it refuses.
bool gfTrySetFontSize(platform::DrawingSurface& surface, float size);
void gsTrySetFontName(platform::DrawingSurface& surface, const std::string& name);

}  // namespace qsb
