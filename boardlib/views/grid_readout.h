#pragma once
// The board view's grid overlay kept in step with the readout and the visible area.
#include "boardlib/enums/sides_units.h"

namespace qsb {

class GridView;
class ViewMarkers;

// A grid that tracks the readout takes the origin the readout counts from (the datum or
// Marker 1 by the offset mode, else the model origin) on its ruler and the view's units; every
// grid then builds its ruler marks for the visible area. Nothing without a grid.
void gsSyncGridOverlay(GridView* grid, const ViewMarkers& markers, qviUnits units, float minX, float minY,
                       float maxX, float maxY);

}  // namespace qsb
