// The versions editor on a large board: 20,000 parts against ten versions (every tenth part not
// fitted in one version, every seventh renumbered in another): the change counts, the captions
// and the rows of Changes Only and All Parts with the first page handed to the grid; and making
// a version current, which shows or hides every part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/board_versions.h"
#include "app/model/versions_editor.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/data_grid.h"

namespace {

constexpr int kVersionsBenchParts = 20000, kVersionsBenchVersions = 10;

struct VersionsBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  VersionsBoard() {
    board = product->CircuitBoards().Add("VERSIONS");
    for (int v = 1; v <= kVersionsBenchVersions; ++v) board->SetVersion(0, "V" + std::to_string(v));
    board->SetVersion(0, "BASE");
    for (int i = 0; i < kVersionsBenchParts; ++i) {
      auto part = board->Parts()->Add("P" + std::to_string(i), qsb::qviSides::qvTop, static_cast<float>(i % 200),
                                      static_cast<float>(i / 200), 0.1f, 0.1f);
      part->SetVersionDevice("BASE", "PN" + std::to_string(i % 50));
      if (i % 10 == 0) part->SetNotInstalled("V" + std::to_string(1 + i % kVersionsBenchVersions), true);
      if (i % 7 == 0) part->SetVersionDevice("V" + std::to_string(1 + i % 9), "ALT" + std::to_string(i));
    }
  }
};

VersionsBoard& SharedVersionsBoard() {
  static VersionsBoard board;
  return board;
}

void BM_VersionsEditorRowsAndCounts(benchmark::State& state) {
  VersionsBoard& b = SharedVersionsBoard();
  qx::VersionsEditor editor;
  for (auto _ : state) {
    editor.SetCB(b.board.get());
    editor.SetChangesOnly(true);
    platform::GridRowBuffer page(40, editor.ColumnCount());
    editor.UnboundReadData(page, "", false);
    benchmark::DoNotOptimize(page.RowsFilled());
    benchmark::DoNotOptimize(editor.ColumnCaption(2));
  }
}
BENCHMARK(BM_VersionsEditorRowsAndCounts)->Unit(benchmark::kMillisecond);

void BM_VersionMadeCurrent(benchmark::State& state) {
  VersionsBoard& b = SharedVersionsBoard();
  int v = 0;
  for (auto _ : state) {
    b.board->SetVersion(0, "V" + std::to_string(1 + v++ % kVersionsBenchVersions));
    benchmark::DoNotOptimize(b.board->Parts()->Item(1)->Visible());
  }
  b.board->SetVersion(0, "BASE");
}
BENCHMARK(BM_VersionMadeCurrent)->Unit(benchmark::kMillisecond);

}  // namespace
