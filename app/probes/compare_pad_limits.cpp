// The compare's pad limits live in the probe parameters, which the settings file reads and writes.
#include "app/model/compare_records.h"
#include "app/probes/probe_library_state.h"

namespace qx {

float& gMinPadShift() { return ProbeLib().params.MinPadShift; }
float& gMinPadSize() { return ProbeLib().params.MinPadSize; }

}  // namespace qx
