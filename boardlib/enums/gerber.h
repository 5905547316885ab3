#pragma once
// Enumerations of the Gerber artwork reader and writer.
#include <cstdint>

namespace qsb {

// How a coordinate is packed into the digits of a Gerber file; 0 means not set yet.
enum class qviPackingStyle : int16_t {
  qvPSNotSet = 0,
  qvPSAbsolute = 1,
  qvPSSuppressLeadingZeros = 2,
  qvPSSuppressTrailingZeros = 3,
};

}  // namespace qsb
