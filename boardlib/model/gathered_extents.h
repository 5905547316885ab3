#pragma once
// Extents gathered from the contents of a model object (limits that start at 1000000 / -1000000 and
// are widened by each thing found).

namespace qsb {

// Keeps gathered extents in an object's four fields and returns true; when nothing widened them
// (maxX still at its -1000000 start) the fields become 0 and the result is false.
inline bool gfKeepGatheredExtents(float minX, float minY, float maxX, float maxY, float& keptMinX,
                                  float& keptMinY, float& keptMaxX, float& keptMaxY) {
  if (maxX == -1000000.0f) {
    keptMinX = keptMinY = keptMaxX = keptMaxY = 0.0f;
    return false;
  }
  keptMinX = minX;
  keptMinY = minY;
  keptMaxX = maxX;
  keptMaxY = maxY;
  return true;
}

}  // namespace qsb
