// The main window's current board and net: a product of 50 boards of 2,000 two-pin parts made
// current with its thumbnails fitted, and a net of 5,000 pads made current with the pads-on-net
// display built.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/net_display.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/services.h"

namespace {

using quorvex::bench::AddGridBoard;
using quorvex::bench::AddTwoPinParts;
using quorvex::bench::GridBoard;

// The benchmarks here drive the main window's views without a window of their own: this fixture
// resets the library, services and program state, registers a MainViews object as the main window
// and makes an empty product current. Each benchmark then adds its boards to that product before
// its timed loop. Board, net, click and split-view calls all go through the views member, and the
// destructor takes it out of the program state before the member itself is released.
struct MainViewsBench {
  std::shared_ptr<qx::MainViews> views;
  std::shared_ptr<qsb::Product> product;
  MainViewsBench() {
    qsb::ResetLibraryState();
    platform::ResetServices();
    qx::ResetProgramState();
    views = std::make_shared<qx::MainViews>(qx::CurrentSession());
    qx::Program().mainWindow = views;
    product = qx::CurrentSession().System().Products().Add("Panel", "PNL|");
    qx::CurrentSession().SetCurrentProduct(product);
  }
  ~MainViewsBench() {
    qx::Program().mainWindow.reset();
    qx::ResetProgramState();
  }
};

void BM_SetCurrentCBOf50Boards(benchmark::State& state) {
  MainViewsBench b;
  // 4,000 nets over 4,000 top pads, one pad per net; the 2,000 two-pin parts added below have as
  // many pins.
  const GridBoard grid{4000, 4000, 0, 0.02f};
  for (int i = 0; i < 50; ++i) {
    auto built = AddGridBoard(*b.product, "B" + std::to_string(i + 1), grid);
    AddTwoPinParts(*built.board, built.netIds, 2000);
  }
  int next = 1;
  for (auto _ : state) {
    b.views->SetCurrentCB(b.product, b.product->CircuitBoards().Item(next), false);
    // Items count from 1, so the index runs 1, 2, ... 50 and back to 1 (50 % 50 + 1). Two passes
    // in a row never ask for the same board.
    next = next % 50 + 1;
  }
  state.SetLabel("50 boards of 2,000 parts");
}
BENCHMARK(BM_SetCurrentCBOf50Boards)->Unit(benchmark::kMillisecond);

void BM_SetCurrentNetOf5000Pads(benchmark::State& state) {
  MainViewsBench b;
  // 12 nets over 60,000 top pads: 5,000 pads each.
  auto built = AddGridBoard(*b.product, "BIG", GridBoard{12, 60000, 0, 0.02f});
  // The fixture's own entry for the board is added under the board's key, then bound to it and
  // filled, before the views make the board current.
  auto my = qx::CurrentMyFixture().MyCircuitBoards().Add(built.board->Key());
  my->InitializeCB(built.board, "Fixture");
  my->GetAllCBValues(true);
  b.views->SetCurrentCB(b.product, built.board, false);
  // The display is created only after the board is current and before the first timed
  // SetCurrentNet.
  b.views->gNetDisplay = std::make_shared<qx::clsNetDisplay>();
  auto first = built.board->Nets()->LookUpID(built.netIds[0]);
  auto second = built.board->Nets()->LookUpID(built.netIds[1]);
  bool which = false;
  for (auto _ : state) {
    // Alternating between two nets of equal size makes each pass a real change of net with the
    // same number of pads, not a repeat of the net already current.
    b.views->SetCurrentNet(which ? first : second, true, nullptr);
    which = !which;
  }
  state.SetLabel("5,000 pads");
}
BENCHMARK(BM_SetCurrentNetOf5000Pads)->Unit(benchmark::kMillisecond);

// One plain left click on a pad of a board of 60,000 top pads and 20,000 test points (pad search,
// current net, arrow 1, pad rules, redraw), and an area selection of 5,100 of those test points.
struct ClickBench {
  // Declared first, so its resets run before the board is built and its teardown runs after the
  // other members are released.
  MainViewsBench b;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
  ClickBench() {
    auto built = AddGridBoard(*b.product, "BIG", quorvex::bench::kPlacementBoard);
    board = built.board;
    for (const auto& layer : *board->Layers()) layer->SetViewTop(true);
    auto my = qx::CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
    set = board->Fixtures()->Current();
    // Test points lie 300 to a row at a pitch of 0.05: i = 301 lands at x = 0.05, y = 0.05. The
    // 20,000 points fill rows 0 to 65 and 200 places of row 66. As i stays below 30,000, each
    // point gets a net of its own.
    for (int i = 0; i < 20000; ++i)
      set->TPAddWithNet(i + 1, "T" + std::to_string(i + 1), 0.05f * static_cast<float>(i % 300),
                        0.05f * static_cast<float>(i / 300), qsb::qviSides::qvTop, 0.035f,
                        built.netIds[static_cast<size_t>(i % 30000)]);
    b.views->SetCurrentCB(b.product, board, false);
    b.views->Quorvex1().Resize(12000, 8000);
    b.views->Quorvex1().FitObjectInView(board.get(), 80);
  }
};

void BM_LeftClickOnAPad(benchmark::State& state) {
  ClickBench c;
  int i = 0;
  for (auto _ : state) {
    // The stride shares no factor with 60,000, so successive clicks jump across the board. Pad
    // 7919 is column 119, row 26, which is clicked at x = 5.95, y = 1.3.
    const int pad = (i++ * 7919) % 60000;
    // Set anew before every call, so that a click does not depend on what the last one left in the
    // flag.
    c.b.views->gClickPending = true;
    c.b.views->ClickedDone(c.b.views->Quorvex1(), 1, 0, 0.05f * static_cast<float>(pad % 300),
                           0.05f * static_cast<float>(pad / 300), 0);
  }
  // Shows in the results whether the clicks really made a net current, and so hit pads.
  state.counters["net current"] = c.board->Nets()->Current(qsb::qviWhichNet::qvNet1) ? 1 : 0;
  state.SetLabel("60,000 pads, 20,000 test points");
}
BENCHMARK(BM_LeftClickOnAPad)->Unit(benchmark::kMillisecond);

void BM_AreaSelectionOf5100TestPoints(benchmark::State& state) {
  ClickBench c;
  qsb::QuorvexEvents& e = c.b.views->Quorvex1().Events();
  int32_t selected = 0;
  for (auto _ : state) {
    // The cursor is set inside the timed part, before the mouse events of each pass.
    c.b.views->SetCursor(27, 2);
    e.MouseDown(1, 0, -0.01f, -0.01f, qsb::qviSnapTo::qvSnapToNone);
    // The rectangle ends at x = 14.99, past the last column at 14.95, and at y = 0.82, between row
    // 16 at 0.80 and row 17 at 0.85. It therefore holds 17 rows of 300, which is 5,100 points.
    e.MouseUp(1, 0, 14.99f, 0.82f, qsb::qviSnapTo::qvSnapToNone);
    state.PauseTiming();
    selected = 0;
    // Test points count from 1. The check runs with the clock stopped, and the counter reports the
    // last pass only.
    for (int32_t i = 1; i <= c.set->TPCount(); ++i) selected += c.set->TPSelected(i) ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["selected"] = selected;
}
BENCHMARK(BM_AreaSelectionOf5100TestPoints)->Unit(benchmark::kMillisecond);

// Split view on two revisions of the video board (each view drawn once); single view between.
void BM_SplitViewOnVideoBoard(benchmark::State& state) {
  // The environment variable overrides the sample folder; without it the path is relative to the
  // working directory.
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::filesystem::path source =
      std::filesystem::path(env ? env : "../shared/data") / "gencad" / "video.cad";
  // Checked before the fixture is created, so a skipped run leaves the shared state untouched.
  if (!std::filesystem::exists(source)) {
    state.SkipWithError("video sample not found");
    return;
  }
  MainViewsBench b;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qx_split_view_bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / "video.cad";
  // Overwriting lets a copy left by an interrupted run be replaced; without the option an existing
  // file would make copy_file throw.
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  auto second = qx::CurrentSession().System().Products().Add("Revision", "RVK2|");
  for (const auto& product : {b.product, second}) {
    // Both products import the same file, and the reset gives each import a fresh context instead
    // of the one its predecessor used.
    qdr::ResetImportContext();
    qdr::QuorvexDataReader root;
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("gcad");
    reader->SetFilePath(1, copy.string());
    if (!reader->Run()) state.SkipWithError("import failed");
  }
  for (int i = 1; i <= 2; ++i) {
    b.views->BoardView(i)->Resize(12000, 8000);
    b.views->BoardView(i)->FitObjectInView(&qx::CurrentSession().System(), 80);
  }
  int paints = 0;
  // Counts the paints of the second view only. The handler is attached after the fitting above, so
  // the count covers just the loop, including its untimed part.
  b.views->Quorvex2().Events().PaintDone = [&paints] { ++paints; };
  for (auto _ : state) {
    b.views->SetSplitView(false);
    state.PauseTiming();
    b.views->SetRevisionsSingleView(int32_t{0});
    state.ResumeTiming();
  }
  state.counters["second view paints"] = paints;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SplitViewOnVideoBoard)->Unit(benchmark::kMillisecond);

}  // namespace
