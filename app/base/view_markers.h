#pragma once
// Reading a board view's markers for a command (with "Marker not set!" under the command's title
// when one is missing) and the caption and place of the view's coordinate origin: what the
// commands of every area that act about the markers or type offsets from the origin share.
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"

namespace qsb {
class Quorvex;
enum class qviWhichMarker : int32_t;
}  // namespace qsb

namespace qx {

// "Marker not set!" and its kin, under the command's title.
void gsMarkerMessage(const std::string& text, const std::string& title);
// Marker 2 for 2, else Mark 1.
qsb::qviWhichMarker gfWhichMarkerOf(int32_t which);

bool gfGetMarker1(qsb::Quorvex& view, const std::string& title, float& x, float& y, qsb::qviSides& side);
// Marker 1 or 2 (any other number reads Mark 1).
bool gfGetMarker(qsb::Quorvex& view, int32_t whichMarker, const std::string& title, float& x, float& y,
                 qsb::qviSides& side);
// Both markers; side receives Mark 2's side.
bool gfGetMarkers(qsb::Quorvex& view, const std::string& title, float& x1, float& y1, float& x2, float& y2,
                  qsb::qviSides& side);
// As gfGetMarkers; without a view "Markers not set!".
bool gfGetBothMarkers(qsb::Quorvex* view, const std::string& title, float& x1, float& y1, float& x2,
                      float& y2, qsb::qviSides& side);
// "X,Y Offset From Datum", "X,Y Offset From Mark 1" or "X,Y (From 0,0)".
std::string gfOffsetOriginCaption(const qsb::Quorvex& view, bool ignoreMark1);
// The origin's coordinate on axis 1 (X) or 2 (Y); 0 when not offset or its marker is not set.
float gfGetViewOffsetOrigin(const qsb::Quorvex& view, int32_t axis);

}  // namespace qx
