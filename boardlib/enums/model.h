#pragma once
// Axes, coordinate reporting, board load actions and GenCAM mirror order of the model root.
#include <cstdint>

namespace qsb {

enum class qviAxes : int32_t {
  qvXAxis = 1,
  qvYAxis = 2,
  qvZAxis = 3,
};

// How the public coordinate getters of drills, test points, pads and parts report positions.
enum class qviXYTransForm : int32_t {
  qvXYTFNone = 0,
  qvXYTFUnShifted = 1,
  qvXYTFFromDatum = 2,
};

// What a host decides when a referenced board file cannot be found or read.
enum class qviLoadAction : int32_t {
  qvLANone = 0,
  qvLACancel = 1,
  qvLASkip = 2,
  qvLAContinue = 3,
};

// Whether a GenCAM mirror is applied to a point before or after its rotation.
enum class qviMirrorOrder : int32_t {
  qvMOBeforeRotation = 0,
  qvMOAfterRotation = 1,
};

// Quarter-turn rotations in degrees, counter-clockwise positive.
enum class qviRotation : int32_t {
  qvR0 = 0,
  qvR90 = 90,
  qvR180 = 180,
  qvR270 = 270,
};

}  // namespace qsb
