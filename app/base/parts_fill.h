#pragma once
// The fill style the parts of every board are drawn with (the print window's "Draw Fill").
#include <cstdint>

namespace qsb {
class Parts;
class System;
enum class qviFillStyle : int32_t;
}  // namespace qsb

namespace qx {

// Every part of every board of every product takes the style; nothing without a system.
void gsSetPartsFillStyle(qsb::System* system, qsb::qviFillStyle style);
// Every part of the collection.
void gsSetPartsFillStyle(qsb::Parts& parts, qsb::qviFillStyle style);

}  // namespace qx
