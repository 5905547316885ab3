// The snap search: boards (pads, drills, test points, traces and their corners and arcs, the
// outline's vertices, graphics, part centres), then the product's plates (test points, outline,
// cutouts, drawing objects), then drawing circles and the drawings' lines and arcs, then the grid. Only the
// model's searches are used; they leave their finding in the hit record, read right after each call.
#include "boardlib/views/snap_search.h"

#include "boardlib/core/library_state.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/enums/model.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/layers_point_search.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qsb {

namespace {

bool HasSnap(int32_t bits, qviSnapTo kind) { return (bits & static_cast<int32_t>(kind)) != 0; }

template <class T>
bool ShownInSearch(T& object, const std::string& key) {
  return !object.InView() || object.InView()->Visible(key);
}

// The first test point of the sets under the point.
template <class Sets>
bool SnapTestPoint(const Sets& sets, float X, float Y, qviSides side, float& sX, float& sY) {
  for (const auto& set : sets) {
    if (!set) continue;
    const int32_t i = set->FindTestPoint(X, Y, side);
    if (i > 0) {
      sX = set->TPX(i);
      sY = set->TPY(i);
      return true;
    }
  }
  return false;
}

// The search on one board; the first kind that hits answers.
qviSnapTo pfSnapOnBoard(CircuitBoard* board, int32_t bits, qviSides side, float X, float Y, float& sX,
                        float& sY) {
  HitRecord& hit = LayersState().hit;
  hit.VertexHit = hit.ArcHit = false;
  if (!board || !board->Visible()) return qviSnapTo::qvSnapToNone;
  std::string description;
  auto layers = board->Layers();
  auto found = [&](float x, float y) {
    sX = x;
    sY = y;
  };

  if (HasSnap(bits, qviSnapTo::qvSnapToPad) && layers &&
      (pfFindOnConductorLayers(*layers, false, X, Y, side, true, description) ||
       pfFindOnOtherLayers(*layers, X, Y, side, description, true, false, false))) {
    found(hit.HitX, hit.HitY);
    return qviSnapTo::qvSnapToPad;
  }
  if (HasSnap(bits, qviSnapTo::qvSnapToDrill)) {
    if (auto drills = board->DrillCollection()) {
      int32_t index = 0;
      std::shared_ptr<Drill> drill;
      if (drills->pfFindDrillPoint(X, Y, static_cast<int32_t>(side), index, drill)) {
        found(LayersState().foundDrill.X, LayersState().foundDrill.Y);
        return qviSnapTo::qvSnapToDrill;
      }
    }
  }
  if (HasSnap(bits, qviSnapTo::qvSnapToTestPoint)) {
    auto sets = board->Fixtures();
    if (sets && sets->Count() > 0 && SnapTestPoint(*sets, X, Y, side, sX, sY))
      return qviSnapTo::qvSnapToTestPoint;
  }

  qviSnapTo answer = qviSnapTo::qvSnapToNone;
  if (HasSnap(bits, qviSnapTo::qvSnapToTrace) || HasSnap(bits, qviSnapTo::qvSnapToTraceCorner) ||
      HasSnap(bits, qviSnapTo::qvSnapToArcCenter) || HasSnap(bits, qviSnapTo::qvSnapToArc)) {
    if (layers && pfFindOnConductorLayers(*layers, false, X, Y, side, false, description)) {
      found(hit.HitX, hit.HitY);
      if (hit.VertexHit) return qviSnapTo::qvSnapToTraceCorner;
      if (hit.ArcHit) {
        if (HasSnap(bits, qviSnapTo::qvSnapToArcCenter)) {
          found(hit.ArcCentreX, hit.ArcCentreY);
          return qviSnapTo::qvSnapToArcCenter;
        }
        if (HasSnap(bits, qviSnapTo::qvSnapToArc)) {
          found(hit.ArcPointX, hit.ArcPointY);
          return qviSnapTo::qvSnapToArc;
        }
        return qviSnapTo::qvSnapToNone;
      }
      return qviSnapTo::qvSnapToTrace;
    }
    if (layers && pfFindOnOtherLayers(*layers, X, Y, side, description, false, true, false)) {
      found(hit.HitX, hit.HitY);
      return hit.VertexHit ? qviSnapTo::qvSnapToTraceCorner : qviSnapTo::qvSnapToTrace;
    }
    // A vertex of the board's outline counts as a trace corner; the later kinds may replace it.
    if (auto outline = board->pfOutlinePolygon()) {
      const int32_t i = outline->FindVertex(X, Y);
      if (i >= 1) {
        found(outline->VertexLoc(qviAxes::qvXAxis, i), outline->VertexLoc(qviAxes::qvYAxis, i));
        answer = qviSnapTo::qvSnapToTraceCorner;
      }
    }
  }
  if (HasSnap(bits, qviSnapTo::qvSnapToDrawingObject) && layers &&
      pfFindOnOtherLayers(*layers, X, Y, side, description, false, true, true)) {
    found(hit.HitX, hit.HitY);
    return qviSnapTo::qvSnapToDrawingObject;
  }
  if (HasSnap(bits, qviSnapTo::qvSnapToPartCenter)) {
    if (auto parts = board->Parts()) {
      if (auto part = parts->Find(X, Y, side, 0.0f)) {
        found(part->XCenter(), part->YCenter());
        return qviSnapTo::qvSnapToPartCenter;
      }
    }
  }
  return answer;
}

// A plate's drawing objects, outline and cutouts; never the cutout being moved with the mouse.
bool SnapOnPlateDrawing(Plate& plate, float X, float Y, float& sX, float& sY) {
  float fx = 0, fy = 0;
  if (plate.Selected()) {
    int32_t vertex = 0;
    if (plate.FindOutlineHighlight(X, Y, fx, fy, vertex)) {
      sX = fx, sY = fy;
      return true;
    }
  }
  // The held cutout is the one being moved, also while the view passes it no moves (a press stops
  // them, and a floating cutout is under the pointer at its press and release).
  const Cutout* moving = CutoutDrag().cutout.get();
  if (plate.pfHasCutouts()) {
    for (const auto& cutout : plate.Cutouts()) {
      if (!cutout || cutout.get() == moving) continue;
      int32_t index = 0;
      if (cutout->FindShapeHighlight(plate.ShowSurface(), X, Y, fx, fy, index)) {
        sX = fx, sY = fy;
        return true;
      }
    }
    // The first cutout there answers with its place, unless it is the one moving.
    if (auto cutout = plate.pfFindCutoutAtXY(X, Y); cutout && cutout.get() != moving) {
      sX = cutout->XLoc(), sY = cutout->YLoc();
      return true;
    }
  }
  if (plate.pfHasDrawingObjects()) {
    fx = X, fy = Y;
    if (plate.DrawingObjects().pfFindElementAt(fx, fy, qviDrawingShapes::qvDSDrawNone)) {
      sX = fx, sY = fy;
      return true;
    }
  }
  return false;
}

// The circle elements of the drawing objects of the System and the products, the records of the
// products' drawings, shown or not (an arc found there shows in the hit record), and the circle
// elements of the plates' drawing objects.
bool FindDrawingCircle(System& system, float& X, float& Y) {
  if (system.pfHasDrawingObjects() &&
      system.DrawingObjects().pfFindElementAt(X, Y, qviDrawingShapes::qvDSCircle))
    return true;
  for (const auto& product : system.Products()) {
    if (!product) continue;
    if (product->pfFindProductElementAt(X, Y, qviDrawingShapes::qvDSCircle)) return true;
    for (const auto& plate : product->Plates())
      if (plate && plate->pfHasDrawingObjects() &&
          plate->DrawingObjects().pfFindElementAt(X, Y, qviDrawingShapes::qvDSCircle))
        return true;
  }
  return false;
}

}  // namespace

