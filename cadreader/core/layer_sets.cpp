/*
 * Finds or creates board layers and layer sets by name, turning the surface and layer type words
 * of a file into the layer model's own values. An existing layer is changed only for the words
 * that carry a value, while the set functions pass straight on to the layer collection and give
 * null when there is none.
 */
#include "cadreader/core/layer_sets.h"

#include "boardlib/enums/layers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/layers.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace {

std::string StackOrderOfSurface(const std::string& surface) {
  const std::string s = platform::AsciiUpper(surface);
  if (s == "TOP") return "Top";
  if (s == "BOTTOM") return "Bottom";
  if (s == "INTERNAL") return "Mid";
  if (s == "ALL") return "All";
  // An unknown word gives the same empty text as no word, so it leaves an existing layer's stack
  // order alone.
  return {};
}

}  // namespace

std::shared_ptr<qsb::Layer> gfLayerSingle(qsb::Layers& layers, const std::string& name,
                                          const std::string& surface, const std::string& layerType) {
  const std::string type = platform::AsciiUpper(layerType);
  const std::string stackOrder = StackOrderOfSurface(surface);
  if (auto existing = layers.Item(name)) {
    if (!type.empty())
      existing->SetLayerType(static_cast<qsb::qviLayerTypes>(qsb::gfGetLayerTypeFromName(type)));
    if (!stackOrder.empty()) existing->SetStackOrder(stackOrder);
    return existing;
  }
  const auto code = type.empty() ? qsb::qviLayerTypes::qvLTGRAPHIC
                                 : static_cast<qsb::qviLayerTypes>(qsb::gfGetLayerTypeFromName(type));
  // Add takes the key through a pointer, so the const name is copied into a local first.
  std::string key = name;
  return layers.Add(name, code, stackOrder, &key);
}

std::shared_ptr<LayerSet> gfFindLayerSet(const std::shared_ptr<qsb::Layers>& layers,
                                         const std::string& name) {
  return layers ? layers->pfFindLayerSet(name) : nullptr;
}

std::shared_ptr<LayerSet> gfLayerSet(const std::shared_ptr<qsb::Layers>& layers, const std::string& name) {
  return layers ? layers->LayerSet(name) : nullptr;
}

}  // namespace qdr
