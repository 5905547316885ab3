// The per-net object: the bead analysis's placement of one step on one layer.
#include "app/model/probe_net.h"
#include "app/probes/probe_library_state.h"

namespace qx {

void clsNet::psPlaceNetOnLayer(clsMyCircuitBoard& /*MyCB*/, clsPlaceProbes& cPlace, qsb::Fixture& /*Fxr*/,
                               qsb::Layer& lLayer, std::vector<int32_t>& PadFlags, int32_t& Result) {
  // Records what it was asked; the bead placement itself comes with the bead probes.
  ProbeLib().beadLayerCalls.push_back({NetID, &lLayer, &cPlace, PadFlags.size()});
  Result = 0;
}

}  // namespace qx
