#pragma once
// The "Circuit Boards" menu's panel commands: the current product's boards turned a quarter,
// flipped upside down, or shifted (from Mark 1 to the probe plate's datum, relative to it, from
// Mark 1 to Mark 2, by a typed X, Y, by a drag, onto the fixture's centre), the plate items on
// the boards moving with them.
#include <cstdint>

namespace qx {

class MainViews;

// 0 clockwise, 1 counter-clockwise: the lower-left corner of the panel's extent stays.
void mnuRotatePanel_Click(MainViews& views, int32_t index);
// 0 about the Y axis ("Horizontally"), 1 about the X axis ("Vertically").
void mnuFlipPanelUpsideDown_Click(MainViews& views, int32_t index);
// The items of "Move Panel" by index (2 and 5 are separators).
void mnuMovePanelFromTo_Click(MainViews& views, int32_t index);

}  // namespace qx
