#pragma once
// The "Device" items of the part definition pop-up: the part's device shown, the current library
// device assigned to the part, the part's device removed, a library device made from the part.
#include <cstdint>

namespace qsb {
class Part;
}

namespace qx {

// Captions and enabled states by the part's device and the current library device.
void SetDeviceMenu(qsb::Part& part);
// 0 show, 2 assign, 3 remove, 5 make; other choices do nothing.
void RunDeviceMenu(qsb::Part& part, int16_t choice);

}  // namespace qx
