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

// A pin placed at a point (coordinates rounded to 4 decimals).
struct PlacedPin {
  std::string Name;
  double X = 0, Y = 0;
};

struct PadStackPlacementState {
  int32_t instanceCounter = 0;
  int32_t currentPinIndex = 0;
  std::shared_ptr<Layer> topOuterLayer, bottomOuterLayer;
  std::shared_ptr<Drill> mainDrill, mechanicalDrill, toolingDrill;
  // Side tables of the part links (pin_links.h) until Part keeps these itself.
  std::map<const Part*, std::vector<PlacedPin>> placedPins;
  std::map<const Part*, int32_t> padStackRefCounts;
};

}  // namespace qsb
