// The per-board object's connected nets: nets joined to exactly one other net through a single
// series part (a two-terminal part or one circuit element), confirmed from both sides.
#include <string>

#include "app/model/device_circuit_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/base/main_window_services.h"
#include "app/model/connected_nets.h"
#include "app/testers/parallel_parts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

platform::KeyedCollection<clsConnectedNets>& clsMyCircuitBoard::ConnectedNetsCollection() {
  if (!movConnectedNets_) movConnectedNets_ = std::make_unique<platform::KeyedCollection<clsConnectedNets>>();
  if (!BuiltConnectedNets) {
    // The build below asks for the parallel groups of each net pair, so those are loaded first.
    LoadParallelParts(false);
    BuildConnectedNetsCollection();
    // Set only after the build returns, so a build that throws is tried again on the next request.
    BuiltConnectedNets = true;
  }
  return *movConnectedNets_;
}

void clsMyCircuitBoard::BuildConnectedNetsCollection() {
  MainWindow().SetWaitCursor(true);
  // The collection is replaced before `entries` is bound to it; the other order would leave the
  // reference on a destroyed object.
  movConnectedNets_ = std::make_unique<platform::KeyedCollection<clsConnectedNets>>();
  auto& entries = *movConnectedNets_;
  auto side = [&](const std::shared_ptr<qsb::Net>& net, const std::shared_ptr<qsb::Net>& other, int32_t pin,
                  const std::shared_ptr<qsb::Part>& part,
                  const std::shared_ptr<qsb::CircuitElement>& element) {
    // The first connection found for a net wins. With R1 between A and B and R2 between B and C, B
    // keeps A through R1, while C still records B through R2.
    if (!net || entries.Contains(net->Key())) return;
    auto entry = std::make_shared<clsConnectedNets>();
    entry->SetName(net->Name());
    entry->SetKey(net->Key());
    entry->SetConnectedTo(other);
    entry->SetPin(pin);
    entry->SetSeriesPart(part);
    if (element) entry->SetSeriesCircuitElement(element);
    entries.Add(entry, net->Key());
  };
  auto record = [&](int32_t netA, int32_t netB, int32_t pinA, int32_t pinB,
                    const std::shared_ptr<qsb::Part>& part,
                    const std::shared_ptr<qsb::CircuitElement>& element) {
    auto a = CB->Nets()->LookUpID(netA);
    auto b = CB->Nets()->LookUpID(netB);
    side(a, b, pinA, part, element);
    // The second call swaps the nets and passes the other pin, so each entry holds the pin on its
    // own net.
    side(b, a, pinB, part, element);
  };
  if (CB) {
    for (const auto& part : *CB->Parts()) {
      try {
        if (!gfIsParallelPartType(*part) && part->PinCount() != 2) continue;
        if (part->PinCount() < 3) {
          const int32_t n1 = part->PinNetID(1), n2 = part->PinNetID(2);
          // A pair joined by several parts has no single series part, so it is left out. The group
          // lookup returns null for a group of one, which lets a lone part through.
          if (n1 > 0 && n2 > 0 && !pfGetMultipleParallelParts(n1, n2)) record(n1, n2, 1, 2, part, nullptr);
          continue;
        }
        auto circuit = part->Device() ? part->Device()->Circuit() : nullptr;
        if (!circuit) continue;
        for (const auto& element : circuit->Elements()) {
          std::string name1, name2;
          int32_t f1 = 0, f2 = 0;
          if (!gfGetElementExtNodes(*circuit, *element, name1, name2, f1, f2)) continue;
          // The element gives pin names, while the net lookup and the entry need pin numbers.
          const int32_t p1 = part->LookUpPin(name1), p2 = part->LookUpPin(name2);
          const int32_t n1 = part->PinNetID(p1), n2 = part->PinNetID(p2);
          if (n1 > 0 && n2 > 0 && !pfGetMultipleParallelParts(n1, n2)) record(n1, n2, p1, p2, part, element);
        }
      } catch (...) {
      }
    }
  }
  // Keep only connections confirmed from the other side: an entry whose partner's entry names
  // another part goes, with that entry, and the walk starts again from the first entry.
  for (bool removed = true; removed;) {
    removed = false;
    for (int32_t i = 1; i <= entries.Count(); ++i) {
      auto e = entries.Item(i);
      if (!e || !e->ConnectedTo()) continue;
      auto o = entries.Item(std::string_view(e->ConnectedTo()->Key()));
      // Only the parts are compared, so entries made by two elements of one part agree. In the
      // example of A, B and C, C names R2 but B names R1, so the entries of C and B are both
      // removed.
      if (!o || o->SeriesPart() == e->SeriesPart()) continue;
      const std::string ek = e->Key(), ok = o->Key();
      entries.Remove(std::string_view(ek));
      if (ok != ek) entries.Remove(std::string_view(ok));
      removed = true;
      // Removal shifts the positions behind it, so the index can't be carried on. The outer loop
      // ends because each repeat has taken out at least one entry.
      break;
    }
  }
  MainWindow().SetWaitCursor(false);
}

}  // namespace qx
