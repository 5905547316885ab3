// The circuit editor's boundary-scan circuits: chains of scan devices linked TDO to TDI, and
// loopback pairs of scan pins through a connector.
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/tests.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

using ScanType = qsb::qviBoundaryScanType;

// A range test, so it depends on the enum keeping the TAP types together between qvBSTTCK and
// qvBSTRST. A type added between them would count as a TAP pin.
bool BscanIsTap(ScanType t) { return t >= ScanType::qvBSTTCK && t <= ScanType::qvBSTRST; }

}  // namespace

std::shared_ptr<qsb::CircuitElement> clsCircuitEdit::AddPartTapPortPins(qsb::CircuitBoard* /*cb*/,
                                                                        const std::shared_ptr<qsb::Part>& lPart) {
  Building building(*this);
  if (!mCircuit) throw std::logic_error("no circuit is bound");
  auto element = mCircuit->AddElement(lPart);
  if (!element || !lPart) return element;
  // Pins are numbered from 1. With a null part the method has already returned the element without
  // marking pins.
  for (int32_t i = 1; i <= lPart->PinCount(); ++i)
    if (BscanIsTap(lPart->PinBoundaryScanType(i))) element->SetIncludePartPin(i, true);
  return element;
}

// Fills the table in the order TCK, TDI, TDO, TMS, with 0 for a signal without a net; the four
// must all be there, while the reset pin is not asked for. The table is cleared first, so a part
// with 15 pins or fewer gives zeros and false. If several pins share a type, the last one counts.
bool clsCircuitEdit::pfPartHasTapPort(qsb::CircuitBoard* /*cb*/, qsb::Part& prt, TapNetTable& TapPortNetIDs) {
  TapPortNetIDs.fill(0);
  if (prt.PinCount() > 15) {
    for (int32_t i = 1; i <= prt.PinCount(); ++i) {
      switch (prt.PinBoundaryScanType(i)) {
        case ScanType::qvBSTTCK: TapPortNetIDs[0] = prt.PinNetID(i); break;
        case ScanType::qvBSTTDI: TapPortNetIDs[1] = prt.PinNetID(i); break;
        case ScanType::qvBSTTDO: TapPortNetIDs[2] = prt.PinNetID(i); break;
        case ScanType::qvBSTTMS: TapPortNetIDs[3] = prt.PinNetID(i); break;
        default: break;
      }
    }
  }
  return TapPortNetIDs[0] != 0 && TapPortNetIDs[1] != 0 && TapPortNetIDs[2] != 0 && TapPortNetIDs[3] != 0;
}

// The table belongs to the neighbour and must hold four nets that are not 0, as pfPartHasTapPort
// ensures when it returns true. The link is crossed: with the neighbour's TDO on net 9, this part
// links if its TDI is on net 9, and likewise its TDO with the neighbour's TDI.
bool clsCircuitEdit::pfTapPortsConnect(qsb::Part& prt, const TapNetTable& TapPortNetIDs) {
  TapNetTable local{};
  bool link = false;
  if (prt.PinCount() > 15 && prt.PartType() == "LOGIC") {
    for (int32_t i = 1; i <= prt.PinCount(); ++i) {
      const int32_t id = prt.PinNetID(i);
      switch (prt.PinBoundaryScanType(i)) {
        case ScanType::qvBSTTCK: local[0] = id; break;
        case ScanType::qvBSTTDI:
          if (id == TapPortNetIDs[2]) link = true;
          local[1] = id;
          break;
        case ScanType::qvBSTTDO:
          if (id == TapPortNetIDs[1]) link = true;
          local[2] = id;
          break;
        case ScanType::qvBSTTMS: local[3] = id; break;
        default: break;
      }
    }
  }
  // A shared net is not enough; the part needs nets on its own four TAP signals too. A part that
  // failed the pin count or type test still has zeros here and is turned down.
  for (int32_t id : local)
    if (id == 0) return false;
  return link;
}

