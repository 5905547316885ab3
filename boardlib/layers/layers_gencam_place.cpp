// GenCAM geometry placed through a layer reference: pads of pad stacks, mask reliefs and paste
// sides, outer pad positions, holes through layer sets, paths and planes. A reference that
// names no layer is handed to the layer set of that name.
#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/shapes/polygon_builders.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qsb {

namespace {
bool IsConductor(const Layer& layer) { return layer.LayerType() == qviLayerTypes::qvLTConductor; }
}  // namespace

// Only "none found" is remembered, and a new layer is what can make that answer wrong. Without
// this reset a mask layer added later would not be seen by the two queries below.
void Layers::ForgetMaskMemo() {
  noSolderMask_[0] = noSolderMask_[1] = false;
  noPasteMask_[0] = noPasteMask_[1] = false;
}

namespace {
// The mask memo: a side found without a layer of the type stays so until a layer joins.
bool SideHas(const Layers& layers, int32_t side, qviLayerTypes type, bool (&none)[2]) {
  if (side != 1 && side != 2) return false;
  // This is a reference into the stack's own array, so setting it at the end is remembered for
  // later calls. A side that has the mask is not remembered and is searched for again each time.
  bool& known = none[side - 1];
  if (known) return false;
  for (const auto& layer : layers)
    if (layer->LayerType() == type && static_cast<int32_t>(layer->Surface()) == side) return true;
  known = true;
  return false;
}
}  // namespace

bool Layers::pfSideHasSolderMask(int32_t side) {
  return SideHas(*this, side, qviLayerTypes::qvLTSolderMask, noSolderMask_);
}

bool Layers::pfSideHasPasteMask(int32_t side) {
  return SideHas(*this, side, qviLayerTypes::qvLTPasteMask, noPasteMask_);
}

// The flags are only raised, so a caller can gather several references into the same pair. An
// inner conductor layer or one of another type leaves both as they were.
void Layers::fsGetTopBottomDrillFromLayersRef(std::string_view layersRef, bool& drillTop, bool& drillBottom) {
  // The layer lookup goes first: on a miss it may read the reference's group, and that read can
  // also define the layer set asked for below.
  if (auto layer = pfGetOrAddLayer(layersRef)) {
    if (!IsConductor(*layer)) return;
    if (layer->Surface() == qviSides::qvTop)
      drillTop = true;
    else if (layer->Surface() == qviSides::qvBottom)
      drillBottom = true;
    return;
  }
  if (auto set = pfGetLayerSet(layersRef)) set->GetOuterConductorSides(*this, drillTop, drillBottom);
}

void Layers::psSetTracePadPositions(std::string_view reference, float x, float y, float& topX, float& topY,
                                    float& bottomX, float& bottomY) {
  auto layer = pfGetOrAddLayer(reference);
  // Anything but a conductor layer leaves all four coordinates untouched, so the caller's starting
  // values stand. A name that belongs to a layer set is not followed here.
  if (!layer || !IsConductor(*layer)) return;
  const qviSides side = layer->Surface();
  // A layer of all sides fills both the top and the bottom position with the same point.
  if (side == qviSides::qvTop || side == qviSides::qvAll) {
    topX = x;
    topY = y;
  }
  if (side == qviSides::qvBottom || side == qviSides::qvAll) {
    bottomX = x;
    bottomY = y;
  }
}

void Layers::psSetSolderMaskRelief(std::string_view reference, float w, float h, std::string& topRelief,
                                   std::string& bottomRelief) {
  auto layer = pfGetOrAddLayer(reference);
  if (!layer) {
    // The set receives the sizes as they are; the zero test below covers only references that
    // resolve to a single layer.
    if (auto set = pfGetLayerSet(reference)) set->GetMaskReliefs(*this, w, h, topRelief, bottomRelief);
    return;
  }
  // A zero width or height means no relief, and labels already filled in by an earlier reference
  // are kept.
  if (w == 0.0f || h == 0.0f) return;
  // A layer of all sides (a solder mask one too) stands for the sides that have a solder mask.
  if (layer->Surface() == qviSides::qvAll) {
    if (pfSideHasSolderMask(1)) topRelief = gfGetReliefLabel(w, h);
    if (pfSideHasSolderMask(2)) bottomRelief = gfGetReliefLabel(w, h);
  } else if (layer->LayerType() == qviLayerTypes::qvLTSolderMask) {
    // A layer of one side counts only when it is itself a solder mask layer, whereas the all-sides
    // case above does not look at the type.
    if (layer->Surface() == qviSides::qvTop)
      topRelief = gfGetReliefLabel(w, h);
    else if (layer->Surface() == qviSides::qvBottom)
      bottomRelief = gfGetReliefLabel(w, h);
  }
}

