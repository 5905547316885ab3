// A real board entering the program, at the sizes of bench/tiled_board.h (the video GenCAD
// sample tiled to about 2,000, 30,000 and 60,000 nets): through the add-board dialog, against the
// reader's own run on the same file and reading its lines with std::getline; and the program's
// start to a board on screen (the main window made and shown, the board added through File >
// Circuit Boards > "Load Circuit Board", the first full picture drawn), against the same getline
// pass, with the resident memory it took and its peak. Skipped with a message when the sample is
// missing.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/board_library_hooks.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/startup.h"
#include "app/views/add_board_dialog.h"
#include "app/views/view_helpers.h"
#include "bench/tiled_board.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/system.h"
#include "cadreader/gencad/gencad_view_import.h"
#include "platform/qt/qt_app.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The processor time of the process so far: on a loaded machine it varies less than the wall
// time, as waiting for a core is left out.
double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The tiled text of about `nets` nets in a temporary file, made once per size.
const quorvex::bench::TiledVideoFile& TiledFile(int nets) {
  static int size = 0;
  static std::unique_ptr<quorvex::bench::TiledVideoFile> file;
  if (!file || size != nets) {
    file.reset();
    const int copies = std::max(1, (nets + 294) / 588);
    int columns = 1;
    while (columns * columns < copies) ++columns;
    file = std::make_unique<quorvex::bench::TiledVideoFile>("qx_real_board_entry_bench", copies, columns);
    size = nets;
  }
  return *file;
}

double GetlineSeconds(const std::string& path) {
  const auto begin = Clock::now();
  std::ifstream in(path, std::ios::binary);
  size_t n = 0;
  for (std::string line; std::getline(in, line);) n += line.size();
  benchmark::DoNotOptimize(n);
  return SecondsSince(begin);
}

// The GenCAD reader's own run on the file, into a product of its own; `cpuSeconds` gets the
// processor time it took.
double ReaderSeconds(const std::string& path, double& cpuSeconds) {
  qdr::ResetImportContext();
  auto product = std::make_shared<qsb::Product>();
  qdr::QuorvexDataReader root;
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("gcad");
  if (!reader) return 0;
  reader->SetFilePath(1, path);
  reader->SetfbvNoProgress(true);
  const double cpuBegin = CpuSeconds();
  const auto begin = Clock::now();
  const bool ok = reader->Run() && product->CircuitBoards().Count() == 1;
  const double seconds = SecondsSince(begin);
  cpuSeconds = ok ? CpuSeconds() - cpuBegin : 0;
  return ok ? seconds : 0;
}

// Resident memory of the process in bytes.
double ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return n == 2 ? static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) : 0;
}

// The resident memory's high-water mark of the process in bytes (VmHWM), and its reset to the
// memory resident now, so that the mark after a step is the step's own peak.
double PeakResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
  std::fclose(f);
  return kib * 1024.0;
}
void ResetPeakResident() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// The heap's bytes in use and its free bytes the process keeps (glibc's count): the resident
// growth is the bytes in use plus the free bytes not given back.
void HeapBytes(double& inUse, double& kept) {
  const struct mallinfo2 m = ::mallinfo2();
  inUse = static_cast<double>(m.uordblks + m.hblkhd);
  kept = static_cast<double>(m.fordblks);
}

