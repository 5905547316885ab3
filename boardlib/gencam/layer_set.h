#pragma once
// LayerSet: a named list of layer names of a board's layer stack ("ALL" stands for every layer).
// The stack hands each operation on a reference that names a set to the set, which repeats it
// on each of its layers; for holes the set finds the drill of its span.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/drills.h"
#include "boardlib/geometry/line_array.h"

namespace qsb {

class Drill;
class DrillCollection;
class GCShapeBuilder;
class Layer;
class Layers;
class Part;
class Primitives;
struct GCPathRecord;
struct GCPlaneRecord;

class LayerSet {
 public:
  LayerSet();

  // ---- Public ----
  // Adds a layer name: an empty name and a name already held (case-sensitive) are ignored.
  int16_t Layer(const std::string& layersRef);
  // The number of names held.
  int32_t Count() const { return count_; }
  const std::string& Name() const { return name_; }
  // The names held, in order.
  std::vector<std::string> pfLayerRefs() const;

  // ---- For the layer stack ----
  const std::string& LayerSetName() const { return name_; }
  void SetLayerSetName(std::string name) { name_ = std::move(name); }
  // The key of the drill the span resolved to for electrical holes.
  const std::string& DrillKey() const { return drillKeys_[0]; }
  void SetDrillKey(std::string key) { drillKeys_[0] = std::move(key); }
  // The drill key remembered for holes of this net and hole type: electrical, mechanical and
  // tooling holes each keep their own, so one kind never lands in another kind's drill.
  const std::string& pfDrillKeyFor(int32_t netID, qviGCHoleType holeType) const;
  // The names, index 0 first (an unused set holds one empty name).
  const std::vector<std::string>& pfLayerNames() const { return names_; }
  bool pfStackSorted() const { return sorted_; }

  // Puts the names in the stack's order, "ALL" first; names that match no layer are dropped.
  void SortByStack(const Layers& layers);
  // The drill a hole through the set belongs to: one of the board's through drills for a span
  // from top to bottom, else a blind or buried drill from the first to the last layer (added when
  // missing). Null when the set spans nothing. Top and bottom flags are set when an outer
  // conductor is met.
  std::shared_ptr<Drill> GetSpanDrill(const Layers& layers, DrillCollection& drills, int32_t netID,
                                      qviGCHoleType holeType, bool& top, bool& bottom, const Part* part);

  // ---- Per-layer work ----
  // One pad on each layer: the top pin name as the label of a pad on a top layer, the bottom
  // one on a bottom layer, none elsewhere; the pad text as its name. A pad on an outer conductor
  // sets the caller's flag of that side.
  void AddPadToLayers(const Layers& layers, int32_t shapeCode, int32_t padType, float x, float y,
                      int32_t netID, int32_t padNumber, int32_t access, const std::string& topPinName,
                      const std::string& bottomPinName, bool& top, bool& bottom, const std::string& padText);
  // Appends prepared pad records to each layer of the set.
  void AddLineArrayToLayers(const Layers& layers, const LineArray& records, std::vector<int32_t>& topAccess,
                            std::vector<int32_t>& bottomAccess, const std::vector<std::string>& names,
                            const std::vector<int32_t>& instances, int32_t padStackID,
                            const std::string& topLabel, const std::string& bottomLabel);
  void AddPathToLayers(const Layers& layers, const Primitives* primitives, const GCPathRecord& path,
                       int32_t netID, int32_t widthCode);
  void AddPlaneToLayers(const Layers& layers, const Primitives* primitives, const GCPlaneRecord& plane,
                        int32_t netID, int32_t code);
  // Every layer of the set gets the builder's shapes; a name without a layer is reported (1014).
  void PlaceShapesOnLayers(const Layers& layers, const Primitives* primitives, GCShapeBuilder* builder,
                           float x, float y, float rotation, int32_t mirror, const std::string& objectName);
  void GetMaskReliefs(const Layers& layers, float width, float height, std::string& topRelief,
                      std::string& bottomRelief);
  void GetPasteMaskSides(const Layers& layers, float width, float height, bool& top, bool& bottom);
  void GetOuterConductorSides(const Layers& layers, bool& top, bool& bottom);
  bool SpansTopAndBottom(const Layers& layers);

 private:
  // The set's layers in name order; empty names and names without a layer skipped.
  std::vector<std::shared_ptr<qsb::Layer>> SetLayers(const Layers& layers) const;

  std::string name_;
  bool sorted_ = false;
  std::vector<std::string> names_ = std::vector<std::string>(1);
  int32_t count_ = 0;
  std::array<std::string, 3> drillKeys_;  // electrical, mechanical, tooling
};

}  // namespace qsb
