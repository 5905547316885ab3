// Saving and loading a system of 200 products whose shape tables hold 10,000 entries each.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"

namespace {

// Both benchmarks fill a system in memory and use one temporary file named after the process.
// Saving rewrites that file in every pass; loading writes it once, untimed, and then reads it
// repeatedly into the same system. The library state is reset before and after, so neither
// benchmark hands its objects on to the next.
constexpr int kProducts = 200;

void Fill(qsb::System& system) {
  for (int p = 0; p < kProducts; ++p) {
    auto product = system.Products().Add("Panel");
    auto& t = product->pfShapeTables();
    // The four loops add 4,000 + 3,000 + 2,000 + 1,000 entries, so 200 products hold two million
    // in all.
    for (int i = 0; i < 4000; ++i) t.Primitives1.push_back({5, 0.001f * static_cast<float>(i + 1), 0, 0, ""});
    for (int i = 0; i < 3000; ++i)
      t.Primitives2.push_back({9, 0.05f, 0.02f * static_cast<float>(i), 0.01f, 0, 0, 0, 0, 0, "RR"});
    for (int i = 0; i < 2000; ++i)
      t.Primitives3.push_back({1, 0.008f, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, "LINE"});
    for (int i = 0; i < 1000; ++i) t.Colors.push_back(i * 257);
  }
}

std::string TempPath() {
  return (std::filesystem::temp_directory_path() / ("qsb_model_bench_" + std::to_string(::getpid()) + ".qxp"))
      .string();
}

void BM_SystemSave200Products(benchmark::State& state) {
  qsb::ResetLibraryState();
  auto system = qsb::System::Create();
  Fill(*system);
  const std::string path = TempPath();
  for (auto _ : state) system->Save(path);
  // Read once after the loop, this is the size of the file the last pass left.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  qsb::ResetLibraryState();
}
BENCHMARK(BM_SystemSave200Products)->Unit(benchmark::kMillisecond);

void BM_SystemLoad200Products(benchmark::State& state) {
  qsb::ResetLibraryState();
  auto system = qsb::System::Create();
  Fill(*system);
  const std::string path = TempPath();
  system->Save(path);
  for (auto _ : state) {
    system->Load(path);
    benchmark::DoNotOptimize(system->Products().Count());
  }
  // The count also shows that a load replaces the contents: if passes were added up, two of them
  // would give 400 products.
  if (system->Products().Count() != kProducts) state.SkipWithError("load lost products");
  std::filesystem::remove(path);
  qsb::ResetLibraryState();
}
BENCHMARK(BM_SystemLoad200Products)->Unit(benchmark::kMillisecond);

}  // namespace
