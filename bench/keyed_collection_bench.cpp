#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/keyed_collection.h"

namespace {

struct Item {
  int value;
};
using Items = platform::KeyedCollection<Item>;

std::string Key(char prefix, int i) {
  std::string key(1, prefix);
  key += std::to_string(i);
  return key;
}

void FillItems(Items& c, int n) {
  for (int i = 0; i < n; ++i) c.Add(std::make_shared<Item>(Item{i}), Key('R', i));
}

void BM_KeyedCollectionAdd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Items c;
    FillItems(c, n);
    benchmark::DoNotOptimize(c.Count());
  }
}
BENCHMARK(BM_KeyedCollectionAdd)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer of the one above: the same items under the same keys emplaced in a hash map.
void BM_KeyedCollectionAddPeerUnorderedMap(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::unordered_map<std::string, std::shared_ptr<Item>> c;
    for (int i = 0; i < n; ++i) c.emplace(Key('R', i), std::make_shared<Item>(Item{i}));
    benchmark::DoNotOptimize(c.size());
  }
}
BENCHMARK(BM_KeyedCollectionAddPeerUnorderedMap)->Arg(100000)->Unit(benchmark::kMillisecond);

// One look-up by key (in another case than it was added with) and one by position.
void BM_KeyedCollectionLookUp(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Items c;
  FillItems(c, n);
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back(Key('r', i));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.Item(keys[static_cast<size_t>(i)]));
    benchmark::DoNotOptimize(c.Item(i + 1));
    i = (i + 7919) % n;
  }
}
BENCHMARK(BM_KeyedCollectionLookUp)->Arg(100000);

// Removes 10,000 items by key in random order from a collection of `n`.
void BM_KeyedCollectionRemoveByKey(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  order.resize(10000);
  std::vector<std::string> keys;
  for (int k : order) keys.push_back(Key('R', k));
  for (auto _ : state) {
    state.PauseTiming();
    Items c;
    FillItems(c, n);
    state.ResumeTiming();
    for (const auto& key : keys) c.Remove(key);
    benchmark::DoNotOptimize(c.Count());
    state.PauseTiming();
    { Items drop = std::move(c); }  // freeing the items is not part of the figure
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KeyedCollectionRemoveByKey)->Arg(100000)->Unit(benchmark::kMillisecond);

// Inserts 1,000 items before position 1 of a collection of `n`.
void BM_KeyedCollectionInsertFirst(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Items c;
    FillItems(c, n);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) c.Add(std::make_shared<Item>(Item{-i}), Key('N', i), 1);
    benchmark::DoNotOptimize(c.Count());
    state.PauseTiming();
    { Items drop = std::move(c); }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KeyedCollectionInsertFirst)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
