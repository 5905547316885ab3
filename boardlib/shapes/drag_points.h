#pragma once
// The press and last points of one object's mouse drag (a polygon's own, or the part outlines'
// in the process's drag state). A press point of (0, 0) is none: the next step records one.

namespace qsb {

struct ShapeDragPoints {
  float pressX = 0, pressY = 0;
  float lastX = 0, lastY = 0;
  bool Pressed() const { return pressX != 0 || pressY != 0; }
  // Forgets the press point (the last point is set again when a drag starts).
  void psClearPress() { pressX = pressY = 0; }
};

}  // namespace qsb
