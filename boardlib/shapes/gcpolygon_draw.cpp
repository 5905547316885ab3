/*
 * Draws a polygon's optional hatch fill, outline and cut line in that order, and runs the mouse
 * drag that moves the whole polygon or one vertex. The drawing overloads all end in one template,
 * which also notes the view scale and fore colour in the polygon; the drag image later reuses that
 * colour. A drag is armed through SetDrag, stepped through psDragPolyGon and ended by
 * FinishVertexDrag, with its armed state shared through PolyGonDrag() and its press and last
 * points kept in the polygon. When an end record of a closed polygon is moved, its partner at the
 * other end usually has to move too, or the contour would open.
 */
#include "boardlib/shapes/gcpolygon_draw.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/geometry/drag_move.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/geometry/view_scale.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/vertex_paths.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "boardlib/shapes/shape_drag.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

using VT = qviPolyGonElementType;

constexpr int32_t kCutLineColor = 14671839;  // light grey

// Pixels per surface unit of the surface drawn on (the printer's when not on the screen).
float PixelsPerUnit(const platform::DrawingSurface& target) {
  const double width = target.ScaleWidth();
  // A zero width gives 0, which the caller takes as no usable scale and skips the hatch.
  if (width == 0) return 0;
  // The absolute value keeps the result positive for a surface whose scale runs backwards: 800
  // pixels over a width of -4 give 200.
  return static_cast<float>(std::fabs(target.PixelWidth() / width));
}

// Whether the list's last record is a line or circular arc that ends where its contour started.
bool LastRecordRepeatsStart(const VertexList& list) {
  // Tests the record type alone, so the answer holds only for a polygon the caller already knows
  // to be closed. An upper bound below 1 means there is no record beyond the placeholder.
  const int32_t upper = gfUpperBound(list);
  if (upper < 1) return false;
  const VT type = list[static_cast<size_t>(upper)].VertexType;
  return type == VT::qvPGDCIRCARCTO || type == VT::qvPGDLINETO;
}

// Takes an absolute point, as SetVertexLoc subtracts the owner's offset itself.
void SetPoint(GCPolyGon& polygon, int32_t index, float X, float Y) {
  polygon.SetVertexLoc(qviAxes::qvXAxis, index, X);
  polygon.SetVertexLoc(qviAxes::qvYAxis, index, Y);
}

// Moves the dragged vertex to (X, Y); the StartAt of a closed polygon takes a closing line or arc
// with it.
void MoveDraggedVertex(GCPolyGon& polygon, int32_t vertex, float X, float Y) {
  const VertexList& list = polygon.Vertices();
  if (vertex < 1 || vertex > gfUpperBound(list)) return;
  if (polygon.Closed() && list[static_cast<size_t>(vertex)].VertexType == VT::qvPGDStartAt &&
      LastRecordRepeatsStart(list))
    SetPoint(polygon, gfUpperBound(list), X, Y);
  SetPoint(polygon, vertex, X, Y);
}

// The stored vertices are relative, so the owner's offset is passed along to put the image at the
// polygon's absolute place.
void DrawDragImage(GCPolyGon& polygon, platform::DrawingSurface& surface, bool flipX, bool flipY) {
  gsDrawPolyGonVertices(surface, true, polygon.Vertices(), polygon.pfGetOwnerOffset(qviAxes::qvXAxis),
                        polygon.pfGetOwnerOffset(qviAxes::qvYAxis), flipX, flipY, true);
}

// The drawing for either kind of cancel flag; the hatch reads the caller's flag itself, so that a
// cancel raised while it pumps the window events stops it.
template <typename Flag>
void DrawPolyGon(GCPolyGon& polygon, const Flag& cancel, platform::DrawingSurface& surface, bool toScreen,
                 bool flipX, bool flipY, float offsetX, float offsetY, bool showSelection, bool noCutLine,
                 bool filled, int32_t fillColor) {
  if (!polygon.Visible()) return;
  polygon.psSetViewScale(gfGetViewScaleFactor(&surface));
  const int32_t drawColor = surface.ForeColor();
  // Noted before the fill changes the surface's fore colour, so that a drag image gets the
  // outline's colour and not the fill's.
  polygon.psSetDrawColor(drawColor);
  platform::DrawingSurface& target = gfDrawTarget(surface, toScreen);
  try {
    if (filled && polygon.Closed()) {
      const float pixels = PixelsPerUnit(target);
      if (!toScreen) {
        target.SetDrawWidth(2);
        target.SetForeColor(fillColor);
      }
      surface.SetForeColor(fillColor);
      surface.SetDrawWidth(2);
      // The guard also keeps the division from a zero scale. The spacing is two pixels in surface
      // units: at 200 pixels per unit it is 0.01.
      if (pixels > 0)
        gsFillPolyGonHatch(cancel, surface, toScreen, 2 / pixels, polygon.psVerticesForCache(), offsetX,
                           offsetY, fillColor, flipX, flipY);
      // The outline below must be drawn in the caller's colour again, not in the fill colour.
      surface.SetForeColor(drawColor);
    }
    if (!toScreen) target.SetForeColor(drawColor);
    gsDrawPolyGonVertices(surface, toScreen, polygon.Vertices(), offsetX, offsetY, flipX, flipY,
                          showSelection);
    if (polygon.DrawCutLine() && polygon.CutLine() && !noCutLine) {
      surface.SetDrawWidth(1);
      surface.SetForeColor(kCutLineColor);
      if (!toScreen) {
        target.SetDrawWidth(1);
        target.SetForeColor(kCutLineColor);
      }
      gsDrawPolyGonVertices(surface, toScreen, polygon.CutLineVertices(), offsetX, offsetY, flipX, flipY,
                            false);
    }
  } catch (...) {
    // A failing surface step ends the polygon's drawing; the board goes on.
  }
}

}  // namespace

