#pragma once
// The compare grid row of a part or net pair selected and made current (the main window's
// current part and net follow onto the grid), and a board view turned to the side where a net
// can be found.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class DataGrid;
}
namespace qsb {
class Net;
class Quorvex;
}  // namespace qsb

namespace qx {

class clsNet;
class clsPart;

// The compare view's grid of a report family (1 parts, 2 nets, ...), set by the panel that shows
// the compare grids; none while no panel shows them.
std::function<platform::DataGrid*(int32_t family)>& CompareGridLookup();
// The grid of the family, or none.
platform::DataGrid* gfCompareGrid(int32_t family);

// The chosen report's compared parts are walked in order; the first entry that is part 1 with
// part 2 as its partner (or both without one), or part 2 while part 1 is absent, becomes the
// grid's only selected and current row. The selection is cleared first; nothing else happens
// when both parts are absent or no entry matches.
void gsShowPartCompareRow(platform::DataGrid* grid, const std::shared_ptr<clsPart>& part1,
                          const std::shared_ptr<clsPart>& part2);
// The same over the chosen report's compared nets, each entry with its match in board order.
void gsShowNetCompareRow(platform::DataGrid* grid, const std::shared_ptr<clsNet>& net1,
                         const std::shared_ptr<clsNet>& net2);
// True with a pad of the net on the view's side, else on the other side; the view is turned to
// that side and centred on the pad, whose place is returned. False leaves the view alone.
bool gfIsPointOnNet(qsb::Quorvex& view, const qsb::Net* net, float& x, float& y);

}  // namespace qx
