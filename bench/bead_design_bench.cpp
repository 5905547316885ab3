// The bead design object: the height let (aperture search) of 10,000 beads, the paste side of
// every trace row of both built-in designs, and the design file of 1,000 rows per table written
// and read back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/model/bead_edit.h"
#include "platform/core/text_file.h"

namespace {

void BM_BeadHeightLet10k(benchmark::State& state) {
  qx::clsTransferRatio table;
  for (auto _ : state) {
    float sides = 0;
    for (int i = 0; i < 10000; ++i) {
      qx::clsBead bead;
      bead.BeadType = 1 + i % 2;
      bead.Width = 0.004f + 0.000001f * static_cast<float>(i % 50);
      bead.Length = 0.02f;
      bead.TraceWidth = bead.Width;
      bead.TraceThickness = 0.0015f;
      bead.PMThickness = 0.005f;
      bead.SMThickness = 0.001f;
      bead.SetSMWidth(0, bead.Width + 0.004f);
      bead.SetSMLength(0, bead.Length);
      bead.SetBeadHeight(&table, 0.5f, 0, 0.005f + 0.000002f * static_cast<float>(i % 100));
      sides += bead.PMSide(0);
    }
    benchmark::DoNotOptimize(sides);
  }
}
BENCHMARK(BM_BeadHeightLet10k)->Unit(benchmark::kMillisecond);

void BM_BeadPasteSideOfEveryTraceRow(benchmark::State& state) {
  qx::clsBeadEdit edit;
  for (auto _ : state) {
    float total = 0;
    for (int variant : {1, 2}) {
      edit.InitBeadsDef(variant);
      for (size_t row = 0; row < edit.TraceBeadDefs.size(); ++row)
        total += edit.CalculatePMSide(static_cast<int32_t>(row));
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_BeadPasteSideOfEveryTraceRow)->Unit(benchmark::kMicrosecond);

void BM_BeadDesignFile1000Rows(benchmark::State& state) {
  qx::clsBeadEdit edit;
  for (auto* table : {&edit.TraceBeadDefs, &edit.ViaBeadDefs, &edit.PadBeadDefs}) {
    table->resize(1000);
    for (size_t i = 0; i < table->size(); ++i) {
      qx::BeadDefRow& r = (*table)[i];
      r.MinWidth = 0.001f * static_cast<float>(i);
      r.MaxWidth = r.MinWidth + 0.001f;
      r.AspectRatio = 3.33f;
      r.BeadLen = 0.02f;
      r.SMSize = 0.012f;
      r.PMSize = 0.017f;
    }
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bead_design_bench_" + std::to_string(::getpid()) + ".bdf")).string();
  for (auto _ : state) {
    {
      platform::FileTextWriter out(path);
      edit.SaveBeadDefinitionFile(out);
      out.Commit();
    }
    qx::clsBeadEdit read;
    benchmark::DoNotOptimize(read.LoadBeadDefinitionFile(path));
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_BeadDesignFile1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