void Layers::psSetPasteMaskSides(std::string_view reference, float w, float h, bool& topPaste,
                                 bool& bottomPaste) {
  auto layer = pfGetOrAddLayer(reference);
  if (!layer) {
    if (auto set = pfGetLayerSet(reference)) set->GetPasteMaskSides(*this, w, h, topPaste, bottomPaste);
    return;
  }
  if (w == 0.0f || h == 0.0f) return;
  // The same choice as for reliefs, with flags instead of labels. On a stack with a paste mask on
  // top only, a layer of all sides raises topPaste and leaves bottomPaste alone.
  if (layer->Surface() == qviSides::qvAll) {
    if (pfSideHasPasteMask(1)) topPaste = true;
    if (pfSideHasPasteMask(2)) bottomPaste = true;
  } else if (layer->LayerType() == qviLayerTypes::qvLTPasteMask) {
    if (layer->Surface() == qviSides::qvTop)
      topPaste = true;
    else if (layer->Surface() == qviSides::qvBottom)
      bottomPaste = true;
  }
}

void Layers::psAddPadToLayers(std::string_view reference, int32_t code, int32_t pinIndex, float x, float y,
                              int32_t netID, int32_t instance, int32_t topAccess, int32_t bottomAccess,
                              const std::string& topLabel, const std::string& bottomLabel, bool& placedTop,
                              bool& placedBottom, const std::string& name, int32_t padStackID) {
  auto layer = pfGetOrAddLayer(reference);
  if (!layer) {
    // A layer set: the side's label goes with each pad of an outer layer, the name with all.
    if (auto set = pfGetLayerSet(reference))
      set->AddPadToLayers(*this, code, pinIndex, x, y, netID, instance, topAccess, topLabel, bottomLabel,
                          placedTop, placedBottom, name);
    return;
  }
  // A reference that resolves to a layer of one side puts one pad on that layer. placedTop and
  // placedBottom are raised for conductor layers only, so a pad on a mask or legend layer does not
  // count as a placed outer pad.
  switch (layer->Surface()) {
    case qviSides::qvAll:
      // A layer of all sides stands for its type, so the pad goes to the real layers of that type
      // and not to this one.
      psAddPadToLayersOfType(layer->LayerType(), code, pinIndex, x, y, netID, instance, topAccess, topLabel,
                             name, padStackID);
      return;
    case qviSides::qvTop:
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, topAccess, topLabel, name, 0, padStackID);
      if (IsConductor(*layer)) placedTop = true;
      return;
    case qviSides::qvBottom:
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, bottomAccess, bottomLabel, name, 0, padStackID);
      if (IsConductor(*layer)) placedBottom = true;
      return;
    default:
      // Layers of other surfaces, such as inner ones, get the pad without a side label and raise
      // neither placed flag.
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, topAccess, "", name, 0, padStackID);
      return;
  }
}

void Layers::psAddPadToLayersOfType(qviLayerTypes type, int32_t code, int32_t pinIndex, float x, float y,
                                    int32_t netID, int32_t instance, int32_t access, const std::string& label,
                                    const std::string& name, int32_t padStackID) const {
  // Layers of all sides are left out because they only stand for the others. With top, inner and
  // bottom layers of the type and one of all sides, three pads are added.
  for (const auto& layer : items_)
    if (layer->LayerType() == type && layer->Surface() != qviSides::qvAll)
      layer->pfAddPad(x, y, code, netID, pinIndex, instance, access, label, name, 0, padStackID);
}

