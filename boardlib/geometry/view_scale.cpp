#include "boardlib/geometry/view_scale.h"

#include <cmath>

#include "platform/ui/desktop.h"
#include "platform/ui/surface.h"

namespace qsb {

float gfGetViewScaleFactor(const platform::DrawingSurface* surface) {
  if (!surface) return 0;
  const double screenTwips = platform::CurrentDesktop().ScreenWidthTwips();
  const double surfaceTwips = surface->PixelWidth() * surface->TwipsPerPixelX();
  const double scaleWidth = surface->ScaleWidth();
  if (surfaceTwips == 0 || scaleWidth == 0) return 0;
  return static_cast<float>(screenTwips / surfaceTwips * std::fabs(scaleWidth / 500));
}

}  // namespace qsb
