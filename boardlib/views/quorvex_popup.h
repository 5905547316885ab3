#pragma once
// The one-line description of what lies under the resting pointer of a view: part and pin,
// the part on the other side, net, test point, pad, trace width, drill hole, keepout, plate
// drawing elements and cutouts, and the marker near the point. The fields shown are chosen
// process-wide (LayersState().popUpFields).
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"
#include "boardlib/views/quorvex_markers.h"

namespace qsb {

class CircuitBoard;
class KeepOut;

// The default field list of the pop-up.
inline constexpr const char* kDefaultPopUpFields = "Part,Net,Type,Value,Device,Package,Pad,Drill";

// Sets each field whose name occurs in the text (any case, as a substring); "Pad" counts only
// when "PadType" does not occur.
void gsSetMousePopUpFields(const std::string& text);

// The object text at (X, Y) for a view showing `side`, searched within `radius`.
std::string gfGetMousePopUpText(float X, float Y, qviSides side, const std::string& viewKey,
                                const MarkerRecords& markers, qviUnits units, float radius);
// The marker text of the first set marker on the side within `radius` of the point (Marker 1,
// Marker 2, then the datum); empty when none.
std::string gfGetMarkerPopUpText(float X, float Y, qviSides side, const MarkerRecords& markers,
                                 qviOffset mode, qviUnits units, float radius);

// Whether a pad lies at the point on the outer trace layer of a side (the top layer for qvTop,
// the bottom layer otherwise) while that layer is shown from the side. The hit record holds
// what was found.
bool pfFindPadOnSurface(CircuitBoard& board, qviSides side, float X, float Y);
// The first visible keepout of the side (any side for qvAny) and type (any for 0) that holds
// the point; null when none.
KeepOut* pfFindKeepOutAtPoint(CircuitBoard& board, float X, float Y, qviSides side, int32_t type);
// "Probe Keepout", "Bead Keepout", "Flying Probe Keepout"; empty for other types.
std::string pfGetKeepOutName(int32_t type);
// List & ", " & Item for a non-empty list; an empty list stays empty (the item is dropped).
std::string pfAppendListItem(const std::string& List, const std::string& Item);
// A length in the units' pattern ("#.####" inches, "#.###" cm, "#.#" mInch and mm): no zero
// before the point, always the point ("1.", ".0625"); other units the general text.
std::string gfFormatPopUpLength(float inches, qviUnits units);

}  // namespace qsb