void Layers::psAddPadStackToLayerSet(std::string_view reference, const LineArray& records,
                                     std::vector<int32_t>& topAccess, std::vector<int32_t>& bottomAccess,
                                     const std::vector<std::string>& names,
                                     const std::vector<int32_t>& instances, int32_t padStackID,
                                     const std::string& topLabel, const std::string& bottomLabel) {
  // The group is read first because it may define the set looked up next. Passing true skips a
  // second test of what was just tested here. If there is still no set of that name, nothing is
  // added.
  if (!pfGCGroupLoaded(reference)) pfLoadGCLayerGroup(reference, true);
  if (auto set = pfGetLayerSet(reference))
    set->AddLineArrayToLayers(*this, records, topAccess, bottomAccess, names, instances, padStackID, topLabel,
                              bottomLabel);
}

void Layers::psAddDrillForLayerSet(std::string_view reference, DrillCollection& drills, int32_t holeShape,
                                   int32_t barrelShape, float x, float y, int32_t netID, int32_t holeType,
                                   int32_t /*instance*/, bool& drillTop, bool& drillBottom, Part* part) {
  // Only platform::Error is absorbed; any other exception leaves the method.
  try {
    auto drill = pfGetLayerSetDrill(reference, drills, netID, static_cast<qviGCHoleType>(holeType), drillTop,
                                    drillBottom, part);
    if (!drill) return;
    // A remembered drill skips the span walk: the set still tells which outer sides it reaches.
    if (auto set = pfGetLayerSet(reference)) set->GetOuterConductorSides(*this, drillTop, drillBottom);
    // The drill holds what is common to the holes of one span, so each call adds just its position
    // and shapes to it.
    drill->psAddDrillPointByCode(x, y, holeShape, barrelShape, netID);
  } catch (const platform::Error&) {
    // a hole that cannot be drilled is left out; the compile goes on
  }
}

void Layers::psPlaceGCPathOnLayers(const Primitives* primitives, const GCPathRecord& path, int32_t netID) {
  const int32_t code = gfGetPrimitiveRefCode(path.LineDescRef, primitives, owner_, "Layers");
  bool& flag = State().gencamLayers.gencamPath;
  // Raised for the length of the placement. The flag is reached by reference and survives
  // gsClearGCLayerCompileRefs, which resets the other references beside it.
  flag = true;
  if (auto layer = pfGetOrAddLayer(path.LayersRef)) {
    layer->psAddPolyLinesToLayer(path, primitives, code, netID);
  } else if (pfGetLayerRefKind(path.LayersRef) == 1) {
    if (auto set = pfGetLayerSet(path.LayersRef)) set->AddPathToLayers(*this, primitives, path, netID, code);
  }
  flag = false;
}

void Layers::psPlaceGCPlaneOnLayers(Primitives* primitives, const GCPlaneRecord& plane, int32_t netID) {
  // The line is defined by the first plane that needs it and reused by later ones, so its width
  // follows the unit factor in force at that first plane.
  if (primitives && !primitives->pfPrimitiveExists("LDR")) {
    // The planes' outline line: 0.005 inch in the file's units.
    const float factor = State().gencamUnitFactor;
    // The factor turns file units into inches, so dividing gives file units: with a factor of
    // 0.001 the width is 0.005 / 0.001 = 5. A zero or negative factor would make that meaningless,
    // so 0.005 is taken as it is.
    const float width = factor > 0.0f ? 0.005f / factor : 0.005f;
    primitives->LineDesc("LDR", platform::FormatSingle(width));
  }
  // The code is looked up only after the definition above, as it would otherwise be asked for a
  // line that does not exist yet.
  const int32_t code = gfGetPrimitiveRefCode("LDR", primitives, owner_, "Layers");
  // The group is read even if the name would already resolve through a key or alias;
  // pfGetOrAddLayer alone reads it only on a miss.
  if (!plane.LayersRef.empty() && !pfGCGroupLoaded(plane.LayersRef))
    pfLoadGCLayerGroup(plane.LayersRef, true);
  if (auto layer = pfGetOrAddLayer(plane.LayersRef)) {
    layer->psAddPolyGonsToLayer(plane, primitives, code, netID);
  } else if (pfGetLayerRefKind(plane.LayersRef) == 1) {
    if (auto set = pfGetLayerSet(plane.LayersRef))
      set->AddPlaneToLayers(*this, primitives, plane, netID, code);
  }
}

}  // namespace qsb
