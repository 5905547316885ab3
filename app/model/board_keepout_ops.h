#pragma once
// The board-level keep-out operations behind the keep-out toolbars and lists: counting, finding
// at a point, the n-th of a kind, deleting (selected ones or all of a side), resizing and nudging
// the selected ones, and clearing region and keep-out selections across a product.
#include <cstdint>
#include <memory>
#include <string_view>

namespace qsb {
class CircuitBoard;
class KeepOut;
class Product;
}  // namespace qsb

namespace qx {

// Keep-outs of the kind (exact) on the side (4 any side); 0 for no board.
int32_t gfCountKeepOuts(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType);
// The first keep-out of the kind (exact) on the side (4 any side) whose outline holds the point.
std::shared_ptr<qsb::KeepOut> gfGetKeepOutAtXY(qsb::CircuitBoard* board, float x, float y, int32_t side,
                                               int32_t keepOutType);
// The n-th (from 1) keep-out of the kind on the side (the side compared exactly); none when there are
// fewer. Asked for n, n + 1, ... in turn it carries on from the last answer, so a list of
// thousands fills in linear time.
std::shared_ptr<qsb::KeepOut> gfGetNthKeepOut(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType,
                                              int32_t n);
// Selected keep-outs of the kind (0 every kind); 0 for no board.
int32_t gfCountSelectedKeepOuts(qsb::CircuitBoard* CB, int32_t KeepOutType);
// Removes the selected keep-outs of the kind (0 any kind), asking first when `confirm` ("About to
// delete n keepouts. Continue?", Yes and No, n by gfCountSelectedKeepOuts); the number removed, 0
// when declined.
int32_t gfDeleteSelectedKeepOuts(qsb::CircuitBoard* board, bool confirm, int32_t keepOutType);
// Removes every keep-out of the kind on the side, selected or not, asking first like the above.
// One rule counts and removes: kind 0 is any kind, side 4 any side; the number removed.
int32_t gfDeleteKeepOutsOnSide(qsb::CircuitBoard* board, int32_t keepOutType, int32_t side, bool confirm);
// The resize and nudge commands (gfApplyAreaCommand) on the outline of every selected keep-out.
void gsResizeSelectedKeepOuts(qsb::CircuitBoard* board, std::string_view command, float step);
void gsNudgeSelectedKeepOuts(qsb::CircuitBoard* board, std::string_view command, float step);
// Every board of the product: its layer regions and its keep-outs of every side unselected.
void gsUnselectRegionsAndKeepOuts(qsb::Product* product);

}  // namespace qx
