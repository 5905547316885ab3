#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "boardlib/model/index_sorts.h"
#include "boardlib/model/name_tables.h"

namespace {

// Reference designators as a large board has them: a few prefixes with numbers up to 9999.
std::vector<std::string> PartNames(size_t count) {
  static const char* kPrefixes[] = {"R", "C", "U", "L", "D", "Q", "TP", "J", "RN", "FB"};
  std::mt19937 rng(42);
  std::vector<std::string> names;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i) names.push_back(std::string(kPrefixes[rng() % 10]) + std::to_string(1 + rng() % 9999));
  return names;
}

void BM_SortStringsAlphaNum(benchmark::State& state) {
  const std::vector<std::string> names = PartNames(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> a = names;
    qsb::gsSortStringsAlphaNum(a, 0, static_cast<int32_t>(a.size()) - 1);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_SortStringsAlphaNum)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same names and one letter-suffixed name (R1A): the order then has cycles (R9 < R10 < R1A
// < R9) and the sorts run the selection procedure itself.
void BM_SortStringsAlphaNumWithCycles(benchmark::State& state) {
  std::vector<std::string> names = PartNames(static_cast<size_t>(state.range(0)));
  names.back() = "R1A";
  for (auto _ : state) {
    std::vector<std::string> a = names;
    qsb::gsSortStringsAlphaNum(a, 0, static_cast<int32_t>(a.size()) - 1);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_SortStringsAlphaNumWithCycles)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SortStringIndex(benchmark::State& state) {
  const std::vector<std::string> names = PartNames(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> a = names;
    std::vector<int32_t> order;
    qsb::gsSortStringIndex(a, order);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortStringIndex)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SortNamesAlphaNum(benchmark::State& state) {
  const std::vector<std::string> names = PartNames(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> a = names;
    std::vector<int32_t> companion(a.size(), 0);
    qsb::gsSortNamesAlphaNum(a, companion);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_SortNamesAlphaNum)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
