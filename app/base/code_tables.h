#pragma once
// The pad access colours of the probe model's drawing; the code and name tables themselves are
// in app/shell/code_names.h and the probe drills in app/shell/probe_types.h.
#include <cstdint>

#include "app/base/code_names.h"
#include "app/base/probe_types.h"

namespace qx {

// The drawing colour of a pad access value 0 to 7: the program's pad access colour table
// (`Program().tables.rules.gPadAccessColors`, the user's colours once read, as the colour options
// edit them); 0 for other values.
int32_t gfGetPadAccessColor(int32_t access);

}  // namespace qx
