#include "app/testers/setup_completion.h"

#include "app/base/model_lookups.h"
#include "app/probes/completion.h"
#include "app/base/program_state.h"
#include "app/model/board_drills.h"
#include "boardlib/devices/power.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

namespace {

int32_t SetupOpenStatus(bool required) { return required ? 0 : 1; }

}  // namespace

int32_t gfGetNetClassCompletion(qsb::CircuitBoard* board, qsb::qviGCNetClass netClass) {
  if (!board) return 0;
  if (const auto nets = board->Nets())
    for (const auto& net : *nets)
      if (net && net->Class() == netClass) return 2;
  const auto& criteria = Program().flags.setupCriteria;
  if (netClass == qsb::qviGCNetClass::qvNCFixed) return SetupOpenStatus(criteria[0]);
  if (netClass == qsb::qviGCNetClass::qvNCGround) return SetupOpenStatus(criteria[2]);
  return 1;
}

int32_t gfGetPowerSupplyCompletion(const qsb::Net* net) { return gfGetNetPowerCompletion(net); }

int32_t gfGetPowerSuppliesCompletion(qsb::CircuitBoard& board) {
  bool any = false;
  if (const auto nets = board.Nets())
    for (const auto& net : *nets) {
      if (!net || !net->Power()) continue;
      any = true;
      const int32_t s = gfGetPowerSupplyCompletion(net.get());
      if (s != 2) return s;
    }
  return any ? 2 : SetupOpenStatus(Program().flags.setupCriteria[1]);
}

int32_t gfGetPlateCompletion(qsb::Plate* plate) {
  float x = 0.0f, y = 0.0f;
  return plate && gfGetPlateDatum(plate, x, y, false) ? 2 : 0;
}

int32_t gfGetBoardOutlineCompletion(qsb::CircuitBoard& board) {
  const auto polygon = board.pfOutlinePolygon();
  return polygon && polygon->Closed() ? 2 : 0;
}

// The holes of the board's tooling drill, the ones its "Tooling Holes" node lists.
int32_t gfGetToolingHolesCompletion(qsb::CircuitBoard& board) { return gfToolingHoleCount(&board) != 0 ? 2 : 0; }

int32_t gfGetPartsDeviceCompletion(qsb::CircuitBoard& board) {
  if (const auto parts = board.Parts())
    for (const auto& part : *parts)
      if (part && !part->Device()) return SetupOpenStatus(Program().flags.deviceCriteria[5]);
  return 2;
}

}  // namespace qx
