/*
 * Holds the pick radius in one function-local static that getter and setter share.
 */
#include "boardlib/geometry/pick_radius.h"

namespace qsb {

namespace {
float& Radius() {
  static float radius = kDefaultPickRadius;
  return radius;
}
}  // namespace

float PickRadius() { return Radius(); }
void SetPickRadius(float radius) { Radius() = radius; }

}  // namespace qsb
