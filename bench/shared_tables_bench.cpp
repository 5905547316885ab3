// The program's shared sorts, scan orders, visiting orders and name aliases at board sizes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/base/array_sorts.h"
#include "app/base/geometry_text.h"

namespace {

std::vector<float> RandomValues(size_t n, float low, float high, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(low, high);
  std::vector<float> v(n);
  for (float& x : v) x = d(rng);
  return v;
}

void BM_SortSingles100k(benchmark::State& state) {
  const auto values = RandomValues(100000, -500000, 500000, 1);
  std::vector<int32_t> order;
  for (auto _ : state) {
    auto v = values;
    qx::gsSortSingleArray(v, order);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortSingles100k)->Unit(benchmark::kMillisecond);

// 10,000 test points on a 0.1 inch grid (many shared rows and columns).
void BM_ScanOrder10kTestPoints(benchmark::State& state) {
  std::mt19937 rng(2);
  std::vector<float> x(10000), y(10000);
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<float>(rng() % 200) * 0.1f;
    y[i] = static_cast<float>(rng() % 150) * 0.1f;
  }
  std::vector<int32_t> order;
  for (auto _ : state) {
    qx::gsSortByScanOrder(x, y, order, static_cast<int32_t>(state.range(0)));
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_ScanOrder10kTestPoints)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_NearestNeighbour20kDrills(benchmark::State& state) {
  const auto x = RandomValues(20000, 0, 12, 3), y = RandomValues(20000, 0, 9, 4);
  std::vector<int32_t> order;
  std::vector<float> marks;
  for (auto _ : state) {
    marks = x;  // the orders mark the X array they are given
    if (state.range(0) == 0)
      qx::gsOrderNearestNeighbour(marks, y, order);
    else
      qx::gsOrderBandedNearestNeighbour(marks, y, order, 0, 12);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_NearestNeighbour20kDrills)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 50,000 net names longer than 14 characters, many sharing their first 11.
void BM_NameAliases50k(benchmark::State& state) {
  std::vector<std::string> names;
  names.reserve(50000);
  for (int i = 0; i < 50000; ++i)
    names.push_back("/SHEET" + std::to_string(i % 37) + "/SIGNAL_NET_" + std::to_string(i));
  for (auto _ : state) {
    qx::NameAliasTable table;
    for (const std::string& name : names)
      benchmark::DoNotOptimize(qx::gfGetNameAliasIndex(name, table, 14, ""));
  }
}
BENCHMARK(BM_NameAliases50k)->Unit(benchmark::kMillisecond);

}  // namespace
