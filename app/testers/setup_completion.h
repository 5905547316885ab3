#pragma once
// Readiness of the board and tester set-up (0 incomplete, 1 don't care, 2 complete): fixed and
// ground nets identified, power supplies defined, plate datum, closed board outline, tooling
// holes and parts that reference a device, by the current test plan's criteria.
#include <cstdint>

#include "boardlib/enums/gencam.h"

namespace qsb {
class CircuitBoard;
class Net;
class Plate;
}  // namespace qsb

namespace qx {

int32_t gfGetNetClassCompletion(qsb::CircuitBoard* board, qsb::qviGCNetClass netClass);
int32_t gfGetPowerSupplyCompletion(const qsb::Net* net);
int32_t gfGetPowerSuppliesCompletion(qsb::CircuitBoard& board);
int32_t gfGetPlateCompletion(qsb::Plate* plate);
int32_t gfGetBoardOutlineCompletion(qsb::CircuitBoard& board);
int32_t gfGetToolingHolesCompletion(qsb::CircuitBoard& board);
int32_t gfGetPartsDeviceCompletion(qsb::CircuitBoard& board);

}  // namespace qx
