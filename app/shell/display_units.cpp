#include "app/shell/display_units.h"

#include "app/shell/program_state.h"

namespace qx {

int32_t gfDisplayUnits() { return Program().tables.gDisplayUnits; }

}  // namespace qx
