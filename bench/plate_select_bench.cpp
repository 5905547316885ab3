// Plate selection, undo and the cutout grid in bulk: a box selection of every kind on a plate of
// 50,000 drill points and 2,000 cutouts, the undo of moving all of them, and reading every row of
// a grid of 5,000 cutout shapes a page at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plate_undo.h"
#include "app/fixture/plates.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/services.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace {

// 250 x 200 drill points 0.1 inch apart and `cutouts` cutouts of `shapes` circles each.
std::shared_ptr<qsb::Plate> SelectBenchPlate(int cutouts, int shapes) {
  // The resets are done here, so this must be called before a benchmark sets up state of its own.
  // Everything after them, including the session's product, belongs to the new plate.
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetThickness(0.375f);
  auto drill = qx::gfGetOrAddPlateDrillObject(plate.get());
  for (int i = 0; i < 250; ++i)
    for (int j = 0; j < 200; ++j)
      drill->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, i * 0.1f, j * 0.1f, 0, 0, 0.03f);
  for (int c = 0; c < cutouts; ++c) {
    auto cutout = std::make_shared<qsb::Cutout>();
    const std::string key = "CO|" + std::to_string(c + 1);
    cutout->SetKey(key);
    cutout->SetName("Cutout" + std::to_string(c + 1));
    // Cutouts stand 50 to a row, 0.5 apart: c = 123 is at (11.5, 1.0). Even 2,000 of them reach no
    // further than (24.5, 19.5).
    cutout->SetXLoc(static_cast<float>(c % 50) * 0.5f);
    cutout->SetYLoc(static_cast<float>(c / 50) * 0.5f);
    for (int s = 0; s < shapes; ++s) {
      auto shape = std::make_shared<qsb::GCClosedShape>();
      shape->Circle1("0.1", "", "", "", "(0,0)");
      // The circles of one cutout are set side by side, 0.1 apart, so the fifth is offset by 0.4.
      shape->SetOffset(qsb::qviAxes::qvXAxis, static_cast<float>(s) * 0.1f);
      cutout->Shapes().Add(shape);
    }
    plate->Cutouts().Add(cutout, key);
  }
  // The plate of the session's product is the current plate.
  auto product = qx::CurrentSession().System().Products().Add("Panel", "P|");
  qx::CurrentSession().SetCurrentProduct(product);
  product->Plates().Add(plate, "ProbePlate");
  qx::PlateDesign().currentPlate = plate;
  return plate;
}

void BM_PlateBoxSelect50000Drills2000Cutouts(benchmark::State& state) {
  auto plate = SelectBenchPlate(2000, 1);
  qx::PlateItemKinds all;
  all.all = true;
  for (auto _ : state) {
    // The box from (-1, -1) to (30, 30) encloses all the drill points and cutouts, so nothing on
    // the plate falls outside the selection area.
    qx::gsSelectPlateItemsInArea(plate.get(), 0, 1, -1, -1, 30, 30, all);
    benchmark::DoNotOptimize(qx::gfCountSelectedCutouts(plate.get()));
  }
  // The counters show how much the box caught; 2,000 cutouts and 50,000 drills mean that nothing
  // was missed.
  state.counters["cutouts"] = qx::gfCountSelectedCutouts(plate.get());
  state.counters["drills"] =
      qx::gfCountSelectedElements(qx::gfGetPlateDrillObject(plate.get()).get(), 0, true);
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateBoxSelect50000Drills2000Cutouts)->Unit(benchmark::kMillisecond);

void BM_PlateUndoMoveOf50000Drills2000Cutouts(benchmark::State& state) {
  auto plate = SelectBenchPlate(2000, 1);
  auto drill = qx::gfGetPlateDrillObject(plate.get());
  for (auto _ : state) {
    state.PauseTiming();
    // The selection is made again each round, so that all the drill points start out selected
    // whatever the last undo left behind.
    for (int32_t i = 1; i <= drill->ElementCount(); ++i) drill->SetElementSelected(i, true);
    // The undo record is owned elsewhere and reached here by reference; gfUndoPlateEdit takes no
    // argument and finds it by itself.
    qx::clsPlateUndo& undo = qx::gfNewPlateUndo(plate);
    undo.SetUndoType(qx::kUndoMove);
    // The drills and cutouts are recorded before they are moved. Recorded afterwards, they would
    // be stored at their new positions and the undo would have nothing to put back.
    undo.AddDrawingObject(*drill, 0);
    for (const auto& cutout : plate->Cutouts()) undo.AddObject(*cutout);
    drill->Move(1, 1);
    for (const auto& cutout : plate->Cutouts()) cutout->SetXLoc(cutout->XLoc() + 1);
    // Only the undo is timed; selecting, recording and moving happen with the clock stopped.
    state.ResumeTiming();
    benchmark::DoNotOptimize(qx::gfUndoPlateEdit());
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateUndoMoveOf50000Drills2000Cutouts)->Unit(benchmark::kMillisecond);

void BM_PlateEditReadAll5000GridRows(benchmark::State& state) {
  // 1,000 cutouts of 5 shapes each make the 5,000 rows, one for each shape.
  auto plate = SelectBenchPlate(1000, 5);
  qx::clsPlateEdit edit;
  edit.SetPlate(plate);
  for (auto _ : state) {
    std::string start;
    int64_t rows = 0;
    // Pages hold 64 rows, so 5,000 rows take 78 full pages and one of 8. One more read comes back
    // empty, and that is what ends the loop.
    for (;;) {
      platform::GridRowBuffer page(64, qx::clsPlateEdit::kColumns);
      edit.dbgCutouts_UnboundReadData(qx::MainView(), page, start, false);
      if (page.RowsFilled() == 0) break;
      rows += page.RowsFilled();
      // Rows in the buffer count from 0, so this is the bookmark of the last row filled. The next
      // read has to continue after that row for the loop to move on.
      start = page.Bookmark(page.RowsFilled() - 1);
    }
    benchmark::DoNotOptimize(rows);
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_PlateEditReadAll5000GridRows)->Unit(benchmark::kMillisecond);

}  // namespace
