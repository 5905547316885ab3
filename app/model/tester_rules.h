#pragma once
// The selected tester's probe rules and the net status the completion reads, as far as the probe
// model needs them today.
#include <cstdint>

namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

// Probes needed to carry the net's power current limit (limit x 1000 / current per probe,
// rounded up); 0 when the net has no power data or the tester no current rule.
int32_t gfGetProbesForCurrentLimit(qsb::Net* net);
// Probes needed on a ground net by the tester's ground rule (the board's net count / nets per
// ground probe, rounded up, plus the power-return probes); 0 without a rule.
int32_t gfGetGroundNetProbeCount(qsb::Net* net);
// Marks every net as connecting to hidden parts only, then clears the mark on each net that
// reaches a pin of a visible part.
void gsMarkNetsOnHiddenPartsOnly(qsb::CircuitBoard& board);

}  // namespace qx
