/*
 * Turns a bookmark's text into a row number; text that is no valid row gives -2.
 */
#include "app/probes/grid_rows.h"

#include <climits>
#include <cstdlib>

namespace qx {

int32_t gfGridBookmarkRow(const std::string& bookmark) {
  char* end = nullptr;
  const long row = std::strtol(bookmark.c_str(), &end, 10);
  // From -2 a step either way stays below row 0, so no rows are served; excluding INT32_MAX keeps
  // row + 1 from overflowing.
  return end && *end == '\0' && row >= 0 && row < INT32_MAX ? static_cast<int32_t>(row) : -2;
}

}  // namespace qx
