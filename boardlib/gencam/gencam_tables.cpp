#include "boardlib/gencam/gencam_tables.h"

#include <cmath>

#include "boardlib/core/library_state.h"

namespace qsb {

namespace {
void Mirror(int32_t mirror, float& x, float& y) {
  if (mirror == 1) x = -x;
  else if (mirror == 2) y = -y;
}
void Rotate(float degrees, float& x, float& y) {
  if (degrees == 0.0f) return;
  const double a = static_cast<double>(degrees) * 3.14159265358979 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double nx = x * c - y * s, ny = x * s + y * c;
  x = static_cast<float>(nx);
  y = static_cast<float>(ny);
}
}  // namespace

void gsTransformGCPoint(float rotation, int32_t mirror, float& x, float& y) {
  if (x == 0.0f && y == 0.0f) return;
  // The mirror order that every product header sets (shared by all products).
  if (State().model.mirrorAfterRotation) {
    Rotate(rotation, x, y);
    Mirror(mirror, x, y);
  } else {
    Mirror(mirror, x, y);
    Rotate(rotation, x, y);
  }
}

void gsAddGCPointToExtents(float x, float y, float rotation, int32_t mirror, float& minX, float& minY,
                           float& maxX, float& maxY) {
  if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, x, y);
  if (x < minX) minX = x;
  if (x > maxX) maxX = x;
  if (y < minY) minY = y;
  if (y > maxY) maxY = y;
}

}  // namespace qsb
