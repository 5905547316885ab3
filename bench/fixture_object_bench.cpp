// The fixture object's hot paths: the TestJet check a pad rule makes for every candidate (a board
// of 20,000 parts, 200 of them with a TestJet test, 100,000 points per iteration) and the number
// record rebuilt from 4 boards of 50,000 numbered test points each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/model/my_fixture.h"
#include "app/probes/testjet_preamps.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

// A board of 20,000 parts on a 0.5 inch grid, half of them on the top side; every hundredth part,
// all on the top side, carries a TestJet test (200 in all), turned by 30 degrees.
std::shared_ptr<qsb::Product> TestJetBoard() {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  for (int i = 0; i < 20000; ++i) {
    const float x = static_cast<float>(i % 200) * 0.5f, y = static_cast<float>(i / 200) * 0.5f;
    auto part = board->Parts()->Add("U" + std::to_string(i),
                                    i % 2 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, x, y, 0.2f, 0.2f);
    if (i % 100 == 1) {
      auto test = qx::gfGetOrAddPartTestByKey(part.get(), 2, "", "Standard TestJet", 0);
      qsb::TestJet& jet = test->TestJet();
      jet.SetXCenter(x), jet.SetYCenter(y), jet.SetWidth(0.3f), jet.SetHeight(0.2f), jet.SetRotation(30);
    }
  }
  return product;
}

// `checks` points spread over the board, each checked against the top side's TestJets.
int64_t CheckTestJetPoints(qsb::Parts* parts, int checks, uint32_t& seed) {
  int64_t tooClose = 0;
  for (int n = 0; n < checks; ++n) {
    seed = seed * 1664525u + 1013904223u;
    const float x = static_cast<float>(seed % 10000) / 100.0f,
                y = static_cast<float>((seed >> 16) % 5000) / 100.0f;
    float distance = 0;
    tooClose += qx::gfTooCloseToTestJet(parts, 1, x, y, 0.1f, distance, false);
  }
  return tooClose;
}

// 100,000 checks inside a placement run: the TestJets are gathered once per run.
void BM_TestJetCheck_20000Parts200TestJets(benchmark::State& state) {
  qx::ResetProgramState();
  auto product = TestJetBoard();
  auto parts = product->CircuitBoards().Item(1)->Parts();
  uint32_t seed = 12345;
  int64_t tooClose = 0;
  for (auto _ : state) {
    const qx::TestJetSiteScope run;
    tooClose += CheckTestJetPoints(parts.get(), 100000, seed);
  }
  state.counters["tooClose"] = static_cast<double>(tooClose);
  qx::ResetProgramState();
}
BENCHMARK(BM_TestJetCheck_20000Parts200TestJets)->Unit(benchmark::kMillisecond);

// The same check outside a run (a single manual placement walks the parts): 1,000 checks.
void BM_TestJetCheck_OutsideARun_1000Checks(benchmark::State& state) {
  qx::ResetProgramState();
  auto product = TestJetBoard();
  auto parts = product->CircuitBoards().Item(1)->Parts();
  uint32_t seed = 12345;
  for (auto _ : state) benchmark::DoNotOptimize(CheckTestJetPoints(parts.get(), 1000, seed));
  qx::ResetProgramState();
}
BENCHMARK(BM_TestJetCheck_OutsideARun_1000Checks)->Unit(benchmark::kMillisecond);

void BM_InitNumbersTaken_4Boards50000Points(benchmark::State& state) {
  qx::ResetProgramState();
  auto product = std::make_shared<qsb::Product>();
  qx::colMyCircuitBoards boards;
  int32_t number = 1;
  for (int b = 0; b < 4; ++b) {
    auto board = product->CircuitBoards().Add("B" + std::to_string(b));
    auto set = board->Fixtures()->Add("Main", "MFK|");
    for (int i = 0; i < 50000; ++i)
      set->TPAdd(number++, {}, static_cast<float>(i % 250) * 0.1f, static_cast<float>(i / 250) * 0.1f,
                 qsb::qviSides::qvTop, 0.05f);
    boards.Add(board->Key())->CB = board;
  }
  qx::clsMyFixture fixture;
  fixture.SetMyCBs(&boards);
  for (auto _ : state) {
    fixture.InitNumbersTaken();
    benchmark::DoNotOptimize(fixture.LastNumberTaken());
  }
  state.counters["last"] = fixture.LastNumberTaken();
  fixture.SetMyCBs(nullptr);
  qx::ResetProgramState();
}
BENCHMARK(BM_InitNumbersTaken_4Boards50000Points)->Unit(benchmark::kMillisecond);

}  // namespace
