#pragma once
// Named layers and layer sets of a board as the CAD readers ask for them: the layer stack's own
// layer sets (`qsb::LayerSet`), so that the board's compile finds the sets the readers made.
#include <cstdint>
#include <memory>
#include <string>

#include "boardlib/gencam/layer_set.h"

namespace qsb {
class Layer;
class Layers;
}  // namespace qsb

namespace qdr {

using LayerSet = qsb::LayerSet;

// The layer of that name, created when missing; a non-empty surface word ("TOP", "BOTTOM",
// "ALL", "INTERNAL") and layer type word ("CONDUCTOR", "SOLDERMASK", ...) are applied. A new
// layer without a type word is a graphic layer; without a surface word it belongs to no side.
std::shared_ptr<qsb::Layer> gfLayerSingle(qsb::Layers& layers, const std::string& name,
                                          const std::string& surface, const std::string& layerType);
// The board's layer set of that name (case-insensitive), created when missing.
std::shared_ptr<LayerSet> gfLayerSet(const std::shared_ptr<qsb::Layers>& layers, const std::string& name);
// The set of that name, none when missing.
std::shared_ptr<LayerSet> gfFindLayerSet(const std::shared_ptr<qsb::Layers>& layers, const std::string& name);

}  // namespace qdr
