#pragma once
// Where a pattern placement meets the pad stack placement: one call per pin and per hole.
#include <cstdint>

#include "boardlib/gencam/pattern_tables.h"

namespace qsb {

class CircuitBoard;
class DrillCollection;
class Layers;
class PadStacks;
class Part;
class Primitives;

enum class GCPadStackPlaced { Missing, Placed, NotPlaced };

// Looks the pad stack up by the request's name and places it for the part's pin at the request's
// point (a hole when the pin name is empty). Missing when there is no such pad stack.
GCPadStackPlaced pfPlacePatternPadStack(const GCPadStackPlaceRequest& request, int32_t pass,
                                        CircuitBoard& board, const PadStacks* padStacks,
                                        const Primitives* primitives, Layers& layers, DrillCollection& drills,
                                        Part& part);
GCPadStackPlaced pfPlacePatternHole(const GCPadStackPlaceRequest& request, CircuitBoard& board,
                                    const PadStacks* padStacks, const Primitives* primitives, Layers& layers,
                                    DrillCollection& drills);

}  // namespace qsb
