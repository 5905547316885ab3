// The unbound data grid serving 100,000 rows page by page and sorting them, and the string sort
// on 100,000 part names.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/base/string_helpers.h"
#include "app/base/unbound_data_grid.h"
#include "platform/ui/data_grid.h"

namespace {

std::vector<std::string> GridPartNames(size_t count) {
  static const char* kPrefixes[] = {"R", "C", "U", "L", "D", "Q", "TP", "J", "RN", "FB"};
  std::mt19937 rng(7);
  std::vector<std::string> names;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i)
    names.push_back(std::string(kPrefixes[rng() % 10]) + std::to_string(1 + rng() % 99999));
  return names;
}

void FillGrid(qx::clsDataGrid& grid, const std::vector<std::string>& names) {
  grid.SetColCount(3);
  grid.SetColType(1, 1);
  for (size_t i = 0; i < names.size(); ++i)
    grid.AddRow(names[i] + "|" + std::to_string(static_cast<double>(i % 1000) / 1000.0) + "|" +
                std::to_string(i % 17));
  grid.Refresh();
}

// Every row read once, 40 at a time from the top to the bottom, as a grid scrolled through.
void BM_DataGridServePages(benchmark::State& state) {
  qx::clsDataGrid grid;
  FillGrid(grid, GridPartNames(static_cast<size_t>(state.range(0))));
  for (auto _ : state) {
    std::string start;
    int64_t rows = 0;
    for (;;) {
      platform::GridRowBuffer buffer(40, 3);
      grid.UnboundReadData(buffer, start, false);
      if (buffer.RowsFilled() == 0) break;
      rows += buffer.RowsFilled();
      start = buffer.Bookmark(buffer.RowsFilled() - 1);
    }
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DataGridServePages)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DataGridSort(benchmark::State& state) {
  const auto names = GridPartNames(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    qx::clsDataGrid grid;
    FillGrid(grid, names);
    state.ResumeTiming();
    grid.SetSort(static_cast<int32_t>(state.range(1)));
    benchmark::DoNotOptimize(grid.Value(0, 0));
  }
}
// Column 0 by name (natural order), column 1 a length column (by value).
BENCHMARK(BM_DataGridSort)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

void BM_SortStringsPartNames(benchmark::State& state) {
  const auto names = GridPartNames(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> texts = names;
    qx::gsSortStrings(texts, 0, static_cast<int32_t>(texts.size()) - 1);
    benchmark::DoNotOptimize(texts.data());
  }
}
BENCHMARK(BM_SortStringsPartNames)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
