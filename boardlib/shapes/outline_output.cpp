// Outline output for the board exports.
#include "boardlib/shapes/outline.h"
#include "boardlib/util/gencad_text.h"

namespace qsb {

void Outline::psWriteOutlineGenCAD(float offsetX, float offsetY, platform::TextWriter& file) const {
  gsWriteGenCADVertices(vertices_, offsetX, offsetY, file);
}

}  // namespace qsb
