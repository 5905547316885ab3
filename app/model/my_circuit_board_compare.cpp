// The per-board object's share of the revision compare: the compare record collections, the
// compare layers, clearing the compare state, and the part record of a part reference.
#include <stdexcept>

#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/fixture_lookups.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"

namespace qx {

std::shared_ptr<platform::KeyedCollection<clsProbe>> clsMyCircuitBoard::CompareProbes() {
  if (!movCompareProbes_) movCompareProbes_ = std::make_shared<platform::KeyedCollection<clsProbe>>();
  return movCompareProbes_;
}
void clsMyCircuitBoard::SetCompareProbes(std::shared_ptr<platform::KeyedCollection<clsProbe>> Probes) {
  movCompareProbes_ = std::move(Probes);
}

std::shared_ptr<platform::KeyedCollection<clsProbe>> clsMyCircuitBoard::CompareAlternates() {
  if (!movCompareAlternates_) movCompareAlternates_ = std::make_shared<platform::KeyedCollection<clsProbe>>();
  return movCompareAlternates_;
}
void clsMyCircuitBoard::SetCompareAlternates(
    std::shared_ptr<platform::KeyedCollection<clsProbe>> Alternates) {
  movCompareAlternates_ = std::move(Alternates);
}

void clsMyCircuitBoard::ClearCompare() {
  if (movNets_)
    for (const auto& net : *movNets_) {
      net->ClearCompareProbes(0);
      net->ClearCompareProbes(1);
      net->PinListMatch = 0;
    }
  if (movParts_)
    for (const auto& part : *movParts_) part->ClearCompare();
  movCompareAlternates_.reset();
  movCompareProbes_.reset();
  TopCompareLayer.reset();
  BottomCompareLayer.reset();
}

std::shared_ptr<clsPart> clsMyCircuitBoard::GetMyPartFromPartName(const std::string& Name) {
  try {
    auto parts = CB ? CB->Parts() : nullptr;
    auto part = parts ? parts->LookUp(Name) : nullptr;
    if (!part) return nullptr;
    return Parts().Item(platform::FormatInt(part->ID()));
  } catch (...) {
    return nullptr;
  }
}

void clsMyCircuitBoard::LoadCompareProbeLists(int16_t WhichFixture) {
  if (WhichFixture < 0 || WhichFixture > 1) throw std::out_of_range("compare list");
  auto nets = colNets();
  auto set = gfGetFixture(CB.get(), WhichFixture == 0 ? "MFK|" : "ALTF|");
  // One walk of the set gives every net its positions (as the per-net numbering pass does).
  struct NetIndex {
    clsMyCircuitBoard& b;
    ~NetIndex() {
      b.netIndexSet_ = nullptr;
      b.netProbePositions_.clear();
    }
  } netIndex{*this};
  if (set) {
    netProbePositions_.clear();
    for (int32_t i = 1; i <= set->TPCount(); ++i) netProbePositions_[set->TPNetID(i)].push_back(i);
    netIndexSet_ = set.get();
  }
  for (const auto& net : *nets) net->LoadProbesArray(WhichFixture);
}

}  // namespace qx
