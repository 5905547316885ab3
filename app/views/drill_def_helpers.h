#pragma once
// Two look-ups over drill definition lists (the definitions themselves are the plate design's,
// app/fixture/drill_defs.h).
#include <cstdint>
#include <string>
#include <vector>

#include "app/fixture/drill_defs.h"

namespace qx {

// The index of the first loaded definition whose description is exactly the text; 0 for an empty
// text or when none matches.
int32_t gfGetDrillDefIndex(const std::string& description);
// The ID of the first definition of that type whose diameter is within 0.001 inch (the difference
// rounded to three places); 0 when none matches. The text is not used.
int32_t gfFindDrillDefID(const std::vector<DrillDef>* list, float diameter, int16_t type,
                         const std::string& text = {});

}  // namespace qx
