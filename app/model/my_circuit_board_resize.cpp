// The per-board object: resizing one test point to another probe family.
#include "app/model/my_circuit_board.h"
#include "app/probes/probe_tips.h"
#include "app/shell/code_names.h"
#include "app/shell/program_state.h"
#include "boardlib/fixtures/fixture.h"

namespace qx {

int32_t clsMyCircuitBoard::ResizeTestPoint(qsb::Fixture* Fxr, int32_t /*NetID*/, int32_t TPIndex, int16_t ProbeSize,
                                           const std::string& PadType, bool& /*Manual*/) {
  // A null fixture or a family of 0 leaves the test point and the changed flag as they were.
  if (!Fxr || ProbeSize == 0) return 0;
  std::string partNumber;
  int32_t tipType = 0;
  float drill = 0.0f;
  // The pad type name is turned into its code first, and family and code together select the part
  // number, tip type and drill; the drill then becomes the test point's diameter.
  gsGetProbePadAssignment(ProbeSize, gfGetPadTypeFromName(PadType), partNumber, tipType, drill);
  Fxr->SetTPDiameter(TPIndex, drill);
  Fxr->SetTPTipType(TPIndex, tipType);
  Fxr->SetTPPartNumber(TPIndex, partNumber);
  Fxr->SetTPFamily(TPIndex, ProbeSize);
  Program().flags.gbDataChanged = true;
  return 0;
}

}  // namespace qx
