#pragma once
// Public enumerations of the board view controls.
#include <cstdint>

#include "boardlib/enums/layers.h"    // qviCompilerPadAccessDefaults
#include "boardlib/enums/printing.h"  // qviPrinterPalette

namespace qsb {

enum class qviQuorvexViewMode : int32_t { qvQXVNormal = 1, qvQXVDrawings = 2 };
enum class qviBackColor : int32_t { qvBCBlack = 0, qvBCWhite = 16777215 };
enum class qviBottomViewFlip : int32_t { qvBVFNone = 0, qvBVFHorizontal = 1, qvBVFVertical = 2 };
enum class qviViewFlip : int32_t { qvVFNone = 0, qvVFHorizontal = 1, qvVFVertical = 2 };
enum class qviSideIndicator : int32_t { qvSINone = 0, qvSIOutline = 1 };
enum class qviPartHighlight : int32_t {
  qvPHNone = 0,
  qvPHOutline = 1,
  qvPHFlashOutline = 2,
  qvPHFill = 3,
  qvPHFillOutline = 4,
  qvPHFillFlashOutline = 5,
};
enum class qviZeroMarkType : int32_t { qvZMTNone = 0, qvZMTSmallMarks = 1, qvZMTFullScreen = 2 };
enum class qviDisplayOptions : int32_t { qvDOAutoSuppressProbesText = 1, qvDOSuppressProbesText = 2 };
enum class qviHiddenPartsView : int32_t { qvHPVNotVisible = 0, qvHPVShadow = 1, qvHPVOutline = 2 };
enum class qviPen : int32_t { qvPNormal = 0, qvPOverlay = 1 };
enum class qviLayerSelectView : int32_t {
  qvLSNone = 0,
  qvLSSmall = 1,
  qvLSLarge = 2,
  qvLSShowAbbreviation = 3
};
enum class qviLayerSelectAlignment : int32_t { qvLSALeft = 0, qvLSARight = 1 };
enum class qviDirection : int32_t { qvForward = 1, qvBackward = 2 };
// Snap kinds: the host's request is a sum of bits, an answer one value.
enum class qviSnapTo : int32_t {
  qvSnapToNone = 0,
  qvSnapToPad = 1,
  qvSnapToTrace = 2,
  qvSnapToDrill = 4,
  qvSnapToTestPoint = 8,
  qvSnapToGrid = 16,
  qvSnapToDrawingObject = 32,
  qvSnapToTraceCorner = 64,
  qvSnapToPartCenter = 128,
  qvSnapToArcCenter = 256,
  qvSnapToArc = 512,
  qvSnapToVertex = 1024,
};
enum class qviMouseDrawShapes : int32_t {
  qvMDDrawNone = 0,
  qvMDLine = 1,
  qvMDRectangle = 2,
  qvMDCircle = 3,
  qvMDRoundedRectangle = 4,
  qvMDOblong = 5,
  qvMDHorizVertLine = 6,
  qvMDLinkedView = 7,
};
// Role of a board view in a pair of linked views.
enum class qviLinkedView : int32_t { qvLVNone = 0, qvLVSource = 1, qvLVDestination = 2 };
// Pointer shapes 0 .. 15; the ones the view sets itself are named.
enum class qviMousePointers : int32_t {
  qvMPDefault = 0,
  qvMPCross = 2,
  qvMPSize = 5,
  qvMPUpArrow = 10,
  qvMPSizeAll = 15,
};

enum class qviHighlightTypes : int32_t {
  qvHLCurrentPart = 0,
  qvHLNet1 = 1,
  qvHLNet2 = 2,
  qvHLPartsOutlines = 3,
  qvHLPads = 4,
  qvHLTestPoints = 5,
  qvHLDrillPoints = 6,
  qvHLInternalDrill = 7,
  qvHLToolingHoles = 8,
  qvHLPartsGroups = 9,
  qvHLOtherLayerNet1 = 10,
  qvHLShorts = 11,
  qvHLPinPointer = 12,
  qvHLViewPort = 13,
  qvHLOtherLayerNet2 = 14,
  qvHLMarker1 = 15,
  qvHLMarker2 = 16,
  qvHLDatum = 17,
  qvHLPinOne = 18,
  qvHLPartsFill = 19,
  qvHLTopIndicator = 20,
  qvHLBottomIndicator = 21,
  qvHLCurrentPartFill = 22,
  qvHLTransparentPartTop = 23,
  qvHLTransparentPartBottom = 24,
  qvHLDraggingObject = 25,
  qvHLZeroMark = 26,
  qvHLShadowParts = 27,
  qvHLPackageTolerance = 28,
  qvHLPickAndPlaceTolerance = 29,
  qvHLProbeKeepout = 30,
};

}  // namespace qsb
