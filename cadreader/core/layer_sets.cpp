#include "cadreader/core/layer_sets.h"

#include <map>

#include "boardlib/enums/layers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/layers.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace {

struct BoardSets {
  std::weak_ptr<qsb::Layers> owner;  // a new stack at the same address starts without sets
  std::vector<std::shared_ptr<LayerSet>> sets;
};

std::map<const qsb::Layers*, BoardSets>& Store() {
  static auto* store = new std::map<const qsb::Layers*, BoardSets>();
  return *store;
}

std::vector<std::shared_ptr<LayerSet>>* SetsOf(const std::shared_ptr<qsb::Layers>& layers, bool create) {
  if (!layers) return nullptr;
  auto& store = Store();
  // Forget the sets of stacks that are gone.
  for (auto it = store.begin(); it != store.end();)
    it = it->second.owner.expired() ? store.erase(it) : std::next(it);
  auto it = store.find(layers.get());
  if (it == store.end()) {
    if (!create) return nullptr;
    it = store.emplace(layers.get(), BoardSets{layers, {}}).first;
  }
  return &it->second.sets;
}

std::string StackOrderOfSurface(const std::string& surface) {
  const std::string s = platform::AsciiUpper(surface);
  if (s == "TOP") return "Top";
  if (s == "BOTTOM") return "Bottom";
  if (s == "INTERNAL") return "Mid";
  if (s == "ALL") return "All";
  return {};
}

}  // namespace

int16_t LayerSet::Layer(const std::string& layerRef) {
  if (layerRef.empty()) return 0;
  for (const std::string& l : layers_)
    if (l == layerRef) return 0;
  layers_.push_back(layerRef);
  return 0;
}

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
  std::string key = name;
  return layers.Add(name, code, stackOrder, &key);
}

std::shared_ptr<LayerSet> gfFindLayerSet(const std::shared_ptr<qsb::Layers>& layers,
                                         const std::string& name) {
  auto* sets = SetsOf(layers, false);
  if (!sets) return nullptr;
  for (const auto& set : *sets)
    if (platform::EqualsNoCase(set->Name(), name)) return set;
  return nullptr;
}

std::shared_ptr<LayerSet> gfLayerSet(const std::shared_ptr<qsb::Layers>& layers, const std::string& name) {
  if (auto set = gfFindLayerSet(layers, name)) return set;
  auto* sets = SetsOf(layers, true);
  if (!sets) return nullptr;
  sets->push_back(std::make_shared<LayerSet>(name));
  return sets->back();
}

}  // namespace qdr
