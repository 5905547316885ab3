#include "app/shell/display_units.h"

#include "app/shell/program_state.h"

namespace qx {

int32_t gfDisplayUnits() { return Program().tables.gDisplayUnits; }

std::string gfBuildColumnLine(const std::vector<std::string>& texts, const std::vector<int32_t>& columns) {
  std::string line;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i < columns.size() && columns[i] > 1 && line.size() < static_cast<size_t>(columns[i] - 1))
      line.resize(static_cast<size_t>(columns[i] - 1), ' ');
    line += texts[i];
  }
  return line;
}

}  // namespace qx
