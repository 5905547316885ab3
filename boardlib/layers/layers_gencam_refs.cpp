// GenCAM layer references of the stack, as far as pad stack placement needs them: a reference
// is a layer's key or name, or the name of a layer set.
#include "boardlib/core/library_state.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
bool IsConductor(const Layer& layer) { return layer.LayerType() == qviLayerTypes::qvLTConductor; }
}  // namespace

std::shared_ptr<Layer> Layers::pfGetOrAddLayer(std::string_view reference) const {
  if (reference.empty()) return nullptr;
  if (auto layer = items_.Item(reference)) return layer;
  for (const auto& layer : items_)
    if (platform::EqualsNoCase(layer->Name(), reference)) return layer;
  return nullptr;
}

std::shared_ptr<qsb::LayerSet> Layers::pfGetLayerSet(std::string_view name) const {
  return name.empty() ? nullptr : pfFindLayerSet(name);
}

int32_t Layers::pfGetLayerRefKind(std::string_view name) const { return pfGetLayerSet(name) ? 1 : 0; }

bool Layers::pfSideHasSolderMask(int32_t side) const {
  if (side != 1 && side != 2) return false;
  for (const auto& layer : items_)
    if (layer->LayerType() == qviLayerTypes::qvLTSolderMask && static_cast<int32_t>(layer->Surface()) == side)
      return true;
  return false;
}

bool Layers::pfSideHasPasteMask(int32_t side) const {
  if (side != 1 && side != 2) return false;
  for (const auto& layer : items_)
    if (layer->LayerType() == qviLayerTypes::qvLTPasteMask && static_cast<int32_t>(layer->Surface()) == side)
      return true;
  return false;
}

void Layers::fsGetTopBottomDrillFromLayersRef(std::string_view layersRef, bool& drillTop,
                                              bool& drillBottom) const {
  if (auto layer = pfGetOrAddLayer(layersRef)) {
    if (!IsConductor(*layer)) return;
    if (layer->Surface() == qviSides::qvTop)
      drillTop = true;
    else if (layer->Surface() == qviSides::qvBottom)
      drillBottom = true;
    return;
  }
  if (auto set = pfGetLayerSet(layersRef)) {
    if (set->SpansTopAndBottom(*this))
      drillTop = drillBottom = true;
    else
      set->GetOuterConductorSides(*this, drillTop, drillBottom);
  }
}

void Layers::psSetTracePadPositions(std::string_view reference, float x, float y, float& topX, float& topY,
                                    float& bottomX, float& bottomY) const {
  auto layer = pfGetOrAddLayer(reference);
  if (!layer || !IsConductor(*layer)) return;
  const qviSides side = layer->Surface();
  if (side == qviSides::qvTop || side == qviSides::qvAll) {
    topX = x;
    topY = y;
  }
  if (side == qviSides::qvBottom || side == qviSides::qvAll) {
    bottomX = x;
    bottomY = y;
  }
}

void Layers::psSetSolderMaskRelief(std::string_view reference, float w, float h, std::string& topRelief,
                                   std::string& bottomRelief) const {
  if (w == 0.0f || h == 0.0f) return;
  auto layer = pfGetOrAddLayer(reference);
  if (!layer) {
    if (auto set = pfGetLayerSet(reference)) set->GetMaskReliefs(*this, w, h, topRelief, bottomRelief);
    return;
  }
  if (layer->LayerType() == qviLayerTypes::qvLTSolderMask) {
    if (layer->Surface() == qviSides::qvTop)
      topRelief = gfGetReliefLabel(w, h);
    else if (layer->Surface() == qviSides::qvBottom)
      bottomRelief = gfGetReliefLabel(w, h);
  } else if (layer->Surface() == qviSides::qvAll) {
    if (pfSideHasSolderMask(1)) topRelief = gfGetReliefLabel(w, h);
    if (pfSideHasSolderMask(2)) bottomRelief = gfGetReliefLabel(w, h);
  }
}

