// Board operations on a panel of four generated boards (30,000 top and 30,000 bottom pads and
// 20,000 two-pin parts each) with 5,000 probe drills on the probe plate: a quarter turn and a
// move of one board with its plate items, names for the 60,000 outer pads of a board, and a list
// of 5,000 keep-outs filled by n-th look-ups.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/board_moves.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plates.h"
#include "app/model/board_keepout_ops.h"
#include "app/model/test_pad_name.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"

namespace {

// Times edits and look-ups that touch many items: turning and moving a board along with its plate
// items, naming pads and finding keep-outs by number. MakeBoardOpsPanel starts a new model in the
// current session and fills its product with four boards and a plate of drills; the benchmarks
// then pick a board by its index in the panel. The keep-out benchmark needs no panel and builds a
// single board of its own. All of them reset the shared library and program state first, so none
// depends on what ran before.
struct BoardOpsPanel {
  std::shared_ptr<qsb::Product> product;
  std::vector<quorvex::bench::BuiltGridBoard> boards;
};

BoardOpsPanel MakeBoardOpsPanel() {
  qsb::ResetLibraryState();
  qx::ResetProgramState();
  qx::CurrentSession().NewModel();
  BoardOpsPanel panel;
  panel.product = qx::CurrentSession().CurrentProduct();
  // The default plates have to exist before ProbePlate is looked up further down.
  qx::gsCreateDefaultPlates(panel.product.get());
  for (int b = 0; b < 4; ++b) {
    auto built = quorvex::bench::AddGridBoard(*panel.product, "B" + std::to_string(b + 1),
                                              {2000, 30000, 30000, 0.02f});
    quorvex::bench::AddTwoPinParts(*built.board, built.netIds, 20000);
    // The boards are shifted to x offsets 0, 20, 40 and 60, the same spacing the drill positions
    // below use.
    built.board->Move(20.0f * static_cast<float>(b), 0);
    panel.boards.push_back(built);
  }
  auto plate = panel.product->Plates().Item(std::string_view("ProbePlate"));
  auto drills = qx::gfGetOrAddPlateObject(plate.get(), "MNDK|", "MNDK|");
  // Drills are dealt to the four boards in turn, 1,250 each, in rows of 200 steps. For example, i
  // = 201 belongs to the second board, at x 20 + 0.05 = 20.05 and y 0.05. The last row is 4999 /
  // 200 = 24, at y 1.2.
  for (int i = 0; i < 5000; ++i)
    drills->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 20.0f * static_cast<float>(i % 4) + 0.05f * (i % 200),
                       0.05f * static_cast<float>(i / 200 % 90), 0, 0, 0.03f, qsb::qviFillStyle::qvFillSolid, 0, 0,
                       0, false, 0, 0);
  return panel;
}

void BM_BoardQuarterTurnWithPlateItems(benchmark::State& state) {
  BoardOpsPanel panel = MakeBoardOpsPanel();
  auto board = panel.boards[0].board;
  // The centre is read once, so all four iterations turn about the same point and together make a
  // full turn, which leaves the board where it began.
  const float cx = board->XCenter(), cy = board->YCenter();
  for (auto _ : state) qx::gsRotateCBWithPlateItems(board.get(), 0, cx, cy);
}
BENCHMARK(BM_BoardQuarterTurnWithPlateItems)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_BoardMoveWithPlateItems(benchmark::State& state) {
  BoardOpsPanel panel = MakeBoardOpsPanel();
  auto board = panel.boards[1].board;
  float step = 0.01f;
  for (auto _ : state) {
    qx::gsMoveCBWithPlateItems(board.get(), step, 0);
    // Flipping the sign makes the moves cancel in pairs, so the board never drifts more than 0.01
    // from its place.
    step = -step;
  }
}
BENCHMARK(BM_BoardMoveWithPlateItems)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_TestPadNamesOfABoard(benchmark::State& state) {
  BoardOpsPanel panel = MakeBoardOpsPanel();
  const auto& built = panel.boards[0];
  for (auto _ : state) {
    // A new map for each pass starts counters[1] at zero again. Both sides share that counter, and
    // the pads are numbered from 1.
    std::map<int32_t, int32_t> counters;
    int32_t named = 0;
    for (int side : {1, 2}) {
      auto& layer = side == 1 ? *built.top : *built.bottom;
      for (int32_t pad = 1; pad <= layer.PadsCount(); ++pad) {
        int32_t padClass = 0;
        const std::string name = qx::gfGetTestPadName(built.board.get(), 1, layer.PadX(pad), layer.PadY(pad), side,
                                                      counters[1], padClass);
        named += !name.empty();
      }
    }
    benchmark::DoNotOptimize(named);
  }
}
BENCHMARK(BM_TestPadNamesOfABoard)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_KeepOutListOfFiveThousand(benchmark::State& state) {
  qsb::ResetLibraryState();
  qx::ResetProgramState();
  qx::CurrentSession().NewModel();
  auto board = qx::CurrentSession().CurrentProduct()->CircuitBoards().Add("K");
  for (int i = 0; i < 5000; ++i) {
    auto k = std::make_shared<qsb::KeepOut>();
    const std::string key = "KeepOut" + std::to_string(i + 1);
    k->SetKey(key);
    k->SetSide(qsb::qviSides::qvTop);
    k->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
    board->KeepOuts().Add(k, key);
  }
  for (auto _ : state) {
    int32_t listed = 0;
    // The loop stops at the first n that finds nothing, so listing all 5,000 keep-outs takes 5,001
    // calls. Each call gets only the number n, not the place where the last one stopped.
    for (int32_t n = 1; qx::gfGetNthKeepOut(board.get(), 1, 1, n); ++n) ++listed;
    benchmark::DoNotOptimize(listed);
  }
}
BENCHMARK(BM_KeepOutListOfFiveThousand)->Unit(benchmark::kMillisecond);

}  // namespace
