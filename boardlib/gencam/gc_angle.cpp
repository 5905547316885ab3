#include "boardlib/gencam/gc_angle.h"

namespace qsb {

float gfGCAngleToRad(bool inRadians, float angle) {
  double a = angle;
  if (!inRadians) {
    if (a > 360) a -= 360;
    a *= 0.017453292519943278;
  }
  if (static_cast<float>(a) > 6.2831855f) a -= 6.28318530717958;
  return static_cast<float>(a);
}

}  // namespace qsb
