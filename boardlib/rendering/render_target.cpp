/*
 * Turns a fractional pixel count into a whole pen width.
 */
#include "boardlib/rendering/render_target.h"

#include <algorithm>

#include "platform/core/conversions.h"

namespace qsb {

int16_t gfSaturatedPenWidth(double pixels) {
  // Written as a negated test so that NaN also gives 0.
  if (!(pixels > 0)) return 0;
  const double r = platform::RoundHalfEven(std::min(pixels, 32767.0));
  return static_cast<int16_t>(r);
}

}  // namespace qsb
