#pragma once
// The outlines of the capacitive sensor plates: a turned box, and the VTEP and cover-extend
// forms. The box is given by its four corners in order.
namespace platform {
class DrawingSurface;
}

namespace qsb {

void gsDrawRotatedBox(platform::DrawingSurface& surface, const float (&cornersX)[4], const float (&cornersY)[4]);
void gsDrawTestJetVTEP(platform::DrawingSurface& surface, const float (&cornersX)[4], const float (&cornersY)[4]);
void gsDrawTestJetCoverExtend(platform::DrawingSurface& surface, const float (&cornersX)[4],
                              const float (&cornersY)[4]);

}  // namespace qsb
