#pragma once
// Enumerations of circuit boards: view modes, CAD source fields, assembly counts, save formats.
#include <cstdint>

namespace qsb {

// What a board draws.
enum class qviCircuitBoardView : int32_t {
  qvDrawAll = 0,
  qvDrawPads = 1,
  qvDrawParts = 2,
  qvDrawWireFrame = 3,
  qvDrawNone = 4,
};

// Which text of a board's CAD source is read or set.
enum class qviCADSourceProperty : int32_t {
  qvCSPNone = 0,
  qvCSPType = 1,
  qvCSPVersion = 2,
  qvCSPAuthor = 3,
};

// Assembly counts of a board.
enum class qvCBCountsType : int32_t {
  qvCBCNone = 0,
  qvCBCSolderJoints = 20,
  qvCBCPieces = 21,
  qvCBCPlacement = 22,
  qvCBCDefectOpportunities = 23,
};

// Formats a board can be saved in.
enum class qvSaveCircuitBoardAs : int32_t {
  qvSCBAsQuorvexXML = 1,
  qvSCBAsGenCAD = 2,
  qvSCBAsGenCADUseOutlineLayer = 3,
  qvSCBAs3070Board = 4,
  qvSCBAsIPC356 = 5,
};

}  // namespace qsb
