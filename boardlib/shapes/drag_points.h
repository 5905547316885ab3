#pragma once
// The press and last points of one object's mouse drag (a polygon's own, or the part outlines'
// in the process's drag state): whether a press is recorded is a flag, since (0, 0) is a model
// point like any other.

namespace qsb {

struct ShapeDragPoints {
  bool pressed = false;
  float pressX = 0, pressY = 0;
  float lastX = 0, lastY = 0;
  // Forgets the press point (the last point is set again when a drag starts).
  void psClearPress() {
    pressed = false;
    pressX = pressY = 0;
  }
};

}  // namespace qsb
