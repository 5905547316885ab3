#include "app/base/code_tables.h"

#include "app/base/program_state.h"

namespace qx {

int32_t gfGetPadAccessColor(int32_t access) {
  const auto& colors = Program().tables.rules.gPadAccessColors;
  return access >= 0 && access < static_cast<int32_t>(colors.size()) ? colors[static_cast<size_t>(access)] : 0;
}

}  // namespace qx
