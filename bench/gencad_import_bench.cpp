// The whole GenCAD import (reading, product compile, board finishing) over big boards made from
// the video sample: its components, signals and routes repeated side by side under new names,
// paired with reading the same file's lines with std::getline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/tiled_board.h"
#include "bench/whole_import.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/gencad/gencad_reader.h"

namespace {

// The video board with its components, signals and routes repeated `copies` times in one row,
// 16 inches apart; written once per process and copy count.
using ReplicatedBoard = quorvex::bench::TiledVideoFile;

const ReplicatedBoard& GenCadImportBoard(int copies) {
  static std::map<int, std::unique_ptr<ReplicatedBoard>> boards;
  auto& b = boards[copies];
  if (!b) b = std::make_unique<ReplicatedBoard>("qdr_gencad_import_bench", copies, copies);
  return *b;
}

void ImportOnce(benchmark::State& state, const std::string& path) {
  quorvex::bench::TimeWholeImport(state, "gcad", path);
}

// Arg: how many copies of the video board (8 copies: about 1,500 parts, 4 MB; 32 copies, four times
// that board, and 80 copies, about 40 MB, show whether the time grows in step with the file).
void BM_GenCadImportRun(benchmark::State& state) {
  const auto& board = GenCadImportBoard(static_cast<int>(state.range(0)));
  if (board.Size() == 0) {
    state.SkipWithError("video sample not found");
    return;
  }
  for (auto _ : state) ImportOnce(state, board.Path());
  state.SetBytesProcessed(state.iterations() * board.Size());
}
BENCHMARK(BM_GenCadImportRun)->Arg(8)->Arg(32)->Arg(80)->Unit(benchmark::kMillisecond);

// The reading pass alone: the file's sections into a new board, without the product compile and
// the board finishing that the whole run adds.
bool GenCadImportReadOnce(const std::string& path) {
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
  const bool ok = qdr::LoadGenCADFile(fn, "bench");
  c.gCircuitBoard.reset();
  c.gFileReader.reset();
  return ok;
}

void BM_GenCadImportReadingPass(benchmark::State& state) {
  const auto& board = GenCadImportBoard(static_cast<int>(state.range(0)));
  if (board.Size() == 0) {
    state.SkipWithError("video sample not found");
    return;
  }
  for (auto _ : state)
    if (!GenCadImportReadOnce(board.Path())) state.SkipWithError("file not read");
  state.SetBytesProcessed(state.iterations() * board.Size());
}
BENCHMARK(BM_GenCadImportReadingPass)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// The floor: the same file's lines through std::getline.
void BM_GenCadImportGetlineFloor(benchmark::State& state) {
  const auto& board = GenCadImportBoard(static_cast<int>(state.range(0)));
  if (board.Size() == 0) {
    state.SkipWithError("video sample not found");
    return;
  }
  for (auto _ : state) {
    std::ifstream in(board.Path(), std::ios::binary);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * board.Size());
}
BENCHMARK(BM_GenCadImportGetlineFloor)->Arg(8)->Arg(32)->Arg(80)->Unit(benchmark::kMillisecond);

// A system file of five products, each holding the 8-copy video board (about 1,500 parts), saved
// once per process.
class FiveBoardSystem {
 public:
  FiveBoardSystem() {
    path_ = (std::filesystem::temp_directory_path() /
             ("qsb_five_boards_bench_" + std::to_string(::getpid()) + ".qxp"))
                .string();
    const auto& board = GenCadImportBoard(8);
    if (board.Size() == 0) return;
    qsb::ResetLibraryState();
    auto system = qsb::System::Create();
    for (int p = 0; p < 5; ++p) {
      qdr::ResetImportContext();
      qdr::QuorvexDataReader root;
      root.SetProduct(system->Products().Add("Panel"));
      auto reader = root.CADReaders().Item("gcad");
      reader->SetFilePath(1, board.Path());
      if (!reader->Run()) return;
    }
    system->Save(path_);
    std::error_code ec;
    size_ = static_cast<int64_t>(std::filesystem::file_size(path_, ec));
  }
  ~FiveBoardSystem() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }
  int64_t Size() const { return size_; }

