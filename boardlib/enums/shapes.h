#pragma once
// Enumerations of polygons and their measurements.
#include <cstdint>

namespace qsb {

// Kind of a polygon vertex record. 0 appears only in the placeholder slot 0 of a vertex list.
enum class qviPolyGonElementType : int32_t {
  qvPGDStartAt = 1,
  qvPGDLINETO = 2,
  qvPGDCIRCARCTO = 3,
  qvPGDELLIPARCTO = 4,
  qvPGDENDLINE = 5,
  qvPGDENDCIRCARC = 6,
  qvPGDENDELLIPARC = 7,
};

enum class qviMetric : int32_t {
  qvMENone = 0,
  qvMEMin = 1,
  qvMEMax = 2,
  qvMECenter = 3,
  qvMELength = 4,
  qvMEWidth = 5,
  qvMEArea = 6,
};

// Where a router tool runs relative to an outline.
enum class qviCutLineType : int32_t {
  qvCLCenter = 1,
  qvCLOutside = 2,
  qvCLInside = 3,
};

enum class qviFillStyle : int32_t {
  qvFillSolid = 0,
  qvFillTransparent = 1,
};

// The tolerances of a part outline; only 1 to 3 are stored, 10 reads as their sum.
enum class qviToleranceType : int32_t {
  qvTTNone = 0,
  qvTTPackageDimension = 1,
  qvTTPickAndPlace = 2,
  qvTTProbeKeepout = 3,
  qvTTHingeDirection = 4,
  qvTTTotal = 10,
};

// The coordinate of an arc record that an outline's ArcLoc reads and writes.
enum class qviArcLoc : int32_t {
  qvXArcCenter = 1,
  qvYArcCenter = 2,
  qvXArcEnd = 3,
  qvYArcEnd = 4,
};

}  // namespace qsb
