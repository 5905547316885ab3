/*
 * Applies a placement's mirror and rotation to single points and grows extents by the result,
 * taking the mirror order from ModelRootState() and the angle unit from State().gencam.
 */
#include "boardlib/gencam/gencam_tables.h"

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/model/model_state.h"

namespace qsb {

namespace {
void Mirror(int32_t mirror, float& x, float& y) {
  if (mirror == 1)
    x = -x;
  else if (mirror == 2)
    y = -y;
}
}  // namespace

void gsTransformGCPoint(float rotation, int32_t mirror, float& x, float& y) {
  const bool after = ModelRootState().mirrorAfterRotation;
  if (!after) Mirror(mirror, x, y);
  if (rotation != 0.0f && !(x == 0.0f && y == 0.0f)) {
    const float angle = gfGCAngleToRad(State().gencam.angleRadians, rotation);
    gsRotatePointAbout(x, y, angle, x, y, 0.0f, 0.0f);
  }
  if (after) Mirror(mirror, x, y);
}

void gsAddGCPointToExtents(float x, float y, float rotation, int32_t mirror, float& minX, float& minY,
                           float& maxX, float& maxY) {
  if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, x, y);
  // The tests are independent, not else-if, because the first point must set both ends when the
  // bounds start inverted, as at 1000000 and -1000000.
  if (x < minX) minX = x;
  if (x > maxX) maxX = x;
  if (y < minY) minY = y;
  if (y > maxY) maxY = y;
}

}  // namespace qsb
