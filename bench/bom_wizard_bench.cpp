// The import wizard over a generated source of 100,000 placement lines (about 12 MB, tabs in
// every line): loading it, expanding its tabs, cutting it at fixed columns, splitting it at
// commas into the source grid, and reading grid pages of 64 rows as the grid asks for them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/reports/bom_source_text.h"
#include "app/reports/bom_wizard.h"

namespace {

constexpr int kBomBenchLines = 100000;

const std::string& BomBenchFile() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "quorvex_bom_bench.csv";
    std::ofstream out(file, std::ios::binary);
    char line[256];
    for (int i = 0; i < kBomBenchLines; ++i) {
      std::snprintf(
          line, sizeof line,
          "\"R%d\",\"%dK\",\"R_0805_2012Metric_Pad1.20x1.40mm_HandSolder\",%d.%06d,-%d.%06d,%d.000000,%s\t"
          "\"note %d, kept\"\r\n",
          i + 1, i % 97 + 1, i % 400, i % 999983, i % 300, i % 999979, (i % 4) * 90, i % 2 ? "top" : "bottom",
          i);
      out << line;
    }
    return file.string();
  }();
  return path;
}

void BM_BomLoadSource(benchmark::State& state) {
  for (auto _ : state) {
    qx::BomWizard wizard;
    benchmark::DoNotOptimize(wizard.LoadAndShowSource(BomBenchFile()));
  }
}
BENCHMARK(BM_BomLoadSource)->Unit(benchmark::kMillisecond);

void BM_BomTabExpansion(benchmark::State& state) {
  qx::BomWizard wizard;
  wizard.LoadAndShowSource(BomBenchFile());
  for (auto _ : state) benchmark::DoNotOptimize(qx::GetExpandedRTFLines(wizard.SourceText(0)));
}
BENCHMARK(BM_BomTabExpansion)->Unit(benchmark::kMillisecond);

void BM_BomFixedColumnSplit(benchmark::State& state) {
  qx::BomWizard wizard;
  wizard.LoadAndShowSource(BomBenchFile());
  auto& fields = wizard.MutableParsers()[0].Fields;
  fields = {{false, false, 1, 2, 8, 0},
            {false, false, 3, 10, 16, 0},
            {false, false, 9, 20, 60, 0},
            {false, false, 4, 62, 75, 0}};
  for (auto _ : state) {
    wizard.SetSourceGridView(0);
    benchmark::DoNotOptimize(wizard.SourceGrid().size());
  }
}
BENCHMARK(BM_BomFixedColumnSplit)->Unit(benchmark::kMillisecond);

void BM_BomDelimitedSplit(benchmark::State& state) {
  qx::BomWizard wizard;
  wizard.LoadAndShowSource(BomBenchFile());
  wizard.SetDelimiterIndex(2);
  for (auto _ : state) {
    wizard.SetSourceGridView(0);
    benchmark::DoNotOptimize(wizard.SourceGrid().size());
  }
}
BENCHMARK(BM_BomDelimitedSplit)->Unit(benchmark::kMillisecond);

void BM_BomGridPage(benchmark::State& state) {
  qx::BomWizard wizard;
  wizard.LoadAndShowSource(BomBenchFile());
  wizard.SetDelimiterIndex(2);
  int page = 0;
  for (auto _ : state) {
    platform::GridRowBuffer buffer(64, wizard.SourceGridCols() + 1);
    const int first = (page++ * 64) % (kBomBenchLines - 64);
    wizard.SourceRows().UnboundReadData(buffer, first == 0 ? std::string() : std::to_string(first - 1),
                                        false);
    benchmark::DoNotOptimize(buffer.RowsFilled());
  }
}
BENCHMARK(BM_BomGridPage)->Unit(benchmark::kMicrosecond);

// A BOM of 50,000 lines, a series on every tenth line, two scanned fields, "List First Only".
void BM_BomParseRun(benchmark::State& state) {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "quorvex_bom_run_bench.csv";
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 50000; ++i) {
      const std::string part = i % 10 == 0 ? "R" + std::to_string(i * 3) + "-R" + std::to_string(i * 3 + 2)
                                           : "C" + std::to_string(i * 3);
      out << part << "," << (i % 97 + 1) << "K,CAP " << (i % 50 + 1) << "uF 10% 16V,RES\r\n";
    }
    return file.string();
  }();
  qx::BomWizard wizard;
  wizard.SetWizardType(qx::kBomWizardBom);
  wizard.LoadAndShowSource(path);
  wizard.SetDelimiterIndex(2);
  auto& fields = wizard.MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  fields[1].Scan = true;
  fields[2].FieldCode = 5;
  fields[2].Scan = true;
  fields[3].FieldCode = 2;
  for (auto _ : state) {
    wizard.RunParse(0, true);
    benchmark::DoNotOptimize(wizard.BOMItems(0).Count());
  }
  state.counters["items"] = wizard.BOMItems(0).Count();
}
BENCHMARK(BM_BomParseRun)->Unit(benchmark::kMillisecond);

}  // namespace
