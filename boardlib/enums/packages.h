#pragma once
// Enumerations of the package library.
#include <cstdint>

namespace qsb {

enum class qviPackageTechnology : int32_t {
  qvPKGTNone = 0,
  qvPKGTSurfaceMount = 1,
  qvPKGTThruHole = 2,
};

enum class qviSolderProcessType : int32_t {
  qvSPNotSet = 0,
  qvSPWave = 1,
  qvSPReflow = 2,
  qvSPPressFit = 3,
};

// One measure of a package pin's pad (GCPackage::FootPrint).
enum class qviPadMetric : int32_t {
  qvPMNone = 0,
  qvPMWidth = 1,
  qvPMHeight = 2,
  qvPMX = 3,
  qvPMY = 4,
  qvPMXCenter = 5,
  qvPMYCenter = 6,
  qvPMRotation = 7,
  qvPMDrill = 8,
  qvPMArea = 9,
};

}  // namespace qsb
