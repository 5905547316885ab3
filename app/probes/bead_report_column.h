#pragma once
// The column placement of the bead reports' fixed-column lines.
#include <cstdint>
#include <string>

#include "app/base/report_lines.h"

namespace qx {

// The text at its 1-based column, straight after a line that ends at column - 1; a line that has
// passed the column gets it after one blank rather than losing it.
inline std::string gfBeadTextAtColumn(const std::string& line, const std::string& text, int16_t column) {
  return gfAddTextAtColumnKept(line, text, column);
}

}  // namespace qx
