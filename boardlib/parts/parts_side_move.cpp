// Moving pins to the other side: their pads leave the conductor layer of the old side (surface
// pads are hidden, pads with a hole stay for the through-hole pin) and are found or added on the
// conductor layer of the new side.
#include <algorithm>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"

namespace qsb {

namespace {

struct MoveLayers {
  std::shared_ptr<Layer> source, destination;
};

// The conductor layers the pins leave and go to; with `create`, missing outer layers are added
// (bottom first) and the main drill table then spans them.
MoveLayers FindMoveLayers(CircuitBoard& board, int32_t target, bool create) {
  auto layers = board.Layers();
  if (create) {
    bool added = false;
    if (!layers->pfGetBottomTraceLayer()) {
      layers->Add("Bottom", qviLayerTypes::qvLTTrace, "BOTTOM");
      added = true;
    }
    if (!layers->pfGetTopTraceLayer()) {
      layers->Add("Top", qviLayerTypes::qvLTTrace, "TOP");
      added = true;
    }
    if (added)
      if (auto drill = board.DrillCollection()->MainDrill()) {
        drill->SetFromLayer("Top");
        drill->SetToLayer("Bottom");
      }
  }
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  return target == 1 ? MoveLayers{bottom, top} : MoveLayers{top, bottom};
}

size_t ListedPins(const std::vector<int32_t>& pinIndexes, int32_t pinCount) {
  return std::min(pinIndexes.size(), static_cast<size_t>(std::max(pinCount, 0)));
}

}  // namespace

void Parts::psMovePartPinsToSide(Part& part, qviSides side) {
  PinsMoved();
  psMovePinsToSide(part.pfPinIndexes(), part.PinCount(), side);
}

// The shared steps of the three moves.
namespace {

// The pin leaves the source: a surface pad is hidden; every pad there and on the destination
// loses its pin name. Returns whether the source pad has a hole.
bool LeaveSource(PinRecord& pin, Layer* source, Layer* destination, bool hideSurfacePads) {
  bool hole = false;
  if (source) {
    const int32_t pad = source->FindPad(pin.X, pin.Y);
    if (pad > 0) {
      hole = source->PadDrillDiam(pad) != 0.0f;
      if (!hole && hideSurfacePads) source->psHidePad(pad);
      source->psClearPadPinName(pad);
    }
  }
  if (destination) {
    const int32_t pad = destination->FindPad(pin.X, pin.Y);
    if (pad > 0) destination->psClearPadPinName(pad);
  }
  return hole;
}

// The pin is placed on the destination: an existing pad gives it its net and shape, else a pad
// is added for it.
void PlaceOnDestination(PinRecord& pin, int32_t index, Layer& destination, int32_t target) {
  const int32_t pad = destination.FindPad(pin.X, pin.Y);
  if (pad == 0) {
    destination.pfAddPad(pin.X, pin.Y, pin.ShapeCode, pin.NetID, index, pin.PadIndex,
                         target == 1 ? pin.TopAccess : pin.BottomAccess, "", "", 0, 0);
    return;
  }
  destination.psClearPadPinName(pad);
  pin.Side = target;
  pin.NetID = destination.PadNetID(pad);
  pin.ShapeCode = destination.PadShapeIndex(pad);
}

}  // namespace

void Parts::psMovePinsToSide(const std::vector<int32_t>& pinIndexes, int32_t pinCount, qviSides side) {
  PinsMoved();
  searchTableValid_ = false;
  NetPinListsChanged();  // the kept pin lists are built again on their next use
  const int32_t target = static_cast<int32_t>(side);
  if ((target != 1 && target != 2) || !owner_) return;
  const size_t n = ListedPins(pinIndexes, pinCount);
  MoveLayers layers = FindMoveLayers(*owner_, target, true);
  for (size_t i = 0; i < n; ++i) {
    PinRecord* pin = pinIndexes[i] > 0 ? Record(pinIndexes[i]) : nullptr;
    if (!pin || pin->Side == 0 || pin->Side == target) continue;
    pin->Side = target;
    LeaveSource(*pin, layers.source.get(), layers.destination.get(), true);
  }
  layers = FindMoveLayers(*owner_, target, false);
  if (layers.destination)
    for (size_t i = 0; i < n; ++i)
      if (PinRecord* pin = pinIndexes[i] > 0 ? Record(pinIndexes[i]) : nullptr)
        PlaceOnDestination(*pin, pinIndexes[i], *layers.destination, target);
  searchTableValid_ = false;
}

void Parts::psMovePinsToSideOnePass(const std::vector<int32_t>& pinIndexes, int32_t pinCount, qviSides side) {
  PinsMoved();
  searchTableValid_ = false;
  NetPinListsChanged();  // the kept pin lists are built again on their next use
  const int32_t target = static_cast<int32_t>(side);
  if ((target != 1 && target != 2) || !owner_) return;
  const size_t n = ListedPins(pinIndexes, pinCount);
  MoveLayers layers = FindMoveLayers(*owner_, target, true);
  for (size_t i = 0; i < n; ++i) {
    PinRecord* pin = pinIndexes[i] > 0 ? Record(pinIndexes[i]) : nullptr;
    if (!pin || pin->Side == 0 || pin->Side == target) continue;
    pin->Side = target;
    LeaveSource(*pin, layers.source.get(), layers.destination.get(), true);
    if (layers.destination) PlaceOnDestination(*pin, pinIndexes[i], *layers.destination, target);
  }
  searchTableValid_ = false;
}

void Parts::psMovePinsToSideKeepHoles(const std::vector<int32_t>& pinIndexes, int32_t pinCount,
                                      qviSides side) {
  PinsMoved();
  searchTableValid_ = false;
  NetPinListsChanged();  // the kept pin lists are built again on their next use
  const int32_t target = static_cast<int32_t>(side);
  if ((target != 1 && target != 2) || !owner_) return;
  const size_t n = ListedPins(pinIndexes, pinCount);
  const MoveLayers layers = FindMoveLayers(*owner_, target, false);
  bool holeMet = false;
  for (size_t i = 0; i < n; ++i) {
    PinRecord* pin = pinIndexes[i] > 0 ? Record(pinIndexes[i]) : nullptr;
    if (!pin || pin->Side == 0 || pin->Side == target) continue;
    pin->Side = target;
    if (LeaveSource(*pin, layers.source.get(), layers.destination.get(), true)) holeMet = true;
  }
  if (layers.destination && !holeMet)
    for (size_t i = 0; i < n; ++i)
      if (PinRecord* pin = pinIndexes[i] > 0 ? Record(pinIndexes[i]) : nullptr)
        PlaceOnDestination(*pin, pinIndexes[i], *layers.destination, target);
  searchTableValid_ = false;
}

}  // namespace qsb
