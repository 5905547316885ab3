// What users wait for on a real board: the video GenCAD sample tiled to about 2,000, 30,000 and
// 60,000 nets (bench/tiled_board.h; Arg is the net count asked, the counters give what the board
// holds), with one probe per net. Each benchmark times one step and, in the same run, its floor:
// one pass over the same pads, or writing the same bytes; `x_floor` is the step's time over the
// floor's, the figure to compare across sizes. Skipped with a message when the sample is missing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/dft_panel.h"
#include "app/analysis/testability_report.h"
#include "app/base/program_state.h"
#include "app/fixture/nc_drill_cycles.h"
#include "app/fixture/nc_drill_records.h"
#include "app/fixture/nc_program_run.h"
#include "app/model/my_fixture.h"
#include "app/probes/macro_scaffolds.h"
#include "app/probes/nets_group.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/testers/board_file_writer.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/flying_probe_program.h"
#include "app/testers/settings_profile.h"
#include "app/testers/tester_tables.h"
#include "bench/tiled_board.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/parts/find_part_cells.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_file.h"

namespace {

using quorvex::bench::TiledVideoBoard;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The board of the benchmark's size, or null with the benchmark skipped.
TiledVideoBoard* BoardFor(benchmark::State& state) {
  auto& b = quorvex::bench::TiledVideoBoardOf(static_cast<int>(state.range(0)));
  if (!b.Ready()) {
    state.SkipWithError("video sample not found (or not imported)");
    return nullptr;
  }
  state.counters["nets"] = b.nets;
  state.counters["parts"] = b.parts;
  state.counters["pads"] = b.pads;
  return &b;
}

// The floor of the steps that look at every pad: one pass over both outer layers' pads.
int64_t PadPass(TiledVideoBoard& b) {
  int64_t sum = 0;
  for (auto layer : {b.board->Layers()->pfGetTopTraceLayer(), b.board->Layers()->pfGetBottomTraceLayer()}) {
    if (!layer) continue;
    const int32_t count = layer->PadsCount();
    for (int32_t i = 1; i <= count; ++i)
      sum += layer->PadNetID(i) + static_cast<int64_t>(layer->PadX(i) + layer->PadY(i));
  }
  return sum;
}

// Runs `step` once per iteration (timed) and `floor` after it (not timed), and reports both.
template <typename Step, typename Floor>
void TimeAgainstFloor(benchmark::State& state, Step step, Floor floor) {
  double stepSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    step();
    stepSeconds += Seconds(begin);
    state.PauseTiming();
    const auto floorBegin = Clock::now();
    floor();
    floorSeconds += Seconds(floorBegin);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floorSeconds / n * 1e3;
  state.counters["x_floor"] = floorSeconds > 0 ? stepSeconds / floorSeconds : 0;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(2000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

void BM_RealBoardTestabilityReport(benchmark::State& state) {
  TiledVideoBoard* b = BoardFor(state);
  if (!b) return;
  qx::TestabilityReport report;
  report.nowText = [] { return std::string("now"); };
  report.ListNetsWithoutProbes = true;
  TimeAgainstFloor(
      state, [&] { report.SetMyCB(b->my); }, [&] { benchmark::DoNotOptimize(PadPass(*b)); });
  state.counters["lines"] = static_cast<double>(report.Lines().size());
}
BENCHMARK(BM_RealBoardTestabilityReport)->Apply(Sizes);

void BM_RealBoardDftPanelRun(benchmark::State& state) {
  TiledVideoBoard* b = BoardFor(state);
  if (!b) return;
  qx::DftPanel panel;
  panel.psInitDFTAnalysis();
  TimeAgainstFloor(
      state, [&] { panel.psRunDFTAnalysis(b->board, true); }, [&] { benchmark::DoNotOptimize(PadPass(*b)); });
}
BENCHMARK(BM_RealBoardDftPanelRun)->Apply(Sizes);

// A temporary folder for the written files, removed with the object.
struct OutputFolder {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("qx_real_board_bench_" + std::to_string(::getpid()));
  OutputFolder() { std::filesystem::create_directories(dir); }
  ~OutputFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

size_t WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  size_t bytes = 0;
  for (const std::string& line : lines) {
    out << line << "\r\n";
    bytes += line.size() + 2;
  }
  return bytes;
}

// The 3070 tester tables of the board, its board file and its board_xy file, written to files;
// the floor writes the same lines to files.
void BM_RealBoard3070Files(benchmark::State& state) {
  TiledVideoBoard* b = BoardFor(state);
  if (!b) return;
  OutputFolder folder;
  qx::TestProgrammerOptions options;
  qx::gsApplyBuiltInProfile(0, options);
  std::vector<std::string> boardLines, xyLines;
  size_t bytes = 0;
  TimeAgainstFloor(
      state,
      [&] {
        qx::TesterTables tables;
        tables.SetCB(b->board, options);
        qx::BoardFileSettings boardSettings;
        boardSettings.headerFromFile = false;
        qx::ReportOutput boardOut;
        qx::BoardFileWriter(tables, options, boardSettings, boardOut).PrintBoardReport();
        qx::BoardXYSettings xySettings;
        qx::ReportOutput xyOut;
        qx::BoardXYWriter(tables, options, xySettings, xyOut).PrintBoardXYReport();
        bytes = WriteLines(folder.dir / "board", boardOut.lines) + WriteLines(folder.dir / "board_xy", xyOut.lines);
        boardLines = std::move(boardOut.lines);
        xyLines = std::move(xyOut.lines);
      },
      [&] {
        WriteLines(folder.dir / "board_floor", boardLines);
        WriteLines(folder.dir / "board_xy_floor", xyLines);
      });
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_RealBoard3070Files)->Apply(Sizes);

// The plate's NC program records with one hole per probe (a drill size per probe family), put in
// the banded nearest-first order; the floor writes one coordinate line per hole.
void BM_RealBoardPlateProgram(benchmark::State& state) {
  TiledVideoBoard* b = BoardFor(state);
  if (!b) return;
  qx::ResetProgramState();
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetThickness(0.5f);
  auto drill = plate->DrawingObjects().Add("MNDK|");
  drill->SetSide(qsb::qviSides::qvTop);
  auto set = b->board->Fixtures()->Current();
  std::vector<float> xs, ys;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    xs.push_back(set->TPX(i));
    ys.push_back(set->TPY(i));
    drill->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, xs.back(), ys.back(), 0, 0,
                      0.01f + 0.005f * static_cast<float>(set->TPFamily(i)));
  }
  platform::MemoryTextWriter out;
  qx::PlateProgramRun run;
  run.BeginRun(out);
  run.opt.drillSortMode = 1;
  TimeAgainstFloor(
      state,
      [&] {
        benchmark::DoNotOptimize(qx::BuildRecordset(run, *plate, 0, 0));
        qx::psSortDrillRecords(run);
      },
      [&] {
        std::string text;
        char line[64];
        for (size_t i = 0; i < xs.size(); ++i) {
          const int n = std::snprintf(line, sizeof line, "X%.4fY%.4f\r\n", xs[i], ys[i]);
          text.append(line, static_cast<size_t>(n));
        }
        benchmark::DoNotOptimize(text.data());
      });
  state.counters["holes"] = static_cast<double>(run.drillRecords.size());
  qx::ResetProgramState();
}
BENCHMARK(BM_RealBoardPlateProgram)->Apply(Sizes);

// The flying-probe program of the board's top side: the shorts found, the CA8 program made and
// written to a file; the floor writes the same lines to a file.
void BM_RealBoardFlyingProbeProgram(benchmark::State& state) {
  TiledVideoBoard* b = BoardFor(state);
  if (!b) return;
  OutputFolder folder;
  std::vector<std::string> lines;
  size_t bytes = 0;
  TimeAgainstFloor(
      state,
      [&] {
        qx::FlyingProbeProgram program;
        program.SetCB(b->board);
        program.psFindShorts();
        program.PrintSide = 1;
        qx::CA8Lines out;
        program.PrintCA8Report(out);
        bytes = WriteLines(folder.dir / "top.ca8", out.lines);
        lines = std::move(out.lines);
      },
      [&] { WriteLines(folder.dir / "top_floor.ca8", lines); });
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_RealBoardFlyingProbeProgram)->Apply(Sizes);

// The part under every pad of both outer layers as the DFT run asks for it (FindPart with the
// probe keepout zone and a pad-to-part allowance), from the cells (Arg 1) or by the walk of the
// X-ordered table (Arg 0); the first call makes the cells, inside the timing.
void BM_RealBoardFindPartAtPads(benchmark::State& state) {
  TiledVideoBoard* b = BoardFor(state);
  if (!b) return;
  const bool cells = state.range(1) != 0;
  auto parts = b->board->Parts();
  int64_t found = 0;
  TimeAgainstFloor(
      state,
      [&] {
        qsb::gsUseFindPartCells(cells);
        parts->psBuildPartsSearchTable();  // a new fill: the cells are made again
        found = 0;
        for (auto layer :
             {b->board->Layers()->pfGetTopTraceLayer(), b->board->Layers()->pfGetBottomTraceLayer()}) {
          if (!layer) continue;
          const auto side = layer == b->board->Layers()->pfGetTopTraceLayer() ? qsb::qviSides::qvTop
                                                                              : qsb::qviSides::qvBottom;
          for (int32_t i = 1; i <= layer->PadsCount(); ++i)
            found += parts->FindPart(layer->PadX(i), layer->PadY(i), side,
                                     qsb::qviToleranceType::qvTTProbeKeepout, 0.025f, 0.0f) != nullptr;
        }
        qsb::gsUseFindPartCells(true);
      },
      [&] { benchmark::DoNotOptimize(PadPass(*b)); });
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_RealBoardFindPartAtPads)
    ->ArgsProduct({{2000, 30000, 60000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The placement macro as a user runs it after the import: the eight-series scaffold of the
// installed DFT pad rules (Arg 1 with surface-mount and through-hole pins allowed too), two probes
// asked per net. The step is the first run, which finds no net's pads loaded; its floor is the
// same run again with them loaded. Each run is undone untimed.
void BM_RealBoardFirstMacroRun(benchmark::State& state) {
  TiledVideoBoard* b = BoardFor(state);
  if (!b) return;
  const bool pins = state.range(1) != 0;
  qx::ResetProgramState();
  b->Install();
  b->rules.SetInclude(5, pins);
  b->rules.SetInclude(6, pins);
  qx::ProbeLib().macroRuns.placeOnCurrentBoard = false;
  qx::gsBuildDefaultDFTMacro();
  for (const auto& series : *qx::gActiveSeries())
    for (const auto& group : series->Groups()) {
      group->SetProbesPerNet(0, 2);
      group->SetProbesPerNet(1, 2);
    }
  int32_t placed = 0, floorPlaced = 0;
  TimeAgainstFloor(
      state,
      [&] {
        state.PauseTiming();
        b->my->ClearPadsLoaded();  // as the import leaves them
        state.ResumeTiming();
        placed = qx::CurrentMyFixture().RunTemplate();
        state.PauseTiming();
        qx::CurrentMyFixture().UndoAll(false);
        state.ResumeTiming();
      },
      [&] {
        floorPlaced = qx::CurrentMyFixture().RunTemplate();
        qx::CurrentMyFixture().UndoAll(false);
      });
  state.counters["placed"] = placed;
  state.counters["floor_placed"] = floorPlaced;
  b->rules.SetInclude(5, false);
  b->rules.SetInclude(6, false);
  qx::ResetProgramState();
  b->Install();
}
BENCHMARK(BM_RealBoardFirstMacroRun)
    ->ArgsProduct({{2000, 30000, 60000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
