// Chaining a board outline of 20,000 line segments, and a list-view report of 50,000 rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/base/list_view_report.h"
#include "app/base/outline_chain.h"
#include "boardlib/geometry/geometry.h"
#include "platform/ui/list_view.h"

namespace {

// A closed ring of n lines, each a move and a draw; shuffled lines make the chain search.
void RingOfLines(int n, bool shuffled, std::vector<float>& x, std::vector<float>& y,
                 std::vector<int16_t>& pen) {
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  // The fixed seed 7 makes the shuffled order repeat from run to run, so timings of the shuffled
  // case stay comparable.
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(7));
  auto at = [n](int i, float& px, float& py) {
    // Taking i modulo n gives the end of the last line the same angle as the start of the first:
    // at(20000) equals at(0), exactly (1000, 0). With the full angle 2π, rounding could leave the
    // ring a tiny bit open.
    const double a = 2 * qsb::kPiD * (i % n) / n;
    px = static_cast<float>(1000 * std::cos(a));
    py = static_cast<float>(1000 * std::sin(a));
  };
  for (int i : order) {
    float x1, y1, x2, y2;
    at(i, x1, y1);
    at(i + 1, x2, y2);
    // The three arrays grow in step, two entries a line, so one index addresses x, y and pen
    // together; 20,000 lines give 40,000 entries.
    x.insert(x.end(), {x1, x2});
    y.insert(y.end(), {y1, y2});
    pen.insert(pen.end(), {2, 1});
  }
}

void BM_ChainOutline20kSegments(benchmark::State& state) {
  std::vector<float> x, y;
  std::vector<int16_t> pen;
  RingOfLines(20000, state.range(0) != 0, x, y, pen);
  std::vector<int32_t> indexes;
  for (auto _ : state) {
    qx::gsChainOutlineSegments(x, y, pen, indexes);
    benchmark::DoNotOptimize(indexes.data());
  }
  state.counters["chained"] = static_cast<double>(indexes.size());
}
BENCHMARK(BM_ChainOutline20kSegments)->Arg(0)->Arg(1)->ArgNames({"shuffled"})->Unit(benchmark::kMillisecond);

void BM_ListViewReport50kRows(benchmark::State& state) {
  platform::ListView list;
  list.SetColumns({{"Reference", 100}, {"Value", 100}, {"Package", 100}, {"Side", 100}});
  for (int i = 0; i < 50000; ++i) {
    platform::ListItem item;
    item.key = "k" + std::to_string(i);
    item.text = "R" + std::to_string(i);
    // Row 0 becomes "0K", "0805", "Bottom" and row 1 "1K", "0603", "Top".
    item.subItems = {std::to_string(i % 1000) + "K", i % 3 ? "0603" : "0805", i % 2 ? "Top" : "Bottom"};
    list.Add(std::move(item));
  }
  const auto path = std::filesystem::temp_directory_path() / "quorvex_bench_listview_report.txt";
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Deleting the previous output makes each pass write a new file; the deletion is part of the
    // measured time. A path that does not exist yet is no error here.
    std::filesystem::remove(path);
    qx::gsWriteListViewReport(path.string(), "Parts", list, mode, "");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ListViewReport50kRows)->Arg(0)->Arg(1)->ArgNames({"mode"})->Unit(benchmark::kMillisecond);

}  // namespace
