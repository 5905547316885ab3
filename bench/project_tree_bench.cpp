// The project trees on a board of 20,000 parts, 30,000 nets, 100,000 pads and 5,000 probes: the
// rebuild, "All Nets" and "All Parts" expanded through the Qt tree (offscreen), and a refresh
// pass over the nodes of both lists (100,000 with their placeholders); with 10,000 personality pins
// the pin group, a net's pins, the non-populated and scan part lists, and 10,000 dispatched clicks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/model/board_tree_nodes.h"
#include "app/shell/main_tree_events.h"
#include "app/tree/node_refresh.h"
#include "app/tree/project_tree.h"
#include "app/views/project_tree_subsystem.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/ui/tree_view.h"

namespace {

// All benchmarks share one model: the board, the global project trees and a Qt view on the circuit
// board tree. The tree code makes nodes under string keys, and Row translates such a key into a Qt
// index when a benchmark has to go through the view. The fixture pins and hidden parts are added
// later, by the first PinBenchNodes, and remain in the model from then on. List expansions in that
// second half run in a small tree of their own, while the clicks go to the real one.
constexpr int kTreeBenchParts = 20000, kTreeBenchProbes = 5000;

struct ProjectTreeBenchModel {
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::unique_ptr<platform::QtTreeView> view;
  std::string boardKey;
  ProjectTreeBenchModel() {
    // Qt requires the application object to exist before any widget is created.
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
    // This is the key prefix of the board's nodes; the benchmarks append a tail such as "Nets|AN|"
    // to reach a list.
    boardKey = "CBTK|" + qx::gfGetProductKeyPart(*product) + "PB|" + qx::gfBuildCBKey(board->Key());
    view = std::make_unique<platform::QtTreeView>(*qx::ProjectTree(qx::trees::kCircuitBoard));
    view->View()->resize(400, 600);
    // The view is shown at a fixed size, so that layout and painting take place and cover the same
    // area in each run.
    view->View()->show();
  }
  platform::TreeView& Tree() { return *qx::ProjectTree(qx::trees::kCircuitBoard); }
  // The row of the node key in the view's model; its ancestors are rows already.
  QModelIndex Row(const std::string& key) {
    QAbstractItemModel& model = *view->View()->model();
    // Following the parents from the node upwards and inserting at the front puts the root first.
    // The loop below then descends one level per node, using its Index as the row. An unknown key
    // leaves the chain empty and gives an invalid index, which Qt takes for the root.
    std::vector<const platform::TreeNode*> chain;
    for (const auto* n = Tree().Find(key); n; n = n->Parent()) chain.insert(chain.begin(), n);
    QModelIndex at;
    for (const auto* n : chain) at = model.index(n->Index(), 0, at);
    return at;
  }
};

ProjectTreeBenchModel& BenchModel() {
  // The model is built once, at the first call, and each benchmark sees what earlier ones left in
  // it. Those that depend on a plain tree rebuild it first.
  static ProjectTreeBenchModel model;
  return model;
}

void BM_ProjectTreeRebuild(benchmark::State& state) {
  auto& m = BenchModel();
  for (auto _ : state) {
    qx::gsRebuildProjectTree();
    // Qt postpones layout and repainting to the event loop, so the events are processed inside the
    // pass to count that work.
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
    // The index is looked up again in every pass because a QModelIndex is not meant to be kept
    // across changes to the model.
    const QModelIndex row = m.Row(key);
    // Expanding a row that is already open does nothing in Qt, so it is collapsed first; otherwise
    // only the first pass would do any work.
    view.collapse(row);
    view.expand(row);
    // Scrolling to the last child makes the view lay out the whole list and not just its
    // beginning.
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
  // Both lists are opened before the loop, so the passes only update existing nodes: 30,000 nets
  // and 20,000 parts, each with a placeholder.
  for (const char* tail : {"Nets|AN|", "Parts|APS|"}) m.Tree().UserExpand(m.boardKey + tail);
  for (auto _ : state) {
    qx::gsUpdateNetNodes(m.Tree(), *m.board);
    qx::gsUpdatePartNodes(m.Tree(), *m.board);
  }
  state.counters["nodes"] = static_cast<double>(m.Tree().Count());
}
BENCHMARK(BM_ProjectTreeRefreshPass)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- Fixture pins, part groups and clicks on the same board, with 10,000 personality pins ----

namespace {

constexpr int kTreeBenchPins = 10000;

struct PinBenchNodes {
  std::string group, netPins, nonPop, scan;
  PinBenchNodes() {
    auto& m = BenchModel();
    auto& pins = m.product->DrawingObjects();
    // Every benchmark function below has its own static PinBenchNodes, so this constructor runs
    // several times on the one model. The check makes sure the pins are added and the parts hidden
    // only once.
    if (!pins.Item(std::string_view("PPNS|"))) {
      auto list = pins.Add("PPNS|");
      const int32_t netID = m.board->Nets()->Item(1)->ID();
      // Labels out of order; every tenth pin on the first net.
      for (int i = 0; i < kTreeBenchPins; ++i) {
        // 7919 shares no factor with 100000, so the 10,000 labels are all different. They jump
        // about: i = 12 gives 95029 and i = 13 gives 2948. The largest product, about 79 million,
        // fits an int.
        const int32_t label = (i * 7919) % 100000 + 1;
        std::string tag = std::to_string(label);
        // The suffix names the board and the net, which ties 1,000 of the pins to the first net.
        if (i % 10 == 0) tag += ":NT!" + m.board->Key() + "!" + std::to_string(netID);
        list->SetElementTag(list->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0, 0, 0, 0), tag);
      }
      // Every odd position is hidden, 10,000 of the 20,000 parts, to fill the non-populated list.
      for (int i = 1; i <= kTreeBenchParts; i += 2) m.board->Parts()->Item(i)->SetVisible(false);
    }
    const std::string product = "FXTK|" + qx::gfGetProductKeyPart(*m.product) + "FX|";
    group = product + "PPNS|";
    netPins = m.boardKey + "NT|" + std::to_string(m.board->Nets()->Item(1)->ID()) + "|PPNS|";
    nonPop = m.boardKey + "Parts|HPSK|";
    scan = m.boardKey + "Parts|BSCAN|BSPTS|";
  }
};

void RunListExpansion(benchmark::State& state, const std::string& key, const char* tag) {
  auto& m = BenchModel();
  platform::TreeView tree;
  // A lone node with the real key and tag is enough for the expansion code, which keeps the rest
  // of the project tree out of the measurement.
  tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "List", .tag = tag});
  for (auto _ : state) {
    // Rows from the previous pass are removed first, so the list is built from empty each time;
    // the removal is timed as well.
    tree.RemoveChildren(key);
    qx::gsTreeNodeExpand(tree, *tree.Find(key), false);
  }
  state.counters["rows"] = static_cast<double>(tree.Find(key)->Children().size());
  (void)m;
}

