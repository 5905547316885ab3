#include "boardlib/gencam/layer_set.h"

#include <algorithm>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

int16_t LayerSet::Layer(std::string_view layersRef) {
  if (layersRef.empty()) return 0;
  if (std::find(names_.begin(), names_.end(), layersRef) != names_.end()) return 0;
  names_.emplace_back(layersRef);
  return 0;
}

std::vector<std::shared_ptr<qsb::Layer>> LayerSet::pfLayers(const Layers& layers) const {
  std::vector<std::shared_ptr<qsb::Layer>> found;
  for (const std::string& name : names_)
    if (auto layer = layers.Item(std::string_view(name))) found.push_back(std::move(layer));
  return found;
}

void LayerSet::AddPadToLayers(const Layers& layers, int32_t code, int32_t pinIndex, float x, float y,
                              int32_t netID, int32_t instance, int32_t access, const std::string& topName,
                              const std::string& bottomName, bool& top, bool& bottom,
                              const std::string& label, int32_t padStackID) {
  for (const auto& layer : pfLayers(layers)) {
    const qviSides side = layer->Surface();
    const std::string& name = side == qviSides::qvTop      ? topName
                              : side == qviSides::qvBottom ? bottomName
                                                           : "";
    layer->pfAddPad(x, y, code, netID, pinIndex, instance, access, label, name, 0, padStackID);
    if (layer->LayerType() != qviLayerTypes::qvLTConductor) continue;
    if (side == qviSides::qvTop)
      top = true;
    else if (side == qviSides::qvBottom)
      bottom = true;
  }
}

void LayerSet::AddLineArrayToLayers(const Layers& layers, const LineArray& records,
                                    std::vector<int32_t>& topAccess, std::vector<int32_t>& bottomAccess,
                                    const std::vector<std::string>& names,
                                    const std::vector<int32_t>& instances, int32_t padStackID,
                                    const std::string& topLabel, const std::string& bottomLabel) {
  for (const auto& layer : pfLayers(layers))
    layer->psAppendLineArray(records, topAccess, bottomAccess, names, instances, padStackID, topLabel,
                             bottomLabel);
}

void LayerSet::GetMaskReliefs(const Layers& layers, float width, float height, std::string& topRelief,
                              std::string& bottomRelief) {
  if (width == 0.0f || height == 0.0f) return;
  for (const auto& layer : pfLayers(layers)) {
    if (layer->LayerType() != qviLayerTypes::qvLTSolderMask) continue;
    if (layer->Surface() == qviSides::qvTop)
      topRelief = gfGetReliefLabel(width, height);
    else if (layer->Surface() == qviSides::qvBottom)
      bottomRelief = gfGetReliefLabel(width, height);
  }
}

void LayerSet::GetPasteMaskSides(const Layers& layers, float width, float height, bool& top, bool& bottom) {
  if (width == 0.0f || height == 0.0f) return;
  for (const auto& layer : pfLayers(layers)) {
    if (layer->LayerType() != qviLayerTypes::qvLTPasteMask) continue;
    if (layer->Surface() == qviSides::qvTop)
      top = true;
    else if (layer->Surface() == qviSides::qvBottom)
      bottom = true;
  }
}

void LayerSet::GetOuterConductorSides(const Layers& layers, bool& top, bool& bottom) {
  for (const auto& layer : pfLayers(layers)) {
    if (layer->LayerType() != qviLayerTypes::qvLTConductor) continue;
    if (layer->Surface() == qviSides::qvTop)
      top = true;
    else if (layer->Surface() == qviSides::qvBottom)
      bottom = true;
    if (top && bottom) return;
  }
}

bool LayerSet::SpansTopAndBottom(const Layers& layers) const {
  bool top = false, bottom = false;
  for (const std::string& name : names_) {
    if (platform::EqualsNoCase(name, "ALL")) return true;
    auto layer = layers.Item(std::string_view(name));
    if (!layer) continue;
    if (layer->Surface() == qviSides::qvTop)
      top = true;
    else if (layer->Surface() == qviSides::qvBottom)
      bottom = true;
  }
  return top && bottom;
}

}  // namespace qsb
