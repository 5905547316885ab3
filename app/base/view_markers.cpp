/*
 * Reads marker positions out of a board view and turns a missing marker into a message box and a
 * false result. The single-marker calls go through gfGetMarker, and gfGetBothMarkers puts a null
 * check in front of gfGetMarkers. The two origin functions read the view's offset mode and show no
 * message. Callers must test the result before they use the coordinates.
 */
#include "app/base/view_markers.h"

#include <cstdint>
#include <string>

#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/messages.h"

namespace qx {

using qsb::qviWhichMarker;

void gsMarkerMessage(const std::string& text, const std::string& title) {
  platform::MsgBox(text, platform::MsgBoxStyle::OK, title);
}

qviWhichMarker gfWhichMarkerOf(int32_t which) {
  return which == 2 ? qviWhichMarker::qvMarker2 : qviWhichMarker::qvMarker1;
}

bool gfGetMarker1(qsb::Quorvex& view, const std::string& title, float& x, float& y, qsb::qviSides& side) {
  return gfGetMarker(view, 1, title, x, y, side);
}

bool gfGetMarker(qsb::Quorvex& view, int32_t whichMarker, const std::string& title, float& x, float& y,
                 qsb::qviSides& side) {
  if (view.Marker(gfWhichMarkerOf(whichMarker), &x, &y, &side)) return true;
  gsMarkerMessage("Marker not set!", title);
  return false;
}

bool gfGetMarkers(qsb::Quorvex& view, const std::string& title, float& x1, float& y1, float& x2, float& y2,
                  qsb::qviSides& side) {
  // Mark 1 is read first, so when both are missing only this message appears. If just Mark 2 is
  // missing, x1 and y1 may already be filled although the result is false.
  if (!view.Marker(qviWhichMarker::qvMarker1, &x1, &y1)) {
    gsMarkerMessage("Markers not set!", title);
    return false;
  }
  if (!view.Marker(qviWhichMarker::qvMarker2, &x2, &y2, &side)) {
    gsMarkerMessage("Marker 2 not set!", title);
    return false;
  }
  return true;
}

bool gfGetBothMarkers(qsb::Quorvex* view, const std::string& title, float& x1, float& y1, float& x2,
                      float& y2, qsb::qviSides& side) {
  if (!view) {
    gsMarkerMessage("Markers not set!", title);
    return false;
  }
  return gfGetMarkers(*view, title, x1, y1, x2, y2, side);
}

// ignoreMark1 changes the caption only; gfGetViewOffsetOrigin has no such switch and still returns
// Mark 1's place.
std::string gfOffsetOriginCaption(const qsb::Quorvex& view, bool ignoreMark1) {
  switch (view.XYOffset()) {
    case qsb::qviOffset::qvFromDatum: return "X,Y Offset From Datum";
    case qsb::qviOffset::qvFromMarker1: return ignoreMark1 ? "X,Y (From 0,0)" : "X,Y Offset From Mark 1";
    default: return "X,Y (From 0,0)";
  }
}

float gfGetViewOffsetOrigin(const qsb::Quorvex& view, int32_t axis) {
  qsb::qviWhichMarker which;
  if (view.XYOffset() == qsb::qviOffset::qvFromDatum)
    which = qsb::qviWhichMarker::qvMarkerDatum;
  else if (view.XYOffset() == qsb::qviOffset::qvFromMarker1)
    which = qsb::qviWhichMarker::qvMarker1;
  else
    return 0.0f;
  float x = 0, y = 0;
  // A 0 from here looks the same as an origin that lies at 0.
  if (!view.Marker(which, &x, &y)) return 0.0f;
  return axis == 1 ? x : (axis == 2 ? y : 0.0f);
}

}  // namespace qx
