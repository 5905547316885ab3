#pragma once
// Layer vocabulary: file keywords of the layer types, two-letter codes and side names for the
// view control's layer panel, readable labels, the rank of a stack-order text and the rule that
// sets a layer's top or bottom view flag.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/enums/sides_units.h"
#include "platform/ui/control_label.h"

namespace qsb {

class Layer;

// File keyword of a layer type; "" for a type without one.
std::string gfGetLayerTypeKeyword(int32_t layerType);
// Layer type of a file keyword (exact, case-sensitive tests; "OUTLINE" in any case gives 8).
int32_t gfGetLayerTypeFromName(std::string_view name);
// Fills the layer-type codes, side names and side colours (LayersState()).
void gsLoadLayerTables();
// The keyword in lower case with its first character in upper case. Raises the
// invalid-argument error for a type without a keyword.
std::string gfGetLayerTypeLabel(int32_t layerType);
// Side name, a blank and the type label. Raises the subscript error for a side outside 0 .. 6.
std::string gfGetSideLayerTypeLabel(int32_t side, int32_t layerType);
// The layer-type name with only its first letter in upper case, a blank and the side name.
std::string gfGetLayerLabel(int32_t surface, int32_t layerType);
// Styles a side button of the view's layer panel (mode 2 narrow, 3 wide): shown, caption, tool
// tip, tag, left, width, bold and colours.
void gsSetSideLabel(platform::ControlLabel& label, int32_t mode, float left, float width, int32_t side);
// Styles a layer-type button of the view's layer panel: shown, caption and tool tip.
void gsSetLayerTypeLabel(platform::ControlLabel& label, int32_t layerType);
// Shows or hides the layer on a side: an outline layer on both; otherwise ViewTop for side 1 and
// ViewBottom for every other side. Nothing for a missing layer.
void gsSetLayerView(Layer* layer, int32_t side, bool visible);
// Rank of a stack-order text: "Top" 1, "Mid<n>" n + 1, "Bottom" 1000, anything else 0.
int32_t gfGetStackOrderRank(std::string_view stackOrder);
// Sets the stack-order text of a layer on a side: "Not Applicable", "Top", "Bottom", "Both", "All",
// or "Mid<n>" for an internal layer, n being the board's inner-layer counter after adding one.
// Any other side leaves the text (and the counter) as they are.
void gsSetStackOrderForSide(std::string& stackOrder, qviSides side, int32_t& innerCounter);

}  // namespace qsb
