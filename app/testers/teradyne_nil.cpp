#include "app/testers/teradyne_nil.h"

#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"

namespace qx {

int32_t gfTeradyneNailNumber(int32_t netID, const NetTestPointTable& table, const qsb::Fixture* set) {
  if (!set || netID < 1) return 9999;
  const auto found = table.find(netID);
  if (found == table.end()) return 9999;
  const int32_t t = found->second;
  if (t < 1 || t > set->TPCount()) return 9999;
  return set->TPNumber(t);
}

std::vector<std::string> gfTeradyneNILPartLines(qsb::Part& part, const NetTestPointTable& table,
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
