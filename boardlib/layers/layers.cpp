#include "boardlib/layers/layers.h"

namespace qsb {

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
