#pragma once
// Enumerations that the GenCAM keyword parsers return.
#include <cstdint>

namespace qsb {

enum class qviAngularUnits : int32_t {
  qvAUDegrees = 0,
  qvAURadians = 1,
};

// Probe tip of a test point; 9 to 14 come from no GenCAM keyword.
enum class qviTipType : int32_t {
  qvTTNone = 0,
  qvTTSpear = 1,
  qvTTChisel = 2,
  qvTTCrown = 3,
  qvTTTulip4 = 4,
  qvTTTulip3 = 5,
  qvTTCastle = 6,
  qvTTRadius = 7,
  qvTTOther = 8,
  qvTTCircle = 9,
  qvTTCross = 10,
  qvTTSquare = 11,
  qvTTOctagon = 12,
  qvTTTriangle = 13,
  qvTTFlex = 14,
};

// Where the pins of a package leave its body.
enum class qviPinExit : int32_t {
  qvPENone = 0,
  qvPEEdge = 1,
  qvPEBottom = 2,
  qvPETop = 3,
};

// GenCAM net class; stored values 6 to 8 are further classes that no keyword yields.
enum class qviGCNetClass : int32_t {
  qvNCNone = 0,
  qvNCSignal = 1,
  qvNCClk = 2,
  qvNCFixed = 3,
  qvNCGround = 4,
  qvNCUnused = 5,
  qvNCTapPort = 6,
  qvNCCritical = 7,
  qvNCInternalNoConnect = 8,
};

}  // namespace qsb
