#include "boardlib/rendering/sensor_symbols.h"

#include <vector>

#include "platform/ui/surface.h"

namespace qsb {

void gsDrawRotatedBox(platform::DrawingSurface& surface, const float (&cornersX)[4], const float (&cornersY)[4]) {
  std::vector<double> xy;
  for (int i = 0; i < 4; ++i) {
    xy.push_back(cornersX[i]);
    xy.push_back(cornersY[i]);
  }
  surface.Polygon(xy, false);
}

// The VTEP and cover-extend plates are drawn as their box until their own symbols are built.
void gsDrawTestJetVTEP(platform::DrawingSurface& surface, const float (&cornersX)[4], const float (&cornersY)[4]) {
  gsDrawRotatedBox(surface, cornersX, cornersY);
}

void gsDrawTestJetCoverExtend(platform::DrawingSurface& surface, const float (&cornersX)[4],
                              const float (&cornersY)[4]) {
  gsDrawRotatedBox(surface, cornersX, cornersY);
}

}  // namespace qsb
