// The Qt forms of the window interfaces on Qt's offscreen platform: 100,000 nodes added to a
// shown tree; a node of 10,000 children made on its first expansion; a grid of 1,000,000 rows
// scrolled from top to bottom a page at a time, each page painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <string>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/tree_view.h"

namespace {

void ShowAndPaint(QWidget* w) {
  w->resize(600, 800);
  w->show();
  QApplication::processEvents();
}

void BM_QtTreeAdd100000Nodes(benchmark::State& state) {
  platform::EnsureGuiApplication();
  for (auto _ : state) {
    platform::TreeView tree;
    platform::QtTreeView form(tree);
    ShowAndPaint(form.View());
    // 1,000 boards of 99 nets each, the first board open.
    for (int b = 0; b < 1000; ++b) {
      const std::string board = "CB|" + std::to_string(b) + "|";
      tree.Add("", platform::TreeRelation::Last, {.key = board, .text = "Board " + std::to_string(b)});
      for (int n = 0; n < 99; ++n)
        tree.Add(board, platform::TreeRelation::Child,
                 {.key = board + "NT|" + std::to_string(n) + "|", .text = "Net"});
    }
    tree.SetExpanded("CB|0|", true);
    form.View()->viewport()->repaint();
    benchmark::DoNotOptimize(tree.Count());
  }
}
BENCHMARK(BM_QtTreeAdd100000Nodes)->Unit(benchmark::kMillisecond);

void BM_QtTreeExpandNodeOf10000Children(benchmark::State& state) {
  platform::EnsureGuiApplication();
  platform::TreeView tree;
  platform::QtTreeView form(tree);
  tree.events.Populate = [&tree](const platform::TreeNode& node) {
    const std::string parent = node.Key();
    for (int i = 0; i < 10000; ++i)
      tree.Add(parent, platform::TreeRelation::Child,
               {.key = parent + "PO|" + std::to_string(i) + "|", .text = "Probe"});
  };
  tree.Add("", platform::TreeRelation::Last, {.key = "probes", .text = "Probes", .lazy = true});
  ShowAndPaint(form.View());
  for (auto _ : state) {
    tree.UserExpand("probes");
    form.View()->viewport()->repaint();
    state.PauseTiming();
    tree.SetLazy("probes", true);  // drops the children for the next round
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QtTreeExpandNodeOf10000Children)->Unit(benchmark::kMillisecond);

class Rows final : public platform::GridOwner {
 public:
  explicit Rows(int32_t rows) : rows_(rows) {}
  int32_t RowCount() const override { return rows_; }
  std::string CellText(int32_t row, int32_t column) const override {
    return column == 0 ? "NET" + std::to_string(row) : std::to_string(row * 3 + column);
  }

 private:
  int32_t rows_;
};

void BM_QtGridScrollMillionRowsByPages(benchmark::State& state) {
  platform::EnsureGuiApplication();
  Rows owner(static_cast<int32_t>(state.range(0)));
  platform::GridView grid;
  platform::QtGridView form(grid);
  grid.SetColumns({{"Net", 120}, {"Pads", 80}, {"Probes", 80}});
  grid.SetOwner(&owner);
  ShowAndPaint(form.View());
  const int32_t page = grid.VisibleRowCount();
  int64_t pages = 0;
  for (auto _ : state) {
    for (int32_t first = 0; first < owner.RowCount(); first += page) {
      grid.SetFirstVisibleRow(first);
      form.View()->viewport()->repaint();
      ++pages;
    }
  }
  state.counters["pages"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QtGridScrollMillionRowsByPages)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1'000'000);

}  // namespace
