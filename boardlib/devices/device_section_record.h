#pragma once
// One statement of a GenCAM DEVICES section as the section reader hands it over.
#include <cstdint>
#include <string>

namespace qsb {

struct DeviceSectionRecord {
  std::string Keyword;
  std::string Params;  // the statement's parameters joined by "|", quotes removed
  int16_t Code = 32;   // character code of the keyword's first character
};

}  // namespace qsb