void BM_ProjectTreePersonalityPinGroup(benchmark::State& state) {
  static PinBenchNodes nodes;
  RunListExpansion(state, nodes.group, "PPNS|");
}
BENCHMARK(BM_ProjectTreePersonalityPinGroup)->Unit(benchmark::kMillisecond);

void BM_ProjectTreeNetPersonalityPins(benchmark::State& state) {
  static PinBenchNodes nodes;
  // The tag is the same as for the fixture's pin group; only the key tells the net's list from it.
  RunListExpansion(state, nodes.netPins, "PPNS|");
}
BENCHMARK(BM_ProjectTreeNetPersonalityPins)->Unit(benchmark::kMillisecond);

void BM_ProjectTreeNonPopulatedParts(benchmark::State& state) {
  static PinBenchNodes nodes;
  RunListExpansion(state, nodes.nonPop, "HPSK|");
}
BENCHMARK(BM_ProjectTreeNonPopulatedParts)->Unit(benchmark::kMillisecond);

void BM_ProjectTreeScanParts(benchmark::State& state) {
  static PinBenchNodes nodes;
  RunListExpansion(state, nodes.scan, "BSPTS|");
}
BENCHMARK(BM_ProjectTreeScanParts)->Unit(benchmark::kMillisecond);

// 10,000 left clicks on the net nodes of "All Nets", through the dispatcher.
void BM_ProjectTreeDispatchedClicks(benchmark::State& state) {
  auto& m = BenchModel();
  qx::gsRebuildProjectTree();
  const std::string list = m.boardKey + "Nets|AN|";
  m.Tree().UserExpand(list);
  // Keys are stored instead of node pointers, so a click that replaces nodes cannot leave a stale
  // pointer behind. The price is one lookup per click, which is part of the time.
  std::vector<std::string> keys;
  for (const auto* n : m.Tree().Find(list)->Children())
    if (keys.size() < 10000) keys.push_back(n->Key());
  for (auto _ : state)
    for (const auto& key : keys) qx::gsTreeNodeClick(m.Tree(), *m.Tree().Find(key), 1);
  state.counters["clicks"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_ProjectTreeDispatchedClicks)->Unit(benchmark::kMillisecond);

}  // namespace
