#pragma once
// Pin connection kinds, boundary-scan pin kinds and part fixture kinds of parts and their pins.
#include <cstdint>

#include "boardlib/enums/shapes.h"  // qviToleranceType

namespace qsb {

// How a pin is joined to the board.
enum class qviPinConnect : int32_t {
  qviPMNone = 0,
  qviPMThruHole = 1,
  qviPMSurface = 2,
};

enum class qviBoundaryScanType : int32_t {
  qvBSTNone = 0,
  qvBSTIn = 1,
  qvBSTOut = 2,
  qvBSTInOut = 3,
  qvBSTBuffer = 4,
  qvBSTTCK = 5,
  qvBSTTMS = 6,
  qvBSTTDI = 7,
  qvBSTTDO = 8,
  qvBSTRST = 9,
  qvBSTLinkage = 10,
};

enum class qviPartFixtureType : int32_t {
  qvPFTNone = 0,
  qvPFTTooling = 1,
  qvPFTTestPointPad = 2,
  qvPFTTestPointVia = 3,
  qvPFTTestPointBlindVia = 4,
  qvPFTTestPointBead = 5,
  qvPFTDatum = 6,
};

}  // namespace qsb