// A program of its own for one run: settings and user data in a scratch folder, prompts scripted.
class ScratchProgram {
 public:
  ScratchProgram() {
    dir_ = fs::temp_directory_path() / ("qx_real_board_entry_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    qsb::ResetLibraryState();
    platform::ResetServices();
    qx::ResetProgramState();
    platform::Services().settings = std::make_shared<platform::FileSettingsStore>((dir_ / "config").string());
    messages_ = platform::UseScriptedMessages();
    setenv("QUORVEX_DATA_DIR", (dir_ / "userdata").c_str(), 1);
  }
  ~ScratchProgram() {
    qx::UnloadForms();
    qx::ResetProgramState();
    qsb::ResetLibraryState();
    unsetenv("QUORVEX_DATA_DIR");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  ScratchProgram(const ScratchProgram&) = delete;
  ScratchProgram& operator=(const ScratchProgram&) = delete;
  platform::ScriptedMessages& Messages() { return *messages_; }

 private:
  fs::path dir_;
  std::shared_ptr<platform::ScriptedMessages> messages_;
};

void EntrySizes(benchmark::internal::Benchmark* b) {
  b->Arg(2000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

// The add-board dialog's GenCAD row and the board's set-up after it, as a user adds a board;
// `over_reader` is the time the dialog adds to the reader's own run, as a fraction of it.
void BM_RealBoardAddBoard(benchmark::State& state) {
  const auto& file = TiledFile(static_cast<int>(state.range(0)));
  if (file.Size() == 0) {
    state.SkipWithError("video sample not found");
    return;
  }
  double dialogSeconds = 0, readerSeconds = 0, readerCpuSeconds = 0, getlineSeconds = 0, getlineCpuSeconds = 0;
  for (auto _ : state) {
    const double dialogBefore = dialogSeconds;
    {
      ScratchProgram program;
      qx::CurrentSession().NewModel();
      qx::frmAddCB dialog;
      dialog.SelectFileType("GenCAD");
      program.Messages().QueueText(file.Path());
      const auto begin = Clock::now();
      dialog.cmdOK_Click();
      if (dialog.BoardAdded()) qx::gsInitLoadedProduct();
      dialogSeconds += SecondsSince(begin);
      if (!dialog.BoardAdded()) state.SkipWithError("board not added");
    }
    state.SetIterationTime(dialogSeconds - dialogBefore);
    double cpu = 0;
    readerSeconds += ReaderSeconds(file.Path(), cpu);
    readerCpuSeconds += cpu;
    const double getlineCpuBegin = CpuSeconds();
    getlineSeconds += GetlineSeconds(file.Path());
    getlineCpuSeconds += CpuSeconds() - getlineCpuBegin;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(file.Size()) / 1e6;
  state.counters["dialog_ms"] = dialogSeconds / n * 1e3;
  state.counters["reader_ms"] = readerSeconds / n * 1e3;
  state.counters["getline_ms"] = getlineSeconds / n * 1e3;
  state.counters["x_getline"] = getlineSeconds > 0 ? dialogSeconds / getlineSeconds : 0;
  // The reader alone against the getline pass, each by its processor time.
  state.counters["reader_cpu_ms"] = readerCpuSeconds / n * 1e3;
  state.counters["reader_cpu_x_getline"] = getlineCpuSeconds > 0 ? readerCpuSeconds / getlineCpuSeconds : 0;
  state.counters["over_reader"] = readerSeconds > 0 ? dialogSeconds / readerSeconds - 1 : 0;
}
BENCHMARK(BM_RealBoardAddBoard)->Apply(EntrySizes)->UseManualTime();

// The program's start to a board on screen: the main window made and shown, the board added as
// the user adds one (File > Circuit Boards > "Load Circuit Board", the GenCAD row, the file, OK),
// and its first full picture drawn (grabbed offscreen). `rss_x_file`
// is the growth of the process's resident memory over the file's size: memory that benchmarks
// run before it freed is taken again first, so run this one alone for the start's own figure.
void BM_RealBoardStartUp(benchmark::State& state) {
  const auto& file = TiledFile(static_cast<int>(state.range(0)));
  if (file.Size() == 0) {
    state.SkipWithError("video sample not found");
    return;
  }
  platform::EnsureGuiApplication();
  qdr::RegisterGenCADViewImport();
  qx::InstallBoardLibraryHooks();
  double startSeconds = 0, getlineSeconds = 0, residentBytes = 0, peakBytes = 0, heapInUse = 0, heapKept = 0,
         heapAfterLoad = 0;
  for (auto _ : state) {
    const double startBefore = startSeconds;
    {
      ScratchProgram program;
      const double before = ResidentBytes();
      ResetPeakResident();
      double inUseBefore = 0, keptBefore = 0;
      HeapBytes(inUseBefore, keptBefore);
      const auto begin = Clock::now();
      {
        qx::MainWindow window;
        window.resize(1280, 900);
        window.show();
        qx::gbCBAdded() = false;
        const bool loaded =
            qx::test::LoadThroughAddBoardWindow(window, program.Messages(), "GenCAD", file.Path()) && qx::gbCBAdded();
        {
          double inUse = 0, kept = 0;
          HeapBytes(inUse, kept);
          heapAfterLoad += inUse - inUseBefore;
        }
        QApplication::processEvents();
        const QPixmap picture = window.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
        startSeconds += SecondsSince(begin);
        residentBytes += ResidentBytes() - before;
        peakBytes += PeakResidentBytes() - before;
        double inUse = 0, kept = 0;
        HeapBytes(inUse, kept);
        heapInUse += inUse - inUseBefore;
        heapKept += kept - keptBefore;
        if (!loaded) state.SkipWithError("board not loaded");
        window.hide();
      }
      QApplication::processEvents();
    }
    state.SetIterationTime(startSeconds - startBefore);
    getlineSeconds += GetlineSeconds(file.Path());
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(file.Size()) / 1e6;
  state.counters["start_ms"] = startSeconds / n * 1e3;
  state.counters["getline_ms"] = getlineSeconds / n * 1e3;
  state.counters["x_getline"] = getlineSeconds > 0 ? startSeconds / getlineSeconds : 0;
  state.counters["rss_MB"] = residentBytes / n / 1e6;
  state.counters["rss_x_file"] = residentBytes / n / static_cast<double>(file.Size());
  // The highest the resident memory rose during the start, over the file's size.
  state.counters["peak_rss_MB"] = peakBytes / n / 1e6;
  state.counters["peak_x_file"] = peakBytes / n / static_cast<double>(file.Size());
  // What the growth is made of: heap in use by the loaded program, and free heap kept.
  state.counters["heap_use_MB"] = heapInUse / n / 1e6;
  state.counters["heap_free_MB"] = heapKept / n / 1e6;
  // The heap in use once the board is loaded, before the first picture is drawn.
  state.counters["heap_load_MB"] = heapAfterLoad / n / 1e6;
}
BENCHMARK(BM_RealBoardStartUp)->Apply(EntrySizes)->UseManualTime();

}  // namespace
