/*
 * Works out how many probes a net needs and marks nets that only hidden parts use. A ground net's
 * count adds a share of the board's net count to the probes of the supplies that return through
 * it, and each supply's share comes from its current limit. While a walk scope lives, those return
 * sums are kept per board; without one, each request scans the nets again. Kept sums are not
 * refreshed, so power data and the current per probe must not change during a walk.
 */
#include "app/model/tester_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/base/program_state.h"
#include "boardlib/devices/power.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

// Boards are keyed by address, so a board must outlive the scope that summed it.
struct ReadinessWalkScope::Sums {
  // By board: the power-return probes by reference net name.
  std::unordered_map<const qsb::CircuitBoard*, std::unordered_map<std::string, int32_t>> byBoard;
};

namespace {

// Returns the pointer by reference so that the scope can set and clear it. Null means that no walk
// is active.
ReadinessWalkScope::Sums*& ActiveWalkSums() {
  static ReadinessWalkScope::Sums* sums = nullptr;
  return sums;
}

int32_t RoundedUpCount(double numerator, double denominator) {
  // Narrowing to single precision drops tiny excesses that would round up to an extra probe. A
  // limit of 0.1 with 100 per probe gives about 1.0000000149 in double precision, which would
  // become 2; as a single it is 1 and stays 1.
  const float x = static_cast<float>(numerator / denominator);
  const double n = std::ceil(static_cast<double>(x));
  // Results that are not positive, not a number or too large become 0, which also keeps the cast
  // in range.
  return n > 0 && n < 1.0e9 ? static_cast<int32_t>(n) : 0;
}

int32_t ScanPowerReturn(qsb::CircuitBoard& board, const std::string& groundName) {
  int32_t sum = 0;
  // Each supply is rounded up by itself before adding: two supplies that need 1.2 probes each give
  // 2 + 2 = 4, not 3.
  for (const auto& net : *board.Nets())
    if (net && net->Power() && net->Power()->NetReference() == groundName) sum += gfGetProbesForCurrentLimit(net.get());
  return sum;
}

}  // namespace

ReadinessWalkScope::ReadinessWalkScope() {
  if (ActiveWalkSums()) return;
  ActiveWalkSums() = new Sums();
  owner_ = true;
}

ReadinessWalkScope::~ReadinessWalkScope() {
  // An inner scope leaves the sums alone, since the outer walk still uses them.
  if (!owner_) return;
  delete ActiveWalkSums();
  ActiveWalkSums() = nullptr;
}

int32_t gfGetProbesForCurrentLimit(qsb::Net* net) {
  const float perProbe = Program().flags.currentPerProbe;
  if (!net || !net->Power() || perProbe <= 0.0f || net->Power()->CurrentLimit() <= 0.0f) return 0;
  return RoundedUpCount(static_cast<double>(net->Power()->CurrentLimit()) * 1000.0, perProbe);
}

int32_t gfGetPowerReturnProbeCount(qsb::Net* groundNet) {
  if (!groundNet || !groundNet->CircuitBoard() || !groundNet->CircuitBoard()->Nets()) return 0;
  qsb::CircuitBoard& board = *groundNet->CircuitBoard();
  ReadinessWalkScope::Sums* sums = ActiveWalkSums();
  if (!sums) return ScanPowerReturn(board, groundNet->Name());
  // The entry is made even for a board without power nets, so an empty result is remembered as
  // well and not scanned for again.
  auto [at, added] = sums->byBoard.try_emplace(&board);
  if (added)
    for (const auto& net : *board.Nets())
      if (net && net->Power()) at->second[net->Power()->NetReference()] += gfGetProbesForCurrentLimit(net.get());
  const auto found = at->second.find(groundNet->Name());
  return found == at->second.end() ? 0 : found->second;
}

int32_t gfGetGroundNetProbeCount(qsb::Net* net) {
  const ProjectFlags& f = Program().flags;
  if (!net || net->Class() != qsb::qviGCNetClass::qvNCGround || !f.setupCriteria[2]) return 0;
  int32_t count = 0;
  qsb::CircuitBoard* board = net->CircuitBoard();
  const int32_t nets = board && board->Nets() ? board->Nets()->Count() : 0;
  // Both guards keep the division meaningful. With 950 nets and 100 nets per probe, 9.5 becomes
  // 10.
  if (f.netsPerGroundProbe >= 1 && nets >= 1) count = RoundedUpCount(nets, f.netsPerGroundProbe);
  if (f.includePowerReturn) count += gfGetPowerReturnProbeCount(net);
  return count;
}

void gsMarkNetsOnHiddenPartsOnly(qsb::CircuitBoard& board) {
  auto nets = board.Nets();
  for (const auto& net : *nets) net->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
  // Each pin's net ID is looked up once: the board's pins name each net many times over, and
  // nothing here changes what an ID finds. IDs up to a few times the net count are kept in a
  // table by ID (files number their nets about densely), any other in a map.
  const size_t dense = static_cast<size_t>(std::max(nets->Count(), 0)) * 4 + 1024;
  // With 1000 nets the table covers IDs 0 to 5023; negative and larger IDs go to the map.
  std::vector<qsb::Net*> byID(dense, nullptr);
  std::vector<char> asked(dense, 0);
  std::unordered_map<int32_t, qsb::Net*> sparse;
  const auto netOf = [&](int32_t id) -> qsb::Net* {
    if (id >= 0 && static_cast<size_t>(id) < dense) {
      const auto at = static_cast<size_t>(id);
      // A null entry alone cannot tell an ID not yet looked up from one that finds no net. The
      // separate flag stops unknown IDs from being looked up at every pin.
      if (!asked[at]) {
        asked[at] = 1;
        byID[at] = nets->LookUpID(id).get();
      }
      return byID[at];
    }
    auto [found, first] = sparse.try_emplace(id, nullptr);
    if (first) found->second = nets->LookUpID(id).get();
    return found->second;
  };
  for (const auto& part : *board.Parts()) {
    if (!part->Visible()) continue;
    for (int32_t pin = 1; pin <= part->PinCount(); ++pin)
      if (qsb::Net* net = netOf(part->PinNetID(pin)))
        net->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, false);
  }
}

}  // namespace qx
