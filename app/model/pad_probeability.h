#pragma once
// The pad access colour view: every pad of the two outer trace layers of a product's boards
// judged by the ICT access pad rules and coloured accessible, masked accessible, without access
// or too near a part (the DFT pad colour table, entries 0 to 3).
#include <cstdint>

namespace qsb {
class Layer;
class Product;
}  // namespace qsb

namespace qx {

// The pad status bit the rules set on an accessible pad that lies too near a part.
inline constexpr int32_t kPadStatusPartSeparation = 512;

// Judges every outer-layer pad so that each holds its status; nothing without the rules.
void gsEvaluatePadProbeability(qsb::Product* product, bool flag);
// Colours (clear False) or uncolours every outer-layer pad; nothing without the rules. Colouring
// marks the rules not cleared. The wait cursor shows while it runs and goes on every path.
void gsColorPadsByProbeability(qsb::Product* product, bool clear);
// The same for one layer.
void gsEvaluateLayerPads(qsb::Layer& layer);
void gsColorLayerPads(qsb::Layer& layer, bool clear);

}  // namespace qx
