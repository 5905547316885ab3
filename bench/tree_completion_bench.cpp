// The project update on a large board: every device's readiness recomputed, then the board data
// tree coloured with a node for each of 30,000 nets and 20,000 parts, 10,000 probes in the main
// test-point set and 2,000 devices, a tenth of the nets with a power supply returning to one of
// ten ground nets.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/tester_setup.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"

namespace {

// Builds one large project and times gsUpdateProjectCompletion over it. ReadinessBoard does the
// whole setup in its constructor: a tester and its job are selected, then nets, devices, parts and
// probes are added, then the board is made current and a tree is filled with a node for each net
// and part. The update takes no arguments and finds its input through the program's shared
// objects, so the constructor has to register everything there before the first call. These counts
// size the loops and also wrap the indexes that join pins, probes and devices.
constexpr int kReadinessNets = 30000, kReadinessParts = 20000, kReadinessProbes = 10000, kReadinessDevices = 2000;

struct ReadinessBoard {
  std::shared_ptr<qsb::System> system = qsb::System::Create();
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<platform::TreeView> tree = std::make_shared<platform::TreeView>();
  ReadinessBoard() {
    qx::TesterEntry tester;
    tester.TesterName = "Bench";
    tester.TesterKey = "BENCH|";
    tester.ProbePermAmp = 500;
    tester.ProbesPerSignalNets = 100;
    tester.IncludePowerReturn = true;
    tester.Jobs.push_back({});
    // The job entry must exist before its three lists are filled, and they must be filled before
    // the next line, which copies the tester into the shared list. Selecting by index comes last,
    // when there is an entry 0 to select.
    qx::gsResetJobCriteria(0, tester.Jobs[0].TesterList, tester.Jobs[0].CBDefList, tester.Jobs[0].ProbesList);
    qx::TesterTrack().gTesters = {tester};
    qx::gsSelectTesterAndJob(0, 0);
    qx::Program().window.designViewMode = 1;

    product = system->Products().Add("P", "P1|");
    board = product->CircuitBoards().Add("BENCH");
    // Holds the net IDs in creation order, so that pins, probes and tree keys can refer to net n
    // by its index.
    std::vector<int32_t> ids;
    for (int n = 0; n < kReadinessNets; ++n) {
      auto net = board->Nets()->Add("N" + std::to_string(n + 1));
      net->psSetSide(n % 3 == 0 ? qsb::qviSides::qvBoth : qsb::qviSides::qvBottom);
      if (n < 10) net->SetClass(qsb::qviGCNetClass::qvNCGround);
      if (n >= 10 && n % 10 == 0) net->PowerSupplyDef("S", "5", "1.2", "N" + std::to_string(n % 10 + 1));
      ids.push_back(net->ID());
    }
    for (int d = 0; d < kReadinessDevices; ++d) {
      auto device = product->Devices().Add("D" + std::to_string(d), "D" + std::to_string(d));
      device->SetDeviceType(d % 2 ? "RES" : "CAP");
      device->PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
      device->PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
      device->ValueAdd(static_cast<float>(d % 7), qsb::qviValueType::qvVTNone, 5, 5);
    }
    for (int p = 0; p < kReadinessParts; ++p) {
      auto part = board->Parts()->Add("P" + std::to_string(p));
      // The 20,000 parts have 40,000 pins for 30,000 nets. The first 15,000 parts use each net
      // once, then the remainder wraps: part 15,000 starts again at index 0, so the first 10,000
      // nets get a second pin.
      for (int pin = 0; pin < 2; ++pin)
        part->PinAdd1(std::to_string(pin + 1), 0, 0, qsb::qviSides::qvBottom,
                      ids[static_cast<size_t>((p * 2 + pin) % kReadinessNets)], {}, {});
      // Item counts from 1, hence the + 1. Ten parts share each device: parts 0, 2,000, 4,000 and
      // so on take the first.
      part->SetDevice(product->Devices().Item(p % kReadinessDevices + 1));
    }
    auto probes = board->Fixtures()->Add("MFK|", "MFK|");
    board->Fixtures()->SetCurrent(probes);
    // Probe i goes to net index 3 * i, at most 29,997, so no net gets two probes. These are
    // exactly the nets set to qvBoth above.
    for (int i = 0; i < kReadinessProbes; ++i)
      probes->TPAddWithNet(i + 1, "TP" + std::to_string(i), 0, 0, qsb::qviSides::qvBottom, 0.035f,
                           ids[static_cast<size_t>((i * 3) % kReadinessNets)]);

    qx::CurrentSession().SetCurrentProduct(product);
    auto my = qx::CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "MFK|");
    // A node's key is its parent's key with more parts added, so net ID 7 ends in "NTS|NT|7|".
    // Parents are named by key, so the board node goes in first, then the two groups, then their
    // children.
    const std::string cb = "CB|" + board->Key() + "|";
    tree->Add("", platform::TreeRelation::Child, {.key = cb, .text = "BENCH", .tag = "CB|"});
    tree->Add(cb, platform::TreeRelation::Child, {.key = cb + "NTS|", .text = "Nets", .tag = "NTS|"});
    tree->Add(cb, platform::TreeRelation::Child, {.key = cb + "PB|", .text = "Parts", .tag = "PRTS|"});
    for (int32_t id : ids)
      tree->Add(cb + "NTS|", platform::TreeRelation::Child,
                {.key = cb + "NTS|NT|" + std::to_string(id) + "|", .text = "net", .tag = "NT|"});
    for (const auto& part : *board->Parts())
      tree->Add(cb + "PB|", platform::TreeRelation::Child,
                {.key = cb + "PB|PART|" + std::to_string(part->ID()) + "|", .text = part->Name(), .tag = "PART|"});
    // Hands the tree to the program's window state, which then shares ownership of it with this
    // object. The benchmark clears the slot when it is done.
    qx::Program().window.tvProject[3] = tree;
  }
};

void BM_UpdateProjectCompletion(benchmark::State& state) {
  ReadinessBoard setup;
  // Nothing is rebuilt between the three passes, so the second and third work on the tree and
  // readiness left by the one before.
  for (auto _ : state) qx::gsUpdateProjectCompletion();
  // The tree was given 3 + 30,000 + 20,000 = 50,003 nodes: the board, its two groups, the nets and
  // the parts.
  state.counters["nodes"] = static_cast<double>(setup.tree->Count());
  qx::Program().window.tvProject[3].reset();
}
BENCHMARK(BM_UpdateProjectCompletion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
