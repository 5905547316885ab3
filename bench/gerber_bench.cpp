// The Gerber reader and writer over the sample boards: loading the four copper layers of the
// KiCad 9 board (kicad9-video, 3.8 MB); loading and drawing filled at 300 dpi on the raster
// surface, each file a layer of its own, beside gerbv's own 300 dpi picture of the same files
// (gerbv -x png -D 300), for those four layers and for every Gerber file of each sample board
// that comes with a drill file; writing; and the IPC-D-356A export of a generated board of 20,000
// parts with 100,000 pads.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "platform/qt/qt_raster_surface.h"

namespace {

std::vector<std::string> CopperLayers() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = std::string(env ? env : "../shared/data") + "/gerber/kicad9-video/gerber/";
  std::vector<std::string> files;
  for (const char* name : {"video-top_copper.gtl", "video-B_Cu.gbl", "video-In1_Cu.g1", "video-In2_Cu.g2"})
    if (std::filesystem::exists(dir + name)) files.push_back(dir + name);
  return files;
}

// A layer of its own for the file (a layer added without a key would be the side's trace layer,
// the same for every file).
std::shared_ptr<qsb::Layer> FileLayer(qsb::CircuitBoard& board, const std::string& file) {
  std::string key = file;
  return board.Layers()->Add(file, qsb::qviLayerTypes::qvLTTrace, "Top", &key);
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
      auto layer = FileLayer(board, f);
      qsb::Gerber g(layer.get(), &board);
      benchmark::DoNotOptimize(g.Load(f));
    }
  }
  state.SetBytesProcessed(state.iterations() * Bytes(files));
}
BENCHMARK(BM_GerberLoadCopper)->Unit(benchmark::kMillisecond);

// Loads each file into a layer of its own of a fresh board and draws every layer filled, copper
// white on black, on one 300 dpi picture of the board's extents (layers without artwork add
// none) plus 0.05 inch; the number of layers drawn. QX_GERBER_BENCH_PICTURE=<file> keeps the
// picture of the last run for a look.
int LoadAndDraw(const std::vector<std::string>& files, platform::QtRasterSurface*& surface,
                std::unique_ptr<platform::QtRasterSurface>& owned) {
  qsb::CircuitBoard board;
  std::vector<std::shared_ptr<qsb::Layer>> layers;
  for (const auto& f : files) {
    auto layer = FileLayer(board, f);
    qsb::Gerber g(layer.get(), &board);
    g.Load(f);
    layers.push_back(layer);
  }
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  board.Layers()->psGrowExtentsByLayers(minX, minY, maxX, maxY, false);
  if (!(maxX >= minX && maxY >= minY)) return 0;
  const double x0 = minX - 0.05, y0 = minY - 0.05, x1 = maxX + 0.05, y1 = maxY + 0.05;
  const int w = static_cast<int>((x1 - x0) * 300 + 0.5), h = static_cast<int>((y1 - y0) * 300 + 0.5);
  // A new picture each time: what the surface keeps from earlier drawing does not help.
  owned = std::make_unique<platform::QtRasterSurface>(w, h, 300.0);
  surface = owned.get();
  surface->SetBackColor(0);
  surface->Cls();
  surface->Scale(x0, y1, x1, y0);
  qsb::LineArrayStyle style;
  style.minX = static_cast<float>(x0);
  style.minY = static_cast<float>(y0);
  style.maxX = static_cast<float>(x1);
  style.maxY = static_cast<float>(y1);
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = 0xFFFFFF;
  style.scaledWidths = true;
  style.gerberSource = true;
  style.fillRegions = true;
  bool cancel = false;
  for (const auto& layer : layers)
    qsb::gsDrawLineArray(cancel, *surface, true, layer->Lines(), {}, board.pfShapeTables(), style);
  return static_cast<int>(layers.size());
}

void KeepPicture(const platform::QtRasterSurface* surface) {
  if (const char* keep = std::getenv("QX_GERBER_BENCH_PICTURE"); keep && surface) surface->SavePicture(keep);
}

void LoadAndDrawFiles(benchmark::State& state, const std::vector<std::string>& files) {
  std::unique_ptr<platform::QtRasterSurface> owned;
  platform::QtRasterSurface* surface = nullptr;
  for (auto _ : state) benchmark::DoNotOptimize(LoadAndDraw(files, surface, owned));
  state.SetBytesProcessed(state.iterations() * Bytes(files));
  state.counters["files"] = static_cast<double>(files.size());
  if (surface) state.counters["pixels"] = static_cast<double>(surface->PixelWidth()) * surface->PixelHeight();
  KeepPicture(surface);
}

