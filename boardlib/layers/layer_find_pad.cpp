// Point look-up of a layer's pads: the first visible pad whose box holds the point.
#include <cmath>

#include "boardlib/layers/layer.h"

namespace qsb {

int32_t Layer::FindPad(float X, float Y) {
  const int32_t count = PadsCount();
  for (int32_t i = 1; i <= count; ++i) {
    const float halfW = PadWidth(i) / 2.0f + 0.00001f;
    const float halfH = PadHeight(i) / 2.0f + 0.00001f;
    if (std::fabs(PadX(i) - X) <= halfW && std::fabs(PadY(i) - Y) <= halfH) return i;
  }
  return 0;
}

}  // namespace qsb
