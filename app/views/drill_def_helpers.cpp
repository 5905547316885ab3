#include "app/views/drill_def_helpers.h"

#include <cmath>

namespace qx {

void gsInitDrillDefs() {
  auto& defs = LoadedDrillDefs();
  defs.clear();
  DrillDefinition standard;
  standard.Description = "Standard";
  standard.Diameter = 0.0689f;
  standard.Type = 0;
  standard.BreakThru = 30;
  standard.ID = 1;
  defs.push_back(standard);
  gsAddDefaultEndMills();
}

int32_t gfGetDrillDefIndex(const std::string& description) {
  if (description.empty()) return 0;
  const auto& defs = LoadedDrillDefs();
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].Description == description) return static_cast<int32_t>(i);
  return 0;
}

int32_t gfFindDrillDefID(const std::vector<DrillDefinition>* list, float diameter, int16_t type,
                         const std::string& /*text*/) {
  if (!list) return 0;
  for (const DrillDefinition& d : *list) {
    if (d.Type != type) continue;
    // The difference rounded to thousandths, as the drill reports print diameters.
    const double difference =
        std::round(std::fabs(static_cast<double>(d.Diameter) - diameter) * 1000.0) / 1000.0;
    if (difference <= 0.001) return d.ID;
  }
  return 0;
}

}  // namespace qx
