#pragma once
// The fixed code-to-text and text-to-code tables every window uses to show the model's codes:
// net classes, clock types, net sides, net probing categories, sides, pad types, layer types and
// the bottom view flip. A code outside a table gives the table's fallback, never a failure.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/geometry/view_enums.h"

namespace qsb {
class Quorvex;
}

namespace qx {

// Class 0 reads "Any" when noneForZero is false, "None" otherwise.
std::string gfGetNetClassName(int32_t code, bool noneForZero);
std::string gfGetClockTypeName(int32_t code);
std::string gfGetNetSideName(int32_t code);
std::string gfGetNetProbeTypeName(int16_t code);
std::string gfGetSideName(int32_t code);
// "None", "Top", "Bottom", "Both", "Any", "Internal"; empty for any other code.
std::string gfSideName(int32_t side);
// "Top" 1, "Both" 3, "Bot" 2, "Btm" 2, "(T)" 1, "(B)" 2, without regard to case; else 0.
int32_t gfGetSideFromText(std::string_view text);

std::string gfGetPadTypeName(int32_t code);
std::string gfGetPadTypeKey(int32_t code);
int32_t gfGetPadTypeFromName(std::string_view text);

// Codes 0 to 27 have their word or name (some empty); any other code names no layer.
std::string gfGetGCLayerTypeName(int32_t code);
std::string gfGetLayerTypeName(int32_t code);

// "Horizontal Flip"/"HF", "Vertical Flip"/"VF", otherwise "No Flip"/"NF".
std::string gfGetViewFlipName(qsb::qviBottomViewFlip flip, bool shortName);
std::string gfGetViewFlipName(const qsb::Quorvex& view, bool shortName);

}  // namespace qx
