// The board view's pop-up text at 10,000 points over a board of 10,000 parts and 50,000 pads
// (five pins each, on a 100 x 100 grid), with the default fields; reported per point.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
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
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_popup.h"
#include "platform/services.h"

namespace {

// Times pop-up text look-ups at random points on a generated board. PopupBoard() builds the board
// and the points on its first call and keeps them in a static, so later calls reuse them and the
// building stays outside the timed loop. The benchmark then asks for the text at each point, using
// the view's key and marker records, and counts the answers that are not empty.
constexpr int kGrid = 100;      // parts per row and column
constexpr float kPitch = 0.4f;  // part spacing, inches
constexpr int kPopupPins = 5;

// Holds the view that owns access to the board, together with the points to query, so that both
// live as long as the static in PopupBoard().
struct PopUpBoard {
  std::shared_ptr<qsb::Quorvex> view;
  std::vector<std::pair<float, float>> points;
};

PopUpBoard& PopupBoard() {
  static PopUpBoard b = [] {
    PopUpBoard out;
    qsb::ResetLibraryState();
    platform::ResetServices();
    out.view = qsb::Quorvex::Create();
    auto board = out.view->System().Products().Add("P")->CircuitBoards().Add("B");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetViewTop(true);
    // The shape code is looked up once and shared by all pads, since they have the same size.
    const int32_t code = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.04f, 0.03f, 0, 0);
    std::vector<int32_t> nets;
    for (int n = 0; n < 1000; ++n) nets.push_back(board->Nets()->Add("N" + std::to_string(n))->ID());
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        const float cx = 0.5f + i * kPitch, cy = 0.5f + j * kPitch;
        auto part = board->Parts()->Add("U" + std::to_string(i * kGrid + j), qsb::qviSides::qvTop, cx, cy,
                                        0.3f, 0.1f);
        part->SetPartType("RES");
        part->SetValue("10K");
        part->Resize(0.3f, 0.1f, 0);
        for (int p = 0; p < kPopupPins; ++p) {
          // Pins run from 0.12 left of the part's center to 0.12 right of it, in steps of 0.06, so
          // all five stay within the 0.3 wide body.
          const float x = cx - 0.12f + p * 0.06f;
          // Nets are dealt out in turn and wrap after 1,000: part 0 takes nets 0 to 4, and part
          // 200 starts at net 0 again. Each net ends up with 50 pads.
          const int32_t net = nets[static_cast<size_t>((i * kGrid + j) * kPopupPins + p) % nets.size()];
          part->PinAdd1(std::to_string(p + 1), x, cy, qsb::qviSides::qvTop, net, {}, {});
          // The pad gets the same position and net as the pin just added, so the layer and the
          // part agree at that point.
          top->pfAddPad(x, cy, code, net, 0, 0, 0, "", "", 0, 0);
        }
      }
    // The fixed seed repeats the same points on each run of a given build, which keeps timings
    // comparable.
    std::mt19937 rng(7);
    // Part centers run from 0.5 to 40.1 and the points from 0.3 to 40.5, so some points fall in
    // the gaps between parts.
    std::uniform_real_distribution<float> at(0.3f, 0.5f + kGrid * kPitch);
    for (int k = 0; k < 10000; ++k) out.points.emplace_back(at(rng), at(rng));
    return out;
  }();
  return b;
}

void BM_PopUpTextAt10000Points(benchmark::State& state) {
  PopUpBoard& b = PopupBoard();
  const qsb::ViewMarkers& m = b.view->Markers();
  size_t found = 0;
  for (auto _ : state)
    for (const auto& [x, y] : b.points) {
      const std::string text = qsb::gfGetMousePopUpText(x, y, qsb::qviSides::qvTop, b.view->Key(), m.records,
                                                        qsb::qviUnits::qvInches, 0.4f);
      found += !text.empty();
      benchmark::DoNotOptimize(text);
    }
  // Microseconds per point are 1e6 / items_per_second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.points.size()));
  // found adds up over all passes, so dividing by the iterations gives the non-empty answers of
  // one pass over the points.
  state.counters["answered"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PopUpTextAt10000Points)->Unit(benchmark::kMillisecond);

}  // namespace
