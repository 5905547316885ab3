#pragma once
// The nudge steps kept in the per-user settings ("LocNudge", "SizeNudge", "BeadKeepoutLocNudge",
// "BeadSizeSizeNudge"), in inches.
#include <string_view>

namespace qx {

// The stored step as a single-precision number, 0.01 when the key is missing. A stored text that
// is no number raises type mismatch (13), one beyond the single range overflow (6), so the caller
// keeps the steps it had.
float gfStoredNudgeStep(std::string_view key);

}  // namespace qx
