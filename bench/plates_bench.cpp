// A probe plate of 5,000 probe holes and 200 cutouts: its DXF export and a full draw on the raster
// surface.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/plate_dxf.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_raster_surface.h"
#include "tests/common/plate_samples.h"

namespace {

using namespace qsb;

// Builds one synthetic plate in memory and times two uses of it. ProbePlate() fills the outline, a
// layer of drawn circles, the drill layer map and the cutouts. Both benchmarks call it once, after
// ResetLibraryState() and before the timed loop, so the building is not measured. The export
// writes to memory and the drawing goes to an off-screen surface.
constexpr int kHoles = 5000;
constexpr int kCutouts = 200;

std::shared_ptr<Plate> ProbePlate() {
  auto plate = std::make_shared<Plate>();
  plate->SetKey("PROBE");
  plate->SetThickness(0.375f);
  plate->SetOffset(qviAxes::qvXAxis, 0.5f);
  test::AddRectangle(plate->Outline(), 0, 0, 20, 16);
  auto holes = plate->DrawingObjects().Add("HOLES");
  for (int i = 0; i < kHoles; ++i) {
    // Every third hole, 1,667 in all, gets radius 0.0385 and the other 3,333 get 0.034. Doubled,
    // these are 0.077 and 0.068, the sizes given to SetDXFDrillLayer() below, so change them
    // together.
    const float radius = i % 3 == 0 ? 0.0385f : 0.034f;
    // A row has 72 holes: hole 100 is in column 28 of row 1, at x 8 and y 1.2. The last row lies
    // at y 14.8, still inside the outline.
    holes->ElementAdd(qviDrawingShapes::qvDSCircle, 1 + 0.25f * (i % 72), 1 + 0.2f * (i / 72), 0, 0, radius);
  }
  plate->SetDXFDrillLayer("D100", 0, 0.068f);
  plate->SetDXFDrillLayer("D75", 0, 0.077f);
  for (int i = 0; i < kCutouts; ++i) {
    auto cutout = test::MakeCutout("C" + std::to_string(i), 1 + (i % 20), 1 + 0.75f * (i / 20),
                                   i % 2 ? qviSides::qvTop : qviSides::qvBottom);
    cutout->Shapes().Add(test::MakeCircle(0.3f, 0, 0, i % 4 == 0 ? 0.1f : 0));
    cutout->Shapes().Add(test::MakeShape(qviClosedShapeType::qvCSRectRound, 0.4f, 0.2f, 0.05f, 0.3f, 0));
    plate->Cutouts().Add(cutout, cutout->Key());
  }
  return plate;
}

void BM_PlateDXFExport(benchmark::State& state) {
  ResetLibraryState();
  auto plate = ProbePlate();
  size_t bytes = 0;
  for (auto _ : state) {
    // A new writer for each pass keeps bytes at the size of one export, not a running total.
    platform::MemoryTextWriter out;
    gsWritePlateDXF(out, *plate, qviSides::qvAny, qviIncludeSelections::qvISAll, qviMirror::qvMNone, 0, 0,
                    plate->pfDrillLayerMap());
    bytes = out.Text().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlateDXFExport)->Unit(benchmark::kMillisecond);

void BM_PlateFullDraw(benchmark::State& state) {
  ResetLibraryState();
  auto plate = ProbePlate();
  platform::QtRasterSurface surface(2000, 1600);
  surface.Scale(0, 17, 21, 0);
  DrawPass pass;
  pass.surface = &surface;
  pass.side = qviSides::qvTop;
  pass.window = ViewWindow{0, 0, 21, 17};
  for (auto _ : state) {
    surface.Cls();
    int16_t cancel = 0;
    // One measured pass is both calls, with the flag true and then false, on a freshly cleared
    // surface.
    plate->psDrawPlate(pass, true, cancel);
    plate->psDrawPlate(pass, false, cancel);
  }
}
BENCHMARK(BM_PlateFullDraw)->Unit(benchmark::kMillisecond);

}  // namespace
