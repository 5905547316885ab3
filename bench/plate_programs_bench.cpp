// Plate programs: the drill records of a generated plate of 20,000 holes in 12 diameters,
// mirrored and taken from an origin, put in drill order; then 20,000 coordinate lines written in
// each dialect. Every option click of the plate programs window rebuilds the program.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/fixture/nc_drill_cycles.h"
#include "app/fixture/nc_drill_records.h"
#include "app/fixture/nc_line_writer.h"
#include "app/fixture/nc_program_run.h"
#include "app/fixture/nc_words.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kProgramHoles = 20000, kProgramSizes = 12;

std::shared_ptr<qsb::Plate> PlateOfHoles() {
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetThickness(0.5f);
  auto drill = plate->DrawingObjects().Add("MNDK|");
  drill->SetSide(qsb::qviSides::qvTop);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % 100000) / 100000.0f;
  };
  for (int i = 0; i < kProgramHoles; ++i) {
    const float radius = 0.01f + 0.005f * static_cast<float>(i % kProgramSizes);
    drill->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1 + 18 * next(), 1 + 14 * next(), 0, 0, radius);
  }
  return plate;
}

void BM_PlateProgramDrillRecordsAndOrder(benchmark::State& state) {
  qx::ResetProgramState();
  auto plate = PlateOfHoles();
  platform::MemoryTextWriter out;
  qx::PlateProgramRun run;
  run.BeginRun(out);
  run.opt.mirrorMode = 2;
  run.opt.drillSortMode = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(qx::BuildRecordset(run, *plate, -20, 1));
    qx::psSortDrillRecords(run);
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateProgramDrillRecordsAndOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlateProgramCoordinateLines(benchmark::State& state) {
  qx::ResetProgramState();
  auto plate = PlateOfHoles();
  qx::PlateProgramRun run;
  platform::MemoryTextWriter sink;
  run.BeginRun(sink);
  run.opt.mirrorMode = 0;
  qx::BuildRecordset(run, *plate, 0, 0);
  const auto records = run.drillRecords;
  const int32_t dialect = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    platform::MemoryTextWriter out;
    run.BeginRun(out);
    run.opt.outputFormat = dialect;
    qx::DefineCoordinateColumns(run, qx::kNcDrillDialect, run.columns);
    for (const std::string& r : records) {
      if (dialect == qx::kNcDrillDialect) {
        qx::WriteProgramLine(run, qx::FormatRecordLine(run, r, run.columns));
      } else {
        qx::WriteProgramLine(run, qx::pfXYString(run, qx::GetRecordValue(r, "X"), qx::GetRecordValue(r, "Y"), 2,
                                                 run.opt.decimalPlaces));
      }
    }
    benchmark::DoNotOptimize(out.Text().size());
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateProgramCoordinateLines)->Arg(qx::kNcDrillDialect)->Arg(qx::kFadalDialect)->Unit(benchmark::kMillisecond);

}  // namespace
