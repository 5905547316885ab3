#pragma once
// One entry of a probe type table: the name, the nominal size in inches and the colour
// (0x00BBGGRR).
#include <cstdint>
#include <string>

namespace qx {

struct ProbeTypeInfo {
  std::string Name;
  float Size = 0;
  int32_t Color = 0;
};

}  // namespace qx
