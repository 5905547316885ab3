#include "app/base/net_serial.h"

namespace qx {

namespace {
int32_t& NetSerialCounter() {
  static int32_t counter = 0;
  return counter;
}
}  // namespace

int32_t gfNextNetSerial() { return ++NetSerialCounter(); }

void ResetNetSerial() { NetSerialCounter() = 0; }

}  // namespace qx
