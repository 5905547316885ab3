#pragma once
// The click record of the board views and the markers: what the last click hit, reading Mark 1
// and Mark 2 for a command (with "Marker not set!" under the command's title when one is
// missing), nudging a marker with the keys, and the marker shortcut keys.
#include <cstdint>
#include <functional>
#include <string>

#include "app/base/view_markers.h"
#include "boardlib/enums/sides_units.h"

namespace qsb {
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

// Empties the click record.
void gsClearClickedItems();

// Fills the click record from the view's click events and empties it on every mouse-down.
// `clickDone` (the window's click-done handling) runs on ClickedOnDone with its button and
// shift; the record is emptied after it, also when it fails. Handlers the view had are kept.
void gsConnectClickRecord(qsb::Quorvex& view,
                          std::function<void(int32_t button, int32_t shift)> clickDone = {});

// The marker(s) of the first of the two views that shows the product: 0 both, else 1 or 2.
// False without a message when the product shows in neither view.
bool gfGetMarkerInProductView(qsb::Product* product, int32_t whichMarker, qsb::Quorvex* view1,
                              qsb::Quorvex* view2, const std::string& title, float& x, float& y, float& x2,
                              float& y2);
// Arrow keys move a set marker one nudge step the way the arrow points on the screen; Page Up
// and Page Down grow and shrink Mark 1's bomb-sight circle by 1 %.
void gsNudgeMarkerByKey(int16_t keyCode, qsb::Quorvex& view, int32_t whichMarker);

}  // namespace qx
