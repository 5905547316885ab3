#include "app/probes/bead_part_body.h"

#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/side_qualifies.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qx {

namespace {

// The points the grown outline may leave out lie within 0.0001 inside its edge: an outline grown
// a little farther holds them, and the edge separation decides. The farther outline is not kept
// (the body keeps the allowance's own).
bool BodyHolds(qsb::Part& part, float x, float y, float allowance) {
  const auto body = part.BodyOutline();
  if (!body) return false;
  if (body->PointInside(x, y, allowance)) return true;
  if (!(allowance > 0) || !body->Closed()) return false;
  const float reach = allowance + 0.001f;
  const qsb::VertexReach extent = qsb::gfVertexReach(body->Vertices(), 0, 0);
  if (!extent.known || x < extent.minX - reach || x > extent.maxX + reach || y < extent.minY - reach ||
      y > extent.maxY + reach)
    return false;
  if (!qsb::gfPointInPolyGon(body->Vertices(), x, y, 0, 0, reach)) return false;
  return body->PointInside(x, y, 0) || part.PartEdgeSep(x, y) <= allowance;
}

}  // namespace

std::shared_ptr<qsb::Part> gfFindPartBodyWithin(qsb::Parts& parts, float x, float y, qsb::qviSides side,
                                                float allowance) {
  std::shared_ptr<qsb::Part> taken;
  for (const auto& part : parts) {
    if (!part || !part->Visible() || !qsb::gfSideQualifies(side, static_cast<int32_t>(part->Side()))) continue;
    if (!BodyHolds(*part, x, y, allowance)) continue;
    if (taken) return taken->Width() > part->Width() ? part : taken;
    if (part->PinCount() > 0 || parts.ShowZeroPinParts()) taken = part;
  }
  return taken;
}

}  // namespace qx
