/*
 * Builds the numbered cells of a grid and answers questions from cell lists. gsBuildGridNumbering
 * first makes the interval positive and finite, then runs gsBuildNumberedCells for each axis. The
 * dotted line and the label lookup only read the cells they are given.
 */
#include <cmath>
#include <string>

#include "boardlib/rendering/grid_layout.h"
#include "platform/ui/surface.h"

namespace qsb {

void gsBuildNumberedCells(std::vector<GridCell>& cells, float origin, float interval, float low, float high) {
  cells.clear();
  const float last = high + interval;
  const float first = low - interval;
  int32_t n = -100;
  // The walk starts at cell -100 and keeps cells from one interval before low to one after high.
  // With origin 0, interval 1, low 2 and high 4 it stores cells 1 to 5.
  float s = origin - 100.0f * interval;
  // The step limit ends a long walk towards a distant low; the size limit bounds what is stored.
  for (int64_t step = 0; s <= last && step < kMaxGridSteps && cells.size() < kMaxGridCells; ++step) {
    const float end = s + interval;
    if (s >= first) cells.push_back(GridCell{s, end, std::to_string(n)});
    // In floats 16777216 + 1 is again 16777216, so without this test the walk would repeat the
    // same cell up to a limit.
    if (!(end > s)) break;  // the interval is lost beside coordinates this large
    ++n;
    s = end;
  }
  if (cells.empty()) cells.emplace_back();
}

void gsBuildGridNumbering(GridLayout& layout, float originX, float originY, float interval, float minX,
                          float minY, float maxX, float maxY) {
  if (interval == 0 || !std::isfinite(interval)) interval = 1;
  interval = std::fabs(interval);
  layout.majorInterval = interval;
  layout.minX = minX;
  layout.minY = minY;
  layout.maxX = maxX;
  layout.maxY = maxY;
  gsBuildNumberedCells(layout.xCells, originX, interval, minX, maxX);
  gsBuildNumberedCells(layout.yCells, originY, interval, minY, maxY);
}

float gfRulerInterval(qviUnits units) {
  switch (units) {
    case qviUnits::qvCentimeters:
    case qviUnits::qvMilliMeters:
    case qviUnits::qvMicroMeter:
    case qviUnits::qvUserCM:
    case qviUnits::qvUserMM:
    case qviUnits::qvUserUM: return 0.3937f;
    default: return 1.0f;
  }
}

void gsDrawDottedGridLine(platform::DrawingSurface& surface, bool /*onScreen*/, int32_t dotsPerCell,
                          float dotSpacing, float X, const std::vector<GridCell>& yCells, float /*minX*/,
                          float minY, float /*maxX*/, float maxY) {
  for (const GridCell& cell : yCells) {
    for (int32_t k = 0; k < dotsPerCell; ++k) {
      // Multiplying from the cell's start keeps rounding errors from adding up. Start 2, spacing
      // 0.25 and 4 dots give y 2, 2.25, 2.5 and 2.75.
      const float y = cell.start + dotSpacing * static_cast<float>(k);
      if (y >= minY && y <= maxY) surface.PSet(X, y);
    }
  }
}

}  // namespace qsb

namespace qsb {

std::string gfGridCellLabelAt(const std::vector<GridCell>& cells, float low, float high, float value) {
  if (value < low || value > high) return {};
  for (const GridCell& cell : cells) {
    const float w = std::fabs(cell.end - cell.start);
    // A value is inside when it is at most one cell length from both ends, whichever end is lower.
    // For the cell 2 to 3, 2.4 passes with distances 0.4 and 0.6, while 3.2 fails at 1.2 from the
    // start.
    if (std::fabs(value - cell.start) <= w && std::fabs(value - cell.end) <= w) return cell.label;
  }
  return {};
}

}  // namespace qsb
