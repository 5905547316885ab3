// Boards entering a project: the video board read through the add-board dialog's GenCAD row
// and set up, a panel of 24 instances loaded by the panel editor's Load Panel, and the set-up of
// a generated board of 20,000 parts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/add_board_dialog.h"
#include "app/views/panel_editor.h"
#include "app/views/view_helpers.h"
#include "bench/bench_boards.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "platform/ui/messages.h"

namespace {

namespace fs = std::filesystem;

std::string VideoGenCAD() {
  for (const char* root : {"../shared/data", "../../shared/data", "/work/shared/data"}) {
    const fs::path p = fs::path(root) / "gencad" / "video.cad";
    if (fs::exists(p)) return fs::absolute(p).string();
  }
  return {};
}

// A fresh program with an empty model; the sample copied into a scratch folder.
std::shared_ptr<platform::ScriptedMessages> FreshProgram() {
  qx::ResetProgramState();
  auto messages = platform::UseScriptedMessages();
  qx::CurrentSession().System().Clear();
  qx::CurrentSession().NewModel();
  return messages;
}

std::string ScratchCopy(const std::string& source) {
  const fs::path folder = fs::temp_directory_path() / "quorvex_board_add_bench";
  fs::create_directories(folder);
  const fs::path copy = folder / "video.cad";
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

void BM_VideoThroughTheAddBoardDialogWithSetUp(benchmark::State& state) {
  const std::string source = VideoGenCAD();
  if (source.empty()) {
    state.SkipWithError("no video.cad");
    return;
  }
  const std::string path = ScratchCopy(source);
  for (auto _ : state) {
    auto messages = FreshProgram();
    qx::frmAddCB dialog;
    dialog.SelectFileType("GenCAD");
    messages->QueueText(path);
    dialog.cmdOK_Click();
    if (!dialog.BoardAdded()) state.SkipWithError("not read");
    qx::gsInitLoadedProduct();
    benchmark::DoNotOptimize(qx::CurrentSession().CurrentBoard());
  }
  fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_VideoThroughTheAddBoardDialogWithSetUp)->Unit(benchmark::kMillisecond);

void BM_PanelOf24LoadedByLoadPanel(benchmark::State& state) {
  const std::string source = VideoGenCAD();
  if (source.empty()) {
    state.SkipWithError("no video.cad");
    return;
  }
  const std::string path = ScratchCopy(source);
  for (auto _ : state) {
    auto messages = FreshProgram();
    qx::gAddBoardWindows().showAddBoard = [&](qx::frmAddCB& dialog) {
      dialog.SelectFileType("GenCAD");
      messages->QueueText(path);
      dialog.cmdOK_Click();
    };
    qx::frmPanels editor;
    editor.SetOriginOption(qx::frmPanels::FromSystemOrigin);
    editor.SetGridText(0, "4");
    editor.SetGridText(1, "6");
    editor.SetGridText(2, "4");
    editor.SetGridText(3, "3");
    editor.CreateGrid();
    editor.LoadPanel();
    const int32_t made = qx::CurrentSession().CurrentProduct()->CircuitBoards().Count();
    if (made != 24) state.SkipWithError(("not 24 but " + std::to_string(made) + " " + messages->Last().text).c_str());
  }
  qx::gAddBoardWindows() = {};
  fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_PanelOf24LoadedByLoadPanel)->Unit(benchmark::kMillisecond);

void BM_SetUpOfA20000PartBoard(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshProgram();
    auto product = qx::CurrentSession().CurrentProduct();
    auto built = quorvex::bench::AddGridBoard(*product, "Generated", {20000, 40000, 0, 0.02f});
    quorvex::bench::AddTwoPinParts(*built.board, built.netIds, 20000);
    state.ResumeTiming();
    qx::gsInitLoadedProduct();
    benchmark::DoNotOptimize(qx::CurrentSession().CurrentBoard());
  }
}
BENCHMARK(BM_SetUpOfA20000PartBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
