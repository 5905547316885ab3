#pragma once
// Code and name tables shared by the program's areas.
#include <cstdint>
#include <string>

namespace qx {

// The pad kind code (1 to 10, 0 none) of a pad type text: "Pad" 1 (with "Bead": 8 for a size
// such as 10x20 in it, else 10), "Via" 2 (with "Bead" 9, with "Blind" 7), "TH Leg" 3, "SM Pin"
// 5, "TH Pin" 6, "Bead" 8, "Finger" 4. Words are found without regard to case.
int32_t gfGetPadTypeFromName(const std::string& text);

// The display name of a net class: 1 "Signal", 2 "Clock", 3 "Fixed", 4 "Ground", 5 "Unused",
// 6 "BSCAN Tap", 7 "Critical", 8 "True NC"; 0 "Any", or "None" with noneForZero.
std::string gfGetNetClassName(int32_t netClass, bool noneForZero);

// The drawing colour of a pad access value 0 to 7 (the user's pad-access colour table); 0 for
// other values.
int32_t gfGetPadAccessColor(int32_t access);

// The default plate drill (inches) of a probe family: 0, 1, 7, 8, 9 0.062; 2 and 6 0.047; 3
// 0.035; 4 0.029; 5 0.02; others 0.
float gfGetDefaultProbeDrill(int16_t family);

}  // namespace qx
