// Net classes on a board of 30,000 nets: seven identifier lists of 20 patterns each, and a net
// class table of 5,000 rows (net names, part-pin texts and part and pin columns).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/net_class_from_table.h"
#include "app/model/net_class_table.h"
#include "app/model/net_name_lists.h"
#include "app/base/program_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kNetClassesNets = 30000;
constexpr int kNetClassesPinsPerPart = 10;

// Nets "N<i>", "+<d>V<i>", "GND<i>", "CLK_<i>", ...; part U<p> has pin k on net p * 10 + k - 1.
std::shared_ptr<qsb::CircuitBoard> NetClassesMakeBoard(std::shared_ptr<qsb::Product>& product) {
  product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  const char* stems[] = {"N", "+3V", "GND", "CLK_", "/U1/DATA_", "SIG", "TDO_", "NC_MH", "VCC", "RESET_"};
  std::vector<int32_t> ids;
  for (int i = 0; i < kNetClassesNets; ++i)
    ids.push_back(board->Nets()->Add(std::string(stems[i % 10]) + std::to_string(i))->ID());
  for (int p = 0; p < kNetClassesNets / kNetClassesPinsPerPart; ++p) {
    auto part = board->Parts()->Add("U" + std::to_string(p), qsb::qviSides::qvTop, 0, 0, 0, 0);
    for (int k = 1; k <= kNetClassesPinsPerPart; ++k)
      part->PinAdd1(std::to_string(k), static_cast<float>(k), 0, qsb::qviSides::qvTop,
                    ids[static_cast<size_t>(p * kNetClassesPinsPerPart + k - 1)], {}, {});
  }
  return board;
}

std::vector<std::string> Patterns(const std::string& stem) {
  std::vector<std::string> list;
  for (int i = 0; i < 19; ++i) list.push_back(stem + std::to_string(i) + "#*");
  list.push_back(stem + "[0-4]*");
  return list;
}

void ClearClasses(qsb::CircuitBoard& board) {
  for (const auto& net : *board.Nets()) net->SetClass(qsb::qviGCNetClass::qvNCNone);
}

void BM_NetClasses_SevenListsOf20PatternsOn30000Nets(benchmark::State& state) {
  std::shared_ptr<qsb::Product> product;
  auto board = NetClassesMakeBoard(product);
  qx::NetNameLists& l = qx::gNetNameLists();
  l.gasvPowerNets = Patterns("+3V");
  l.gasvGroundNets = Patterns("GND");
  l.gasvClockNets = Patterns("*CLK_");
  l.gasvSignalNets = Patterns("SIG");
  l.gasvBScanTapNets = Patterns("TDO_");
  l.gasvCriticalNets = Patterns("RESET_");
  l.gasvTrueNCNets = Patterns("NC_MH");
  for (auto _ : state) {
    ClearClasses(*board);
    benchmark::DoNotOptimize(qx::gfSetAllNetClassesByName(*board));
  }
}
BENCHMARK(BM_NetClasses_SevenListsOf20PatternsOn30000Nets)->Unit(benchmark::kMillisecond);

void BM_NetClasses_TableOf5000RowsOn30000Nets(benchmark::State& state) {
  std::shared_ptr<qsb::Product> product;
  auto board = NetClassesMakeBoard(product);
  auto messages = platform::UseScriptedMessages();
  qx::NetClassTable table;
  std::vector<std::string> lines;
  const char* classes[] = {"Fixed", "Gnd", "Clock", "Critical", "BSCAN"};
  for (int r = 0; r < 5000; ++r) {
    const int part = (r * 7) % (kNetClassesNets / kNetClassesPinsPerPart), pin = r % kNetClassesPinsPerPart + 1;
    const std::string cls = classes[r % 5];
    if (r % 3 == 0) {
      lines.push_back("N" + std::to_string(r * 10) + "\t\t\t" + cls);  // a net name
    } else if (r % 3 == 1) {
      lines.push_back("U" + std::to_string(part) + "." + std::to_string(pin) + "\t\t\t" + cls);  // part.pin
    } else {
      lines.push_back("\tU" + std::to_string(part) + "\t" + std::to_string(pin) + "\t" + cls);  // columns
    }
  }
  table.psFillTable(lines);
  const std::vector<std::shared_ptr<qsb::CircuitBoard>> boards = {board};
  qx::NetClassTableRun run;
  for (auto _ : state) {
    ClearClasses(*board);
    messages->ClearShown();
    benchmark::DoNotOptimize(qx::gsSetNetClassesFromTable(boards, table, run));
  }
  state.counters["applied"] = run.total;
}
BENCHMARK(BM_NetClasses_TableOf5000RowsOn30000Nets)->Unit(benchmark::kMillisecond);

}  // namespace
