// Placing a net's GenCAM route on its board: vias, test pads and pin nets in the first pass,
// paths and planes in the second.
#include "boardlib/nets/net_route_place.h"

#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/parts.h"

namespace qsb {

void psAddGCPathToLayers(Layers& layers, const Primitives* primitives, const GCPathRecord& path,
                         int32_t netID) {
  layers.psPlaceGCPathOnLayers(primitives, path, netID);
}

void psAddGCPlaneToLayers(Layers& layers, Primitives* primitives, const GCPlaneRecord& plane, int32_t netID) {
  layers.psPlaceGCPlaneOnLayers(primitives, plane, netID);
}

GCPathRecord gfGetGCPathRecord(int32_t n) {
  GCPathRecord r;
  const auto& paths = State().gencam.paths;
  // Records count from 1. A number outside the table gives a record without layers, which
  // psCompileNet takes as nothing to place.
  if (n < 1 || static_cast<size_t>(n) >= paths.size()) return r;
  const auto& f = paths[static_cast<size_t>(n)];
  r.LayersRef = f[0];
  r.LineDescRef = f[1];
  r.ProfileDescRef = f[2];
  // The segment ranges sit in a table of their own that can be shorter than the paths; a path
  // beyond its end keeps the record's default range.
  const auto& defs = State().gencam.pathDefs;
  if (static_cast<size_t>(n) < defs.size())
    r.FirstSegment = defs[static_cast<size_t>(n)][0], r.LastSegment = defs[static_cast<size_t>(n)][1];
  return r;
}

GCPlaneRecord gfGetGCPlaneRecord(int32_t n) {
  GCPlaneRecord r;
  const auto& ws = State().gencam;
  if (n < 1 || static_cast<size_t>(n) >= ws.planes.size()) return r;
  r.LayersRef = ws.planes[static_cast<size_t>(n)][0];
  r.PaintDescRef = ws.planes[static_cast<size_t>(n)][1];
  // A plane may get its outline from a builder, linked by Net::Plane, or from a range of segments.
  // Both tables can be shorter than the planes, so each is checked on its own.
  if (static_cast<size_t>(n) < ws.planeBuilders.size())
    r.BuilderIndex = ws.planeBuilders[static_cast<size_t>(n)];
  if (static_cast<size_t>(n) < ws.planeDefs.size())
    r.FirstSegment = ws.planeDefs[static_cast<size_t>(n)][0],
    r.LastSegment = ws.planeDefs[static_cast<size_t>(n)][1];
  return r;
}

// Has to run with secondPass false first and then true: both passes walk the same element list,
// and each case acts in one of them only. After the second pass further calls do no placing.
void Net::psCompileNet(Product*, qsb::CircuitBoard& board, Layers& layers, Parts& parts, PadStacks& padStacks,
                       Primitives& primitives, DrillCollection* drills, std::shared_ptr<PadStack>& padStack,
                       bool secondPass) {
  // Done even for a net already compiled, so vias added later are compared only with each other.
  viaKeys_.clear();
  if (compiled_) return;
  GenCamTables& ws = State().gencam;
  if (secondPass) {
    // Set before anything is placed, so a failure further down does not let the net be placed a
    // second time.
    compiled_ = true;
    ws.extentsFrozen = true;
    // The last path from Net::Path has no route element, so the loop below would miss it. Earlier
    // ones were laid when Path was called again.
    if (ownPath_.BuilderIndex > 0) {
      try {
        psAddGCPathToLayers(layers, &primitives, ownPath_, id_);
      } catch (const std::exception&) {
      }
    }
  }
  std::string lastPadStackName;
  bool lookedUp = false;
  // The pad stack of a via or test pad, looked up again only when the name changes.
  auto place = [&](const std::string& ref, int32_t point, float rotation, int32_t mirror, int32_t top,
                   int32_t bottom, bool via, const std::string& name, int32_t side) {
    // The flag forces the first lookup, since an empty reference would otherwise equal the initial
    // name and use whatever padStack the caller passed in. A name that was not found is remembered
    // too.
    if (!lookedUp || ref != lastPadStackName) {
      padStack = padStacks.Item(std::string_view(ref));
      lastPadStackName = ref;
      lookedUp = true;
    }
    // A via or test pad whose pad stack is not found is left out, with no error added here.
    if (!padStack) return;
    float x = 0, y = 0, r = 0;
    // The mirror is passed as 0 here because it goes to the pad stack as a separate argument
    // below.
    gsGetGCPlacementXY(GCPlacement{point, rotation, 0}, x, y, r);
    padStack->psAddPadStackToLayers(&board, primitives, layers, padStacks, drills, x, y, r, mirror, id_, top,
                                    bottom, via, name, padStack->pfGetPadStackID(), side);
  };
  // Starts at 1 to pass over the placeholder. Kinds are 0 via, 1 test pad, 2 component pin, 3
  // connector pin, 4 path and 5 plane, as the members that add them number them.
  for (int32_t i = 1; i <= pfRouteElementCount(); ++i) {
    const GCRouteElement e = routeElements_[static_cast<size_t>(i)];
    try {
      switch (e.Kind) {
        case 4:
          if (secondPass) {
            const GCPathRecord path = gfGetGCPathRecord(e.TableIndex);
            if (!path.LayersRef.empty()) psAddGCPathToLayers(layers, &primitives, path, id_);
          }
          break;
        case 5:
          if (secondPass) {
            const GCPlaneRecord plane = gfGetGCPlaneRecord(e.TableIndex);
            if (!plane.LayersRef.empty()) psAddGCPlaneToLayers(layers, &primitives, plane, id_);
          }
          break;
        case 2:
          if (!secondPass) {
            const GCCompPinRecord* r = ws.compPins.At(e.TableIndex);
            if (!r) break;
            // The key is component and pin joined by a dot, so pin 3 of U1 is looked up as "U1.3";
            // the group goes separately.
            const std::string key = r->ComponentName + "." + r->PinName;
            if (!parts.pfSetNetByPinKey(r->GroupRef, key, id_, r->TopAccess, r->BottomAccess))
              gsAddCompileError("Net", name_ + ": Component Pin " + key, "", loaderr::kReferenceNotFound);
            // Counts the component pins the route names, including those reported as not found
            // just above. Connector pins are not counted.
            ++pinCount_;
          }
          break;
        case 3:
          if (!secondPass) {
            const GCConnPinRecord* r = ws.connPins.At(e.TableIndex);
            if (r)
              parts.pfSetNetByPinKey(r->GroupRef, r->ComponentName + "." + r->PinName, id_, r->Access,
                                     r->Access);
          }
          break;
        case 0:
          if (!secondPass) {
            const GCViaRecord* r = ws.vias.At(e.TableIndex);
            if (r)
              place(r->PadStackRef, r->PositionPoint, r->Rotation, r->Mirror, r->TopAccess, r->BottomAccess,
                    true, r->ViaName, r->ViaSide);
          }
          break;
        case 1:
          if (!secondPass) {
            const GCTestPadRecord* r = ws.testPads.At(e.TableIndex);
            // A test pad has one access value, which is given for both sides, and no mirror.
            if (r)
              place(r->PadStackRef, r->PositionPoint, r->Rotation, 0, r->Access, r->Access, false,
                    r->TestPadName, r->PadSide);
          }
          break;
        default: break;
      }
    } catch (const std::exception&) {
      // one element that fails does not stop the others
    }
  }
  // The list is needed by both passes, so it is dropped only after the second. What remains is the
  // placeholder that keeps element numbers starting at 1.
  if (secondPass) routeElements_.assign(1, GCRouteElement{});
  ws.extentsFrozen = false;
}

}  // namespace qsb
