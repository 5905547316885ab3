#pragma once
// A nets group whose every field stands at a limit of its type, with a step of each kind: for the
// round trips of the files that hold groups (placement macros and nets group files).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"

namespace qx::test {

// highest: every number at the top of its type's range (the largest float for the lengths), the
// switches on and the texts long; else every number at the bottom (the most negative float),
// the switches off and the texts empty.
inline void FillGroupAtLimits(const std::shared_ptr<clsGroups>& group, bool highest) {
  clsGroups& g = *group;
  const auto top = [highest](auto type) {
    using T = decltype(type);
    return highest ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
  };
  const std::string text = highest ? std::string(300, 'N') + "*" : std::string();
  g.SetPlaceOnNets(top(int16_t{})), g.SetNet(text), g.SetNetClass(top(int16_t{}));
  g.SetProbesPerNetSelect(top(int16_t{})), g.SetProbesPerNet(0, top(int32_t{})), g.SetProbesPerNet(1, top(int32_t{}));
  g.SetCountPerSide(highest), g.SetPlaceOnPartTypes(top(int16_t{})), g.SetPerNets(highest);
  g.SetNetScan(top(int32_t{})), g.SetPlaceOnCircuit(text), g.SetPartsLike(text);
  for (auto p : {g.PlaceProbes().AddPlaceProbesStep(group), g.PlaceProbes().AddPadAccessStep(group)}) {
    p->SetPlaceOnPads(highest), p->SetPlaceOnVias(highest), p->SetPlaceOnTHLegs(highest);
    p->SetPlaceOnSMPins(highest), p->SetPlaceOnTHPins(highest), p->SetDrillOnly(highest);
    p->SetPlaceOnFingers(highest), p->SetPlaceOnBeads(highest), p->SetPlaceOnBeadedVias(highest);
    p->SetPlaceOnBeadedPads(highest), p->SetPadSizeMatch(top(int32_t{})), p->SetPadShape(top(int16_t{}));
    const float length = top(float{});
    p->SetPadWidth(0, length), p->SetPadWidth(1, length), p->SetPadHeight(0, length), p->SetPadHeight(1, length);
    p->SetPadAnnulus(length), p->SetMaxDrill(length), p->SetIgnoreDrill(highest), p->SetIgnoreAnnulus(highest);
    p->SetNudge(top(int16_t{})), p->SetRelief(length), p->SetReliefType(top(int32_t{}));
    p->SetPadAccessSet(top(int32_t{}));
    p->SetAccessPermission(highest, highest, highest, highest), p->SetLockProbes(highest);
  }
  auto w = g.PlaceProbes().AddWiringStep(group);
  w->SetStartAt(top(int32_t{})), w->SetSkipFrom(top(int32_t{})), w->SetSkipTo(top(int32_t{}));
  w->SetNumberFrom(highest ? 2 : 0), w->SetNumberSortOrder(top(int16_t{}));
  w->SetIncrementNetNumbers(highest), w->SetIncSameNetProbes(highest), w->SetNumberUnplaced(highest);
  w->SetNumberSideOnly(highest), w->SetUnlockZero(highest), w->SetSetName(highest), w->SetNamePrefix(text);
}

}  // namespace qx::test
