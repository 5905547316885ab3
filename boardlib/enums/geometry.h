#pragma once
// Turning directions used by every geometric member of the model (the axes are in model.h).
#include <cstdint>

namespace qsb {

// Arc and rotation direction. Stored values outside the three names are kept as they are;
// geometry treats every value but qvDCCLKW as clockwise.
enum class qviRotateDirection : int32_t {
  qvDNone = -1,
  qvDCLKW = 0,
  qvDCCLKW = 1,
};

}  // namespace qsb
