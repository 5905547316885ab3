#pragma once
// The commands of the view port menu for one board view: sides, fit, zoom, clearing the
// highlights and the board draw modes. Index 9 (markers and highlights) is the menu's own.
#include <cstdint>
#include <string>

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
// The main toolbar's eight 3070 tester grid buttons, by key, Shown = the button is pressed: the
// fixture pin overlays of the current product are taken up and hidden the first time; then
// "Grid" the main view's tester grid for the fixture size (coordinates view), "AlignPins" the
// alignment boxes, "Cards", "BRCs", "Modules" the current product's overlays for the fixture size,
// "PPins", "DPins", "BPins" every product's personality, drilled or blocked pins; the views
// redraw. Another key does nothing (false).
bool gfIsTesterGridButton(const std::string& key);
bool ps3070ButtonClick(MainViews& views, const std::string& key, bool shown);
// The main view's grid shown or hidden (a grid without a view gets the ruler); the "View Grid"
// menu item's tick and the main toolbar's "ShowGrid" button follow. No redraw.
void SetGridView(MainViews& views, bool show);

}  // namespace qx
