// Outline output for the board exports.
#include "boardlib/gerber/gencad_text.h"
#include "boardlib/shapes/outline.h"

namespace qsb {

void Outline::psWriteOutlineGenCAD(float offsetX, float offsetY, platform::TextWriter& file) const {
  gsWriteGenCADVertices(vertices_, offsetX, offsetY, file);
}

}  // namespace qsb
