// Saving and loading a product of 50 boards through the system file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"

namespace {

// Saves a product of 50 boards to a file in a temporary folder and loads it back into the same
// system, timing the two together. An untimed round trip first checks that all the boards return,
// so a broken file ends the run with an error instead of a meaningless time. Every exit after the
// folder is made removes it.
void BM_SaveLoadProductOf50Boards(benchmark::State& state) {
  qsb::ResetLibraryState();
  std::string tmpl = (std::filesystem::temp_directory_path() / "qx-boardsbench-XXXXXX").string();
  // mkdtemp replaces the X characters in tmpl itself, so the path below can only be built after
  // this call.
  if (!::mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = tmpl + "/panel.qxp";
  auto system = qsb::System::Create();
  auto product = system->Products().Add("PANEL");
  auto first = product->CircuitBoards().Add("MAIN");
  for (int i = 0; i < 200; ++i)
    first->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.01f + i * 0.001f, 0.02f, 0, 0);
  for (int i = 1; i < 50; ++i) {
    // Board 1 exists already, so this adds numbers 2 to 50, named MAIN(1).2 to MAIN(1).50.
    auto board = product->CircuitBoards().AddInstance(*first, "", "MAIN(1)." + std::to_string(i + 1));
    for (int n = 0; n < 200; ++n)
      board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.01f + n * 0.001f, 0, 0, 0);
  }
  // Once, untimed: the file must bring back all 50 boards.
  system->Save(path);
  system->Load(path);
  // The product is fetched again after the load, because the older pointer need not refer to what
  // was read from the file.
  const auto loaded = system->Products().Item(1);
  if (!loaded || loaded->CircuitBoards().Count() != 50) {
    state.SkipWithError("the saved product does not load back with its 50 boards");
    std::filesystem::remove_all(tmpl);
    qsb::ResetLibraryState();
    return;
  }
  for (auto _ : state) {
    system->Save(path);
    system->Load(path);
    benchmark::DoNotOptimize(system->Products().Item(1)->CircuitBoards().Count());
  }
  std::filesystem::remove_all(tmpl);
  qsb::ResetLibraryState();
}
BENCHMARK(BM_SaveLoadProductOf50Boards)->Unit(benchmark::kMillisecond);

}  // namespace
