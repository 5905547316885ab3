// The search window filled with the 30,000 nets of a board and its selection following typed
// prefixes, and the device part names of a large library put in the search window's order.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/views/search_form.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/services.h"

namespace {

constexpr int kSearchNets = 30000;

std::shared_ptr<qsb::CircuitBoard> NetsBoard(qsb::System& system) {
  auto product = system.Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  for (int i = 0; i < kSearchNets; ++i) board->Nets()->Add("NET_" + std::to_string(i));
  return board;
}

void BM_SearchFillNets(benchmark::State& state) {
  qx::ResetProgramState();
  auto system = qsb::System::Create();
  auto board = NetsBoard(*system);
  for (auto _ : state) {
    qx::frmSearch form;
    form.SetSearch(board, 0);
    benchmark::DoNotOptimize(form.items.size());
  }
}
BENCHMARK(BM_SearchFillNets)->Unit(benchmark::kMillisecond);

// One key typed: the selection moves to the first net beginning with the text (late in the list).
void BM_SearchTypedPrefix(benchmark::State& state) {
  qx::ResetProgramState();
  auto system = qsb::System::Create();
  auto board = NetsBoard(*system);
  qx::frmSearch form;
  form.SetSearch(board, 0);
  const std::string typed[] = {"n", "ne", "net_", "net_2", "net_29", "net_299", "net_2999"};
  size_t k = 0;
  for (auto _ : state) {
    form.text = typed[k++ % std::size(typed)];
    form.TextKeyUp('A');
    benchmark::DoNotOptimize(form.selected);
  }
}
BENCHMARK(BM_SearchTypedPrefix)->Unit(benchmark::kMicrosecond);

void BM_SortDeviceNames(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) names.push_back(std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
  for (auto _ : state) {
    auto copy = names;
    qx::gsSortDeviceNames(copy);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortDeviceNames)->Unit(benchmark::kMillisecond);

}  // namespace
