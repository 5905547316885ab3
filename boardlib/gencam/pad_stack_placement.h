#pragma once
// Placement helpers shared by the via, hole and pin placement of pad stacks.
#include <cstdint>
#include <memory>
#include <string_view>

namespace qsb {

class CircuitBoard;
class PadStacks;
class Primitive;
class Primitives;

// The shape code of a pad's primitive on the board: looked up by name once (kept in `cached`);
// a missing one is reported ("Reference Not Found" for "PadStack") and gives 0, as does a
// primitive without width.
int32_t pfGetPadShapeCode(std::shared_ptr<Primitive>& cached, std::string_view name, Primitives& primitives,
                          CircuitBoard* board, float rotation, int32_t mirror);
// A hole record of the board: the pad stack of that name (a missing one is reported for
// "CircuitBoard"), made mechanical when it is of no type or electrical, placed at the point.
void psPlaceBoardHole(CircuitBoard& board, Primitives& primitives, PadStacks& padStacks,
                      std::string_view name, float x, float y, float rotation);

}  // namespace qsb
