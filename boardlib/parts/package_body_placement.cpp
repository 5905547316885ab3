/*
 * Copies a package's body corners to a part's placement and widens the GenCAM extents by them.
 */
#include "boardlib/parts/package_body_placement.h"

#include <algorithm>
#include <vector>
#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/shapes/outline.h"

namespace qsb {

void psPlacePackageBody(GCPackage& package, Device*, Part& part, Product&, Layers&, float x, float y,
                        float rotation, int32_t mirror) {
  const auto& body = package.BodyOutline();
  // Without body corners the part keeps its present outline.
  if (!body || body->VertexCount() == 0) return;
  GenCamTables& gc = State().gencam;
  auto outline = part.BodyOutline();
  std::vector<Outline::Vertex> corners;
  for (Outline::Vertex v : body->pfVertices()) {
    // The turn and mirroring come before the shift, so the placement itself is not rotated.
    gsTransformGCPoint(rotation, mirror, v.X, v.Y);
    v.X += x;
    v.Y += y;
    corners.push_back(v);
    // Frozen extents stay as they are, but the corner is still placed.
    if (gc.extentsFrozen) continue;
    gc.extMinX = std::min(gc.extMinX, v.X);
    gc.extMinY = std::min(gc.extMinY, v.Y);
    gc.extMaxX = std::max(gc.extMaxX, v.X);
    gc.extMaxY = std::max(gc.extMaxY, v.Y);
  }
  outline->psSetVertices(std::move(corners));
}

}  // namespace qsb
