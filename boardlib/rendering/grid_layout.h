#pragma once
// Cells of a grid along its two axes, as the ruler, the page frame and the grid overlay build
// and draw them.
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/enums/sides_units.h"

namespace qsb {

// One cell along one axis: [start, end) and its label (may be empty).
struct GridCell {
  float start = 0;
  float end = 0;
  std::string label;
};

struct GridLayout {
  std::vector<GridCell> xCells;  // from 0
  std::vector<GridCell> yCells;  // from 0
  float majorInterval = 0;
  float minorSpacing = 0;    // distance between subdivision marks
  int32_t subdivisions = 0;  // marks per major interval
  float maxX = 0, maxY = 0, minX = 0, minY = 0;
};

// Most cells a numbered axis holds, and most steps taken to find them: a window far from the
// origin or an interval too small for the coordinates never makes the building run away.
inline constexpr size_t kMaxGridCells = 10000;
inline constexpr int64_t kMaxGridSteps = 2000000;

// Fills `cells` with numbered cells of the interval counted from the origin (cell 0 starts at
// it), from the cell holding low (or starting one interval below it) to the one after high,
// never more than 100 intervals before the origin. Starts accumulate by single additions; the
// walk stops when a step no longer moves the start. Leaves one empty cell when none qualifies.
void gsBuildNumberedCells(std::vector<GridCell>& cells, float origin, float interval, float low, float high);

// Rebuilds both axes of the layout for the window; an interval of 0 is taken as 1 and a
// negative one as its size. Sets the cells, majorInterval and the four bounds.
void gsBuildGridNumbering(GridLayout& layout, float originX, float originY, float interval, float minX,
                          float minY, float maxX, float maxY);

// The ruler interval of a unit system: 1 inch for inch-based units, one centimetre in inches
// (0.3937) for metric ones; user units follow the unit they divide.
float gfRulerInterval(qviUnits units);

}  // namespace qsb

namespace platform {
class DrawingSurface;
}

namespace qsb {

// Plots dotsPerCell dots from each Y cell's start, dotSpacing apart, at X, in the surface's
// ForeColor, where minY <= y <= maxY.
void gsDrawDottedGridLine(platform::DrawingSurface& surface, bool onScreen, int32_t dotsPerCell,
                          float dotSpacing, float X, const std::vector<GridCell>& yCells, float minX,
                          float minY, float maxX, float maxY);

}  // namespace qsb

namespace qsb {

// The label of the first cell holding the value (edges included, so a shared edge belongs to
// the lower index); empty outside [low, high] or outside every cell.
std::string gfGridCellLabelAt(const std::vector<GridCell>& cells, float low, float high, float value);

}  // namespace qsb
