#pragma once
// Enumerations of layers, pads and shapes shared by every model class that reads a layer.
#include <cstdint>

#include "boardlib/enums/geometry.h"  // qviAxes, qviRotateDirection

namespace qsb {

// Kind of a layer. Several members share a value.
enum class qviLayerTypes : int32_t {
  qvLTTrace = 0,
  qvLTConductor = 0,
  qvLTFabrication = 1,
  qvLTPower = 2,
  qvLTGround = 3,
  qvLTSilkScreen = 4,
  qvLTLEGEND = 4,
  qvLTSolderMask = 5,
  qvLTPasteMask = 6,
  qvLTWireBond = 7,
  qvLTOutline = 8,
  qvLTBOARDOUTLINE = 8,
  qvLTOther = 9,
  qvLTGLUE = 10,
  qvLTCOATINGCOND = 11,
  qvLTCOATINGNONCOND = 12,
  qvLTCOURTYARD = 13,
  qvLTDIELBASE = 14,
  qvLTDIELCORE = 15,
  qvLTDIELPREG = 16,
  qvLTDIELADHV = 17,
  qvLTSOLDERBUMP = 18,
  qvLTHOLEFILL = 19,
  qvLTPIN = 20,
  qvLTCOMPONENT = 21,
  qvLTRESISTIVE = 22,
  qvLTCAPACITIVE = 23,
  qvLTPROBE = 24,
  qvLTREWORK = 25,
  qvLTFIXTURE = 26,
  qvLTGRAPHIC = 27,
};

// Shape type of a pad or of a shape-table entry.
enum class qviShapesTypes : int32_t {
  qvSTNoShape = 0,
  qvSTCircle = 1,
  qvSTRectangle = 2,
  qvSTSquare = 3,
  qvSTLine = 4,
  qvSTOblong = 5,
  qvSTThermal = 6,
  qvSTPolydef = 7,
  qvSTDiamond = 8,
  qvSTHexagon = 9,
  qvSTOctagon = 10,
  qvSTTarget = 11,
  qvSTAlignment = 12,
  qvSTRegistration = 13,
  qvSTMarker = 14,
  qvSTDrawDShape = 15,
  qvSTArc = 16,
  qvSTMoire = 17,
  qvSTRoundedRectangle = 18,
  qvSTLineDef = 19,
  qvSTDonutDef = 20,
  qvSTComplexPrimitive = 50,
};

// Probe access of a pad.
enum class qviAccessType : int32_t {
  qvATAccessible = 0,
  qvATNoAccess = 1,
  qvATNoProbe = 2,
  qvATPreferred = 3,
  qvATMandatory = 4,
  qvATUnreliable = 5,
  qvATCritical = 6,
  qvATExtra = 7,
};

enum class qviCompilerPadAccessDefaults : int32_t {
  qvCPANone = 0,
  qvCPASet1PinParts = 1,
  qvCPASetSMPins = 2,
  qvCPASetTHPins = 4,
};

// Kind of a pad, derived from its label.
enum class qviPadType : int32_t {
  qvPTNoSetting = 0,
  qvPTPad = 1,
  qvPTVia = 2,
  qvPTLeg = 3,
  qvPTFinger = 4,
  qvPTSMPin = 5,
  qvPTTHPin = 6,
  qvPTBlindVia = 7,
  qvPTBead = 8,
  qvPTBeadVia = 9,
  qvPTBeadPad = 10,
};

enum class qviDataSource : int32_t {
  qvDSNone = 0,
  qvDSCAD = 1,
  qvDSGerber = 2,
};

enum class qviShortsDrawStyle : int32_t {
  qvSDNone = 0,
  qvSDStandard = 1,
};

// Which colour of a layer is read or set.
enum class qviSetColor : int32_t {
  qvSCScreen = 0,
  qvSCPrinterGreyScale = 1,
  qvSCPrinterColor = 2,
};

enum class qviMirror : int32_t {
  qvMNone = 0,
  qvMTopToBottom = 1,
  qvMLeftToRight = 2,
};

enum class qviLoadLayerFormat : int32_t {
  qvLLFHPGL = 1,
  qvLLFGerber = 2,
  qvLLFDXF = 3,
};

}  // namespace qsb
