// Plate programs: the drill records of a generated plate of 20,000 holes in 12 diameters,
// mirrored and taken from an origin, put in drill order; then 20,000 coordinate lines written in
// each dialect. Every option click of the plate programs window rebuilds the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/plate_reports.h"
#include "boardlib/model/product.h"
#include "app/fixture/nc_drill_cycles.h"
#include "app/fixture/nc_drill_records.h"
#include "app/fixture/nc_line_writer.h"
#include "app/fixture/nc_passes.h"
#include "app/fixture/nc_program_run.h"
#include "app/fixture/nc_tool_change.h"
#include "app/fixture/nc_words.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kProgramHoles = 20000, kProgramSizes = 12;

std::shared_ptr<qsb::Plate> PlateOfHoles() {
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetThickness(0.5f);
  auto drill = plate->DrawingObjects().Add("MNDK|");
  drill->SetSide(qsb::qviSides::qvTop);
  // The seed is fixed, so each call builds the same scattered plate and runs can be compared.
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps by definition, so the overflow here is intended. The lowest 8 bits
    // are dropped because they repeat quickly in a generator of this kind. The result runs from 0
    // to 0.99999.
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % 100000) / 100000.0f;
  };
  for (int i = 0; i < kProgramHoles; ++i) {
    // The radii go from 0.01 to 0.065 in turn, so holes of one size are never next to each other
    // in the list and ordering by size has real work to do.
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
  // The benchmark's argument is the sort mode, so the two registered runs differ in nothing but
  // the ordering.
  run.opt.drillSortMode = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    // The records are built again before each sort, so the time covers both steps and not a
    // repeated sort of one list.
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
  // This is a copy, so the lines written below do not depend on what BeginRun does to the run's
  // own records.
  const auto records = run.drillRecords;
  const int32_t dialect = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    platform::MemoryTextWriter out;
    // The writer lives for one round only, so the run has to be begun again with the new one
    // before any line is written.
    run.BeginRun(out);
    run.opt.outputFormat = dialect;
    // The columns are set up for the drill dialect in both runs, though just the first branch
    // below uses them.
    qx::DefineCoordinateColumns(run, qx::kNcDrillDialect, run.columns);
    for (const std::string& r : records) {
      // The drill dialect formats a whole record by its columns, while the other branch takes just
      // X and Y out of the record and writes them as coordinate words.
      if (dialect == qx::kNcDrillDialect) {
        qx::WriteProgramLine(run, qx::FormatRecordLine(run, r, run.columns));
      } else {
        qx::WriteProgramLine(run, qx::pfXYString(run, qx::GetRecordValue(r, "X"), qx::GetRecordValue(r, "Y"),
                                                 2, run.opt.decimalPlaces));
      }
    }
    benchmark::DoNotOptimize(out.Text().size());
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateProgramCoordinateLines)
    ->Arg(qx::kNcDrillDialect)
    ->Arg(qx::kFadalDialect)
    ->Unit(benchmark::kMillisecond);

// A shape of the kind and sizes at (x, y) from its cutout, `depth` deep.
std::shared_ptr<qsb::GCClosedShape> ProgramShape(qsb::qviClosedShapeType kind, float w, float h,
                                                 float depth) {
  auto shape = std::make_shared<qsb::GCClosedShape>();
  // The kind is stored twice, on the shape and in its descriptor, and the two must agree.
  shape->psSetShapeType(static_cast<int32_t>(kind));
  qsb::ClosedShapeDesc d;
  d.Kind = kind;
  d.Size1 = w;
  d.Size2 = h;
  shape->psSetDescriptor(d);
  // The depth is carried as the offset along Z; only the pocket shapes below pass one that is not
  // 0.
  shape->SetOffset(qsb::qviAxes::qvZAxis, depth);
  return shape;
}

