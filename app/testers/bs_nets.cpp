#include "app/testers/bs_nets.h"

#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"

namespace qx {

void clsBSNets::Clear() {
  board_.reset();
  scannedNets_.clear();
}

void clsBSNets::FillNetPinsArray(const std::shared_ptr<qsb::CircuitBoard>& /*board*/) {}

void clsBSNets::FillNetScanArrays(const std::shared_ptr<qsb::CircuitBoard>& board) {
  scannedNets_.clear();
  if (!board) return;
  for (const auto& net : *board->Nets())
    if (net->Coverage() != qsb::qviCoverage::qvCNone) scannedNets_.push_back(net->Name());
}

std::string clsBSNets::NetName(int32_t CurRow) const {
  if (CurRow < 0 || static_cast<size_t>(CurRow) >= scannedNets_.size()) return {};
  return scannedNets_[static_cast<size_t>(CurRow)];
}

}  // namespace qx
