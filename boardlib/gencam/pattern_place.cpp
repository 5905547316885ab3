// Placing a land pattern on a board for a part: pins and pads, holes and artworks.
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/pattern_pad_stack_seam.h"
#include "boardlib/gencam/shape_placement.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

constexpr int32_t kPadStackRef = 1, kArtWorkRef = 4, kArtWork = 5, kHoleRef = 7;

// A point of the pattern turned and mirrored with the part (when either is set), then moved to
// the part's position.
void PlacePoint(int32_t pointIndex, float rotation, int32_t mirror, float x, float y, float& outX,
                float& outY) {
  const GCPoint p = State().gencam.Point(pointIndex);
  outX = p.X;
  outY = p.Y;
  if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, outX, outY);
  outX += x;
  outY += y;
}

}  // namespace

void Pattern::PlaceOnBoard(int32_t pass, CircuitBoard& board, const PadStacks* padStacks,
                           const Primitives* primitives, const ArtWorks& artWorks, Layers& layers,
                           DrillCollection& drills, Part& part, float x, float y, float rotation,
                           int32_t mirror, int32_t side) {
  for (int32_t i = 1; i <= elementCount_; ++i) {
    // A run-time failure of one element is logged and the rest of the pattern is still placed.
    try {
      const int32_t kind = elements_[static_cast<size_t>(i)].Kind;
      if (kind == kPadStackRef) {
        const GCPadStackRefEntry* e = pfPadStackRef(i);
        if (!e) continue;
        GCPadStackPlaceRequest request;
        request.PadStackName = e->PadStackName;
        request.PinName = e->PinName;
        PlacePoint(e->Point, rotation, mirror, x, y, request.X, request.Y);
        request.Rotation = e->Rotation + rotation;
        request.Side = side;
        request.Mirror = mirror;
        request.PadCount = elementCount_;
        if (pfPlacePatternPadStack(request, pass, board, padStacks, primitives, layers, drills, part) ==
            GCPadStackPlaced::Missing)
          gsAddCompileError("Pattern", e->PadStackName, "", loaderr::kReferenceNotFound);
      } else if (kind == kHoleRef) {
        const GCHoleRefEntry* h = pfHoleRef(i);
        if (!h) continue;
        // The hole turns and mirrors with the part, as its pads do.
        GCPadStackPlaceRequest request;
        request.PadStackName = h->Name;
        PlacePoint(h->Point, rotation, mirror, x, y, request.X, request.Y);
        request.Rotation = h->Rotation;
        if (pfPlacePatternHole(request, board, padStacks, primitives, layers, drills) ==
            GCPadStackPlaced::Missing)
          gsAddCompileError("CircuitBoard", h->Name, "", loaderr::kReferenceNotFound);
      } else if (kind == kArtWork) {
        const GCPatternArtWorkEntry* a = pfArtWork(i);
        if (!a || a->LayersRef.empty()) continue;
        float px = 0, py = 0;
        if (a->Point != 0)
          PlacePoint(a->Point, rotation, mirror, x, y, px, py);
        else
          px = x, py = y;
        psPlaceShapeOnLayers(layers, primitives, a->Builder.get(), a->LayersRef, a->ColorRef, px, py,
                             a->Rotation + rotation, mirror, side);
      } else if (kind == kArtWorkRef) {
        const GCArtWorkRefEntry* r = pfArtWorkRef(i);
        if (!r) continue;
        auto art = artWorks.Item(std::string_view(r->Name));
        if (!art) {
          gsAddCompileError("Pattern", r->Name, "", loaderr::kReferenceNotFound);
          continue;
        }
        float px = 0, py = 0;
        PlacePoint(r->Point, r->Rotation, r->Mirror, x, y, px, py);
        art->PlaceOnLayers(layers, r->LayersRef, primitives, artWorks, px, py, r->Rotation + rotation, mirror,
                           side);
      }
    } catch (const platform::Error& error) {
      gsAddCompileError("Pattern", name_, "Error " + std::to_string(error.Number()), error.Number());
    }
  }
}

}  // namespace qsb
