#pragma once
// The commands of the view port menu for one board view: sides, fit, zoom, clearing the
// highlights and the board draw modes. Index 9 (markers and highlights) is the menu's own.
#include <cstdint>

namespace qsb {
class Quorvex;
}

namespace qx {

class MainViews;

// Whether the view port menu's item does something here.
bool gfViewPortCommandBuilt(int32_t index);
void psViewPortCommand(MainViews& views, qsb::Quorvex& view, int32_t index);
// The fixture pin overlays of every product: "PPNS|" personality pins, "DNS|" drilled pins,
// "BPS|" blocked pins; products without one are skipped. The views redraw.
void gsSetFixturePinsVisible(MainViews& views, const char* key, bool shown);
// The main view's grid shown or hidden (a grid without a view gets the ruler); the "View Grid"
// menu item's tick and the main toolbar's "ShowGrid" button follow. No redraw.
void SetGridView(MainViews& views, bool show);

}  // namespace qx
