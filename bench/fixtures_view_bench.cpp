// The probe view and list mode set on the main test-point set of every board of a panel of 100
// boards with 5,000 test points each.
#include <benchmark/benchmark.h>

#include <string>

#include "app/base/fixture_lookups.h"
#include "app/views/board_display_settings.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"

namespace {

// The setup and the closing check share these counts, so changing one here keeps both in step.
constexpr int kViewBoards = 100, kViewProbes = 5000;

void BM_SetFixturesView_Panel100x5000(benchmark::State& state) {
  auto system = qsb::System::Create();
  auto product = system->Products().Add("PANEL");
  for (int b = 0; b < kViewBoards; ++b) {
    auto board = product->CircuitBoards().Add("B" + std::to_string(b));
    auto set = qx::gfGetOrAddFixture(board.get(), "MFK|");
    // Test points are numbered from 1 and laid out in rows of 100: p = 250 becomes TP251 at 5.0,
    // 0.2 on net 251.
    for (int p = 0; p < kViewProbes; ++p)
      set->TPAddWithNet(p + 1, "TP" + std::to_string(p + 1), static_cast<float>(p % 100) * 0.1f,
                        static_cast<float>(p / 100) * 0.1f, qsb::qviSides::qvTop, 0.035f, p + 1);
  }
  using V = qsb::qviTestPointsView;
  using L = qsb::qviListTestPoints;
  // Flipped before each call, so every iteration sets a view and list mode different from the last
  // one and never repeats values already in place.
  bool both = false;
  for (auto _ : state) {
    both = !both;
    qx::gsSetFixturesView(system.get(), "MFK|", both ? V::qvTPDrawAllBothSides : V::qvTPDrawAllOnSide,
                          both ? L::qvLTPByName : L::qvLTPByIndex);
  }
  // Boards are indexed from 1, so kViewBoards picks the last one. A missing set or a changed test
  // point count turns the result into an error instead of a timing.
  auto last = qx::gfGetFixture(product->CircuitBoards().Item(kViewBoards).get(), "MFK|");
  if (!last || last->TPCount() != kViewProbes) state.SkipWithError("the last board lost its test points");
}
BENCHMARK(BM_SetFixturesView_Panel100x5000)->Unit(benchmark::kMillisecond);

}  // namespace
