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