void gsFindSnapPoint(float X, float Y, qviSides side, int32_t& bits, float& sX, float& sY, qviSnapTo& kind,
                     const GridView* grid, const std::string& key) {
  qsb::System* system = qsb::System::Current();
  if (!system) return;
  sX = X;
  sY = Y;
  kind = qviSnapTo::qvSnapToNone;
  if (bits == 0) return;

  for (const auto& product : system->Products()) {
    if (!product || !ShownInSearch(*product, key)) continue;
    for (const auto& board : product->CircuitBoards()) {
      if (!board || !board->Visible() || !ShownInSearch(*board, key)) continue;
      kind = pfSnapOnBoard(board.get(), bits, side, X, Y, sX, sY);
      // An arc found without the arc kinds asked for answers None and leaves the point on the arc.
      if (kind != qviSnapTo::qvSnapToNone) return;
    }
    for (const auto& plate : product->Plates()) {
      if (!plate || !plate->Visible()) continue;
      if (HasSnap(bits, qviSnapTo::qvSnapToTestPoint) && plate->pfHasFixtures() &&
          SnapTestPoint(plate->Fixtures(), X, Y, side, sX, sY)) {
        kind = qviSnapTo::qvSnapToTestPoint;
        return;
      }
      if (HasSnap(bits, qviSnapTo::qvSnapToDrawingObject) && SnapOnPlateDrawing(*plate, X, Y, sX, sY)) {
        kind = qviSnapTo::qvSnapToDrawingObject;
        return;
      }
    }
  }

  bool drawingHit = false;
  if (HasSnap(bits, qviSnapTo::qvSnapToDrawingObject)) {
    float fx = X, fy = Y;
    HitRecord& hit = LayersState().hit;
    hit.VertexHit = hit.ArcHit = false;  // only a drawing's record search raises them here
    if (FindDrawingCircle(*system, fx, fy)) {
      X = fx, Y = fy;
      sX = fx, sY = fy;
      if (!hit.ArcHit) {
        kind = qviSnapTo::qvSnapToDrawingObject;
        drawingHit = true;
      } else if (HasSnap(bits, qviSnapTo::qvSnapToArcCenter)) {
        sX = hit.ArcCentreX, sY = hit.ArcCentreY;
        kind = qviSnapTo::qvSnapToArcCenter;
        drawingHit = true;
      } else if (HasSnap(bits, qviSnapTo::qvSnapToArc)) {
        kind = qviSnapTo::qvSnapToArc;  // the found point is the point on the arc
        drawingHit = true;
      }
      // An arc without the arc kinds asked for is no hit: the point is on it, the kind stays.
    }
  }
  if (HasSnap(bits, qviSnapTo::qvSnapToGrid) && !drawingHit && grid && grid->Visible()) {
    grid->SnapToGrid(X, Y, sX, sY);
    kind = qviSnapTo::qvSnapToGrid;
  }
}

}  // namespace qsb
