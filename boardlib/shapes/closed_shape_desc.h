#pragma once
// GenCAM descriptor of a closed shape, read when a shape is compiled into a layer or a package.
#include <cstdint>
#include <string>

namespace qsb {

enum class qviClosedShapeType : int32_t {
  qvCSNone = 0,
  qvCSCircle = 1,
  qvCSCircleRef = 2,
  qvCSDiamond = 3,
  qvCSDiamondRef = 4,
  qvCSHexagon = 5,
  qvCSHexagonRef = 6,
  qvCSOctagon = 7,
  qvCSOctagonRef = 8,
  qvCSOval = 9,
  qvCSOvalRef = 10,
  qvCSRectCenter = 11,
  qvCSRectCenterRef = 12,
  qvCSRectCham = 13,
  qvCSRectChamRef = 14,
  qvCSRectRound = 15,
  qvCSRectRoundRef = 16,
  qvCSPolygon = 17,
  qvCSPolygonRef = 18,
};

enum class qviSizeParameters : int32_t {
  qvSPNone = 0,
  qvSPWidth = 1,
  qvSPHeight = 2,
  qvSPRadius = 3,
  qvSPPointToPoint = 4,
  qvSPChamfer = 5,
  qvSPArea = 6,
};

struct ClosedShapeDesc {
  std::string RefName;  // referenced primitive of the reference kinds
  std::string LineDescRef;
  std::string PaintDescRef;
  std::string ColorRef;
  int32_t PlacePoint = 0;  // point-table index, 0 = origin
  float PlaceRotation = 0.0f;
  int32_t PlaceMirror = 0;  // 0 none, 1 MIRROR/MIRRORY, 2 MIRRORX
  float Size1 = 0.0f;
  float Size2 = 0.0f;
  float Size3 = 0.0f;
  qviClosedShapeType Kind = qviClosedShapeType::qvCSNone;
};

}  // namespace qsb
