#pragma once
// Process-wide layer references of the board being compiled from GenCAM (State().gencamLayers):
// the layers of each side that the compile places on, made or found on first use and shared by
// every stack until the board's compile clears them. One board compiles at a time.
#include <memory>

namespace qsb {

class Layer;

struct GCLayerCompileRefs {
  std::shared_ptr<Layer> topTrace, bottomTrace;
  std::shared_ptr<Layer> topSilkscreen, bottomSilkscreen;
  std::shared_ptr<Layer> topGraphic, bottomGraphic, allGraphic;
  std::shared_ptr<Layer> topComponent, bottomComponent;
  // Set while a GenCAM path is being added to a layer.
  bool gencamPath = false;
};

// Both defined with the layers (layers/layers_gencam_refs.cpp).
// The board compile's start: the two trace references are forgotten.
void gsClearGCTraceCompileRefs();
// The board compile's end: every reference is forgotten.
void gsClearGCLayerCompileRefs();

}  // namespace qsb
