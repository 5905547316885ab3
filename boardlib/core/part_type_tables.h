#pragma once
// The part type tables kept by the library once they have been built from its string table.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

struct PartTypeTables {
  // Part type names, index 0 to 44; a table of one entry is not built yet.
  std::vector<std::string> names = std::vector<std::string>(1);
  // Display colour of each part type, index 0 to 42 (built with the names).
  std::vector<int32_t> colors = std::vector<int32_t>(1);
  // Pin function words, index = qviPinFunction; a table of one entry is not built yet.
  std::vector<std::string> pinFunctionWords = std::vector<std::string>(1);
  // Value type words, index = qviValueType 0 to 12; built while entry 0 is empty.
  std::vector<std::string> valueTypeWords = std::vector<std::string>(13);
};

}  // namespace qsb
