#include "app/base/display_units.h"

#include "app/base/program_state.h"

namespace qx {

int32_t gfDisplayUnits() { return Program().tables.gDisplayUnits; }

}  // namespace qx