void BM_GerberLoadAndDrawCopper300(benchmark::State& state) {
  const auto files = CopperLayers();
  if (files.size() != 4) {
    state.SkipWithError("kicad9-video samples not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  LoadAndDrawFiles(state, files);
}
BENCHMARK(BM_GerberLoadAndDrawCopper300)->Unit(benchmark::kMillisecond);

// gerbv's own picture of the files at 300 dpi (gerbv -x png -D 300), run as a user runs it;
// false when it failed.
bool RunGerbv(const std::vector<std::string>& files, const std::string& png) {
  std::vector<std::string> args = {"/usr/bin/gerbv", "-x", "png", "-B", "0", "-D", "300", "-o", png};
  args.insert(args.end(), files.begin(), files.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
      _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void GerbvFiles(benchmark::State& state, const std::vector<std::string>& files) {
  if (::access("/usr/bin/gerbv", X_OK) != 0) {
    state.SkipWithError("gerbv not found (Debian package gerbv)");
    return;
  }
  const std::string png =
      (std::filesystem::temp_directory_path() / ("qx_gerbv_bench_" + std::to_string(::getpid()) + ".png"))
          .string();
  for (auto _ : state) {
    if (!RunGerbv(files, png)) {
      state.SkipWithError("gerbv failed");
      break;
    }
  }
  std::filesystem::remove(png);
  state.SetBytesProcessed(state.iterations() * Bytes(files));
  state.counters["files"] = static_cast<double>(files.size());
}

void BM_GerbvPngCopper300(benchmark::State& state) {
  const auto files = CopperLayers();
  if (files.size() != 4) {
    state.SkipWithError("kicad9-video samples not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  GerbvFiles(state, files);
}
BENCHMARK(BM_GerbvPngCopper300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Gerber files of one sample board (files that state their format, in the board's folder and
// below, in name order); empty when the samples are missing.
std::vector<std::string> BoardFiles(const std::string& board) {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::filesystem::path root = std::filesystem::path(env ? env : "../shared/data") / "gerber" / board;
  std::vector<std::string> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.find("%FS") != std::string::npos && head.rfind("From ", 0) != 0)
      files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The sample boards that come with a drill file: every Gerber file of the board loaded into a
// layer of its own and drawn, against gerbv drawing the same files.
void BM_GerberBoardLoadAndDraw300(benchmark::State& state, const char* board) {
  const auto files = BoardFiles(board);
  if (files.empty()) {
    state.SkipWithError("Gerber samples not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  LoadAndDrawFiles(state, files);
}

void BM_GerbvBoard300(benchmark::State& state, const char* board) {
  const auto files = BoardFiles(board);
  if (files.empty()) {
    state.SkipWithError("Gerber samples not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  GerbvFiles(state, files);
}

#define QX_GERBER_BOARD(id, folder)                                                               \
  BENCHMARK_CAPTURE(BM_GerberBoardLoadAndDraw300, id, folder)->Unit(benchmark::kMillisecond);     \
  BENCHMARK_CAPTURE(BM_GerbvBoard300, id, folder)->Unit(benchmark::kMillisecond)->UseRealTime();
QX_GERBER_BOARD(kicad9_video, "kicad9-video")
QX_GERBER_BOARD(kicad6_video, "kicad6-video")
QX_GERBER_BOARD(ekf2, "gerbv-examples/ekf2")
QX_GERBER_BOARD(hellboard, "gerbv-examples/hellboard")
QX_GERBER_BOARD(protel_pnp, "gerbv-examples/protel-pnp")
QX_GERBER_BOARD(nollezappare, "gerbv-examples/nollezappare")
QX_GERBER_BOARD(numpres, "gerbv-examples/numpres")
QX_GERBER_BOARD(orcad, "gerbv-examples/orcad")
QX_GERBER_BOARD(amacro_ref, "gerbv-examples/amacro-ref")
#undef QX_GERBER_BOARD

void BM_GerberWriteCopper(benchmark::State& state) {
  const auto files = CopperLayers();
  if (files.size() != 4) {
    state.SkipWithError("kicad9-video samples not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  qsb::CircuitBoard board;
  std::vector<std::unique_ptr<qsb::Gerber>> objects;
  for (const auto& f : files) {
    auto layer = FileLayer(board, f);
    objects.push_back(std::make_unique<qsb::Gerber>(layer.get(), &board));
    objects.back()->Load(f);
    objects.back()->Format().SetFormatString("46");
  }
  const std::string out =
      (std::filesystem::temp_directory_path() / ("qx_gerber_bench_" + std::to_string(::getpid()) + ".gbr"))
          .string();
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
      (std::filesystem::temp_directory_path() / ("qx_ipc356_bench_" + std::to_string(::getpid()) + ".ipc"))
          .string();
  for (auto _ : state) benchmark::DoNotOptimize(qsb::gsWriteIPC356(board, out));
  std::filesystem::remove(out);
}
BENCHMARK(BM_IPC356Export)->Unit(benchmark::kMillisecond);

}  // namespace
