/*
 * Reads and changes a pad's angle list and its two offsets, answering 0 for an index or axis it
 * does not hold.
 */
#include "boardlib/exports/gencad_pad.h"

namespace qsb {

float Pad::Angle(int32_t index) const {
  if (index < 1 || index > AngleCount()) return 0.0f;
  return angles_[static_cast<size_t>(index - 1)];
}

void Pad::SetAngle(int32_t index, float angle) {
  if (angle == 0.0f) return;
  // With two angles stored, index 2 overwrites the second, while index 7 adds a third that is then
  // read as 3.
  if (index >= 1 && index <= AngleCount())
    angles_[static_cast<size_t>(index - 1)] = angle;
  else
    angles_.push_back(angle);
}

float Pad::Offset(qviAxes axis) const {
  switch (axis) {
    case qviAxes::qvXAxis: return offsetX_;
    case qviAxes::qvYAxis: return offsetY_;
    default: return 0.0f;
  }
}

void Pad::SetOffset(qviAxes axis, float offset) {
  if (axis == qviAxes::qvXAxis)
    offsetX_ = offset;
  else if (axis == qviAxes::qvYAxis)
    offsetY_ = offset;
}

}  // namespace qsb
