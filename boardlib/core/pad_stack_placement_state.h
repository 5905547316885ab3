#pragma once
// State of one board compile shared by the placements of pad stacks (vias, holes, pins): the
// placement instance counter, the current pin index, the cached outer conductor layers and the
// current "Main", "Mechanical" and "Tooling" drill tables (State().padStackPlacement).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qsb {

class Drill;
class Layer;
class Part;

struct PadStackPlacementState {
  int32_t instanceCounter = 0;
  int32_t currentPinIndex = 0;
  std::shared_ptr<Layer> topOuterLayer, bottomOuterLayer;
  std::shared_ptr<Drill> mainDrill, mechanicalDrill, toolingDrill;
};

}  // namespace qsb
