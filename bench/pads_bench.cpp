// The PADS reader over a real board (video.pads.asc of the shared samples) and over a generated
// file of 20,000 parts and 300,000 route points in ten long routes: the whole import a user waits
// for (reading, product compile, board finishing) and the reading pass alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/getline_floor.h"
#include "bench/whole_import.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/pads/pads_reader.h"

namespace {

std::string PadsSharedSample() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::string dir = env ? env : "../shared/data";
  return dir + "/pads/video.pads.asc";
}

class PadsGeneratedFile {
 public:
  PadsGeneratedFile() {
    path_ =
        (std::filesystem::temp_directory_path() / ("qdr_pads_bench_" + std::to_string(::getpid()) + ".asc"))
            .string();
    std::string text =
        "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\r\n*PCB*\r\nMAXIMUMLAYER 4\r\n";
    text += "*VIA*\r\nSTANDARDVIA 35 3\r\n-2 60 R\r\n-1 60 R\r\n0 60 R\r\n";
    text +=
        "*PARTDECAL*\r\nR0805 I 0 0 0 2 1 0 0\r\nT-40 0 -40 0 1\r\nT40 0 40 0 2\r\nPAD 0 1\r\n-2 50 S\r\n";
    text += "*PARTTYPE*\r\nRES R0805 I RES 0 0 0 0 0\r\n*PART*\r\n";
    for (int i = 0; i < kParts; ++i)
      text += "R" + std::to_string(i) + " RES " + std::to_string(i % 200 * 200) + " " +
              std::to_string(i / 200 * 300) + " 90 U " + (i % 2 ? "M" : "N") + " 0 -1 0 -1 0\r\n";
    for (int net = 0; net < kRoutes; ++net) {
      text += "*SIGNAL* N" + std::to_string(net) + "\r\nR" + std::to_string(net) + ".1 R" +
              std::to_string(net + 1) + ".2\r\n";
      for (int p = 0; p < kPointsPerRoute; ++p) {
        const int x = p / 2 * 10, y = net * 1000 + (p % 2) * 10;
        text += std::to_string(x) + " " + std::to_string(y) + " " + (p % 1000 < 500 ? "1" : "2") + " 8 0";
        text += p % 997 == 0 ? " STANDARDVIA\r\n" : "\r\n";
      }
    }
    text += "*END*\r\n";
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ~PadsGeneratedFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  static constexpr int kParts = 20000;
  static constexpr int kRoutes = 10;
  static constexpr int kPointsPerRoute = 30000;
  std::string path_;
};

// The whole import of the file, timed from the reader's start to the board ready; setting up the
// reader and releasing the imported product are left out.
void PadsRunWhole(benchmark::State& state, const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    state.SkipWithError("sample file not found");
    return;
  }
  for (auto _ : state)
    if (!quorvex::bench::TimeWholeImport(state, "PadsPPCB", path, {.noProgress = true})) return;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

const PadsGeneratedFile& GeneratedPadsFile() {
  static PadsGeneratedFile file;
  return file;
}

void BM_PadsRunRealBoard(benchmark::State& state) { PadsRunWhole(state, PadsSharedSample()); }
BENCHMARK(BM_PadsRunRealBoard)->Unit(benchmark::kMillisecond);

void BM_PadsRun20000Parts300000RoutePoints(benchmark::State& state) {
  PadsRunWhole(state, GeneratedPadsFile().Path());
}
BENCHMARK(BM_PadsRun20000Parts300000RoutePoints)->Unit(benchmark::kMillisecond);

// The reading pass alone: one read of the file into a new product and board; false when the file
// cannot be opened.
bool PadsReadOnce(const std::string& path) {
  qdr::ResetImportContext();
  qdr::QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto& c = qdr::ImportContext();
  c.gCircuitBoard = product->CircuitBoards().Add("B");
  c.gFileReader = std::make_shared<qdr::cFileReader>();
  c.gFileReader->SetfbvNoProgress(true);
  const int16_t fn = c.gFileReader->OpenFile(path);
  if (fn == 0) return false;
  qdr::gsDRInitErrors();
  const bool ok = qdr::LoadPadsFile(fn, "PADS-POWERPCB") == 0;
  c.gCircuitBoard.reset();
  c.gFileReader.reset();
  return ok;
}

void PadsRunFile(benchmark::State& state, const std::string& path) {
  quorvex::bench::TimeFilePasses(state, path, PadsReadOnce);
}

void BM_PadsRealBoard(benchmark::State& state) { PadsRunFile(state, PadsSharedSample()); }
BENCHMARK(BM_PadsRealBoard)->Unit(benchmark::kMillisecond);

void BM_Pads20000Parts300000RoutePoints(benchmark::State& state) {
  PadsRunFile(state, GeneratedPadsFile().Path());
}
BENCHMARK(BM_Pads20000Parts300000RoutePoints)->Unit(benchmark::kMillisecond);

// The floor of the two above: the same files read line by line.
void BM_PadsRealBoardGetlineFloor(benchmark::State& state) {
  quorvex::bench::TimeGetlineFloor(state, PadsSharedSample());
}
BENCHMARK(BM_PadsRealBoardGetlineFloor)->Unit(benchmark::kMillisecond);

void BM_Pads20000Parts300000RoutePointsGetlineFloor(benchmark::State& state) {
  quorvex::bench::TimeGetlineFloor(state, GeneratedPadsFile().Path());
}
BENCHMARK(BM_Pads20000Parts300000RoutePointsGetlineFloor)->Unit(benchmark::kMillisecond);

}  // namespace
