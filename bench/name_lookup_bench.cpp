// Look-ups of names a board does not hold (the walk they replaced visited every net or part),
// each paired with a hash-map look-up of the same names, look-ups by net ID, and the load of a system file of 200
// small products (one board with a few parts each).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"

namespace {

std::vector<std::string> MissingNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) names.push_back("NONE" + std::to_string(i));
  return names;
}

void BM_NetsLookUpMissing(benchmark::State& state) {
  qsb::ResetLibraryState();
  qsb::CircuitBoard board;
  for (int i = 0; i < 30000; ++i) board.Nets()->Add("N" + std::to_string(i));
  board.Nets()->Item(1)->SetName("RENAMED");  // the key no longer finds it: the index must
  const auto names = MissingNames();
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(board.Nets()->LookUp(n));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_NetsLookUpMissing)->Unit(benchmark::kMillisecond);

// Look-ups by net ID with no change between them: pins on held IDs and, one in a hundred, on an
// ID no net has (beyond the largest held), as damaged or foreign files give.
void BM_NetsLookUpID(benchmark::State& state) {
  qsb::ResetLibraryState();
  qsb::CircuitBoard board;
  for (int i = 0; i < 30000; ++i) board.Nets()->Add("N" + std::to_string(i));
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < 10000; ++i) ids.push_back(i % 100 == 99 ? 40000 + i : 1 + (i * 7) % 30000);
  for (auto _ : state)
    for (int32_t id : ids) benchmark::DoNotOptimize(board.Nets()->LookUpID(id));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_NetsLookUpID)->Unit(benchmark::kMillisecond);

void BM_PartsLookUpMissing(benchmark::State& state) {
  qsb::ResetLibraryState();
  qsb::CircuitBoard board;
  for (int i = 0; i < 20000; ++i) board.Parts()->Add("U" + std::to_string(i));
  const auto names = MissingNames();
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(board.Parts()->LookUp(n));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_PartsLookUpMissing)->Unit(benchmark::kMillisecond);

// The floor: the same misses in a hash map of the same names.
void BM_HashMapLookUpMissing(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (int i = 0; i < 30000; ++i) map.emplace("N" + std::to_string(i), i);
  const auto names = MissingNames();
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(map.find(n));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_HashMapLookUpMissing)->Unit(benchmark::kMillisecond);

void BM_SystemLoad200SmallProducts(benchmark::State& state) {
  qsb::ResetLibraryState();
  auto system = qsb::System::Create();
  for (int p = 0; p < 200; ++p) {
    auto product = system->Products().Add("P" + std::to_string(p));
    auto board = product->CircuitBoards().Add("B");
    for (int i = 0; i < 5; ++i) board->Parts()->Add("R" + std::to_string(i));
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qsb_small_products_" + std::to_string(::getpid()) + ".qxp"))
          .string();
  system->Save(path);
  for (auto _ : state) {
    system->Load(path);
    benchmark::DoNotOptimize(system->Products().Count());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  qsb::ResetLibraryState();
}
BENCHMARK(BM_SystemLoad200SmallProducts)->Unit(benchmark::kMillisecond);

}  // namespace
