// The layer stack's searches at a point (pads, traces, corners and arcs) used by the views.
#include "boardlib/layers/layers_point_search.h"

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/layers.h"

namespace qsb {

namespace {

bool IsSearchedConductor(const Layer& layer) {
  switch (layer.LayerType()) {
    case qviLayerTypes::qvLTTrace:
    case qviLayerTypes::qvLTOutline: return true;
    case qviLayerTypes::qvLTPower:
    case qviLayerTypes::qvLTGround: return layer.PosPolarity();
    default: return false;
  }
}

bool IsOther(const Layer& layer) {
  const qviLayerTypes t = layer.LayerType();
  return t != qviLayerTypes::qvLTTrace && t != qviLayerTypes::qvLTPower && t != qviLayerTypes::qvLTGround;
}

std::string Describe(const Layer& layer) {
  try {
    return gfGetSideLayerTypeLabel(static_cast<int32_t>(layer.Surface()),
                                   static_cast<int32_t>(layer.LayerType()));
  } catch (const std::exception&) {
    return layer.Name();
  }
}

// One layer's line records at the point; an arc's point on the arc becomes the found point.
bool LinesHit(Layer& layer, float X, float Y, bool skipLines, bool skipPads, bool skipSegments) {
  HitRecord& hit = LayersState().hit;
  hit.VertexHit = hit.ArcHit = false;
  if (!layer.pfLayerSnapAtPoint(skipLines, X, Y, false, skipPads, skipSegments)) return false;
  if (hit.ArcHit) {
    hit.HitX = hit.ArcPointX;
    hit.HitY = hit.ArcPointY;
  }
  return true;
}

}  // namespace

bool pfFindOnConductorLayers(Layers& layers, bool allLayers, float X, float Y, qviSides side, bool padsOnly,
                             std::string& description) {
  for (const auto& layer : layers) {
    if (!layer || !IsSearchedConductor(*layer)) continue;
    const bool shown = layer->Visible(side);
    if (!shown && !allLayers) continue;
    const bool found = padsOnly ? layer->FindPad(X, Y) > 0 : LinesHit(*layer, X, Y, false, false, false);
    if (!found) continue;
    description = shown ? Describe(*layer) : layer->Name();
    return true;
  }
  return false;
}

bool pfFindOnOtherLayers(Layers& layers, float X, float Y, qviSides side, std::string& description, bool pads,
                         bool traces, bool verticesOnly) {
  if (!pads && !traces) return false;
  for (const auto& layer : layers) {
    if (!layer || !IsOther(*layer) || !layer->Visible(side)) continue;
    if (!LinesHit(*layer, X, Y, !traces, !pads, traces && verticesOnly)) continue;
    description = Describe(*layer);
    return true;
  }
  return false;
}

}  // namespace qsb
