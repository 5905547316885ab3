#pragma once
// The nudge steps kept in the per-user settings ("LocNudge", "SizeNudge", "BeadKeepoutLocNudge",
// "BeadSizeSizeNudge"), in inches.
#include <string_view>

namespace qx {

// A stored setting of section "Settings" as a single-precision number, `missing` when the key is
// missing. A stored text that is no number raises type mismatch (13), one beyond the single range
// overflow (6), so the caller keeps the values it had.
float gfStoredSingleSetting(std::string_view key, std::string_view missing);

// The stored step as gfStoredSingleSetting reads it, 0.01 when the key is missing.
float gfStoredNudgeStep(std::string_view key);

}  // namespace qx
