#include "boardlib/exports/ipc356_sides.h"

#include <algorithm>
#include <cmath>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

IPC356Sides::IPC356Sides(CircuitBoard& board) : board_(board) {
  auto layers = board.Layers();
  if (!layers) return;
  int32_t copper = 0;
  for (const auto& layer : *layers) {
    if (!layer) continue;
    const qviLayerTypes type = layer->LayerType();
    // Every copper layer of the stack counts, inner ones with or without their place in it.
    if ((type == qviLayerTypes::qvLTConductor || type == qviLayerTypes::qvLTPower ||
         type == qviLayerTypes::qvLTGround) &&
        layer->Surface() != qviSides::qvAll)
      ++copper;
    if (type != qviLayerTypes::qvLTConductor) continue;
    if (!top_ && platform::ContainsNoCase(layer->StackOrder(), "Top")) top_ = layer.get();
    if (!bottom_ && platform::ContainsNoCase(layer->StackOrder(), "Bottom")) bottom_ = layer.get();
  }
  // The standard numbers the copper layers from the top: the bottom one is the last.
  bottomAccess_ = std::clamp(copper, 2, 99);
  topMask_ = layers->pfGetLayerBySide(qviSides::qvTop, qviLayerTypes::qvLTSolderMask);
  bottomMask_ = layers->pfGetLayerBySide(qviSides::qvBottom, qviLayerTypes::qvLTSolderMask);
}

// A pad of the side at the point tells by its label ("Masked": the side has a mask and no opening
// at the pad; "Relief": an opening); with no pad of the side there, the side's solder mask layer
// has no opening at the point.
bool IPC356Sides::MaskCovers(int32_t side, const Layer* sidePadLayer, int32_t sidePad, float x, float y) const {
  if (sidePadLayer && sidePad > 0) return platform::ContainsNoCase(sidePadLayer->pfGetPadLabel(sidePad), "Masked");
  const auto& mask = side == 1 ? topMask_ : bottomMask_;
  return mask && mask->FindPad(x, y) < 1;
}

int32_t IPC356Sides::MaskCode(const Layer& layer, int32_t pad, int32_t side, const Layer* other,
                              int32_t otherPad) const {
  const float x = layer.PadX(pad), y = layer.PadY(pad);
  const bool here = MaskCovers(side, &layer, pad, x, y);
  const bool there = MaskCovers(side == 1 ? 2 : 1, other, otherPad, x, y);
  const bool top = side == 1 ? here : there, bottom = side == 1 ? there : here;
  return (top ? 1 : 0) | (bottom ? 2 : 0);
}

int32_t IPC356Sides::PadOnOther(const Layer& layer, int32_t pad, const Layer* other,
                                const std::vector<int32_t>& otherNetPads, bool sameShape) {
  if (!other) return 0;
  for (const int32_t q : otherNetPads) {
    if (other->PadX(q) != layer.PadX(pad) || other->PadY(q) != layer.PadY(pad)) continue;
    if (!sameShape || (other->PadShape(q) == layer.PadShape(pad) && other->PadWidth(q) == layer.PadWidth(pad)))
      return q;
  }
  return 0;
}

int32_t IPC356Sides::ThroughViaEnd(const Layer& layer, int32_t pad, Layer* other,
                                   const std::vector<int32_t>& otherNetPads) {
  if (!other) return 0;
  const int32_t found = other->FindPad(layer.PadX(pad), layer.PadY(pad));
  if (found > 0 && other->PadShape(found) == layer.PadShape(pad) && other->PadWidth(found) == layer.PadWidth(pad))
    return found;
  return PadOnOther(layer, pad, other, otherNetPads, true);
}

float IPC356Sides::HoleAtPad(const Layer& layer, int32_t pad) const {
  const float x = layer.PadX(pad), y = layer.PadY(pad);
  auto drills = board_.DrillCollection();
  if (!drills) return 0;
  for (const auto& drill : *drills) {
    if (!drill || !drill->pfDrillReachesLayer(layer.StackOrder(), layer.Key())) continue;
    const int32_t point = drill->FindDrillPoint(x, y);
    if (point <= 0) continue;
    const auto& found = LayersState().foundDrill;
    if (std::fabs(found.X - x) <= 0.001f && std::fabs(found.Y - y) <= 0.001f && found.Diameter > 0)
      return found.Diameter;
  }
  return 0;
}

// Whether a via's pad other than this one stands at the pad's point (a via in a pin's pad).
bool IPC356Sides::ViaAtPad(Layer& layer, int32_t pad) {
  std::vector<int32_t> near;
  try {
    layer.FindClosestPads(layer.PadX(pad), layer.PadY(pad), 0.001f, near);
  } catch (const platform::Error&) {
    return false;
  }
  for (size_t k = 1; k < near.size(); ++k) {
    if (near[k] == pad) continue;
    const qviPadType type = layer.QVPadType(near[k]);
    if (type == qviPadType::qvPTVia || type == qviPadType::qvPTBlindVia || type == qviPadType::qvPTBeadVia)
      return true;
  }
  return false;
}

float IPC356Sides::PinHoleOfItsOwn(Layer& layer, int32_t pad) const {
  const float hole = HoleAtPad(layer, pad);
  return hole > 0 && !ViaAtPad(layer, pad) ? hole : 0;
}

bool IPC356Sides::FirstThroughRecord(const Layer& layer, int32_t pad, int32_t netID) {
  const int32_t pinIndex = layer.Pads()[static_cast<size_t>(pad)].PinIndex;
  return throughWritten_.insert(std::make_tuple(pinIndex > 0 ? pinIndex : -netID, layer.PadX(pad), layer.PadY(pad)))
      .second;
}

}  // namespace qsb
