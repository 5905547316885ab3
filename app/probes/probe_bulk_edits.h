#pragma once
// Edits of the selected test points of a set and their product-wide appliers: numbers (offsets,
// one number, sequences, clearing), moves, resizes, locks and deletions. A number edit that
// would take a number past the 32-bit range is refused as a whole, with a message, and changes
// nothing.
#include <cstdint>

namespace qsb {
class Fixture;
}

namespace qx {

class clsMyCircuitBoard;

// ---- One set (test points 1 to TPCount); each sets the project's changed flag ----
// Selected and not locked: number + offset. How many; -1 when refused (a number would overflow).
int32_t gfAddOffsetToSelectedNumbers(qsb::Fixture* set, int32_t offset);
// Selected and not locked: the number.
int32_t gfSetSelectedNumbers(qsb::Fixture* set, int32_t number);
// Selected with number 0, not locked unless numberLocked: start, start + 1, ...; -1 when refused.
int32_t gfNumberSelectedSequentially(qsb::Fixture* set, int32_t start, bool numberLocked);
// Every test point not locked: number + offset; -1 when refused.
int32_t gfAddOffsetToAllNumbers(qsb::Fixture* set, int32_t offset);
void gsMoveSelectedTestPoints(qsb::Fixture* set, float dX, float dY);
// Gives every selected test point (last to first) the family, with the net and pad type of the
// pad under it on its side's outer layer (net 0 and no pad type without that layer); other
// sides are counted, not resized.
int32_t gfResizeSelectedTestPoints(clsMyCircuitBoard& board, qsb::Fixture* set, int16_t family);
// Every set of the board: the selected test points locked or unlocked (main-set test points
// through the board's lock by TPID, test points of other sets themselves).
int32_t gfLockSelectedTestPoints(clsMyCircuitBoard& board, bool lock);
// Deletes the selected test points that are not locked (through the board object when given);
// the set keeps its sort. How many.
int32_t gfDeleteSelectedTestPoints(qsb::Fixture* set, clsMyCircuitBoard* board);

// ---- The current product ----
// The number edits walk the product's boards and the sets in the edit scope; the others the
// fixture object's per-board objects. Each answers the sum (0 when a number edit was refused).
int32_t gfAddOffsetToAllSelectedNumbers(int32_t offset);
int32_t gfSetAllSelectedNumbers(int32_t number);
// Consecutive numbers in board, set and index order, without gaps between sets.
int32_t gfNumberAllSelectedSequentially(int32_t start, bool numberLocked);
int32_t gfClearAllSelectedNumbers();
int32_t gfResizeAllSelectedTestPoints(int16_t family);
int32_t gfDeleteAllSelectedTestPoints();
int32_t gfLockAllSelectedTestPoints(bool lock);

}  // namespace qx
