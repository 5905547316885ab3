#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/keyed_collection.h"

namespace {

struct Item {
  int value;
};

void BM_KeyedCollectionAdd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    platform::KeyedCollection<Item> c;
    for (int i = 0; i < n; ++i) c.Add(std::make_shared<Item>(Item{i}), "R" + std::to_string(i));
    benchmark::DoNotOptimize(c.Count());
  }
}
BENCHMARK(BM_KeyedCollectionAdd)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_KeyedCollectionLookUp(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  platform::KeyedCollection<Item> c;
  for (int i = 0; i < n; ++i) c.Add(std::make_shared<Item>(Item{i}), "R" + std::to_string(i));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.Item("r" + std::to_string(i)));
    benchmark::DoNotOptimize(c.Item(i + 1));
    i = (i + 7919) % n;
  }
}
BENCHMARK(BM_KeyedCollectionLookUp)->Arg(100000);

}  // namespace
