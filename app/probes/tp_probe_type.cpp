#include "app/probes/tp_probe_type.h"

#include "app/probes/probe_tips.h"
#include "boardlib/fixtures/fixture.h"

namespace qx {

int16_t gfGetProbeTypeForTP(const qsb::Fixture& set, int32_t index) {
  if (index < 1 || index > set.TPCount()) return 0;
  const int16_t family = set.TPFamily(index);
  if (family >= 1) return family;
  const int16_t fromPart = gfGetFamilyFromPartNumber(set.TPPartNumber(index));
  return fromPart != 0 ? fromPart : gfGetFamilyFromDiameter(set.TPDiameter(index));
}

}  // namespace qx
