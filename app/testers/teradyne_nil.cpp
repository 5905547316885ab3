#include "app/testers/teradyne_nil.h"

#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"

namespace qx {

int32_t gfTeradyneNailNumber(int32_t netID, const std::vector<int32_t>& table, const qsb::Fixture* set) {
  if (!set || netID < 1 || static_cast<size_t>(netID) >= table.size()) return 9999;
  const int32_t t = table[static_cast<size_t>(netID)];
  if (t < 1 || t > set->TPCount()) return 9999;
  return set->TPNumber(t);
}

std::vector<std::string> gfTeradyneNILPartLines(qsb::Part& part, const std::vector<int32_t>& table,
                                                const qsb::Fixture* set) {
  std::string record = part.Name();
  for (int32_t i = 1; i <= part.PinCount(); ++i)
    record += "," + std::to_string(gfTeradyneNailNumber(part.PinNetID(i), table, set));
  const std::string indent(part.Name().size() + 1, ' ');
  std::vector<std::string> lines;
  std::string line;
  for (char c : record) {
    line += c;
    if (c == ',' && line.size() >= 80) {
      lines.push_back(lines.empty() ? line : indent + line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(lines.empty() ? line : indent + line);
  return lines;
}

}  // namespace qx