// 2,000 cutouts (circles, rounded rectangles, 40-vertex polygons, pockets) on the plate of holes.
void AddProgramCutouts(qsb::Plate& plate) {
  for (int i = 0; i < 2000; ++i) {
    auto cutout = std::make_shared<qsb::Cutout>();
    cutout->SetKey("C" + std::to_string(i));
    cutout->SetName("C" + std::to_string(i));
    // Cutouts stand 50 to a row, 0.4 apart, starting at (1, 1): i = 123 is at (10.2, 1.8). The
    // shapes are 0.3 wide, so neighbours stay 0.1 apart.
    cutout->SetXLoc(1 + static_cast<float>(i % 50) * 0.4f);
    cutout->SetYLoc(1 + static_cast<float>(i / 50) * 0.4f);
    cutout->SetSide(qsb::qviSides::qvTop);
    cutout->SetCutLine(qsb::qviCutLineType::qvCLInside);
    cutout->SetToolDiam(0.0625f);
    std::shared_ptr<qsb::GCClosedShape> shape;
    // The kinds take turns, which gives 500 of each among the 2,000 cutouts.
    switch (i % 4) {
      case 0: shape = ProgramShape(qsb::qviClosedShapeType::qvCSCircle, 0.3f, 0, 0); break;
      case 1: shape = ProgramShape(qsb::qviClosedShapeType::qvCSRectRound, 0.3f, 0.2f, 0); break;
      case 2: {
        shape = ProgramShape(qsb::qviClosedShapeType::qvCSPolygon, 0.3f, 0.3f, 0);
        qsb::VertexList list = qsb::gfEmptyVertexList();
        // There are 41 entries for 40 corners: the first is the start point and the last is the
        // closing line. As the angle uses k % 40, entry 40 falls exactly on entry 0, at 4.5
        // degrees, and the outline is closed without a rounding gap.
        for (int k = 0; k <= 40; ++k) {
          qsb::PolyGonVertex v;
          v.VertexType = k == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt
                                : (k == 40 ? qsb::qviPolyGonElementType::qvPGDENDLINE
                                           : qsb::qviPolyGonElementType::qvPGDLINETO);
          const double a = 2 * M_PI * ((k % 40) + 0.5) / 40;  // no vertex level with another
          v.EndX = static_cast<float>(0.15 * std::cos(a));
          v.EndY = static_cast<float>(0.15 * std::sin(a));
          list.push_back(v);
        }
        shape->PolyGon("", "", "")->psSetVertices(std::move(list));
        break;
      }
      default:
        // The pocket is the one kind with a depth, 0.2, and needs the flag below as well.
        shape = ProgramShape(qsb::qviClosedShapeType::qvCSCircle, 0.3f, 0, 0.2f);
        shape->SetPocket(true);
        break;
    }
    cutout->Shapes().Add(shape);
    plate.Cutouts().Add(cutout, cutout->Key());
  }
}

void BM_PlateProgramFadalOfCutoutsAndHoles(benchmark::State& state) {
  qx::ResetProgramState();
  auto plate = PlateOfHoles();
  AddProgramCutouts(*plate);
  std::vector<qx::DrillDef> tools;
  for (int i = 0; i < kProgramSizes; ++i) {
    qx::DrillDef d;
    // The same expression as the hole radius in PlateOfHoles, doubled, so each of the 12 hole
    // sizes has a tool of exactly its diameter, from 0.02 to 0.13. Changing one formula means
    // changing the other.
    d.Diameter = 2 * (0.01f + 0.005f * static_cast<float>(i));
    d.ID = i + 1;
    d.RPM = 5000;
    d.PlungeFeed = 5;
    d.StepDepth = 0.05f;
    tools.push_back(d);
  }
  qx::DrillDef mill;
  // Equal to the tool diameter set on the cutouts. Its ID of 50 is clear of the drills' 1 to 12.
  mill.Diameter = 0.0625f;
  mill.Type = 1;
  mill.ID = 50;
  mill.RPM = 2000;
  mill.PlungeFeed = 5;
  mill.RouteFeed = 4;
  mill.StepDepth = 0.1f;
  tools.push_back(mill);
  qx::PlateProgramRun run;
  // The run keeps a pointer to this list, so the list is declared first and outlives it.
  run.tools = &tools;
  run.opt.mirrorMode = 0;
  size_t lines = 0;
  for (auto _ : state) {
    platform::MemoryTextWriter out;
    run.BeginRun(out);
    // The drill records are built before the passes. The header, the holes and the cutouts then go
    // to the same writer, so the order of the calls is the order of the program text.
    qx::BuildRecordset(run, *plate, 0, 0);
    qx::psProgramHeader(run, *plate, 0, 0);
    qx::WriteDrillPass(run, *plate, qx::kFadalDialect);
    qx::WriteCutoutPass(run, *plate, qx::kFadalDialect, 0, 0);
    // A failed program would give a meaningless time. The message takes at most 80 characters from
    // the last "ERROR" in the text, and the break is needed because SkipWithError does not leave
    // the loop by itself.
    if (run.reportError != 0) {
      const std::string& text = out.Text();
      state.SkipWithError(("the program failed: " + text.substr(text.rfind("ERROR"), 80)).c_str());
      break;
    }
    lines = static_cast<size_t>(std::count(out.Text().begin(), out.Text().end(), '\n'));
  }
  state.counters["lines"] = static_cast<double>(lines);
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateProgramFadalOfCutoutsAndHoles)->Unit(benchmark::kMillisecond);

