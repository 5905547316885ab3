#include "app/views/drill_def_helpers.h"

#include <cmath>

namespace qx {

int32_t gfGetDrillDefIndex(const std::string& description) { return gfFindDrillDefByDescription(description); }

int32_t gfFindDrillDefID(const std::vector<DrillDef>* list, float diameter, int16_t type,
                         const std::string& /*text*/) {
  if (!list) return 0;
  for (const DrillDef& d : *list) {
    if (d.Type != type) continue;
    // The difference rounded to thousandths, as the drill reports print diameters.
    const double difference =
        std::round(std::fabs(static_cast<double>(d.Diameter) - diameter) * 1000.0) / 1000.0;
    if (difference <= 0.001) return d.ID;
  }
  return 0;
}

}  // namespace qx
