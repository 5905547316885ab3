#pragma once
// The loaded drill definitions at start, and two look-ups over drill definition lists.
#include <cstdint>
#include <string>
#include <vector>

#include "app/fixture/drill_definitions.h"

namespace qx {

// The loaded definitions become the "Standard" drill (0.0689 inch, break-through 30, ID 1) and
// the three default end mills.
void gsInitDrillDefs();
// The index of the first loaded definition whose description is exactly the text; 0 for an empty
// text or when none matches.
int32_t gfGetDrillDefIndex(const std::string& description);
// The ID of the first definition of that type whose diameter is within 0.001 inch (the difference
// rounded to three places); 0 when none matches. The text is not used.
int32_t gfFindDrillDefID(const std::vector<DrillDefinition>* list, float diameter, int16_t type,
                         const std::string& text = {});

}  // namespace qx
