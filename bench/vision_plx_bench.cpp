// The optical SP paste file of a generated board: 50,000 two-pin surface-mount parts, 100,000
// pins each over its own rectangular paste pad, written to a file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/testers/vision_programs.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"

namespace {

// Times writing the paste file of a generated board. VpbBoard lays 50,000 parts on a grid 250 wide
// and 200 high, each with two pins and a paste pad at each pin's position. The benchmark then has
// clsVisionPrograms produce the lines, which reach the file through the printLine callback.
struct VpbBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("VPB");
  VpbBoard() {
    board->SetName("VPB");
    auto paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
    paste->SetThickness(0.005f);
    for (int p = 0; p < 50000; ++p) {
      const float x = 0.1f * static_cast<float>(p % 250), y = 0.05f * static_cast<float>(p / 250);
      auto part = board->Parts()->Add("R" + std::to_string(p + 1), qsb::qviSides::qvTop, x + 0.02f, y);
      part->SetTechnology("SM");
      for (int k = 0; k < 2; ++k) {
        // The pins are 0.04 apart with the part's position midway: part index 251 has pins at x =
        // 0.1 and 0.14 and its own x at 0.12.
        const float px = x + 0.04f * static_cast<float>(k);
        part->PinAdd1(std::to_string(k + 1), px, y, qsb::qviSides::qvTop, 0,
                      qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
        paste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, px, y, 0.03f, 0.02f, 0, 0, 0,
                       qsb::qviAccessType::qvATAccessible, "");
      }
    }
  }
};

void BM_VisionPasteFile(benchmark::State& state) {
  // Static, so the board is built once even if the library calls this function several times to
  // settle its timing.
  static VpbBoard b;
  qx::clsVisionPrograms writer;
  writer.options.OutputUnits = 4;
  writer.options.ReportType = 1;
  // A fixed text instead of the clock keeps the output the same from run to run.
  writer.dateText = "2026-01-01 00:00:00";
  const std::string path = (std::filesystem::temp_directory_path() / "quorvex_vision_bench.plx").string();
  size_t bytes = 0;
  for (auto _ : state) {
    platform::FileTextWriter file(path);
    bytes = 0;
    // The callback holds references to this pass's file and to bytes, so it must be set again for
    // each new writer. The 2 added below is for the CR LF.
    writer.printLine = [&](const std::string& line, int32_t) {
      file.Write(line + "\r\n");
      bytes += line.size() + 2;
    };
    writer.psPrintPLX(b.product.get(), b.board.get(), false);
    file.Commit();
  }
  std::filesystem::remove(path);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  // bytes starts from zero in each pass and so holds the size of one file, which is why it is
  // multiplied by the passes.
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_VisionPasteFile)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
