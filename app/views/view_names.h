#pragma once
// Names and key helpers between the windows and a board view: side and snap names, the caption
// and place of the view's coordinate origin, whether a point is in sight, nudge directions on a
// flipped view, Ctrl keys handed to a view, arrow 1 pointed at a pin, and the snap masks loaded
// from the settings.
#include <cstdint>
#include <string>

#include "app/base/board_nudge.h"
#include "app/base/code_names.h"  // gfSideName
#include "app/base/view_markers.h"
#include "boardlib/enums/sides_units.h"

namespace qsb {
class Part;
class Quorvex;
}  // namespace qsb

namespace qx {

// The eleven qviSnapTo bits (pad 1 .. arc 512, vertex 1024).
inline constexpr int32_t kAllSnapBits = 2047;

// The name of one snap target ("None", "Pad" .. "Arc"); empty for 1024 and combinations.
std::string gfSnapTypeName(int32_t snap);
// True when the point lies in the visible part of the view (edges included) on the side it
// shows, or on any side for qvAny.
bool gfIsPointInView(const qsb::Quorvex& view, float x, float y, qsb::qviSides side);
// Ctrl with Page Up/Down, Home, End or an arrow goes to the view; true when it went.
bool gfPassCtrlKeyToView(int16_t keyCode, int16_t shift, qsb::Quorvex& view);
// Shows arrow 1 at the part's pin (hidden when the part has no such pin) and, unless keepView,
// centres the view on a pin out of sight, setting moved.
void gsPointToPin(qsb::Part* part, const std::string& pinName, qsb::Quorvex& view, bool keepView,
                  bool& moved);
// "MDSnap" and "MUSnap" of the settings into the snap state; snapping on. A stored mask that is
// no number gives the default; bits beyond the snap bits are dropped.
void gsLoadSnapSettings();
// A configured mask saved when above 0 (a mask of 0 is never saved); the mask in force follows.
void gsSetMouseDownSnap(int32_t mask);
void gsSetMouseUpSnap(int32_t mask);
void gsSetSnapEnabled(bool enabled);

}  // namespace qx
