// The flying-probe programmer on a generated board: 20,000 two-pin parts over 20,000 nets, 60,000
// pads on each side, 10,000 probes of the main set: the shorts find at 0.1 inch, one side's program
// written to a file, and 20,000 net nodes loaded into the nets tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/testers/flying_probe_program.h"
#include "app/testers/flying_probe_tree.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"
#include "platform/ui/tree_view.h"

namespace {

// product is declared before board because board's initialiser adds to it, and members are
// initialised in declaration order.
struct FpbBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("FPB");

  FpbBoard() {
    board->SetName("FPB");
    auto& layers = *board->Layers();
    std::shared_ptr<qsb::Layer> sides[2] = {layers.Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top"),
                                            layers.Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom")};
    auto& t = board->pfShapeTables().Primitives1;
    t.push_back(qsb::Primitive1Entry{qsb::primkind::kCircle, 0.03f, 0, 0, {}});
    // A shape code is the table's base code plus the entry's position, so it is worked out after
    // the push: as the first entry it would be kPrimitives1 + 0.
    const int32_t circle = qsb::shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
    // IDs are kept in creation order so that nets can be picked by arithmetic. The pads use (p * 7
    // + s) % 20000: pad p = 3 is on entry 21 on top and 22 on the bottom, so facing pads and
    // neighbours in a row are on different nets.
    std::vector<int32_t> nets;
    for (int n = 0; n < 20000; ++n) nets.push_back(board->Nets()->Add("N" + std::to_string(n))->ID());
    // 60,000 pads per side on a 0.06 inch pitch: each pad has neighbours within 0.1 inch.
    for (int s = 0; s < 2; ++s)
      for (int p = 0; p < 60000; ++p)
        sides[s]->pfAddPad(0.06f * static_cast<float>(p % 300), 0.06f * static_cast<float>(p / 300), circle,
                           nets[static_cast<size_t>((p * 7 + s) % 20000)], 0, 0, 0, "Pad", "", 1, 0);
    // One device is shared by every fourth part. Types repeat in fours, so parts with p % 4 == 0
    // are resistors with this device, while those with p % 4 == 3 are resistors without one.
    auto res = std::make_shared<qsb::Device>();
    res->SetDeviceType("RES");
    res->PinAdd("1", qsb::qviPinFunction::qvPFNone);
    res->PinAdd("2", qsb::qviPinFunction::qvPFNone);
    res->ValueAdd(4700, qsb::qviValueType::qvVTOhm, 5, 5);
    const char* types[] = {"RES", "CAP", "IND", "RES"};
    for (int p = 0; p < 20000; ++p) {
      // All parts sit at the same point; what varies is their nets. Part p joins entries p * 3 and
      // p * 3 + 1, wrapped at 20,000, so every net ends up with exactly two part pins. Part p =
      // 6667 wraps to entries 1 and 2.
      auto part = board->Parts()->Add("P" + std::to_string(p + 1), qsb::qviSides::qvTop, 1, 1);
      part->SetPartType(types[p % 4]);
      part->SetValue("10K");
      for (int k = 0; k < 2; ++k)
        part->PinAdd1(std::to_string(k + 1), 1, 1, qsb::qviSides::qvTop, nets[static_cast<size_t>((p * 3 + k) % 20000)],
                      qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
      if (p % 4 == 0) part->SetDevice(res);
    }
    // Odd probes go on top and even ones on the bottom. Each of the 10,000 takes its own even net
    // entry: p = 301 takes 602, and p = 10,000 wraps to 0.
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    for (int p = 1; p <= 10000; ++p)
      set->TPAddWithNet(p, "T", 0.06f * static_cast<float>(p % 300), 0.06f * static_cast<float>(p / 300),
                        p % 2 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.03f,
                        nets[static_cast<size_t>((p * 2) % 20000)]);
  }
};

// The board is built on the first call and shared, while each benchmark makes its own program over
// it, so found shorts do not carry over from one to another.
FpbBoard& FpbTheBoard() {
  static FpbBoard board;
  return board;
}

void BM_FlyingProbeShortsFind(benchmark::State& state) {
  FpbBoard& b = FpbTheBoard();
  qx::FlyingProbeProgram program;
  program.SetCB(b.board);
  int32_t found = 0;
  for (auto _ : state) {
    program.psFindShorts();
    found = program.ShortsTotal();
  }
  state.counters["candidates"] = found;
}
BENCHMARK(BM_FlyingProbeShortsFind)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FlyingProbeProgramToFile(benchmark::State& state) {
  FpbBoard& b = FpbTheBoard();
  qx::FlyingProbeProgram program;
  program.SetCB(b.board);
  // The shorts are found once before the loop, so that the timing covers only producing the report
  // lines and writing them out.
  program.psFindShorts();
  program.PrintSide = 1;
  const std::string path = (std::filesystem::temp_directory_path() / "quorvex_flying_probe_bench.ca8").string();
  size_t bytes = 0;
  for (auto _ : state) {
    qx::CA8Lines lines;
    program.PrintCA8Report(lines);
    platform::FileTextWriter file(path);
    // Restarted for each file, so after the loop it holds the size of one file, which the
    // throughput line multiplies by the iterations. The 2 added per line is for the CR and LF.
    bytes = 0;
    for (const std::string& line : lines.lines) {
      file.Write(line + "\r\n");
      bytes += line.size() + 2;
    }
    file.Commit();
  }
  // Every iteration writes the same path, so a single file is left to remove.
  std::filesystem::remove(path);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_FlyingProbeProgramToFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FlyingProbeNetNodes(benchmark::State& state) {
  FpbBoard& b = FpbTheBoard();
  qx::FlyingProbeProgram program;
  program.SetCB(b.board);
  for (auto _ : state) {
    platform::TreeView view;
    // The tree works on the view it is given, so the view is declared first and outlives it.
    qx::FlyingProbeTree tree(program, view);
    tree.FillNetsTree();
    // The nets node is expanded after the fill, inside the timing, so the cost of opening it is
    // measured too.
    view.SetExpanded(tree.NetsNodeKey(), true);
    benchmark::DoNotOptimize(view.Count());
  }
}
BENCHMARK(BM_FlyingProbeNetNodes)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
