// The Gerber reader and writer over the four copper layers of the KiCad 9 sample board
// (kicad9-video, 3.8 MB), and the IPC-D-356A export of a generated board of 20,000 parts with
// 100,000 pads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"

namespace {

std::vector<std::string> CopperLayers() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = std::string(env ? env : "../shared/data") + "/gerber/kicad9-video/gerber/";
  std::vector<std::string> files;
  for (const char* name : {"video-top_copper.gtl", "video-B_Cu.gbl", "video-In1_Cu.g1", "video-In2_Cu.g2"})
    if (std::filesystem::exists(dir + name)) files.push_back(dir + name);
  return files;
}

int64_t Bytes(const std::vector<std::string>& files) {
  int64_t total = 0;
  for (const auto& f : files) total += static_cast<int64_t>(std::filesystem::file_size(f));
  return total;
}

void BM_GerberLoadCopper(benchmark::State& state) {
  const auto files = CopperLayers();
  if (files.size() != 4) {
    state.SkipWithError("kicad9-video samples not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  for (auto _ : state) {
    qsb::CircuitBoard board;
    for (const auto& f : files) {
      auto layer = board.Layers()->Add(f, qsb::qviLayerTypes::qvLTTrace, "Top");
      qsb::Gerber g(layer.get(), &board);
      benchmark::DoNotOptimize(g.Load(f));
    }
  }
  state.SetBytesProcessed(state.iterations() * Bytes(files));
}
BENCHMARK(BM_GerberLoadCopper)->Unit(benchmark::kMillisecond);

void BM_GerberWriteCopper(benchmark::State& state) {
  const auto files = CopperLayers();
  if (files.size() != 4) {
    state.SkipWithError("kicad9-video samples not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  qsb::CircuitBoard board;
  std::vector<std::unique_ptr<qsb::Gerber>> objects;
  for (const auto& f : files) {
    auto layer = board.Layers()->Add(f, qsb::qviLayerTypes::qvLTTrace, "Top");
    objects.push_back(std::make_unique<qsb::Gerber>(layer.get(), &board));
    objects.back()->Load(f);
    objects.back()->Format().SetFormatString("46");
  }
  const std::string out =
      (std::filesystem::temp_directory_path() / ("qx_gerber_bench_" + std::to_string(::getpid()) + ".gbr")).string();
  int64_t written = 0;
  for (auto _ : state) {
    for (auto& g : objects) {
      g->Save(out);
      written += static_cast<int64_t>(std::filesystem::file_size(out));
    }
  }
  std::filesystem::remove(out);
  state.SetBytesProcessed(written);
}
BENCHMARK(BM_GerberWriteCopper)->Unit(benchmark::kMillisecond);

void BM_IPC356Export(benchmark::State& state) {
  qsb::CircuitBoard board;
  auto top = board.Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetSurface(qsb::qviSides::qvTop);
  auto& p1 = board.pfShapeTables().Primitives1;
  p1.push_back(qsb::Primitive1Entry{qsb::primkind::kCentredRectangle, 0.06f, 0.03f, 0, {}});
  const int32_t shape = qsb::shapecode::kPrimitives1 + 1;
  constexpr int kParts = 20000, kPins = 5;
  for (int n = 0; n < kParts; ++n) board.Nets()->Add("NET_" + std::to_string(n));
  for (int part = 0; part < kParts; ++part)
    for (int pin = 1; pin <= kPins; ++pin)
      top->pfAddPad(static_cast<float>(part % 200) * 0.3f + static_cast<float>(pin) * 0.05f,
                    static_cast<float>(part / 200) * 0.3f, shape, 1 + (part * kPins + pin) % kParts, 0, -1, 0,
                    "SM Pin: U" + std::to_string(part) + "-" + std::to_string(pin), "", 0, 0);
  top->psBuildPadTraceIndex();
  const std::string out =
      (std::filesystem::temp_directory_path() / ("qx_ipc356_bench_" + std::to_string(::getpid()) + ".ipc")).string();
  for (auto _ : state) benchmark::DoNotOptimize(qsb::gsWriteIPC356(board, out));
  std::filesystem::remove(out);
}
BENCHMARK(BM_IPC356Export)->Unit(benchmark::kMillisecond);

}  // namespace
