#include "app/model/tester_rules.h"

#include <cmath>

#include "app/base/program_state.h"
#include "boardlib/devices/power.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

int32_t gfGetProbesForCurrentLimit(qsb::Net* net) {
  const float perProbe = Program().flags.currentPerProbe;
  if (!net || !net->Power() || perProbe <= 0.0f) return 0;
  const double n = std::ceil(static_cast<double>(net->Power()->CurrentLimit()) * 1000.0 / perProbe);
  return n > 0 && n < 1.0e9 ? static_cast<int32_t>(n) : 0;
}

int32_t gfGetGroundNetProbeCount(qsb::Net* net) {
  const ProjectFlags& f = Program().flags;
  if (!net || f.netsPerGroundProbe <= 0 || !net->CircuitBoard()) return 0;
  const int32_t nets = net->CircuitBoard()->Nets()->Count();
  return (nets + f.netsPerGroundProbe - 1) / f.netsPerGroundProbe + f.powerReturnProbes;
}

void gsMarkNetsOnHiddenPartsOnly(qsb::CircuitBoard& board) {
  auto nets = board.Nets();
  for (const auto& net : *nets) net->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
  for (const auto& part : *board.Parts()) {
    if (!part->Visible()) continue;
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin)
      if (auto net = nets->LookUpID(part->PinNetID(pin)))
        net->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, false);
  }
}

}  // namespace qx
