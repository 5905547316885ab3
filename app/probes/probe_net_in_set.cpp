// The net object's placement into a given test-point set (the bead analysis measures such sets),
// and the board's scope that points its placement at that set.
#include <algorithm>
#include <utility>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

clsMyCircuitBoard::OtherSetScope::OtherSetScope(clsMyCircuitBoard& board, std::shared_ptr<qsb::Fixture> set,
                                                int32_t side, std::vector<int32_t>& padFlags)
    : board_(board), set_(std::move(set)), flags_(padFlags), top_(side == 1) {
  // The other side's bindings start empty but as long as the board's, so nothing reads past them.
  otherSide_.assign((top_ ? board_.malvPadTPIDBottom_ : board_.malvPadTPIDTop_).size(), 0);
  Swap();
  board_.otherSet_ = board_.movCBTestPoints;
}

clsMyCircuitBoard::OtherSetScope::~OtherSetScope() {
  board_.otherSet_.reset();
  Swap();
}

void clsMyCircuitBoard::OtherSetScope::Swap() {
  std::swap(board_.movCBTestPoints, set_);
  std::swap(top_ ? board_.malvPadTPIDTop_ : board_.malvPadTPIDBottom_, flags_);
  std::swap(top_ ? board_.malvPadTPIDBottom_ : board_.malvPadTPIDTop_, otherSide_);
  std::swap(board_.malvTPIDPadIndexTop_, topMap_);
  std::swap(board_.malvTPIDPadIndexBottom_, bottomMap_);
  std::swap(board_.mabvTPNumbered_, numbered_);
  std::swap(board_.maivResized_, resized_);
}

int32_t clsNet::pfPlaceProbesOnNetInSet(clsMyCircuitBoard& MyCB, clsPlaceProbes& cPlace,
                                        const std::shared_ptr<qsb::Fixture>& Set, qsb::Layer& lLayer,
                                        std::vector<int32_t>& PadFlags, int32_t Side) {
  // One set at a time: a placement into a set never starts another.
  if (!Set || !movCB_ || MyCB.OtherPlacementSet()) return 0;
  const size_t pads = static_cast<size_t>(std::max(lLayer.PadsCount(), 0)) + 1;
  if (PadFlags.size() < pads) PadFlags.resize(pads, 0);
  auto fixtures = movCB_->Fixtures();
  const auto current = fixtures ? fixtures->Current() : nullptr;
  int32_t placed = 0;
  {
    clsMyCircuitBoard::OtherSetScope scope(MyCB, Set, Side, PadFlags);
    if (fixtures) fixtures->SetCurrent(Set);
    placed = pfPlaceProbesOnNet(MyCB, &cPlace, false, 0, Side, false, false);
  }
  if (fixtures && current) fixtures->SetCurrent(current);
  return placed;
}

}  // namespace qx
