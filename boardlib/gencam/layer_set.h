#pragma once
// A layer set: a named list of layer names of a board's stack ("ALL" stands for every layer)
// that a GenCAM reference may name instead of one layer; the stack hands the work for such a
// reference to the set, which repeats it for each of its layers.
//
// Placeholder: names, count, the per-layer pad, prepared-record, mask and paste operations and
// the through-span test that pad stack placement uses; no stack sorting, no blind or buried
// drills, no paths, planes or shapes yet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/layers/line_array.h"

namespace qsb {

class Layer;
class Layers;

class LayerSet {
 public:
  // ---- Public members ----
  // Adds a layer name; an empty name or one already held (exact) is ignored. Returns 0.
  int16_t Layer(std::string_view layersRef);
  int32_t Count() const { return static_cast<int32_t>(names_.size()); }

  // ---- For the layer stack ----
  const std::string& LayerSetName() const { return name_; }
  void SetLayerSetName(std::string name) { name_ = std::move(name); }
  const std::vector<std::string>& pfNames() const { return names_; }
  // The set's layers in the order of its names (names without a layer skipped).
  std::vector<std::shared_ptr<qsb::Layer>> pfLayers(const Layers& layers) const;
  // One pad on each layer: top layers with the top name, bottom ones with the bottom name; a
  // pad on an outer conductor sets that side's flag.
  void AddPadToLayers(const Layers& layers, int32_t code, int32_t pinIndex, float x, float y, int32_t netID,
                      int32_t instance, int32_t access, const std::string& topName,
                      const std::string& bottomName, bool& top, bool& bottom, const std::string& label,
                      int32_t padStackID);
  // Appends prepared records to each layer.
  void AddLineArrayToLayers(const Layers& layers, const LineArray& records, std::vector<int32_t>& topAccess,
                            std::vector<int32_t>& bottomAccess, const std::vector<std::string>& names,
                            const std::vector<int32_t>& instances, int32_t padStackID,
                            const std::string& topLabel, const std::string& bottomLabel);
  // The relief label of each solder mask layer's side; W and H in inches, both not 0.
  void GetMaskReliefs(const Layers& layers, float width, float height, std::string& topRelief,
                      std::string& bottomRelief);
  void GetPasteMaskSides(const Layers& layers, float width, float height, bool& top, bool& bottom);
  void GetOuterConductorSides(const Layers& layers, bool& top, bool& bottom);
  // True when the set reaches the top and the bottom ("ALL", or outer layers of both sides).
  bool SpansTopAndBottom(const Layers& layers) const;

 private:
  std::string name_;
  std::vector<std::string> names_;
};

}  // namespace qsb
