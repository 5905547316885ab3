// Placing a land pattern on a board for a part: pins and pads, holes and artworks.
#include <string>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/elliptic_arc.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/pattern.h"
#include "boardlib/gencam/shape_placement.h"
#include "boardlib/parts/part.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

constexpr int32_t kPlacePadStackRef = 1, kPlaceArtWorkRef = 4, kPlaceArtWork = 5, kPlaceHoleRef = 7;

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

// The lines, arcs and circles of an artwork that goes on no layer (a CAD shape's own drawing),
// kept on the part as placed: its work-table records do not outlive the import.
void KeepShapeGraphics(const GCShapeBuilder& builder, float x, float y, float rotation, int32_t mirror,
                       Part& part) {
  const GenCamTables& gc = State().gencam;
  auto place = [&](int32_t index, float& outX, float& outY) {
    PlacePoint(index, rotation, mirror, x, y, outX, outY);
  };
  // A point of the pattern given by its coordinates, placed the same way.
  auto placeXY = [&](float& px, float& py) {
    if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, px, py);
    px += x, py += y;
  };
  if (builder.pfEntriesValid()) {
    const std::vector<GCShapeElement>& elements = builder.pfElements();
    for (size_t k = 1; k < elements.size(); ++k) {
      const GCShapeElement& el = elements[k];
      PartShapeGraphic g;
      if (el.Kind == 7) {
        if (el.Index < 0 || static_cast<size_t>(el.Index) >= gc.shapeLines.size()) continue;
        const GCShapeLine& line = gc.shapeLines[static_cast<size_t>(el.Index)];
        place(line.Start, g.X1, g.Y1);
        place(line.End, g.X2, g.Y2);
      } else if (el.Kind == 1) {
        if (el.Index < 0 || static_cast<size_t>(el.Index) >= gc.shapeArcs.size()) continue;
        const GCShapeArc& arc = gc.shapeArcs[static_cast<size_t>(el.Index)];
        g.kind = PartShapeGraphic::Kind::Arc;
        place(arc.Start, g.X1, g.Y1);
        place(arc.End, g.X2, g.Y2);
        place(arc.Centre, g.CentreX, g.CentreY);
        // Kept counter-clockwise: a clockwise arc, or one mirrored, runs from its end.
        if ((arc.Direction != 0) == (mirror != 0)) std::swap(g.X1, g.X2), std::swap(g.Y1, g.Y2);
      } else if (el.Kind == 6) {
        // An elliptic arc: GenCAD and the other outputs draw none, so it is kept as the lines
        // of its points.
        if (el.Index < 0 || static_cast<size_t>(el.Index) >= gc.shapeEllipArcs.size()) continue;
        const GCShapeEllipArc& arc = gc.shapeEllipArcs[static_cast<size_t>(el.Index)];
        const std::vector<GCPoint> points =
            gfEllipticArcPoints(gc.Point(arc.Start), gc.Point(arc.End), gc.Point(arc.Focus1),
                                gc.Point(arc.Focus2), arc.Direction != 0);
        for (size_t p = 1; p < points.size(); ++p) {
          PartShapeGraphic side;
          side.X1 = points[p - 1].X, side.Y1 = points[p - 1].Y, side.X2 = points[p].X, side.Y2 = points[p].Y;
          placeXY(side.X1, side.Y1);
          placeXY(side.X2, side.Y2);
          part.psAddShapeGraphic(side);
        }
        continue;
      } else if (el.Kind == 8) {
        // A rectangle by its corners, turned with the part.
        if (el.Index < 0 || static_cast<size_t>(el.Index) >= gc.shapeRectCorners.size()) continue;
        const GCShapeRectCorner& r = gc.shapeRectCorners[static_cast<size_t>(el.Index)];
        const GCPoint a = gc.Point(r.Corner1), b = gc.Point(r.Corner2);
        g.kind = PartShapeGraphic::Kind::Rectangle;
        g.X1 = a.X, g.Y1 = a.Y, g.X3 = b.X, g.Y3 = a.Y, g.X2 = b.X, g.Y2 = b.Y;
        placeXY(g.X1, g.Y1);
        placeXY(g.X3, g.Y3);
        placeXY(g.X2, g.Y2);
      } else {
        continue;
      }
      part.psAddShapeGraphic(g);
    }
  }
  if (const auto* shapes = builder.pfClosedShapesIfAny()) {
    for (const auto& shape : *shapes) {
      const ClosedShapeDesc& d = shape->pfDescriptor();
      if (d.Kind != qviClosedShapeType::qvCSCircle) continue;
      PartShapeGraphic g;
      g.kind = PartShapeGraphic::Kind::Circle;
      place(d.PlacePoint, g.CentreX, g.CentreY);  // a circle stands at its place point
      g.Radius = d.Size1 / 2;
      part.psAddShapeGraphic(g);
    }
  }
}

}  // namespace

