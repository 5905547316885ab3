// Part and net matching of two revisions, both ways: 20,000 parts of three pins (60,000 pins) on
// 30,000 nets of two pins; on the second board one net in ten and one part in ten is renamed
// (the parts keep their places, the nets their pins). Bound: 2 s for the whole matching.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/analysis/net_matching.h"
#include "app/analysis/part_matching.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

// Three pins a part over these counts give 60,000 pins on 30,000 nets. Changing one number alone
// changes the pins per net.
constexpr int kMatchParts = 20000, kMatchNets = 30000;

// Holds one revision twice: the library board, built first, and the application's record of it,
// which the matching works on. The record is filled at the end of the constructor, when parts,
// nets and pin counts are complete.
struct MatchRevision {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> record;
  MatchRevision(const std::string& name, bool renamed) {
    board = product->CircuitBoards().Add(name);
    std::vector<int32_t> ids;
    ids.reserve(kMatchNets);
    for (int n = 0; n < kMatchNets; ++n) {
      // Net 3 becomes "N3_NEW", net 13 "N13_NEW". Pins refer to nets by the ids collected here, so
      // a new name leaves the connections alone.
      const std::string netName = "N" + std::to_string(n) + (renamed && n % 10 == 3 ? "_NEW" : "");
      ids.push_back(board->Nets()->Add(netName)->ID());
    }
    for (int p = 0; p < kMatchParts; ++p) {
      const float x = static_cast<float>(p % 200) * 0.5f, y = static_cast<float>(p / 200) * 0.5f;
      // Part 7 is "U8" on the first board and "X8" on the second, at the same x and y.
      const std::string partName = (renamed && p % 10 == 7 ? "X" : "U") + std::to_string(p + 1);
      auto part = board->Parts()->Add(partName, qsb::qviSides::qvTop, x, y, 0.3f, 0.1f);
      // Pins sit at x - 0.1, x and x + 0.1. The net index wraps at 30,000, so parts 0 and 10000
      // both use nets 0, 1 and 2, which gives the two pins per net.
      for (int k = 0; k < 3; ++k)
        part->PinAdd1(std::to_string(k + 1), x + 0.1f * static_cast<float>(k - 1), y, qsb::qviSides::qvTop,
                      ids[static_cast<size_t>((3 * p + k) % kMatchNets)], {}, {});
    }
    board->Nets()->psCountNetPins();
    record = boards.Add(board->Key());
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
  }
  // Drops the results of an earlier matching from parts and nets, so that a pass does not start
  // from matches already found.
  void Clear() {
    for (const auto& part : record->Parts()) part->ClearCompare();
    for (const auto& net : *record->colNets()) {
      net->MatchingNet.reset();
      net->PinListMatch = 0;
    }
  }
};

struct MatchPair {
  MatchRevision one{"REV1", false}, two{"REV2", true};
};

MatchPair& MatchBoards() {
  // Constructed once; passes change only what Clear resets as far as this benchmark relies on it.
  static MatchPair pair;
  return pair;
}

void BM_RevisionMatching_PartsAndNetsBothWays(benchmark::State& state) {
  auto& pair = MatchBoards();
  int64_t matchedNets = 0;
  for (auto _ : state) {
    pair.one.Clear();
    pair.two.Clear();
    qx::gsMatchCompareParts(*pair.one.record, *pair.two.record, true);
    qx::gsMatchCompareParts(*pair.two.record, *pair.one.record, true);
    qx::gsMatchCompareNets(*pair.one.record, *pair.two.record);
    qx::gsMatchCompareNets(*pair.two.record, *pair.one.record);
    matchedNets = 0;
    // MatchingNet does not own its net, so it is locked to test it; a net without a live match
    // adds 0.
    for (const auto& net : *pair.one.record->colNets()) matchedNets += net->MatchingNet.lock() != nullptr;
  }
  state.counters["matched_nets"] = static_cast<double>(matchedNets);
}
BENCHMARK(BM_RevisionMatching_PartsAndNetsBothWays)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