void Layers::psSetPasteMaskSides(std::string_view reference, float w, float h, bool& topPaste,
                                 bool& bottomPaste) const {
  if (w == 0.0f || h == 0.0f) return;
  auto layer = pfGetOrAddLayer(reference);
  if (!layer) {
    if (auto set = pfGetLayerSet(reference)) set->GetPasteMaskSides(*this, w, h, topPaste, bottomPaste);
    return;
  }
  if (layer->LayerType() == qviLayerTypes::qvLTPasteMask) {
    if (layer->Surface() == qviSides::qvTop)
      topPaste = true;
    else if (layer->Surface() == qviSides::qvBottom)
      bottomPaste = true;
  } else if (layer->Surface() == qviSides::qvAll) {
    if (pfSideHasPasteMask(1)) topPaste = true;
    if (pfSideHasPasteMask(2)) bottomPaste = true;
  }
}

void Layers::psAddPadToLayers(std::string_view reference, int32_t code, int32_t pinIndex, float x, float y,
                              int32_t netID, int32_t instance, int32_t topAccess, int32_t bottomAccess,
                              const std::string& topLabel, const std::string& bottomLabel, bool& placedTop,
                              bool& placedBottom, const std::string& name, int32_t padStackID) const {
  auto layer = pfGetOrAddLayer(reference);
  if (!layer) {
    if (auto set = pfGetLayerSet(reference))
      set->AddPinPadToLayers(*this, code, pinIndex, x, y, netID, instance, topAccess, name, name, placedTop,
                          placedBottom, "", padStackID);
    return;
  }
  switch (layer->Surface()) {
    case qviSides::qvAll:
      psAddPadToLayersOfType(layer->LayerType(), code, pinIndex, x, y, netID, instance, topAccess, topLabel,
                             name, padStackID);
      return;
    case qviSides::qvTop:
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, topAccess, topLabel, name, 0, padStackID);
      if (IsConductor(*layer)) placedTop = true;
      return;
    case qviSides::qvBottom:
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, bottomAccess, bottomLabel, name, 0, padStackID);
      if (IsConductor(*layer)) placedBottom = true;
      return;
    default:
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, topAccess, "", name, 0, padStackID);
      return;
  }
}

void Layers::psAddPadToLayersOfType(qviLayerTypes type, int32_t code, int32_t pinIndex, float x, float y,
                                    int32_t netID, int32_t instance, int32_t access, const std::string& label,
                                    const std::string& name, int32_t padStackID) const {
  for (const auto& layer : items_)
    if (layer->LayerType() == type && layer->Surface() != qviSides::qvAll)
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, access, label, name, 0, padStackID);
}

void Layers::psAddPadStackToLayerSet(std::string_view reference, const LineArray& records,
                                     std::vector<int32_t>& topAccess, std::vector<int32_t>& bottomAccess,
                                     const std::vector<std::string>& names,
                                     const std::vector<int32_t>& instances, int32_t padStackID,
                                     const std::string& topLabel, const std::string& bottomLabel) const {
  if (auto set = pfGetLayerSet(reference))
    set->AddLineArrayToLayers(*this, records, topAccess, bottomAccess, names, instances, padStackID, topLabel,
                              bottomLabel);
}

void Layers::psAddDrillForLayerSet(std::string_view reference, DrillCollection& /*drills*/, int32_t holeShape,
                                   int32_t barrelShape, float x, float y, int32_t netID, int32_t holeType,
                                   int32_t /*instance*/, bool& drillTop, bool& drillBottom,
                                   Part* /*part*/) const {
  auto set = pfGetLayerSet(reference);
  if (!set || !set->SpansTopAndBottom(*this)) return;
  drillTop = drillBottom = true;
  const auto& placement = State().padStackPlacement;
  std::shared_ptr<Drill> drill;
  if (netID > 0 || holeType == 2)
    drill = placement.mainDrill;
  else if (holeType == 0 || holeType == 1)
    drill = placement.mechanicalDrill;
  else if (holeType == 3)
    drill = placement.toolingDrill;
  if (drill) drill->psAddDrillPointByCode(x, y, holeShape, barrelShape, netID);
}

}  // namespace qsb
