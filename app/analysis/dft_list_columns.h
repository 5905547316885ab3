#pragma once
// The column widths of the DFT panel's category lists as shares of each list's width.
#include <cstdint>

namespace platform {
class ListView;
}

namespace qx {

// List `list` (0 to 8) is `width` wide now, in the units of its columns' widths: the width is
// stored and the columns get their shares of it (lists 0, 2, 5 to 8 50/20/20 %, list 1 70/20 %,
// list 3 25/10/10/10/10/30 %, list 4 45/15/15/15 %). Columns already at their share are left
// alone, so that a layout pass that changes nothing does not reset the list's window.
void DftSizeListColumns(int32_t list, platform::ListView& view, int32_t width);

}  // namespace qx
