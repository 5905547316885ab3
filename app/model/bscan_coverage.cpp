// Boundary-scan coverage of nets.
#include "app/model/bscan_coverage.h"

#include "app/model/connected_nets.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

int32_t gfPinCoverage(int32_t pinType, int32_t coverage) {
  if (coverage == 2) return 2;
  const bool low = coverage == 0 || coverage == 1;
  switch (pinType) {
    case 1: return coverage == 4 || low ? 4 : 2;
    case 2:
    case 4: return coverage == 5 || low ? 5 : 2;
    case 3: return low ? 3 : 2;
    default: return coverage;
  }
}

int32_t gfSeriesCoverage(int32_t otherType, int32_t thisType) {
  const bool thisKnown = thisType >= 1 && thisType <= 4;
  switch (otherType) {
    case 3: return thisKnown ? 2 : 3;
    case 1: return !thisKnown ? 4 : thisType == 1 ? 4 : 2;
    case 2:
    case 4: return !thisKnown ? 5 : thisType == 1 || thisType == 3 ? 2 : 5;
    default: return 0;
  }
}

void gsAddPinToNetCoverage(int32_t pinType, qsb::Net& net) {
  const auto coverage = static_cast<int32_t>(net.Coverage());
  if (coverage == 2) return;
  if (pinType >= 1 && pinType <= 4)
    net.SetCoverage(static_cast<qsb::qviCoverage>(gfPinCoverage(pinType, coverage)));
  else if (pinType >= 5 && pinType <= 9)
    net.SetClass(qsb::qviGCNetClass::qvNCTapPort);
  if (net.Coverage() == qsb::qviCoverage::qvCComplete) net.SetScanned(true);
}

void gsSetSeriesPartCoverage(clsConnectedNets& A, clsConnectedNets& B) {
  if (!A.ConnectedTo() || A.ConnectedTo()->Coverage() == qsb::qviCoverage::qvCComplete) return;
  const int32_t combined = gfSeriesCoverage(B.PinBoundaryScanType(), A.PinBoundaryScanType());
  const auto value = static_cast<qsb::qviCoverage>(combined);
  for (auto* entry : {&A, &B}) {
    if (!entry->ConnectedTo()) continue;
    entry->ConnectedTo()->SetCoverage(value);
    entry->ConnectedTo()->SetScanned(combined == 2);
  }
  // Complete coverage between entries of two different series parts leaves their marks alone.
  if (combined == 2 && A.SeriesPart() != B.SeriesPart()) return;
  A.SetPartIsSeriesBScan(combined == 2);
  B.SetPartIsSeriesBScan(combined == 2);
}

void gsComputeBScanNetCoverage(qsb::CircuitBoard* board,
                               platform::KeyedCollection<clsConnectedNets>* connected) {
  if (!board) return;
  auto nets = board->Nets();
  for (const auto& net : *nets) {
    net->SetCoverage(qsb::qviCoverage::qvCNone);
    net->SetTag("");
    net->SetScanned(false);
  }
  if (connected)
    for (const auto& entry : *connected) entry->ResetScan();
  for (const auto& part : *board->Parts()) {
    try {
      if (part->Tests().Count() == 0) continue;
      bool scanPart = false;
      for (const auto& test : part->Tests())
        if (test->TestType() == qsb::qviPartTestType::qvPTTBoundaryScan) scanPart = true;
      if (!scanPart) continue;
      for (int32_t pin = 1; pin <= part->PinCount(); ++pin) {
        auto net = nets->LookUpID(part->PinNetID(pin));
        if (!net) continue;
        const auto type = static_cast<int32_t>(part->PinBoundaryScanType(pin));
        gsAddPinToNetCoverage(type, *net);
        if (connected)
          if (auto entry = connected->Item(std::string_view(net->Key()))) entry->SetPinBoundaryScanType(type);
      }
    } catch (...) {
    }
  }
  if (!connected) return;
  for (const auto& net : *nets) {
    try {
      const auto c = static_cast<int32_t>(net->Coverage());
      if (c != 1 && c != 3 && c != 4 && c != 5) continue;
      auto a = connected->Item(std::string_view(net->Key()));
      if (!a || !a->ConnectedTo()) continue;
      auto b = connected->Item(std::string_view(a->ConnectedTo()->Key()));
      if (!b) continue;
      gsSetSeriesPartCoverage(*a, *b);
    } catch (...) {
    }
  }
}

}  // namespace qx
