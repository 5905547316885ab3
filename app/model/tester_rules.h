#pragma once
// The selected tester's probe rules: how many probes a net needs for its power supply current and
// for its ground class, and the net status of nets that reach hidden parts only.
#include <cstdint>
#include <memory>

namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

// Probes needed to carry the net's power current limit (limit x 1000 / current per probe, in
// single precision, rounded up); 0 when the net has no power data or the tester no current rule
// ("Define Power Supplies" off or no current per probe).
int32_t gfGetProbesForCurrentLimit(qsb::Net* net);
// Probes needed on a ground net while "Identify Ground Nets" is on: the board's net count / nets
// per ground probe, rounded up, plus the power-return probes when the tester counts them; 0 for
// other nets.
int32_t gfGetGroundNetProbeCount(qsb::Net* net);
// The current-limit probes of the board's supplies whose reference net is the ground net's name
// (exact case).
int32_t gfGetPowerReturnProbeCount(qsb::Net* groundNet);
// Marks every net as connecting to hidden parts only, then clears the mark on each net that
// reaches a pin of a visible part.
void gsMarkNetsOnHiddenPartsOnly(qsb::CircuitBoard& board);

// While one lives, the power-return probes of each board are summed once (a pass over its nets)
// and looked up by reference name; the tree walks hold one so that a walk never rescans the nets
// per ground net. Scopes nest; the outermost one owns the sums.
class ReadinessWalkScope {
 public:
  ReadinessWalkScope();
  ~ReadinessWalkScope();
  ReadinessWalkScope(const ReadinessWalkScope&) = delete;
  ReadinessWalkScope& operator=(const ReadinessWalkScope&) = delete;

  struct Sums;

 private:
  bool owner_ = false;
};

}  // namespace qx
