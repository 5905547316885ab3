// The four Teradyne reports of a generated board: 20,000 parts (100,000 pins) over 30,000 nets,
// 10,000 probes of the main set; each report built whole, with its size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/testers/teradyne_report.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

struct TrbBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("TRB");

  TrbBoard() {
    board->SetName("TRB");
    std::vector<int32_t> nets;
    for (int n = 0; n < 30000; ++n) nets.push_back(board->Nets()->Add("N" + std::to_string(n))->ID());
    auto res = std::make_shared<qsb::Device>();
    res->SetDeviceType("RES");
    res->PinAdd("1", qsb::qviPinFunction::qvPFNone);
    res->PinAdd("2", qsb::qviPinFunction::qvPFNone);
    res->ValueAdd(4700, qsb::qviValueType::qvVTOhm, 5, 5);
    const char* types[] = {"RES", "CAP", "LOGIC", "NPN"};
    for (int p = 0; p < 20000; ++p) {
      const float x = 0.1f * static_cast<float>(p % 200), y = 0.6f * static_cast<float>(p / 200);
      auto part = board->Parts()->Add("P" + std::to_string(p + 1), qsb::qviSides::qvTop, x, y);
      part->SetPartType(types[p % 4]);
      for (int k = 0; k < 5; ++k)
        part->PinAdd1(std::to_string(k + 1), x, y + 0.1f * static_cast<float>(k), qsb::qviSides::qvTop,
                      nets[static_cast<size_t>((p * 5 + k) % 30000)], qsb::qviAccessType::qvATAccessible,
                      qsb::qviPinConnect::qviPMNone);
      if (p % 4 == 0) part->SetDevice(res);
    }
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    for (int t = 1; t <= 10000; ++t)
      set->TPAddWithNet(t, "T" + std::to_string(t), 0.05f * static_cast<float>(t % 400),
                        0.05f * static_cast<float>(t / 400), qsb::qviSides::qvBottom, 0.05f,
                        nets[static_cast<size_t>((t * 3) % 30000)]);
  }
};

TrbBoard& TrbTheBoard() {
  static TrbBoard board;
  return board;
}

void BM_TeradyneReport(benchmark::State& state) {
  TrbBoard& b = TrbTheBoard();
  qx::TeradyneReportRequest request;
  request.kind = static_cast<int32_t>(state.range(0));
  request.testerKey = "T2286|";
  size_t bytes = 0;
  for (auto _ : state) {
    qx::TeradyneLines out;
    qx::gfPrintTeradyneReport(*b.board, request, out);
    bytes = 0;
    for (const std::string& line : out.lines) bytes += line.size() + 2;
    benchmark::DoNotOptimize(out.lines.size());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
// 1 Spectrum IPL, 2 NIL, 3 IPL, 4 CKT.
BENCHMARK(BM_TeradyneReport)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
