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

}  // namespace qx
