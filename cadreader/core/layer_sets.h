#pragma once
// Named layers and layer sets of a board as the CAD readers ask for them. Stands in for the
// layer stack's own `Layers.LayerSingle` and `Layers.LayerSet` until the stack holds layer sets:
// the sets live here, beside the board's layers, for as long as those layers exist.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class Layer;
class Layers;
}  // namespace qsb

namespace qdr {

class LayerSet {
 public:
  explicit LayerSet(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  int32_t Count() const { return static_cast<int32_t>(layers_.size()); }
  // Adds a layer reference unless it is empty or already in the set (exact text); 0.
  int16_t Layer(const std::string& layerRef);
  const std::vector<std::string>& pfLayerRefs() const { return layers_; }

 private:
  std::string name_;
  std::vector<std::string> layers_;
};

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
