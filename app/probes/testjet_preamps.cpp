#include "app/probes/testjet_preamps.h"

#include "app/probes/probe_library_state.h"

namespace qx {

bool gfTooCloseToTestJet(qsb::Parts*, int32_t, float, float, float, float& distance, bool) {
  // The pre-amplifier definitions are not kept yet: no sensor plate stands anywhere.
  distance = 0.0f;
  ProbeLib().padRules.TestJet = 2;
  return false;
}

}  // namespace qx