// The plate programs window's rebuild after an option click ("Include Comments" on and off) on a
// plate of 20,000 holes and 500 cutouts: the whole Fadal program assembled into the preview.
void BM_PlateProgramRebuildAfterOptionClick(benchmark::State& state) {
  qx::ResetProgramState();
  qx::CurrentSession().NewModel();
  auto product = qx::CurrentSession().CurrentProduct();
  auto plate = PlateOfHoles();
  // Of the 2,000 cutouts the loop below removes the last one until 500 remain, which keeps C0 to
  // C499 and so 125 of each kind.
  AddProgramCutouts(*plate);
  while (plate->Cutouts().Count() > 500) plate->Cutouts().Remove(plate->Cutouts().Count());
  plate->SetName("Bench");
  product->Plates().Add(plate, "BENCH|");
  // These definitions are shared by the whole program, so the list is emptied before this
  // benchmark's 12 drills and one mill go in.
  auto& defs = qx::gDrillDefs().defs;
  defs.clear();
  for (int i = 0; i < kProgramSizes; ++i) {
    qx::DrillDef d;
    d.Description = "D" + std::to_string(i);
    d.Diameter = 2 * (0.01f + 0.005f * static_cast<float>(i));
    d.ID = i + 1;
    d.RPM = 5000;
    d.PlungeFeed = 5;
    d.StepDepth = 0.05f;
    defs.push_back(d);
  }
  qx::DrillDef mill;
  mill.Description = "Mill";
  mill.Diameter = 0.0625f;
  mill.Type = 1;
  mill.ID = 50;
  mill.RPM = 2000;
  mill.PlungeFeed = 5;
  mill.RouteFeed = 4;
  mill.StepDepth = 0.1f;
  defs.push_back(mill);
  qx::gDrillDefs().roughCutEndMill.clear();
  qx::PlateReportsModel model;
  model.Load(product);
  // List positions count from 0, so this picks the last entry. The plate had to be in the product
  // before Load for it to be listed.
  model.UserPlate(model.plates.ListCount() - 1);
  bool comments = false;
  for (auto _ : state) {
    // Flipping the value makes each click a real change of the option; the first round turns
    // comments on.
    comments = !comments;
    model.UserCheck(qx::PlateReportsModel::Check::Comments, comments);
    if (model.run.reportError != 0) {
      state.SkipWithError("the program failed");
      break;
    }
    benchmark::DoNotOptimize(model.preview.size());
  }
  // The size is that of the last preview, which has comments on after an odd number of rounds and
  // off after an even one.
  state.counters["bytes"] = static_cast<double>(model.preview.size());
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateProgramRebuildAfterOptionClick)->Unit(benchmark::kMillisecond);

}  // namespace
