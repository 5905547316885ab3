// The GenCAD and 3070 board file exports of a generated board: per 1,000 parts 10 packages, 5,000 pins with
// their pads, 1,500 nets and 10,000 trace segments (20,000 parts: 200 packages, 100,000 pins, 30,000 nets,
// 200,000 segments). Reported as time and bytes written per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/gencad_writer.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

void BuildBoard(qsb::CircuitBoard& board, int parts) {
  const int nets = parts * 3 / 2, packages = parts / 100, segments = parts * 10;
  constexpr int kPins = 5;
  auto top = board.Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetSurface(qsb::qviSides::qvTop);
  auto bottom = board.Layers()->Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  bottom->SetSurface(qsb::qviSides::qvBottom);
  auto& p1 = board.pfShapeTables().Primitives1;
  p1.push_back(qsb::Primitive1Entry{qsb::primkind::kCentredRectangle, 0.06f, 0.03f, 0, {}});
  p1.push_back(qsb::Primitive1Entry{qsb::primkind::kCircle, 0.01f, 0, 0, {}});
  const int32_t pad = qsb::shapecode::kPrimitives1 + 1, trace = qsb::shapecode::kPrimitives1 + 2;
  for (int n = 0; n < nets; ++n) board.Nets()->Add("NET_" + std::to_string(n));
  for (int k = 0; k < parts; ++k) {
    auto part = board.Parts()->Add("U" + std::to_string(k), qsb::qviSides::qvTop);
    part->SetPackageRef("PKG" + std::to_string(k % packages));
    const float x = static_cast<float>(k % 200) * 0.5f, y = static_cast<float>(k / 200) * 0.5f;
    for (int pin = 1; pin <= kPins; ++pin) {
      const float px = x + static_cast<float>(pin) * 0.05f + static_cast<float>(k % packages) * 0.001f;
      const int32_t net = 1 + (k * kPins + pin) % nets;
      part->PinAdd1(std::to_string(pin), px, y, qsb::qviSides::qvTop, net, qsb::qviAccessType::qvATAccessible,
                    qsb::qviPinConnect::qviPMNone);
      top->pfAddPad(px, y, pad, net, part->pfPinIndexes()[static_cast<size_t>(pin - 1)], 0, 0, "SM Pin", "",
                    5, 0);
    }
  }
  for (int s = 0; s < segments; ++s) {
    const float x = static_cast<float>(s % 1000) * 0.1f, y = static_cast<float>(s / 1000) * 0.1f + 0.02f;
    top->pfAddLineSegment(x, y, x + 0.08f, y, trace, 1 + s % nets);
  }
  top->psBuildPadTraceIndex();
  board.Nets()->RecountNetPins();
}

void BM_GenCADExport(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  qsb::CircuitBoard board;
  BuildBoard(board, parts);
  const std::string out =
      (std::filesystem::temp_directory_path() / ("qx_gencad_bench_" + std::to_string(::getpid()) + ".cad"))
          .string();
  for (auto _ : state) benchmark::DoNotOptimize(qsb::gsWriteGenCAD(board, out, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(out)));
  state.counters["parts"] = parts;
  std::filesystem::remove(out);
}
BENCHMARK(BM_GenCADExport)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_3070BoardExport(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  qsb::CircuitBoard board;
  BuildBoard(board, parts);
  const std::string out =
      (std::filesystem::temp_directory_path() / ("qx_3070_bench_" + std::to_string(::getpid()) + ".txt"))
          .string();
  for (auto _ : state) benchmark::DoNotOptimize(qsb::gsWrite3070Board(board, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(out)));
  state.counters["parts"] = parts;
  std::filesystem::remove(out);
}
BENCHMARK(BM_3070BoardExport)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
