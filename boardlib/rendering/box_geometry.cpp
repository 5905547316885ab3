#include "boardlib/rendering/box_geometry.h"

#include <cmath>

namespace qsb {

bool gfIsRightAngle(float angle) {
  const float a = std::fabs(angle);
  auto near = [a](float v) { return std::fabs(a - v) <= 0.001f; };
  if (near(0.0f)) return true;
  if (a >= 85.0f) return near(90.0f) || near(180.0f) || near(270.0f) || near(360.0f);
  return near(1.5707964f) || near(3.1415927f) || near(4.712389f) || near(6.2831855f);
}

float gfGetEdgeSeparation(float x, float y, float minX, float minY, float maxX, float maxY) {
  if (x > minX && x < maxX && y > minY && y < maxY) return -1.0f;
  const double dx = x < minX ? double(minX) - x : (x > maxX ? double(x) - maxX : 0.0);
  const double dy = y < minY ? double(minY) - y : (y > maxY ? double(y) - maxY : 0.0);
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace qsb
