#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "boardlib/util/index_sorts.h"
#include "boardlib/util/name_tables.h"

namespace {

// Reference designators as a large board has them: a few prefixes with numbers up to 9999.
std::vector<std::string> PartNames(size_t count) {
  static const char* kPrefixes[] = {"R", "C", "U", "L", "D", "Q", "TP", "J", "RN", "FB"};
  std::mt19937 rng(42);
  std::vector<std::string> names;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i)
    names.push_back(std::string(kPrefixes[rng() % 10]) + std::to_string(1 + rng() % 9999));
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
// < R9), and the sorts step through the selection comparing exactly only around R1A.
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

// The same names with a handful of names that break the order's consistency (letters or
// characters below "9" after a numbered prefix): R1A, TP1A, U1-1, C2_, R-5, spread over the list.
std::vector<std::string> PartNamesWithFewWild(size_t count) {
  std::vector<std::string> names = PartNames(count);
  static const char* kWild[] = {"R1A", "TP1A", "U1-1", "C2_", "R-5"};
  for (size_t k = 0; k < 5 && k < names.size(); ++k)
    names[(k * 7919 + names.size() - 1) % names.size()] = kWild[k];
  return names;
}

void BM_SortStringsAlphaNumFewWild(benchmark::State& state) {
  const std::vector<std::string> names = PartNamesWithFewWild(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> a = names;
    qsb::gsSortStringsAlphaNum(a, 0, static_cast<int32_t>(a.size()) - 1);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_SortStringsAlphaNumFewWild)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SortStringIndexFewWild(benchmark::State& state) {
  const std::vector<std::string> names = PartNamesWithFewWild(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> a = names;
    std::vector<int32_t> order;
    qsb::gsSortStringIndex(a, order);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortStringIndexFewWild)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A wild name first in the list that half the names (R2x0 ... R9x0) do not come before: in each
// step of the taken-flag sort it stays the smallest so far over that half.
void BM_SortStringIndexWildStaysSmallest(benchmark::State& state) {
  const auto half = static_cast<int>(state.range(0) / 2);
  std::vector<std::string> names{"R1A"};
  for (int i = 0; i < half; ++i) {
    std::string name = "R";
    name += std::to_string(20 + i % 80);  // R200 ... R990: R1A stays before them
    name += '0';
    names.push_back(name);
  }
  for (int i = 0; i < half; ++i) {
    std::string name = "C";
    name += std::to_string(1 + i);
    names.push_back(name);
  }
  for (auto _ : state) {
    std::vector<std::string> a = names;
    std::vector<int32_t> order;
    qsb::gsSortStringIndex(a, order);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortStringIndexWildStaysSmallest)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
