// The 3070 test programmer on a large board: loading the tester tables (SetCB) and building the
// board file's preview of 20,000 three-pin parts (60,000 pins, each on its pad) over 15,000 nets,
// with a ground net of 5,000 pads, half of them doubled by a via at the same place, and a bottom
// test pad on every third net; its board_xy file; and the blocked pins of two full tester banks under 10,000
// bottom probes.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "app/testers/blocked_pins.h"
#include "app/testers/board_file_writer.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/settings_profile.h"
#include "app/testers/tester_tables.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/enums/layers.h"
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
#include "boardlib/shapes/drawing_objects.h"

namespace {

constexpr int kTpbParts = 20000, kTpbNets = 15000, kTpbGroundPads = 5000;

struct TesterBenchBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;

  TesterBenchBoard() {
    board = product->CircuitBoards().Add("BIG");
    board->SetName("BIG");
    auto& layers = *board->Layers();
    auto top = layers.Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qsb::qviSides::qvTop);
    auto bottom = layers.Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qsb::qviSides::qvBottom);
    auto& t = board->pfShapeTables().Primitives1;
    t.push_back(qsb::Primitive1Entry{qsb::primkind::kCircle, 0.02f, 0, 0, {}});
    const int32_t circle = qsb::shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
    std::vector<int32_t> ids(kTpbNets + 1);
    for (int n = 1; n <= kTpbNets; ++n)
      ids[static_cast<size_t>(n)] = board->Nets()->Add("N" + std::to_string(n))->ID();
    board->Nets()->LookUpID(ids[1])->SetClass(qsb::qviGCNetClass::qvNCGround);
    int groundPads = 0;
    for (int p = 0; p < kTpbParts; ++p) {
      const float x = 0.1f * static_cast<float>(p % 200), y = 0.3f * static_cast<float>(p / 200);
      auto part = board->Parts()->Add("U" + std::to_string(p + 1), qsb::qviSides::qvTop, x, y);
      part->SetPartType(p % 2 ? "RES" : "LOGIC");
      for (int k = 0; k < 3; ++k) {
        int net = 2 + (p * 3 + k) % (kTpbNets - 1);
        if (k == 0 && groundPads < kTpbGroundPads) {
          net = 1;
          ++groundPads;
        }
        const float py = y + 0.05f * static_cast<float>(k);
        part->PinAdd1(std::to_string(k + 1), x, py, qsb::qviSides::qvTop, ids[static_cast<size_t>(net)],
                      qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
        top->pfAddPad(x, py, circle, ids[static_cast<size_t>(net)], part->pfPinIndexes().back(), 0, 0,
                      "SM Pin", "U" + std::to_string(p + 1) + "-" + std::to_string(k + 1), 5, 0);
        if (net == 1 && groundPads % 2) top->pfAddPad(x, py, circle, ids[1], 0, 0, 0, "Via", "", 2, 0);
      }
      part->psSizePartFromPads(false);
    }
    // A bottom test pad on every third net: the board_xy file's node blocks.
    for (int n = 3; n <= kTpbNets; n += 3)
      bottom->pfAddPad(0.05f + 0.1f * static_cast<float>(n % 200), 0.15f + 0.3f * static_cast<float>(n / 200),
                       circle, ids[static_cast<size_t>(n)], 0, 0, 0, "Test Pad", "", 1, 0);
    board->Nets()->RecountNetPins();
    top->PadsCount();
  }
};

TesterBenchBoard& TpbBoard() {
  static TesterBenchBoard board;
  return board;
}

void BM_TestProgrammerSetCB(benchmark::State& state) {
  TesterBenchBoard& b = TpbBoard();
  qx::TestProgrammerOptions options;
  for (auto _ : state) {
    qx::TesterTables tables;
    tables.SetCB(b.board, options);
    benchmark::DoNotOptimize(tables.PinList.size());
  }
}
BENCHMARK(BM_TestProgrammerSetCB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TestProgrammerBoardPreview(benchmark::State& state) {
  TesterBenchBoard& b = TpbBoard();
  qx::TestProgrammerOptions options;
  qx::TesterTables tables;
  tables.SetCB(b.board, options);
  qx::BoardFileSettings settings;
  settings.headerFromFile = false;
  for (auto _ : state) {
    qx::ReportOutput out;
    qx::BoardFileWriter(tables, options, settings, out).PrintBoardReport();
    benchmark::DoNotOptimize(out.lines.size());
  }
}
BENCHMARK(BM_TestProgrammerBoardPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TestProgrammerBoardXY(benchmark::State& state) {
  TesterBenchBoard& b = TpbBoard();
  qx::TestProgrammerOptions options;
  qx::gsApplyBuiltInProfile(0, options);
  qx::TesterTables tables;
  tables.SetCB(b.board, options);
  qx::BoardXYSettings settings;
  size_t bytes = 0;
  for (auto _ : state) {
    qx::ReportOutput out;
    qx::BoardXYWriter(tables, options, settings, out).PrintBoardXYReport();
    bytes = 0;
    for (const std::string& line : out.lines) bytes += line.size() + 2;
    benchmark::DoNotOptimize(out.lines.size());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_TestProgrammerBoardXY)->Unit(benchmark::kMillisecond)->Iterations(3);

// Two full banks of pins at a tenth of an inch (135 x 168 each, side by side) and 10,000 bottom
// probes spread over them, a third of them in columns that block pins.
void BM_BlockedPinsTwoBanks(benchmark::State& state) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  std::array<std::shared_ptr<qsb::DrawingObject>, 2> banks{std::make_shared<qsb::DrawingObject>(),
                                                           std::make_shared<qsb::DrawingObject>()};
  for (int bank = 0; bank < 2; ++bank)
    for (int c = 0; c < 135; ++c)
      for (int r = 0; r < 168; ++r)
        banks[static_cast<size_t>(bank)]->ElementAdd(qsb::qviDrawingShapes::qvDSCircle,
                                                     1.1f + 14.25f * static_cast<float>(bank) + 0.1f * c,
                                                     0.6f + 0.1f * r, 0, 0, 0.01f);
  for (int p = 1; p <= 10000; ++p) {
    const float x = 1.1f + 0.0137f * static_cast<float>((p * 7919) % 2800);
    const float y = 0.6f + 0.1f * static_cast<float>((p * 104729) % 168) + (p % 3 == 0 ? 0.05f : 0.0f);
    set->TPAddWithNet(p, "P" + std::to_string(p), x, y, qsb::qviSides::qvBottom, 0.05f, 1);
  }
  qx::gTesterPinGrids().bank = banks;
  int32_t count = 0;
  for (auto _ : state) {
    qx::BlockedPins pins;
    count = pins.CountBlockedPins(*product, 0);
    benchmark::DoNotOptimize(count);
  }
  state.counters["blocked"] = count;
  qx::gTesterPinGrids().bank = {};
}
BENCHMARK(BM_BlockedPinsTwoBanks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