 private:
  std::string path_;
  int64_t size_ = 0;
};

const FiveBoardSystem& FiveBoards() {
  static FiveBoardSystem file;
  return file;
}

// Arg 1: a new system object for every load (as a program's first load); 0: the same one again.
void BM_SystemLoadFiveBigBoards(benchmark::State& state) {
  const auto& file = FiveBoards();
  if (file.Size() == 0) {
    state.SkipWithError("system file not made");
    return;
  }
  qsb::ResetLibraryState();
  auto system = qsb::System::Create();
  for (auto _ : state) {
    if (state.range(0) == 1) {
      state.PauseTiming();
      system.reset();
      qsb::ResetLibraryState();
      system = qsb::System::Create();
      state.ResumeTiming();
    }
    system->Load(file.Path());
    if (system->Products().Count() != 5) state.SkipWithError("load lost products");
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_SystemLoadFiveBigBoards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 1: the first save after opening the file (what a user saving an opened project waits
// for), each from a new load; 0: a later save of the same model again.
void BM_SystemSaveFiveBigBoards(benchmark::State& state) {
  const auto& file = FiveBoards();
  if (file.Size() == 0) {
    state.SkipWithError("system file not made");
    return;
  }
  const bool first = state.range(0) == 1;
  // A fresh library state: a status left by an earlier benchmark (or repetition) must not refuse
  // the load, which would leave an empty system to save.
  auto loaded = [&file] {
    qsb::ResetLibraryState();
    auto system = qsb::System::Create();
    system->Load(file.Path());
    return system;
  };
  auto system = loaded();
  if (system->Products().Count() != 5) {
    state.SkipWithError("load lost products");
    return;
  }
  const std::string out = file.Path() + ".again.qxp";
  // The first save of a loaded file does more than the later ones: it looks for the side files
  // of the empty layers and fills the device names that read as their keys (so the next save
  // writes them). The later saves are timed after two saves; the first ones each after a load.
  system->Save(out);
  std::error_code ec;
  const auto firstSize = std::filesystem::file_size(out, ec);
  system->Save(out);
  const auto laterSize = std::filesystem::file_size(out, ec);
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      system.reset();
      system = loaded();
      state.ResumeTiming();
    }
    system->Save(out);
  }
  const auto expected = first ? firstSize : laterSize;
  if (std::filesystem::file_size(out, ec) != expected) state.SkipWithError("saves differ");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(expected));
  std::filesystem::remove(out, ec);
}
BENCHMARK(BM_SystemSaveFiveBigBoards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor of both: the file's lines through std::getline.
void BM_SystemFileGetlineFloor(benchmark::State& state) {
  const auto& file = FiveBoards();
  // Without the sample there is no file to read: a floor of nothing would make every ratio bogus.
  if (file.Size() == 0) {
    state.SkipWithError("system file not made");
    return;
  }
  for (auto _ : state) {
    std::ifstream in(file.Path(), std::ios::binary);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_SystemFileGetlineFloor)->Unit(benchmark::kMillisecond);

// The floor of the save: the same file's lines written through a stream to a file.
void BM_SystemFileWriteFloor(benchmark::State& state) {
  const auto& file = FiveBoards();
  if (file.Size() == 0) {
    state.SkipWithError("system file not made");
    return;
  }
  std::vector<std::string> lines;
  {
    std::ifstream in(file.Path(), std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  const std::string out = file.Path() + ".plain";
  for (auto _ : state) {
    std::ofstream to(out, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) to << line << '\n';
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
  std::error_code ec;
  std::filesystem::remove(out, ec);
}
BENCHMARK(BM_SystemFileWriteFloor)->Unit(benchmark::kMillisecond);

}  // namespace
