// The revision manager's view states over two products of 20,000 parts (each change redraws once)
// and the compare list of 50,000 rows: one page fetched and the move to its last row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/analysis/compare_report_select.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/fake_data_grid.h"

namespace {

struct RevisionViewsBench {
  std::shared_ptr<qx::MainViews> views;
  std::unique_ptr<qx::RevisionManager> manager;
  RevisionViewsBench() {
    // Library, services and program state are reset before the views are made, because the views
    // are constructed on the current session.
    qsb::ResetLibraryState();
    platform::ResetServices();
    qx::ResetProgramState();
    views = std::make_shared<qx::MainViews>(qx::CurrentSession());
    qx::Program().mainWindow = views;
    views->Quorvex1().Resize(12000, 9000);
    views->Quorvex2().Resize(12000, 9000);
    manager = std::make_unique<qx::RevisionManager>(*views);
  }
  ~RevisionViewsBench() {
    // The manager was built on the views, so it goes first; the program's reference to the window
    // is dropped next. The views member itself is released after this body ends.
    manager.reset();
    qx::Program().mainWindow.reset();
    qx::ResetProgramState();
  }
};

void BM_ViewStateChangesOfTwo20000PartProducts(benchmark::State& state) {
  RevisionViewsBench b;
  qsb::Products& products = qx::CurrentSession().System().Products();
  const char* const names[] = {"Main", "Rev B"};
  const char* const keys[] = {"FX|", "RVK1|"};
  for (int i = 0; i < 2; ++i) {
    auto product = products.Add(names[i], keys[i]);
    auto built = quorvex::bench::AddGridBoard(*product, std::string(names[i]) + " board",
                                              quorvex::bench::GridBoard{500, 4000, 0, 0.02f});
    quorvex::bench::AddTwoPinParts(*built.board, built.netIds, 20000);
    platform::ComboBox& combo = b.views->Port(i).cmbRevision;
    combo.AddItem("Main");
    combo.AddItem("Rev B");
    // Both ports list both revisions, and port i selects entry i, so the two ports show different
    // products.
    combo.SetListIndex(i);
  }
  qx::CurrentSession().SetCurrentProduct(products.Item(1));
  int step = 0;
  for (auto _ : state) {
    switch (step++ % 6) {
      case 0: b.views->SetSplitView(false); break;
      case 1: b.manager->SetRevisionsSingleView(0); break;
      case 2:
      case 3:
      case 4:
        // step has already moved on in the switch, so step - 1 gives the case again: cases 2, 3
        // and 4 yield overlay modes 0, 1 and 2. The mode is set before the call that switches the
        // view.
        b.manager->overlayMode = (step - 1) % 6 - 2;
        b.manager->SetRevisionsSingleView(1);
        break;
      default: b.manager->SetRevisionsSingleView(2); break;
    }
  }
  state.SetLabel("split, single, overlay 0/1/2, overlay probes; 2 x 20,000 parts");
}
// 24 passes are four full rounds of the six states, so each state weighs the same in the mean
// time; keep the count a multiple of six.
BENCHMARK(BM_ViewStateChangesOfTwo20000PartProducts)->Unit(benchmark::kMillisecond)->Iterations(24);

void BM_CompareListOf50000RowsPageAndLastRow(benchmark::State& state) {
  RevisionViewsBench b;
  platform::FakeDataGrid grid(std::vector<std::string>{"", "CB", "Net", "Part", "Pin"});
  grid.SetVisibleRows(40);
  b.manager->SetGrid(5, &grid);
  qx::CompareReportSelection& sel = qx::gCompareReport();
  // The selection is a program-wide object, and assign replaces whatever rows it held.
  sel.NetListRows.assign(50000, qx::NetListRow{});
  for (size_t i = 0; i < sel.NetListRows.size(); ++i) {
    sel.NetListRows[i].Part1 = "U" + std::to_string(i);
    sel.NetListRows[i].Pin1 = "1";
  }
  // The row count given here must agree with the size of NetListRows filled above.
  b.manager->SetCompareReportView(5, "Net List", 50000, {}, {}, "");
  for (auto _ : state) {
    grid.Refresh();
    b.manager->psMoveCompareGridRow(3);
    benchmark::DoNotOptimize(grid.ShownRows().size());
  }
  // The grid is declared after b and is therefore destroyed before it. Taking the pointer back
  // here keeps the manager from holding the address of a dead grid while b is torn down.
  b.manager->SetGrid(5, nullptr);
  state.SetLabel("50,000 net list rows: a page and the last row");
}
BENCHMARK(BM_CompareListOf50000RowsPageAndLastRow)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
