/*
 * Moves a tracking grid's ruler to the point the readout counts from, then passes on the visible
 * area.
 */
#include "boardlib/views/grid_readout.h"

#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex_markers.h"

namespace qsb {

void gsSyncGridOverlay(GridView* grid, const ViewMarkers& markers, qviUnits units, float minX, float minY,
                       float maxX, float maxY) {
  if (!grid) return;
  if (grid->TrackDisplay()) {
    // Stays 0, 0, the model origin, for an offset mode other than the datum or Marker 1.
    float x = 0, y = 0;
    if (markers.offset == qviOffset::qvFromDatum || markers.offset == qviOffset::qvFromMarker1) {
      const auto which = markers.offset == qviOffset::qvFromDatum ? qviWhichMarker::qvMarkerDatum
                                                                  : qviWhichMarker::qvMarker1;
      const MarkerRecord& m = markers.records[static_cast<size_t>(which)];
      x = m.X;
      y = m.Y;
    }
    grid->SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVRuler, x);
    grid->SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVRuler, y);
    grid->SetDisplayUnits(units);
  }
  // Comes last so that the marks are built with the origin and units just set.
  grid->SetRulerExtents(minX, minY, maxX, maxY);
}

}  // namespace qsb
