#include "boardlib/layers/layers.h"

#include "boardlib/layers/layer.h"

namespace qsb {

bool Layers::pfAddLayer(std::shared_ptr<Layer> layer, const std::string& key) {
  if (!layer || !items_.Add(layer, key)) return false;
  layer->psSetLayerKey(key);
  layer->psSetLayerCircuitBoard(owner_);
  return true;
}

void Layers::ClearOwner() {
  owner_ = nullptr;
  for (const auto& layer : items_) {
    if (layer) layer->psSetLayerCircuitBoard(nullptr);
  }
}

void psWriteLayersXML(const Layers& layers, platform::TextWriter& file, std::string_view indent,
                      const std::string& /*boardPath*/, bool /*embedTraces*/) {
  layers.pfBlock().Write(file, indent);
}

void psReadLayersXML(Layers& layers, platform::TextReader& file, const std::string& /*boardPath*/) {
  layers.pfBlock().Clear();
  layers.pfBlock().Read(file, "<Layers>", "</Layers>");
}

void psSortLayersByStack(Layers& /*layers*/) {}
void psApplyLayerKindColors(Layers& /*layers*/) {}
std::shared_ptr<Layer> pfGetOutlineLayer(const Layers& /*layers*/) { return nullptr; }
void psReleaseLayersContents(Layers& layers) { layers.pfBlock().Clear(); }

}  // namespace qsb
