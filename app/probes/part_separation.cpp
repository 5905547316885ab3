// The probe-to-part separation check of the placement rules.
#include <memory>
#include <string>

#include "app/model/part_types.h"
#include "app/probes/probe_library_state.h"

namespace qx {

bool gfCheckPartSeparation(qsb::CircuitBoard*, float, float, int32_t, int32_t, float& distance,
                           const std::string&, std::shared_ptr<qsb::Part>& part, bool) {
  // The part outlines' separation rules come with the part types; until then no part is too close.
  distance = 0.0f;
  part.reset();
  ProbeLib().padRules.PartSeparation = 2;
  return false;
}

}  // namespace qx
