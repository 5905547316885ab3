// The net object's test point making and quotas.
#include <algorithm>
#include <cmath>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/probes/place_probes.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/model/tester_rules.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

int32_t clsNet::PlaceTestPoint(clsPlaceProbes* PlaceProbe, float X, float Y, float /*PadWidth*/,
                               float /*PadHeight*/, int32_t Side, const std::string& PadType,
                               int32_t PadPointer, float /*Spring*/) {
  if (!PlaceProbe || !movMyCB_) return 0;
  psEnsurePadsLoaded(Side);
  const int32_t padIndex = PadIndex(Side == 2 ? 2 : 1, PadPointer);
  std::string name;
  if (!platform::ContainsNoCase(PadType, "TH Pin") && !platform::ContainsNoCase(PadType, "SM Pin") &&
      !platform::ContainsNoCase(PadType, "TH Leg")) {
    name = GetNearestPartPin(movCB_, X, Y);
  } else {
    std::string head, tail;
    gfSplitDescAtLastDash(PadType, head, tail);
    name = head + "-" + tail;
  }
  if (const size_t comma = name.find(','); comma != std::string::npos) name.resize(comma);
  const int16_t probeSize = PlaceProbe->ProbeSize();
  const int32_t access = PlaceProbe->PadAccessSet();
  const int32_t tpid = movMyCB_->AddTestPoint(name, 0, padIndex, X, Y, Side, probeSize, PadType, NetID,
                                              access, Program().flags.gbAutoNumber, 0);
  if (tpid == 0) return 0;
  // A test point of a set placed only to be measured is no step's to undo.
  if (!movMyCB_->OtherPlacementSet()) {
    PlaceProbe->AddModifiedPadPointer(padIndex);
    PlaceProbe->TPIDChanged(*movMyCB_, tpid);
  }
  movMyCB_->SetPadTPID(padIndex, Side, tpid);
  if (PlaceProbe->LockProbes()) movMyCB_->SetProbeLocked(tpid, true);
  if (mhrNet) mhrNet->SetColor(0);
  Program().flags.gbDataChanged = true;
  return tpid;
}

std::string clsNet::GetNearestPartPin(qsb::CircuitBoard* CB, float X, float Y) const {
  double best = 100000.0;
  std::string name;
  if (!CB) return name;
  qsb::Parts& parts = *CB->Parts();
  // The net's own pins, met in the order of the walk over every part's pins: the first of equal
  // distances wins as before.
  for (const qsb::Parts::NetPin& pin : parts.pfNetPins(NetID)) {
    if (parts.pfGetTablePinNetID(pin.table) != NetID) continue;
    const double dx = static_cast<double>(parts.pfGetTablePinX(pin.table)) - X,
                 dy = static_cast<double>(parts.pfGetTablePinY(pin.table)) - Y;
    const double d = std::sqrt(dy * dy + dx * dx);
    if (d < best) {
      best = d;
      name = pin.part->Name() + "-" + parts.pfGetTablePinName(pin.table);
    }
  }
  return name;
}

bool clsNet::EnoughProbesOnNet(clsGroups& PlaceProbesGroup, int32_t Side, int32_t TotalNetCount) {
  try {
    const int32_t maxCount = PlaceProbesGroup.ProbesForNets(1, TotalNetCount);
    int32_t minCount = PlaceProbesGroup.ProbesForNets(0, TotalNetCount);
    qsb::Net* net = mhrNet.get();
    const int32_t testMin = gfGetNetMinProbeCount(net);
    minCount = std::max({minCount, testMin, gfGetProbesForCurrentLimit(net)});
    if (net && net->Class() == qsb::qviGCNetClass::qvNCGround)
      minCount = std::max(minCount, gfGetGroundNetProbeCount(net));
    const int32_t count = ProbeCount(Program().flags.probeOptions[1] ? Side : 4);
    if (count >= minCount && count >= maxCount) return true;
    if (minCount > 1 && minCount > testMin)
      if (auto test = gfGetOrAddNetTest(net)) test->SetMinProbeCount(minCount);
    return false;
  } catch (...) {
    return false;
  }
}

bool clsNet::EnoughDrillOnNet(const clsGroups& PlaceProbesGroup) {
  const int32_t drills = DrillCount(3);
  return drills >= PlaceProbesGroup.ProbesPerNet(0) && drills <= PlaceProbesGroup.ProbesPerNet(1);
}

std::string clsNet::TestPointOnNet(int32_t Side, int32_t TPIndex) const {
  if (!movCB_) return "None";
  auto set = movCB_->Fixtures()->Current();
  if (!set || TPIndex < 1 || TPIndex > set->TPCount()) return "None";
  if (set->TPNetID(TPIndex) != NetID) return "None";
  if (Side != 4 && static_cast<int32_t>(set->TPSide(TPIndex)) != Side) return "None";
  return platform::FormatInt(set->TPNumber(TPIndex)) + ", " + set->TPName(TPIndex);
}

void clsNet::ClearPlaceResults(const clsPlaceProbes& cPlace) {
  if (movResults_ && movResults_->Item(cPlace.Key)) movResults_->Remove(cPlace.Key);
}

}  // namespace qx