void clsCircuitEdit::BuildBSCANChain(qsb::CircuitBoard& cb, const std::shared_ptr<qsb::Part>& lPart) {
  if (!lPart) return;
  Building building(*this);
  TapNetTable tap{};
  // Ends the recursion at parts already in the circuit or without a full TAP port.
  if (HasPart(lPart->Name()) || !pfPartHasTapPort(&cb, *lPart, tap)) return;
  // Added before the neighbours are visited, so that a chain leading back here finds the part
  // present and does not loop.
  AddPartTapPortPins(&cb, lPart);
  for (int32_t i = 1; i <= lPart->PinCount(); ++i) {
    const ScanType type = lPart->PinBoundaryScanType(i);
    // Following both TDI and TDO lets the chain grow in both directions, so the starting part may
    // be anywhere in it.
    if (type != ScanType::qvBSTTDI && type != ScanType::qvBSTTDO) continue;
    auto net = cb.Nets()->LookUpID(lPart->PinNetID(i));
    if (!net) throw std::logic_error("the net of " + lPart->Name() + " pin " + lPart->PinName(i) + " is missing");
    for (const std::string& name : PinsListPartNames(*net)) {
      // Asked again for each name, since a deeper call may have added the part in the meantime.
      if (name == lPart->Name() || HasPart(name)) continue;
      auto next = cb.Parts()->LookUp(name);
      if (!next) throw std::logic_error("the part " + name + " of net " + net->Name() + " is missing");
      if (pfTapPortsConnect(*next, tap)) BuildBSCANChain(cb, next);
    }
  }
}

bool clsCircuitEdit::pfPartHasBScanTest(qsb::Part& part) {
  for (const auto& test : part.Tests())
    if (test && (test->TestType() == qsb::qviPartTestType::qvPTTBoundaryScan ||
                 test->TestType() == qsb::qviPartTestType::qvPTTBSCAN1149_6))
      return true;
  return false;
}

int32_t clsCircuitEdit::BuildBSCANLoopback(qsb::CircuitBoard& cb, const std::shared_ptr<qsb::Part>& Connector,
                                           std::shared_ptr<qsb::CircuitElement>& ConnectorElement) {
  Building building(*this);
  int32_t total = 0;
  if (!Connector) return 0;
  // The connector's pins by net, so each scan pin finds its connector pin at once (the last one).
  std::unordered_map<int32_t, std::vector<int32_t>> connectorPins;
  // Pins are added in rising order, so back() below is the highest connector pin number on the
  // net.
  for (int32_t k = 1; k <= Connector->PinCount(); ++k) connectorPins[Connector->PinNetID(k)].push_back(k);
  for (const auto& p : *cb.Parts()) {
    if (!p || !pfPartHasBScanTest(*p)) continue;
    // One slot more than there are pins, so records can be indexed by the 1-based pin number; slot
    // 0 is unused.
    std::vector<LoopbackPinRecord> records(static_cast<size_t>(p->PinCount()) + 1);
    int32_t matches = 0;
    for (int32_t i = 1; i <= p->PinCount(); ++i) {
      const ScanType type = p->PinBoundaryScanType(i);
      // Another test on enum order: types outside qvBSTIn to qvBSTBuffer leave their record at its
      // defaults.
      if (type < ScanType::qvBSTIn || type > ScanType::qvBSTBuffer) continue;
      LoopbackPinRecord& record = records[static_cast<size_t>(i)];
      // Set before the connector lookup, so a scan pin without a connector pin still carries its
      // type in the records.
      record.ScanType = static_cast<int32_t>(type);
      const auto it = connectorPins.find(p->PinNetID(i));
      if (it == connectorPins.end()) continue;
      record.ConnectorPin = it->second.back();
      matches += static_cast<int32_t>(it->second.size());
    }
    // Parts that share no net with the connector are left out. ConnectorElement goes by reference
    // through the calls, so the parts work with the same one.
    if (matches > 0) total += pfPairLoopbackPins(p, Connector, records, ConnectorElement);
  }
  return total;
}

}  // namespace qx
