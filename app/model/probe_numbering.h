#pragma once
// The probe numbering helpers of the probe library.
#include <cstdint>

namespace platform {
class ComboBox;
}

namespace qx {

// The eight location orders of automatic numbering, in list order ("Left-Right, Top-Bottom" ...
// "Bottom-Top, Right-Left"; list index i stands for the test-point sort order i + 3); the first
// is selected.
void gsFillNumberingOrderCombo(platform::ComboBox& box);

}  // namespace qx

namespace qsb {
class Fixture;
}
namespace qx {
// Asks for a test point's new number ("Enter the new number!", the number as default) and gives
// it; True when a number was taken. Number receives it.
bool gfPromptTestPointNumber(int32_t index, int32_t& number, qsb::Fixture& set);
}  // namespace qx
