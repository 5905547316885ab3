// An IPC-D-356 netlist added as a user adds it: the add-board dialog's "IPC356A" row (File >
// Circuit Boards > Load Circuit Board) reading the file, then the set-up of the loaded product.
// Read over the largest real samples and over the tiled video board (its GenCAD tiles imported
// and written out as an IPC-D-356 file), each beside its floor, the same file's lines read with
// std::getline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/add_board_dialog.h"
#include "app/views/view_helpers.h"
#include "bench/getline_floor.h"
#include "bench/tiled_board.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "platform/ui/messages.h"

namespace {

namespace fs = std::filesystem;

// The real samples timed, the largest of the shared set.
constexpr const char* kSamples[] = {"video.d356", "video-kicad6.d356", "tinytapeout-demo.d356",
                                    "kit-dev-coldfire-xilinx_5213.d356"};

fs::path ScratchFolder() {
  return fs::temp_directory_path() / ("quorvex_ipc356_add_bench_" + std::to_string(::getpid()));
}

// A copy of the sample in the scratch folder (the read writes its log beside its file); empty
// when the sample is missing.
std::string SampleCopy(int index) {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const fs::path source = fs::path(env ? env : "../shared/data") / "ipc356" / kSamples[index];
  std::error_code ec;
  if (!fs::exists(source, ec)) return {};
  fs::create_directories(ScratchFolder(), ec);
  const fs::path copy = ScratchFolder() / kSamples[index];
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
  return ec ? std::string() : copy.string();
}

// The tiled video board of `copies` tiles written as an IPC-D-356 file, once per process and
// size; empty when the GenCAD sample is missing.
std::string TiledIpc356(int copies) {
  static std::map<int, std::string> files;
  auto [at, made] = files.emplace(copies, std::string());
  if (!made) return at->second;
  quorvex::bench::TiledVideoBoard tiled(copies);
  if (!tiled.board) return {};
  std::error_code ec;
  fs::create_directories(ScratchFolder(), ec);
  const fs::path path = ScratchFolder() / ("tiled_" + std::to_string(copies) + ".d356");
  if (qsb::gsWriteIPC356(*tiled.board, path.string())) at->second = path.string();
  return at->second;
}

// One add through the dialog and the set-up, on a fresh program with an empty model.
bool AddThroughTheDialog(const std::string& path) {
  qx::ResetProgramState();
  auto messages = platform::UseScriptedMessages();
  qx::CurrentSession().System().Clear();
  qx::CurrentSession().NewModel();
  qx::frmAddCB dialog;
  dialog.SelectFileType("IPC356A");
  messages->QueueText(path);
  dialog.cmdOK_Click();
  if (!dialog.BoardAdded()) return false;
  qx::gsInitLoadedProduct();
  benchmark::DoNotOptimize(qx::CurrentSession().CurrentBoard());
  return true;
}

void TimeAdds(benchmark::State& state, const std::string& path) {
  if (path.empty()) {
    state.SkipWithError("sample not found");
    return;
  }
  for (auto _ : state)
    if (!AddThroughTheDialog(path)) state.SkipWithError("board not added");
  std::error_code ec;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path, ec)));
}

// Arg: the sample's index in kSamples.
void BM_Ipc356AddBoardSample(benchmark::State& state) {
  TimeAdds(state, SampleCopy(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Ipc356AddBoardSample)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Ipc356AddBoardSampleGetlineFloor(benchmark::State& state) {
  quorvex::bench::TimeGetlineFloor(state, SampleCopy(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Ipc356AddBoardSampleGetlineFloor)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Arg: tiles of the video board (16: about 3,000 parts).
void BM_Ipc356AddBoardTiled(benchmark::State& state) { TimeAdds(state, TiledIpc356(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_Ipc356AddBoardTiled)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Ipc356AddBoardTiledGetlineFloor(benchmark::State& state) {
  quorvex::bench::TimeGetlineFloor(state, TiledIpc356(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Ipc356AddBoardTiledGetlineFloor)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
