// The project trees on a board of 20,000 parts, 30,000 nets, 100,000 pads and 5,000 probes: the
// rebuild, "All Nets" and "All Parts" expanded through the Qt tree (offscreen), and a refresh
// pass over the nodes of both lists (100,000 with their placeholders).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/shell/main_tree_events.h"
#include "app/tree/node_refresh.h"
#include "app/tree/project_tree.h"
#include "app/tree/project_tree_subsystem.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/ui/tree_view.h"

namespace {

constexpr int kTreeBenchParts = 20000, kTreeBenchProbes = 5000;

struct ProjectTreeBenchModel {
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::unique_ptr<platform::QtTreeView> view;
  std::string boardKey;
  ProjectTreeBenchModel() {
    platform::EnsureGuiApplication();
    qx::ResetProgramState();
    qx::Program().flags.probeOptions[0] = true;  // every net listed
    qx::InitTreeViews();
    qx::gsInstallProjectTreeCalls();
    product = qx::CurrentSession().System().Products().Add("Big", "BIG|");
    auto built = quorvex::bench::AddGridBoard(*product, "B", quorvex::bench::kPlacementBoard);
    board = built.board;
    quorvex::bench::AddTwoPinParts(*board, built.netIds, kTreeBenchParts);
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    for (int i = 0; i < kTreeBenchProbes; ++i)
      set->TPAddWithNet(i + 1, "", 0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300),
                        qsb::qviSides::qvTop, 0.04f, built.netIds[static_cast<size_t>(i)]);
    qx::gsRebuildProjectTree();  // binds the board's per-board object once
    boardKey = "CBTK|" + qx::gfGetProductKeyPart(*product) + "PB|" + qx::gfBuildCBKey(board->Key());
    view = std::make_unique<platform::QtTreeView>(*qx::ProjectTree(qx::trees::kCircuitBoard));
    view->View()->resize(400, 600);
    view->View()->show();
  }
  platform::TreeView& Tree() { return *qx::ProjectTree(qx::trees::kCircuitBoard); }
  // The row of the node key in the view's model; its ancestors are rows already.
  QModelIndex Row(const std::string& key) {
    QAbstractItemModel& model = *view->View()->model();
    std::vector<const platform::TreeNode*> chain;
    for (const auto* n = Tree().Find(key); n; n = n->Parent()) chain.insert(chain.begin(), n);
    QModelIndex at;
    for (const auto* n : chain) at = model.index(n->Index(), 0, at);
    return at;
  }
};

ProjectTreeBenchModel& BenchModel() {
  static ProjectTreeBenchModel model;
  return model;
}

void BM_ProjectTreeRebuild(benchmark::State& state) {
  auto& m = BenchModel();
  for (auto _ : state) {
    qx::gsRebuildProjectTree();
    QApplication::processEvents();
  }
  state.counters["nodes"] = static_cast<double>(m.Tree().Count());
}
BENCHMARK(BM_ProjectTreeRebuild)->Unit(benchmark::kMillisecond);

// A list expanded through the view (its rows listed afresh each time) and shown.
void ExpandListThroughTheView(benchmark::State& state, const std::string& tail) {
  auto& m = BenchModel();
  qx::gsRebuildProjectTree();
  const std::string key = m.boardKey + tail;
  QTreeView& view = *m.view->View();
  for (auto _ : state) {
    const QModelIndex row = m.Row(key);
    view.collapse(row);
    view.expand(row);
    view.scrollTo(view.model()->index(view.model()->rowCount(row) - 1, 0, row));
    QApplication::processEvents();
  }
  state.counters["rows"] = static_cast<double>(m.Tree().Find(key)->Children().size());
}

void BM_ProjectTreeAllNetsThroughTheView(benchmark::State& state) {
  ExpandListThroughTheView(state, "Nets|AN|");
}
BENCHMARK(BM_ProjectTreeAllNetsThroughTheView)->Unit(benchmark::kMillisecond);

void BM_ProjectTreeAllPartsThroughTheView(benchmark::State& state) {
  ExpandListThroughTheView(state, "Parts|APS|");
}
BENCHMARK(BM_ProjectTreeAllPartsThroughTheView)->Unit(benchmark::kMillisecond);

void BM_ProjectTreeRefreshPass(benchmark::State& state) {
  auto& m = BenchModel();
  qx::gsRebuildProjectTree();
  for (const char* tail : {"Nets|AN|", "Parts|APS|"}) m.Tree().UserExpand(m.boardKey + tail);
  for (auto _ : state) {
    qx::gsUpdateNetNodes(m.Tree(), *m.board);
    qx::gsUpdatePartNodes(m.Tree(), *m.board);
  }
  state.counters["nodes"] = static_cast<double>(m.Tree().Count());
}
BENCHMARK(BM_ProjectTreeRefreshPass)->Unit(benchmark::kMillisecond);

}  // namespace
