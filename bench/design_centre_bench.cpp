// The plates page on a plate of 5,000 cutouts (12,000 shapes): one page of the cutouts grid
// fetched, the grid brought in step with a selection of every tenth cutout, the cutout report in
// the column format, and a design centre section switch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/plate_state.h"
#include "app/views/design_centre.h"
#include "app/views/plates_page.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/services.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/messages.h"

namespace {

// 5,000 cutouts: every fifth of four shapes, every other of two, the rest of one (12,000 shapes).
std::shared_ptr<qsb::Plate> DesignBenchPlate() {
  // Session, plate editor and services are global, so the reset must come before the plate is put
  // into them; otherwise data of the benchmark before would be mixed in.
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetName("ProbePlate");
  plate->SetThickness(0.375f);
  int shapes = 0;
  for (int c = 0; c < 5000; ++c) {
    auto cutout = std::make_shared<qsb::Cutout>();
    // Keys and names count from 1 while c counts from 0: the first cutout is CO|1.
    const std::string key = "CO|" + std::to_string(c + 1);
    cutout->SetKey(key);
    cutout->SetName("Cutout" + std::to_string(c + 1));
    // Rows of 100 cutouts at a pitch of 0.5: c = 250 lies at 25, 1.
    cutout->SetXLoc(static_cast<float>(c % 100) * 0.5f);
    cutout->SetYLoc(static_cast<float>(c / 100) * 0.5f);
    // The test for five comes first, so c = 10 gets four shapes, c = 12 three and c = 13 one. Ten
    // cutouts in a row hold 4+1+3+1+3+4+3+1+3+1 = 24 shapes, which makes 12,000 for 5,000 cutouts.
    const int count = c % 5 == 0 ? 4 : c % 2 == 0 ? 3 : 1;
    // The limit equals that total, so it cuts nothing off with the present counts.
    for (int s = 0; s < count && shapes < 12000; ++s, ++shapes) {
      auto shape = std::make_shared<qsb::GCClosedShape>();
      shape->Circle1("0.1", "", "", "", "(0,0)");
      shape->SetOffset(qsb::qviAxes::qvXAxis, static_cast<float>(s) * 0.1f);
      cutout->Shapes().Add(shape);
    }
    // Selects 500 cutouts, all with four shapes, since a multiple of ten is also a multiple of
    // five.
    cutout->SetSelected(c % 10 == 0);
    plate->Cutouts().Add(cutout, key);
  }
  auto product = qx::CurrentSession().System().Products().Add("Panel", "P|");
  qx::CurrentSession().SetCurrentProduct(product);
  product->Plates().Add(plate, "ProbePlate");
  // The same plate is made current for the design state and for the plate editor; the grids below
  // read it through the editor.
  qx::PlateDesign().currentPlate = plate;
  qx::gPlateEdit().SetPlate(plate);
  return plate;
}

void BM_CutoutsGridPageFetch(benchmark::State& state) {
  auto plate = DesignBenchPlate();
  platform::FakeDataGrid grid;
  grid.SetSource(&qx::gPlateEdit());
  for (auto _ : state) {
    // Starts from bookmark 6000, half the number of shapes, so the fetch has to reach well into
    // the data and not just its start.
    const platform::GridRowBuffer page = grid.Fetch("6000", 40, false);
    benchmark::DoNotOptimize(page.RowsFilled());
  }
  state.counters["shapes"] = static_cast<double>(qx::gPlateEdit().Shapes().size());
  // Clears the global state, so the plate is not left there for the next benchmark.
  qx::ResetProgramState();
}
BENCHMARK(BM_CutoutsGridPageFetch)->Unit(benchmark::kMillisecond);

void BM_UpdateSelectedCutoutsGrids(benchmark::State& state) {
  auto plate = DesignBenchPlate();
  platform::FakeDataGrid grid;
  grid.SetSource(&qx::gPlateEdit());
  qx::PlatesPage page;
  // The page holds a plain pointer, so the grid is declared before it and outlives it.
  page.grid = &grid;
  for (auto _ : state) {
    // The selection does not change inside the loop, so each pass brings the grid in step with the
    // same 500 cutouts.
    page.UpdateSelectedCutoutsGrids();
    benchmark::DoNotOptimize(grid.SelBookmarkCount());
  }
  state.counters["selected rows"] = grid.SelBookmarkCount();
  qx::ResetProgramState();
}
BENCHMARK(BM_UpdateSelectedCutoutsGrids)->Unit(benchmark::kMillisecond);

void BM_CutoutReport(benchmark::State& state) {
  auto plate = DesignBenchPlate();
  std::vector<std::string> captions;
  // Captions are collected in column order before the clock starts, so only the report text is
  // timed.
  for (int32_t c = 0; c < qx::clsPlateEdit::kColumns; ++c) captions.push_back(qx::clsPlateEdit::ColumnCaption(c));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string extension;
    const std::string text = qx::gfCutoutReportText("|", captions, extension);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // The plate stays the same, so the size of the last text stands for every pass.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  qx::ResetProgramState();
}
BENCHMARK(BM_CutoutReport)->Unit(benchmark::kMillisecond);

void BM_DesignSectionSwitch(benchmark::State& state) {
  auto plate = DesignBenchPlate();
  qx::DesignCentre centre;
  int section = 2;
  for (auto _ : state) {
    centre.lblDesign_MouseUp(section, 1);
    // Alternates 2, 3, 2, so no two passes in a row click the same section.
    section = section == 2 ? 3 : 2;
  }
  qx::ResetProgramState();
}
BENCHMARK(BM_DesignSectionSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
