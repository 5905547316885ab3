#pragma once
// GenCAM angles to radians.
namespace qsb {

// With inRadians the angle stays as it is; otherwise an angle above 360 loses 360 once and
// degrees become radians. A result above 2 pi loses 2 pi once; negative angles stay negative.
float gfGCAngleToRad(bool inRadians, float angle);

}  // namespace qsb
