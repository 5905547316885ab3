#pragma once
// The silent placement of an analysis run: trial probes go straight into a scratch test-point set
// and the pads they take are marked, across nets and steps, in one array per layer.
#include <cstdint>
#include <vector>

namespace qsb {
class Fixture;
class Layer;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsNet;
class clsPlaceProbes;

// Places the step's probes on the net's pads of the group's side into Fxr; PadMarks holds, by
// layer pad index, the TPID of the analysis probe on the pad (0 free) and grows, keeping its
// entries, to any pad index beyond its end. Nothing is asked or recorded in results; failures
// are passed over statement by statement. The number of test points added.
int32_t pfPlaceAnalysisProbesOnNet(clsNet& Net, clsMyCircuitBoard& MyCB, clsPlaceProbes& cPlace,
                                   qsb::Fixture* Fxr, qsb::Layer* Lyr, std::vector<int32_t>& PadMarks);

}  // namespace qx
