#pragma once
// GenCAM words and positions as the layer and part compiles read them: mirror and side words,
// a position text with its rotation, and the shape code of a named primitive.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/enums/sides_units.h"

namespace qsb {

class Primitives;
class Primitive;
class CircuitBoard;

// 1 for "MIRROR" or "MIRRORY", 2 for "MIRRORX", 0 otherwise (without regard to case, untrimmed).
int32_t gfGetGCMirror(std::string_view text);
// "TOP" 1, "BOTTOM" 2, "BOTH" 3, "INTERNAL" 5, "ALL" 6, "NOTAPPLICABLE" 0; otherwise 5 for a
// text holding "MID" or "INNER", 1 holding "TOP", 2 holding "BOTTOM", else 0 (upper case).
qviSides gfGetGCSide(std::string_view text);
// A position "(X, Y[, rotation])" followed by trailing text: X and Y as GenCAM dimensions, the
// rotation 0 when absent; `trailing` is what follows the ")" without its leading blanks and
// commas. False when the text has no parenthesised pair of numbers.
bool gfParseGCPosition(std::string_view text, float& x, float& y, float& rotation, std::string& trailing);
// The named primitive's shape code at the rotation and mirror; a name missing from the library
// records "Reference Not Found" (1014) for object "Primitives" and gives 8192.
int32_t pfGetPrimitiveShapeCode(const Primitive* primitive, std::string_view name, const Primitives* library,
                                CircuitBoard* board, float rotation, int32_t mirror);

}  // namespace qsb
