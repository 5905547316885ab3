#pragma once
// A click on the current net's next pad on the side the view shows, as the main window's left
// click without a cursor mode.
#include <cstdint>
#include <memory>

namespace qsb {
class CircuitBoard;
class Quorvex;
}  // namespace qsb

namespace qx {

// `which` is the current net slot (1 or 2). False with no board, no such current net, or no
// further pad of it on the shown side's outer trace layer (the next call then starts over).
bool gfClickCurrentNet(qsb::Quorvex& view, const std::shared_ptr<qsb::CircuitBoard>& board, int32_t which);

}  // namespace qx
