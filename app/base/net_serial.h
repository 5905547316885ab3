#pragma once
// The process-wide serial of the probe model's per-net objects: each new clsNet takes the next
// one when it is made.
#include <cstdint>

namespace qx {

// Raises the counter by one and answers its new value (1 at the first call of the process).
int32_t gfNextNetSerial();
// Puts the counter back to 0 (a reset of the program's state).
void ResetNetSerial();

}  // namespace qx
