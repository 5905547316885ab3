#pragma once
// Program-wide display values that the colour options edit besides the probe type table and the
// pad access colours: the pen widths of plot drawings and of the grid (inches), the view grid
// colour and the alignment plot colour.
#include <cstdint>

namespace qx {

struct DisplayColorValues {
  float gsngPlotPenWidth = 0.01f;
  float gsngGridPenWidth = 0.005f;
  int32_t glGridColor = 65280;
  int32_t glAlignPlotColor = 0;
};

// The program's values (reset to the defaults with ResetDisplayColorValues).
DisplayColorValues& DisplayColors();
void ResetDisplayColorValues();
// Gives the grid overlays of the main window's board views (1 and 2) the view grid colour.
void gsApplyGridColorToViews();

}  // namespace qx