void psDrawPolyGon(GCPolyGon& polygon, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                   bool flipX, bool flipY, float offsetX, float offsetY, bool showSelection, bool noCutLine,
                   bool filled, int32_t fillColor) {
  DrawPolyGon(polygon, cancel, surface, toScreen, flipX, flipY, offsetX, offsetY, showSelection, noCutLine,
              filled, fillColor);
}

void psDrawPolyGon(GCPolyGon& polygon, bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                   bool flipX, bool flipY, float offsetX, float offsetY, bool showSelection, bool noCutLine,
                   bool filled, int32_t fillColor) {
  DrawPolyGon(polygon, cancel, surface, toScreen, flipX, flipY, offsetX, offsetY, showSelection, noCutLine,
              filled, fillColor);
}

void psDrawPolyGon(GCPolyGon& polygon, platform::DrawingSurface& surface, bool toScreen, float offsetX,
                   float offsetY, qviSides /*viewSide*/, bool xFlipped, bool yFlipped, float /*minX*/,
                   float /*minY*/, float /*maxX*/, float /*maxY*/, float /*scale*/, int32_t /*backColor*/,
                   bool selected) {
  // A local flag that stays 0, so this form cannot be cancelled by its caller; it draws neither
  // fill nor cut line.
  int16_t cancel = 0;
  psDrawPolyGon(polygon, cancel, surface, toScreen, xFlipped, yFlipped, offsetX, offsetY, selected, true,
                false, 0);
}

bool GCPolyGon::Drag(int32_t dragVertex) const {
  const PolyGonDragState& d = PolyGonDrag();
  // With vertex 3 armed, Drag(0) and Drag(3) are true and Drag(2) is false.
  return d.active && d.object == this && (dragVertex == 0 || dragVertex == d.vertex);
}

void GCPolyGon::SetDrag(int32_t dragVertex, bool value) {
  PolyGonDragState& d = PolyGonDrag();
  if (!value) {
    d.psDisarm();
    return;
  }
  // Must come before arming, because the reset clears the dragged vertex.
  psResetDrag();
  d.psArm(this, dragVertex);
  // A weak reference, so an armed drag does not keep the polygon alive; it is empty when no
  // shared_ptr owns the polygon.
  d.polyGon = weak_from_this();
}

void GCPolyGon::psResetDrag() {
  PolyGonDrag().psClearSteps();
  dragPoints_.psClearPress();
}

// Supplies the shared drag step with three callbacks: draw the image, shift the whole polygon, or
// move one vertex.
void psDragPolyGon(GCPolyGon& polygon, platform::DrawingSurface& surface, float X, float Y, bool& handled) {
  // The drag image takes the colour the polygon was drawn in.
  gsDragShapeStep(
      surface, polygon.psDragPoints(), X, Y, polygon.DrawColor(), handled,
      [&](bool flipX, bool flipY) { DrawDragImage(polygon, surface, flipX, flipY); },
      [&](float dx, float dy) { polygon.Move(dx, dy); },
      [&](int32_t vertex, float x, float y) { MoveDraggedVertex(polygon, vertex, x, y); });
}

void GCPolyGon::FinishVertexDrag(float X, float Y) {
  PolyGonDragState& d = PolyGonDrag();
  const int32_t vertex = d.vertex;
  // Vertex 0, a drag of the whole polygon, changes no point here and goes straight to disarming.
  if (vertex >= 1 && vertex <= gfUpperBound(vertices_)) {
    if (Closed() && vertices_[static_cast<size_t>(vertex)].VertexType == VT::qvPGDStartAt) {
      MoveDraggedVertex(*this, vertex, X, Y);
    } else {
      // The reverse case of dragging the start: when the last record of a closed polygon is
      // dropped, record 1 goes to the same point.
      if (Closed() && vertex == gfUpperBound(vertices_)) SetPoint(*this, 1, X, Y);
      SetPoint(*this, vertex, X, Y);
    }
  }
  d.psDisarm();
}

void GCPolyGon::psSelectAllVertices(bool flag) {
  for (PolyGonVertex& v : psVerticesForCache()) v.Selected = flag;
}

// Returns true while the step is used up by the dead zone, including the step that leaves it, and
// false once the drag has started. startedNow is only ever set to true, so the caller must clear
// it beforehand.
bool PolyGonDragState::psDeadZoneStep(ShapeDragPoints& points, float X, float Y, float viewWidth,
                                      float viewHeight, float deadZone, bool& startedNow) {
  if (started) return false;
  // The first step merely records the press point; distance is tested from the second step on.
  if (!points.Pressed()) {
    points.pressX = X;
    points.pressY = Y;
  } else if (gfIsDragMove(X, Y, points.pressX, points.pressY, viewWidth, viewHeight, deadZone)) {
    started = true;
    startedNow = true;
    // The last point starts where the dead zone was left, not at the press point.
    points.lastX = X;
    points.lastY = Y;
  }
  return true;
}

}  // namespace qsb
