/*
 * Plain scoped enumerations with explicit 32-bit numbers for print output and the grid overlay,
 * with no behaviour of their own.
 */
#pragma once
// Enumerations of the print control and the grid overlay.
#include <cstdint>

namespace qsb {

enum class qviPrinterScale : int32_t { qvSPToUser = 0, qvSPActualSize = 1, qvSPFixedScale = 2 };

enum class qviPrinterPalette : int32_t { qvGrayScale = 0, qvBlackAndWhite = 1, qvColor = 2 };

// The qvPT prefix also occurs in qviPinType; the names stay apart only because both enumerations
// are scoped, so keep the enum class.
enum class qviProbeTipPrintStyle : int32_t {
  qvPTStandard = 0,
  qvPTPoint = 1,
  qvPTTipType = 2,
  qvPTNetClass = 3,
  qvPTTipTypeDrillDiam = 4,
  qvPTDrillOnly = 5,
  qvPTTipAndDrill = 6,
};

enum class qviBorderStyle : int32_t { qvNoBorder = 0, qvSingleLine = 1, qvRuler = 2, qvGrid = 3 };

enum class qviCoordinateNumbering : int32_t { qvCNNone = 0, qvCNNumbers = 1, qvCNLetters = 2 };

enum class qviGridView : int32_t { qvGVNone = 0, qvGVRuler = 1, qvGVCoordinates = 2 };

enum class qviGridViewStyle : int32_t { qvGVSNone = 0, qvGVSDots = 1, qvGVSLines = 2, qvGVSCrosses = 3 };

}  // namespace qsb