void pfPlaceHoleRef(CircuitBoard& board, std::string_view name, PadStacks* padStacks, Primitives* primitives,
                    Layers& layers, DrillCollection& drills, float x, float y, float rotation) {
  auto stack = padStacks ? padStacks->Item(name) : nullptr;
  if (!stack || !primitives) {
    gsAddCompileError("CircuitBoard", name, "", loaderr::kReferenceNotFound);
    return;
  }
  stack->psAddHoleToBoard(&board, layers, &drills, *primitives, *padStacks, x, y, rotation, 0, 0, nullptr);
}

void Pattern::PlaceOnBoard(int32_t pass, CircuitBoard& board, PadStacks* padStacks, Primitives* primitives,
                           const ArtWorks& artWorks, Layers& layers, DrillCollection& drills, Part& part,
                           float x, float y, float rotation, int32_t mirror, int32_t side) {
  (void)pass;  // the pin placement of this library takes no pass value
  std::string lastName;
  std::shared_ptr<PadStack> lastStack;
  // A run-time failure ends the placement of this pattern; it is logged with its number.
  try {
    for (int32_t i = 1; i <= elementCount_; ++i) {
      const int32_t kind = elements_[static_cast<size_t>(i)].Kind;
      if (kind == kPlacePadStackRef) {
        const GCPadStackRefEntry* e = pfPadStackRef(i);
        if (!e) continue;
        if (e->PadStackName != lastName || lastName.empty()) {
          lastName = e->PadStackName;
          lastStack = padStacks ? padStacks->Item(std::string_view(lastName)) : nullptr;
        }
        float px = 0, py = 0;
        PlacePoint(e->Point, rotation, mirror, x, y, px, py);
        if (!lastStack || !primitives) {
          gsAddCompileError("Pattern", e->PadStackName, "", loaderr::kReferenceNotFound);
          continue;
        }
        part.psSetPadStackRefCount(elementCount_);
        PinPlacementArgs args;
        args.board = &board;
        args.padStacks = padStacks;
        args.primitives = primitives;
        args.layers = &layers;
        args.drills = &drills;
        args.part = &part;
        args.pinName = e->PinName;
        args.mirror = mirror;
        args.netID = 0;  // a pattern's pads carry no net; the net route compile gives them theirs
        bool pinWritten = false;
        int32_t partSide = side, surface = 0;
        if (lastStack->pfAddPinPadStack(pinWritten, args, px, py, e->Rotation + rotation, partSide, surface))
          part.psRegisterPadStackPin(e->PinName, px, py, true);
      } else if (kind == kPlaceHoleRef) {
        const GCHoleRefEntry* h = pfHoleRef(i);
        if (!h) continue;
        // The hole turns and mirrors with the part, as its pads do.
        float px = 0, py = 0;
        PlacePoint(h->Point, rotation, mirror, x, y, px, py);
        pfPlaceHoleRef(board, h->Name, padStacks, primitives, layers, drills, px, py, h->Rotation);
      } else if (kind == kPlaceArtWork) {
        const GCPatternArtWorkEntry* a = pfArtWork(i);
        if (!a) continue;
        float px = 0, py = 0;
        if (a->Point != 0)
          PlacePoint(a->Point, rotation, mirror, x, y, px, py);
        else
          px = x, py = y;
        if (a->LayersRef.empty()) {
          if (a->Builder) KeepShapeGraphics(*a->Builder, px, py, a->Rotation + rotation, mirror, part);
          continue;
        }
        psPlaceShapeOnLayers(layers, primitives, a->Builder.get(), a->LayersRef, a->ColorRef, px, py,
                             a->Rotation + rotation, mirror, side);
      } else if (kind == kPlaceArtWorkRef) {
        const GCArtWorkRefEntry* r = pfArtWorkRef(i);
        if (!r) continue;
        auto art = artWorks.Item(std::string_view(r->Name));
        if (!art) {
          gsAddCompileError("Pattern", r->Name, "", loaderr::kReferenceNotFound);
          continue;
        }
        float px = 0, py = 0;
        gsPlaceArtWorkRefPoint(r->Point, r->Rotation, r->Mirror, rotation, mirror, x, y, px, py);
        art->PlaceOnLayers(layers, r->LayersRef, primitives, artWorks, px, py, r->Rotation + rotation, mirror,
                           side);
      }
    }
  } catch (const platform::Error& error) {
    gsAddCompileError("Pattern", name_, "Error " + std::to_string(error.Number()), error.Number());
  }
}

}  // namespace qsb
