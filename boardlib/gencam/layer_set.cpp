/*
 * Keeps an ordered set of layer names and applies pads, lines, paths, planes and shapes to the
 * layers they name. Names are collected through Layer and looked up in the given Layers at each
 * call, so the set itself holds no layer pointers. GetSpanDrill is the one step that depends on
 * order: it sorts the names by the stack if needed, finds the first and last layer of the span,
 * and returns a shared through drill or finds or adds one for that span. It also remembers drill
 * keys by hole class for pfDrillKeyFor. Results for the top and bottom side are mostly passed as
 * flags that are only ever raised, so callers must clear them first.
 */
#include "boardlib/gencam/layer_set.h"

#include <algorithm>
#include <cstddef>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/parts/part.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

bool IsAll(const std::string& name) { return platform::EqualsNoCase(name, "ALL"); }

bool IsConductor(const qsb::Layer& layer) { return layer.LayerType() == qviLayerTypes::qvLTConductor; }

// Which remembered drill key serves a hole: 0 electrical, 1 mechanical, 2 tooling, -1 none.
int32_t DrillClass(int32_t netID, qviGCHoleType holeType) {
  // A net outweighs the hole type: a mechanical hole with netID 7 is class 0, and the same hole
  // with netID 0 is class 1.
  if (netID > 0 || holeType == qviGCHoleType::qvHTElectrical) return 0;
  if (holeType == qviGCHoleType::qvHTNone || holeType == qviGCHoleType::qvHTMechanical) return 1;
  if (holeType == qviGCHoleType::qvHTTooling) return 2;
  return -1;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty search text is found at every position, so the loop below would not end.
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the searched name
  // is not replaced again without end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

LayerSet::LayerSet() = default;

// An empty or already held name changes nothing, and the result is 0 in every case. The duplicate
// test respects case, unlike the matching in SortByStack. count_ is both the number of names added
// and the slot for the next one, and names_ may be longer than it.
int16_t LayerSet::Layer(const std::string& layersRef) {
  if (layersRef.empty()) return 0;
  for (const std::string& name : names_)
    if (name == layersRef) return 0;
  if (static_cast<int32_t>(names_.size()) <= count_) names_.resize(static_cast<size_t>(count_) + 1);
  names_[static_cast<size_t>(count_)] = layersRef;
  ++count_;
  return 0;
}

std::vector<std::string> LayerSet::pfLayerRefs() const {
  // Limited by both the count and the list length, so the iterator range below stays valid
  // whichever is smaller.
  const size_t held = std::min(names_.size(), static_cast<size_t>(std::max(count_, 0)));
  return std::vector<std::string>(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(held));
}

const std::string& LayerSet::pfDrillKeyFor(int32_t netID, qviGCHoleType holeType) const {
  // Static, so the reference returned for a hole without a class stays valid after the call.
  static const std::string kNone;
  const int32_t kind = DrillClass(netID, holeType);
  return kind < 0 ? kNone : drillKeys_[static_cast<size_t>(kind)];
}

// Rebuilds the list in stack order with the layers' own spelling: "bot" and "top" in a stack of
// TOP, GND, BOT become TOP, BOT. A single name is left as it was given.
void LayerSet::SortByStack(const Layers& layers) {
  if (count_ > 1) {
    std::vector<std::string> sorted(names_.size());
    size_t next = 0;
    // "ALL" is no position in the stack, so it is put in front, and once only.
    for (const std::string& name : names_)
      if (IsAll(name)) {
        sorted[next++] = "ALL";
        break;
      }
    for (const auto& layer : layers) {
      for (const std::string& name : names_) {
        if (!name.empty() && platform::EqualsNoCase(name, layer->Key())) {
          // The bound matters when more layers match than there are names, as when two layer keys
          // differ only in case.
          if (next < sorted.size()) sorted[next++] = layer->Key();
          break;
        }
      }
    }
    // The count stays the number of names added; names that match no layer leave empty entries.
    names_ = std::move(sorted);
    if (names_.empty()) names_.resize(1);
  }
  sorted_ = true;
}

// Returns the layers in the order of the names and silently passes over names that no layer has.
// The shared pointers keep the layers alive while a caller loops over them.
std::vector<std::shared_ptr<qsb::Layer>> LayerSet::SetLayers(const Layers& layers) const {
  std::vector<std::shared_ptr<qsb::Layer>> out;
  for (const std::string& name : names_) {
    if (name.empty()) continue;
    if (auto layer = layers.Item(std::string_view(name))) out.push_back(std::move(layer));
  }
  return out;
}

// Works in three stages: find how far the names reach, hand out the through drill if they reach
// both surfaces, otherwise look for a drill with the same start and end. Null means that the hole
// has no class, no through drill is set, the span has no start or end, or adding failed.
std::shared_ptr<Drill> LayerSet::GetSpanDrill(const Layers& layers, DrillCollection& drills, int32_t netID,
                                              qviGCHoleType holeType, bool& top, bool& bottom,
                                              const Part* part) {
  // Start and end are taken from the order of the names, so an unsorted set could give a reversed
  // or shortened span.
  if (!sorted_) SortByStack(layers);
  std::string startName, endName, label;
  bool topReached = false, bottomReached = false;
  std::shared_ptr<qsb::Layer> topLayer, bottomLayer;
  for (const std::string& name : names_) {
    if (IsAll(name)) {
      topReached = bottomReached = true;
      continue;
    }
    if (name.empty()) continue;
    auto layer = layers.Item(std::string_view(name));
    if (!layer) continue;
    switch (layer->Surface()) {
      case qviSides::qvTop:
        // Any layer on the surface counts as reaching it, but only a conductor becomes the start
        // of the span and raises the caller's flag.
        topReached = true;
        if (IsConductor(*layer)) {
          startName = name;
          label += "|" + name;
          top = true;
          topLayer = layer;
        }
        break;
      case qviSides::qvBottom:
        bottomReached = true;
        if (IsConductor(*layer)) {
          endName = name;
          label += "|" + name;
          bottom = true;
          bottomLayer = layer;
        }
        break;
      case qviSides::qvInternal:
        // The first inner layer becomes the start only if no top conductor did. Each further one
        // moves the end down, so TOP, L2, L3 runs from TOP to L3.
        if (startName.empty()) {
          startName = name;
          label += "|" + name;
        }
        if (!bottomReached) {
          endName = name;
          label += "|" + name;
        }
        break;
      default: break;
    }
  }

  // Names are not needed for a through hole; the class alone picks the drill. "ALL" arrives here
  // without having raised top or bottom.
  if (topReached && bottomReached) {
    const int32_t kind = DrillClass(netID, holeType);
    if (kind < 0) return nullptr;
    std::shared_ptr<Drill> drill = State().gencam.throughDrills[static_cast<size_t>(kind)];
    if (drill) drillKeys_[static_cast<size_t>(kind)] = drill->Key();
    return drill;
  }
  // A lone top conductor has a start but no end, so it gives no drill. A lone inner layer is both
  // and goes on.
  if (startName.empty() || endName.empty()) return nullptr;

  // A span reaching both surfaces has already returned, so at most one of topLayer and bottomLayer
  // is set. For a part on the opposite side, that layer's name is exchanged for its LayerSwap
  // name.
  if (part) {
    std::shared_ptr<qsb::Layer> swapped;
    if (part->Side() == qviSides::qvTop) swapped = bottomLayer;
    if (part->Side() == qviSides::qvBottom) swapped = topLayer;
    if (swapped) {
      std::string* which = nullptr;
      if (swapped->Key() == startName)
        which = &startName;
      else if (swapped->Key() == endName)
        which = &endName;
      if (which) {
        // The label must be changed while the old name is still in *which; after the assignment
        // there would be nothing left to search for.
        ReplaceAll(label, *which, swapped->LayerSwap());
        *which = swapped->LayerSwap();
      }
    }
  }
  // Partial spans are looked up and created as electrical whatever the holeType argument says, so
  // holes of different types share one drill per span.
  std::shared_ptr<Drill> drill = drills.pfFindDrill(qviGCHoleType::qvHTElectrical, startName, endName);
  if (!drill) {
    drill = drills.Add("", "2|" + startName + "|" + endName);
    if (!drill) return nullptr;
    drill->SetHoleType(qviGCHoleType::qvHTElectrical);
    drill->SetFromLayer(startName);
    drill->SetToLayer(endName);
    drill->psSetDrillLayerSet(label);
    drill->psSetDrillSpan(2);
    // Only a drill added without a part is remembered, as its layer names have not been exchanged
    // for a part's side.
    if (!part) drillKeys_[0] = drill->Key();
  }
  return drill;
}

void LayerSet::AddPadToLayers(const Layers& layers, int32_t shapeCode, int32_t padType, float x, float y,
                              int32_t netID, int32_t padNumber, int32_t access, const std::string& topPinName,
                              const std::string& bottomPinName, bool& top, bool& bottom,
                              const std::string& padText) {
  for (const auto& layer : SetLayers(layers)) {
    const qviSides surface = layer->Surface();
    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the loop body. Inner layers get an empty pin name.
    const std::string& pinName = surface == qviSides::qvTop      ? topPinName
                                 : surface == qviSides::qvBottom ? bottomPinName
                                                                 : std::string();
    layer->pfAddPad(x, y, shapeCode, netID, padType, padNumber, access, pinName, padText, 0, 0);
    // The pad goes on each layer found, but only conductors raise the side flags.
    if (IsConductor(*layer)) {
      if (surface == qviSides::qvTop) top = true;
      if (surface == qviSides::qvBottom) bottom = true;
    }
  }
}

void LayerSet::AddLineArrayToLayers(const Layers& layers, const LineArray& records,
                                    std::vector<int32_t>& topAccess, std::vector<int32_t>& bottomAccess,
                                    const std::vector<std::string>& names,
                                    const std::vector<int32_t>& instances, int32_t padStackID,
                                    const std::string& topLabel, const std::string& bottomLabel) {
  for (const auto& layer : SetLayers(layers))
    layer->psAppendLineArray(records, topAccess, bottomAccess, names, instances, padStackID, topLabel,
                             bottomLabel);
}

void LayerSet::AddPathToLayers(const Layers& layers, const Primitives* primitives, const GCPathRecord& path,
                               int32_t netID, int32_t widthCode) {
  for (const auto& layer : SetLayers(layers))
    layer->psAddPolyLinesToLayer(path, primitives, widthCode, netID);
}

void LayerSet::AddPlaneToLayers(const Layers& layers, const Primitives* primitives,
                                const GCPlaneRecord& plane, int32_t netID, int32_t code) {
  for (const auto& layer : SetLayers(layers)) layer->psAddPolyGonsToLayer(plane, primitives, code, netID);
}

void LayerSet::PlaceShapesOnLayers(const Layers& layers, const Primitives* primitives,
                                   GCShapeBuilder* builder, float x, float y, float rotation, int32_t mirror,
                                   const std::string& objectName) {
  // Looks the names up itself instead of using SetLayers, because a name without a layer has to be
  // reported and SetLayers would drop it.
  for (const std::string& name : names_) {
    if (name.empty()) continue;
    auto layer = layers.Item(std::string_view(name));
    if (!layer) {
      gsAddCompileError(objectName, name, "", loaderr::kReferenceNotFound);
      continue;
    }
    // Without a builder nothing is placed, but missing layers have still been reported.
    if (builder)
      builder->psAddBuiltShapesToLayer(layers.pfOwner(), *layer, primitives, 0, x, y, rotation, mirror, 0);
  }
}

// The relief labels and paste sides come from the layers' own side procedures, so a pad stack
// on a layer set is labelled as one on a single layer is ("Relief (62x12)" for 0.0625 by 0.0125).
void LayerSet::GetMaskReliefs(const Layers& layers, float width, float height, std::string& topRelief,
                              std::string& bottomRelief) {
  for (const auto& layer : SetLayers(layers))
    if (layer->LayerType() == qviLayerTypes::qvLTSolderMask)
      gsSetLayerReliefLabels(layer.get(), width, height, topRelief, bottomRelief);
}

void LayerSet::GetPasteMaskSides(const Layers& layers, float width, float height, bool& top, bool& bottom) {
  for (const auto& layer : SetLayers(layers))
    if (layer->LayerType() == qviLayerTypes::qvLTPasteMask) gsSetLayerSideFlags(layer.get(), width, height, top, bottom);
}

void LayerSet::GetOuterConductorSides(const Layers& layers, bool& top, bool& bottom) {
  for (const auto& layer : SetLayers(layers)) {
    // Stops once both flags are up, which is at once if the caller passes them in raised.
    if (top && bottom) return;
    if (!IsConductor(*layer)) continue;
    if (layer->Surface() == qviSides::qvTop) top = true;
    if (layer->Surface() == qviSides::qvBottom) bottom = true;
  }
}

// Needs a conductor on each surface, a stricter test than in GetSpanDrill, where a layer of any
// type counts as reaching its side. The flags are local, so earlier results have no influence.
bool LayerSet::SpansTopAndBottom(const Layers& layers) {
  bool top = false, bottom = false;
  for (const auto& layer : SetLayers(layers)) {
    if (!IsConductor(*layer)) continue;
    if (layer->Surface() == qviSides::qvTop) top = true;
    if (layer->Surface() == qviSides::qvBottom) bottom = true;
  }
  return top && bottom;
}

}  // namespace qsb
