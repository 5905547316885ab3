// The compare run, its pad look-ups and the project tree on a real board: the video GenCAD
// sample tiled to about 2,000, 30,000 and 60,000 nets (bench/tiled_board.h; the first Arg is the
// net count asked), imported into products of the session's system with one probe per net. Each
// benchmark times its step and, in the same run, its floor (one pass over the same pads; one pass
// over the names the tree lists); `x_floor` is the step's time over the floor's. Skipped with a
// message when the sample is missing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/shell/main_tree_events.h"
#include "app/tree/project_tree.h"
#include "app/views/project_tree_subsystem.h"
#include "bench/tiled_board.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/ui/tree_view.h"

namespace {

using ViewsClock = std::chrono::steady_clock;

double ViewsSeconds(ViewsClock::time_point since) {
  return std::chrono::duration<double>(ViewsClock::now() - since).count();
}

int TiledCopies(int nets) { return std::max(1, (nets + 294) / 588); }

// The tiled board of `copies` tiles imported into `product` as a user imports it; null when the
// sample is missing or the import failed.
std::shared_ptr<qsb::CircuitBoard> ImportTiledInto(const std::shared_ptr<qsb::Product>& product, int copies) {
  int columns = 1;
  while (columns * columns < copies) ++columns;
  quorvex::bench::TiledVideoFile file("qx_real_board_views_bench", copies, columns);
  if (file.Size() == 0 || !product) return nullptr;
  qdr::ResetImportContext();
  qdr::QuorvexDataReader root;
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("gcad");
  if (!reader) return nullptr;
  reader->SetFilePath(1, file.Path());
  reader->SetfbvNoProgress(true);
  const int32_t before = product->CircuitBoards().Count();
  if (!reader->Run() || product->CircuitBoards().Count() != before + 1) return nullptr;
  return product->CircuitBoards().Item(product->CircuitBoards().Count());
}

// One test point of the main set ("MFK|") on the first outer pad of every net; the count.
int32_t ProbeEveryNet(qsb::CircuitBoard& board) {
  auto set = qx::gfGetFixture(&board, "MFK|");
  if (!set) return 0;
  std::vector<char> probed;
  int32_t probes = 0;
  auto layers = board.Layers();
  for (auto layer : {layers->pfGetTopTraceLayer(), layers->pfGetBottomTraceLayer()}) {
    if (!layer) continue;
    const qsb::qviSides side =
        layer == layers->pfGetTopTraceLayer() ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom;
    for (int32_t i = 1; i <= layer->PadsCount(); ++i) {
      const int32_t net = layer->PadNetID(i);
      if (net < 1) continue;
      if (static_cast<size_t>(net) >= probed.size()) probed.resize(static_cast<size_t>(net) + 1, 0);
      if (probed[static_cast<size_t>(net)]) continue;
      probed[static_cast<size_t>(net)] = 1;
      ++probes;
      set->TPAddWithNet(probes, "TP" + std::to_string(probes), layer->PadX(i), layer->PadY(i), side, 0.05f, net);
    }
  }
  return probes;
}

// One pass over both outer layers' pads of the board.
int64_t OuterPadPass(qsb::CircuitBoard& board) {
  int64_t sum = 0;
  for (auto layer : {board.Layers()->pfGetTopTraceLayer(), board.Layers()->pfGetBottomTraceLayer()}) {
    if (!layer) continue;
    for (int32_t i = 1; i <= layer->PadsCount(); ++i)
      sum += layer->PadNetID(i) + static_cast<int64_t>(layer->PadX(i) + layer->PadY(i));
  }
  return sum;
}

// Two imports of the tiled board, each in a product of its own with its per-board object, the
// pads' type texts worked out (as a loaded board's views and lists do) and a probe per net.
struct ComparedPair {
  std::shared_ptr<qsb::CircuitBoard> one, two;
  int32_t nets = 0, parts = 0, probes = 0;
  explicit ComparedPair(int copies) {
    qx::ResetProgramState();
    for (const char* key : {"RBC1|", "RBC2|"}) {
      auto product = qx::gfGetOrAddProduct(std::string("Real ") + key, key);
      auto board = ImportTiledInto(product, copies);
      if (!board) return;
      auto record = qx::gfGetProductFixture(product.get())->MyCircuitBoards().Add(board->Key());
      record->InitializeCB(board, "Fixture");
      record->GetAllCBValues(true);
      for (auto layer : {board->Layers()->pfGetTopTraceLayer(), board->Layers()->pfGetBottomTraceLayer()})
        if (layer)
          for (int32_t i = 1; i <= layer->PadsCount(); ++i) layer->PadType(i);
      probes = ProbeEveryNet(*board);
      (one ? two : one) = board;
    }
    nets = one->Nets()->Count();
    parts = one->Parts()->Count();
  }
  ~ComparedPair() {
    qx::gsClearCompareResults();
    one.reset();
    two.reset();
    auto& products = qx::CurrentSession().System().Products();
    for (const char* key : {"RBC1|", "RBC2|"}) products.Remove(key);
    qx::ResetProgramState();
  }
  ComparedPair(const ComparedPair&) = delete;
  ComparedPair& operator=(const ComparedPair&) = delete;
  bool Ready() const { return one && two; }
};

void ViewsSizes(benchmark::internal::Benchmark* b) {
  b->Arg(2000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

// The whole compare run of the two aligned copies: probes built and paired, parts and nets
// matched both ways, the pads of the compare layers paired. The floor: one pass over both
// boards' outer pads.
void BM_RealBoardCompareRun(benchmark::State& state) {
  auto pair = std::make_unique<ComparedPair>(TiledCopies(static_cast<int>(state.range(0))));
  if (!pair->Ready()) {
    state.SkipWithError("video sample not found (or not imported)");
    return;
  }
  double stepSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const auto begin = ViewsClock::now();
    qx::gCompareState().CBsAligned = true;
    qx::gsRunCompareAnalysis(pair->one, pair->two);
    stepSeconds += ViewsSeconds(begin);
    state.PauseTiming();
    const auto floorBegin = ViewsClock::now();
    benchmark::DoNotOptimize(OuterPadPass(*pair->one) + OuterPadPass(*pair->two));
    floorSeconds += ViewsSeconds(floorBegin);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["nets"] = pair->nets;
  state.counters["parts"] = pair->parts;
  state.counters["probes"] = pair->probes;
  state.counters["run_done"] = qx::gCompareState().CompareRunDone ? 1 : 0;
  state.counters["floor_ms"] = floorSeconds / n * 1e3;
  state.counters["x_floor"] = floorSeconds > 0 ? stepSeconds / floorSeconds : 0;
}
BENCHMARK(BM_RealBoardCompareRun)->Apply(ViewsSizes);

// FindPad at the place of every outer pad of one tiled board, as the compare's pad pairing asks
// it (aligned boards); the second Arg: 0 plain look-ups, 1 inside a pad look-up batch of each
// layer. The floor: one pass over the same pads. Equal times of the two show the batch's
// look-ups falling back to the walk through the pads' column.
void BM_RealBoardPadLookUps(benchmark::State& state) {
  qx::ResetProgramState();
  auto product = qx::gfGetOrAddProduct("Real pad look-ups", "RBPL|");
  auto board = ImportTiledInto(product, TiledCopies(static_cast<int>(state.range(0))));
  if (!board) {
    state.SkipWithError("video sample not found (or not imported)");
    return;
  }
  const bool batched = state.range(1) == 1;
  double stepSeconds = 0, floorSeconds = 0;
  int64_t found = 0, asked = 0;
  for (auto _ : state) {
    const auto begin = ViewsClock::now();
    for (auto layer : {board->Layers()->pfGetTopTraceLayer(), board->Layers()->pfGetBottomTraceLayer()}) {
      if (!layer) continue;
      std::optional<qsb::Layer::PadLookUpBatch> batch;
      if (batched) batch.emplace(*layer);
      for (int32_t i = 1; i <= layer->PadsCount(); ++i, ++asked)
        if (layer->FindPad(layer->PadX(i), layer->PadY(i)) > 0) ++found;
    }
    stepSeconds += ViewsSeconds(begin);
    state.PauseTiming();
    const auto floorBegin = ViewsClock::now();
    benchmark::DoNotOptimize(OuterPadPass(*board));
    floorSeconds += ViewsSeconds(floorBegin);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["nets"] = board->Nets()->Count();
  state.counters["look_ups"] = static_cast<double>(asked) / n;
  state.counters["found"] = static_cast<double>(found) / n;
  state.counters["floor_ms"] = floorSeconds / n * 1e3;
  state.counters["x_floor"] = floorSeconds > 0 ? stepSeconds / floorSeconds : 0;
  board.reset();
  product.reset();
  qx::CurrentSession().System().Products().Remove("RBPL|");
  qx::ResetProgramState();
}
BENCHMARK(BM_RealBoardPadLookUps)
    ->ArgsProduct({{2000, 30000, 60000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The tiled board in a product of the session's system, every net listed, with the circuit
// board tree shown in a Qt view (offscreen).
struct TreeOfRealBoard {
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::unique_ptr<platform::QtTreeView> view;
  std::string boardKey;
  explicit TreeOfRealBoard(int copies) {
    platform::EnsureGuiApplication();
    qx::ResetProgramState();
    qx::Program().flags.probeOptions[0] = true;  // every net listed
    qx::InitTreeViews();
    qx::gsInstallProjectTreeCalls();
    product = qx::CurrentSession().System().Products().Add("Real tree", "RBT|");
    board = ImportTiledInto(product, copies);
    if (!board) return;
    ProbeEveryNet(*board);
    qx::gsRebuildProjectTree();  // binds the board's per-board object once
    boardKey = "CBTK|" + qx::gfGetProductKeyPart(*product) + "PB|" + qx::gfBuildCBKey(board->Key());
    view = std::make_unique<platform::QtTreeView>(*qx::ProjectTree(qx::trees::kCircuitBoard));
    view->View()->resize(400, 600);
    view->View()->show();
  }
  ~TreeOfRealBoard() {
    view.reset();
    board.reset();
    product.reset();
    qx::CurrentSession().System().Products().Remove("RBT|");
    qx::ResetProgramState();
  }
  TreeOfRealBoard(const TreeOfRealBoard&) = delete;
  TreeOfRealBoard& operator=(const TreeOfRealBoard&) = delete;
  platform::TreeView& Tree() { return *qx::ProjectTree(qx::trees::kCircuitBoard); }
};

// One pass over the names the two lists show: every net's and every part's.
size_t NamePass(qsb::CircuitBoard& board) {
  size_t n = 0;
  for (const auto& net : *board.Nets())
    if (net) n += net->Name(0).size();
  for (const auto& part : *board.Parts())
    if (part) n += part->Name().size();
  return n;
}

// The project tree rebuilt with "All Nets" and "All Parts" of the board expanded and the view
// brought up to date. The floor: one pass over the nets' and parts' names.
void BM_RealBoardProjectTree(benchmark::State& state) {
  auto tree = std::make_unique<TreeOfRealBoard>(TiledCopies(static_cast<int>(state.range(0))));
  if (!tree->board) {
    state.SkipWithError("video sample not found (or not imported)");
    return;
  }
  double stepSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const auto begin = ViewsClock::now();
    qx::gsRebuildProjectTree();
    for (const char* tail : {"Nets|AN|", "Parts|APS|"}) tree->Tree().UserExpand(tree->boardKey + tail);
    QApplication::processEvents();
    stepSeconds += ViewsSeconds(begin);
    state.PauseTiming();
    const auto floorBegin = ViewsClock::now();
    benchmark::DoNotOptimize(NamePass(*tree->board));
    floorSeconds += ViewsSeconds(floorBegin);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["nets"] = tree->board->Nets()->Count();
  state.counters["parts"] = tree->board->Parts()->Count();
  state.counters["nodes"] = static_cast<double>(tree->Tree().Count());
  state.counters["floor_ms"] = floorSeconds / n * 1e3;
  state.counters["x_floor"] = floorSeconds > 0 ? stepSeconds / floorSeconds : 0;
}
BENCHMARK(BM_RealBoardProjectTree)->Apply(ViewsSizes);

}  // namespace
